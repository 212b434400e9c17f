#pragma once
// The more-games catalogue of this build ("Config/<CurrentConfig>/SpreadUIConfig"), read on first use
// and then shared. A catalogue that cannot be read is logged with its file name and gives no entries;
// an entry whose package is not an Android package name is left out with a warning, so it never
// reaches the host.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "shell/panels/SpreadUINode.h"

namespace lh {

class UIMoreGameConfig : public Singleton<UIMoreGameConfig> {
public:
    enum class Config { Oppo = 0, Vivo = 1, XiaoMi = 2 };

    // Scene setting. A config made on first use takes the app setting host.catalogue (the house
    // advert's catalogue), so the panels and the advert show the same apps.
    Config CurrentConfig = Config::Oppo;

    // The catalogue: loaded on first use, the same list afterwards.
    const std::vector<SpreadUINode>& SpreadUIList();

    // "Config/Oppo/SpreadUIConfig" ..., by config; any other value gives the first.
    static std::string PathOf(Config c);
    // Reads a catalogue file (logged failures give an empty list).
    static std::vector<SpreadUINode> Read(const std::string& path);
    // The config named by an app setting ("Oppo", "Vivo", "XiaoMi"; anything else: XiaoMi).
    static Config FromName(const std::string& name);

protected:
    void Awake() override;

private:
    std::string _configPath;
    std::vector<SpreadUINode> _spreadUIList;
    bool _loaded = false;
};

}  // namespace lh
