#pragma once
// The penguin game's progress file "PFJsonConfig.Json" in the data folder: the best star rating of each
// of the fifteen levels, as compact JSON behind a UTF-8 byte-order mark, written atomically. A file that
// does not parse, is short, or holds values out of range is rebuilt from what can be read (every readable
// rating kept, the rest 1 star) with a warning.
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace lh {

struct PFData {
    int Level = 0;
    int Star = 1;
};

struct PFJson {
    std::vector<PFData> PFDatas;
};

class PFJsonConfig : public Singleton<PFJsonConfig> {
public:
    static constexpr int kLevels = 15;
    static constexpr const char* kFileName = "PFJsonConfig.Json";

    // The records of the file, read afresh (repaired in memory when damaged); nullopt without a file.
    std::optional<PFJson> LoadJson();
    // Stores the rating unless the stored one is better (an equal rating is saved again).
    void SetJson(int level, int star);

    // The file's text for a set of records (without the byte-order mark).
    static std::string ToText(const PFJson& json);
    // Reads records from text; `clean` tells whether the text was a whole, well-formed file.
    static PFJson FromText(const std::string& text, bool* clean = nullptr);
    static PFJson Fresh();

    const std::string& path() const { return _path; }

protected:
    void Awake() override;

private:
    void InitJson();
    void SaveJson(const PFJson& json);

    std::string _path;
    std::string _pathJson;
    PFJson _pFJson;
};

}  // namespace lh
