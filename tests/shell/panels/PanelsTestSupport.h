#pragma once
// Shared by the panels' tests: a scene holding the more-games icons, the list panel and the settings
// panels as the start screen places them, a catalogue written for one test, and small readers.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "shell/panels/PanelBuilders.h"
#include "tests/support/TestApp.h"

namespace lh::test {

inline void BuildPanelsScene() {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f, 1);
    GameObject* strip = UIFactory::CreateObject("strip", canvas->transform(), {130, 40}, {190, 880});
    auto* rt = strip->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0});
    BuildMoreGameIcons(strip->transform(), BuildMoreGameCanvas(), false);
    BuildShellPanels();
}

inline SceneRegistrar panelsScene("PanelsTestScene", &BuildPanelsScene);

// The app's asset folder with this catalogue as the build's catalogue (XiaoMi), for one test: every
// other entry links to the real folder.
class TempCatalogue {
public:
    explicit TempCatalogue(const std::string& json) : dir_(MakeTempDir("lh-catalogue")) {
        const std::string dir = dir_.string();
        old_ = Resources::AssetDir();
        for (const auto& e : std::filesystem::directory_iterator(old_))
            if (e.path().filename() != "Config")
                std::filesystem::create_symlink(std::filesystem::absolute(e.path()),
                                                dir_ / e.path().filename());
        std::filesystem::create_directories(dir + "/Config/XiaoMi");
        std::ofstream(dir + "/Config/XiaoMi/SpreadUIConfig.json") << json;
        Resources::SetAssetDir(dir);
    }
    ~TempCatalogue() {
        Resources::SetAssetDir(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempCatalogue(const TempCatalogue&) = delete;
    TempCatalogue& operator=(const TempCatalogue&) = delete;

private:
    std::filesystem::path dir_;
    std::string old_;
};

// A catalogue of entries (name, package) with made-up pictures.
inline std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "{\"SpreadUIList\":[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ",";
        out += "{\"Name\":\"" + entries[i].first + "\",\"GlobalName\":\"" + entries[i].first +
               " EN\",\"Packname\":\"" + entries[i].second + "\",\"Sprite\":\"S" + std::to_string(i) + "\"}";
    }
    return out + "]}";
}

inline RecordingHost& Recorder() {
    return dynamic_cast<RecordingHost&>(Host::Current());
}

inline int HostCalls(const std::string& method, const std::string& arg) {
    int n = 0;
    for (const auto& c : Recorder().Calls())
        if (c.method == method && c.arg.value_or("") == arg) ++n;
    return n;
}

inline int Effects(const TestApp& app, const std::string& name) {
    return static_cast<int>(
        app.TraceWith({"\"ev\":\"sound\"", "\"channel\":\"effect\"", "\"name\":\"" + name + "\""}).size());
}

}  // namespace lh::test
