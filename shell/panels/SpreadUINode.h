#pragma once
// One entry of the more-games catalogue, and the catalogue file's root record.
#include <string>
#include <vector>

namespace lh {

struct SpreadUINode {
    std::string Name;        // Chinese display name; also the entry's identity (object names, clicks)
    std::string GlobalName;  // English display name
    std::string Packname;    // Android package whose store page is opened
    std::string Sprite;      // icon, loaded as "Sprite/" + this
};

struct SpreadUIData {
    std::vector<SpreadUINode> SpreadUIList;
};

}  // namespace lh
