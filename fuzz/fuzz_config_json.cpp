// Fuzz target: the JSON resource reader turns a catalogue-like resource into its record, or throws its
// own ConfigJsonError; any other exception or a crash is a fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/ConfigManagerByJson.h"
#include "fuzz/FuzzAssetFile.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace {

struct SpreadEntry {
    std::string Name;
    std::string GlobalName;
    std::string Packname;
    std::string Sprite;
    int Order = 0;
    bool Shown = true;
};
// Order and Shown may be left out.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpreadEntry, Name, GlobalName, Packname, Sprite, Order, Shown)

struct SpreadUIConfig {
    std::vector<SpreadEntry> SpreadUIList;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SpreadUIConfig, SpreadUIList)

const std::filesystem::path& ResourceFile() {
    static const std::filesystem::path file = lh::fuzz::MakeAssetFile("config-json", "Config/Catalogue.json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(ResourceFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        auto record = lh::ConfigManagerByJson::AnalysisJson<SpreadUIConfig>("Config/Catalogue");
        if (!record) std::abort();  // the path is not empty: a record or the error
    } catch (const lh::ConfigJsonError&) {
    }
    return 0;
}
