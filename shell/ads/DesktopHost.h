#pragma once
// The host of the desktop window: it does in the window what the phone's host activity does.
//   "LoadMyNativeAd" / "ShowMyNativeAd" / "HideAllAds"  a house advert card where it covers none of the
//                                                        game's controls (closes itself after 5 s)
//   "InitVideoAds" / "ShowVideoAD"                       a rewarded video; answers the game's
//                                                        WatchVideoContinue panel
//   "RateUs" (package), "RateMe", "SendEmail",           a parental gate first, then the address is
//   "SendQQMsg", "GoToProtocol",                         opened through the platform (never a shell)
//   "OpenWebSite" (http or https address)
//   "ShowAlert" (text)                                   a toast for 2 s
//   "ExitGame"                                           ends the run cleanly
// Every call is also traced as a "host" event. Addresses and test switches: HostSettings.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Host.h"
#include "platform/scene/Ref.h"
#include "shell/ads/HostSettings.h"

namespace lh {

class DesktopHostOverlay;

class DesktopHost : public Host {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    explicit DesktopHost(HostSettings settings = HostSettings::Load());
    void Call(const std::string& method, const std::string* arg) override;
    // Back closes an open parental gate, as its close button does.
    bool TakeBack() override;

    const HostSettings& settings() const { return settings_; }
    // How addresses are opened (default: the platform's browser hand-off in a window; headless runs
    // only log the address). Tests put in their own.
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    // The overlay of the current engine (made on first use).
    DesktopHostOverlay* Overlay();

    // Callbacks into the game go to the scene object the host addresses for each method:
    //   "AfterVideoBasketBall", "FailVideoBasketBall", "ShowLoadFail", "CloseWatchVideo"  WatchVideoContinue
    //   "HideNative"                                                                      UI_ShowAd
    // Empty for a method the host never calls back.
    static std::string CallbackObject(const std::string& method);
    // Delivers a callback as the host does, to the object of CallbackObject(method) only; a method the
    // host never calls back, or a callback that no object takes, is a warning. Returns whether it arrived.
    static bool Deliver(const std::string& method, const std::string* arg = nullptr);

    // Android package names: two or more dot-separated parts of letters, digits and underscores, each
    // starting with a letter.
    static bool IsPackageName(const std::string& name);
    // A file path as a file: address (bytes outside the unreserved set percent-encoded).
    static std::string FileUrl(const std::string& path);

private:
    void Gated(const std::string& what, std::string url);
    std::string PrivacyUrl() const;

    HostSettings settings_;
    UrlOpener opener_;
    Ref<DesktopHostOverlay> overlay_;
    bool overlayChinese_ = false;
};

}  // namespace lh
