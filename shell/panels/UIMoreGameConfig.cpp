/*
 * Chooses a catalogue file by config and turns its JSON into the entries the panels show. Awake
 * takes the config from the host settings, and the first SpreadUIList call fixes the path and
 * fills the list through Read and the from_json overloads. CurrentConfig therefore has to be set
 * before that first call; a later change has no effect on the list.
 */
#include "shell/panels/UIMoreGameConfig.h"

#include <nlohmann/json.hpp>

#include "core/ConfigManagerByJson.h"
#include "platform/base/Log.h"
#include "shell/ads/DesktopHost.h"
#include "shell/ads/HostSettings.h"

namespace lh {

void from_json(const nlohmann::ordered_json& j, SpreadUINode& n) {
    // A key that is missing or holds something other than a string gives an empty string, so one
    // incomplete entry does not stop the rest from being converted.
    auto text = [&j](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    n.Name = text("Name");
    n.GlobalName = text("GlobalName");
    n.Packname = text("Packname");
    n.Sprite = text("Sprite");
}

void from_json(const nlohmann::ordered_json& j, SpreadUIData& d) {
    // Unlike the entry fields, the list itself is required: at throws when the key is missing.
    j.at("SpreadUIList").get_to(d.SpreadUIList);
}

void UIMoreGameConfig::Awake() {
    CurrentConfig = FromName(HostSettings::Load().catalogue);
}

UIMoreGameConfig::Config UIMoreGameConfig::FromName(const std::string& name) {
    if (name == "Oppo") return Config::Oppo;
    if (name == "Vivo") return Config::Vivo;
    return Config::XiaoMi;
}

std::string UIMoreGameConfig::PathOf(Config c) {
    switch (c) {
        case Config::Vivo:
            return "Config/Vivo/SpreadUIConfig";
        case Config::XiaoMi:
            return "Config/XiaoMi/SpreadUIConfig";
        default:
            return "Config/Oppo/SpreadUIConfig";
    }
}

std::vector<SpreadUINode> UIMoreGameConfig::Read(const std::string& path) {
    std::vector<SpreadUINode> out;
    try {
        auto data = ConfigManagerByJson::AnalysisJson<SpreadUIData>(path);
        if (!data) return out;
        for (SpreadUINode& n : data->SpreadUIList) {
            if (!DesktopHost::IsPackageName(n.Packname)) {
                Log::Warning("more games: " + path + ": \"" + n.Name + "\" has the package \"" + n.Packname +
                             "\", which is not an Android package name; left out");
                continue;
            }
            out.push_back(std::move(n));
        }
    } catch (const ConfigJsonError& e) {
        Log::Error(std::string(e.what()) + " (" + path + "): the more-games panels show no apps");
    }
    return out;
}

const std::vector<SpreadUINode>& UIMoreGameConfig::SpreadUIList() {
    if (!_loaded) {
        // Set before the read, so a failed or empty read counts as loaded too and is not tried or
        // logged again on later calls.
        _loaded = true;
        _configPath = PathOf(CurrentConfig);
        _spreadUIList = Read(_configPath);
    }
    return _spreadUIList;
}

}  // namespace lh
