#pragma once
// Settings of the desktop host: the addresses it opens and its test switches. Each has a default and may
// be overridden in the data folder's config.json under "host" (e.g. {"host": {"videosFailToLoad": true}}).
#include <string>

namespace lh {

struct HostSettings {
    // Store page of an app; "{package}" is replaced by the package name.
    std::string storePage = "https://store.example.com/apps/details?id={package}";
    // This app's rating page.
    std::string ratingPage = "https://store.example.com/apps/details?id=com.example.littlehelpers&reviews=1";
    std::string mailAddress = "helpers@example.com";
    // Chat with the maker; "{account}" is replaced by chatAccount.
    std::string chatPage = "https://chat.example.com/contact?account={account}";
    std::string chatAccount = "800123456";
    // The privacy agreement; empty: the page shipped in the asset folder (Host/Privacy.html).
    std::string privacyPage;
    // The more-games catalogue the house advert comes from (Config/<catalogue>/SpreadUIConfig).
    std::string catalogue = "XiaoMi";
    // Test switch: no rewarded video can be loaded.
    bool videosFailToLoad = false;
    // Test switch: use the desktop host in headless runs too (screenshots of its overlays).
    bool headless = false;

    // The defaults with config.json's overrides.
    static HostSettings Load();
};

}  // namespace lh
