#pragma once
// A penguin level layout as read from its data file (assets: games/penguin/Levels/LevelN.json): the
// shape sequence, the hazard delay, the penguin's perch, fixed platforms, seesaws, bombs and labels,
// and the recorded drop positions of a solution (one per shape).
//
//   {"shapes": ["长方形"], "acidRainTime": 2, "penguin": [0, -1.2],
//    "platforms": [{"pos": [0, -2], "size": [2, 0.6], "rot": 0}],
//    "seesaws": [{"pos": [3, -1], "size": [4, 0.3]}], "bombs": [[-3, -1]],
//    "labels": [{"pos": [0, 1], "text": "1"}], "solution": [[0, 3.5]]}
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lh {

struct PFLevelData {
    struct Block {
        Vec2 pos;
        Vec2 size;
        float rot = 0;
    };
    struct Label {
        Vec2 pos;
        std::string text;
    };
    std::vector<std::string> shapes;
    float acidRainTime = 0;
    Vec2 penguin;
    std::vector<Block> platforms;
    std::vector<Block> seesaws;
    std::vector<Vec2> bombs;
    std::vector<Label> labels;
    std::vector<Vec2> solution;

    // Parses a layout; on bad input nullopt and "NAME:LINE: what is wrong" in `error`.
    static std::optional<PFLevelData> Parse(const std::string& text, const std::string& name,
                                            std::string* error);
    // The layout of level index 0 .. 14 from the asset folder; nullopt with the error logged.
    static std::optional<PFLevelData> Load(int levelIndex, std::string* error = nullptr);
    static std::string ResourcePath(int levelIndex);
};

}  // namespace lh
