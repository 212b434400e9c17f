/*
 * Carries out the game's named host calls in the desktop window. Call traces the request, gets the
 * overlay and passes the work to one of its panels; whatever opens an address goes through Gated,
 * which hands the parental gate a closure to run later. Answers go back the other way through
 * Deliver, which finds the receiving scene object by method name. The overlay is built on demand
 * and kept in overlay_ together with the language it was built in, so code that needs one takes it
 * from Overlay().
 */
#include "shell/ads/DesktopHost.h"

#include <SDL.h>

#include <filesystem>

#include "core/LanguageLocalization.h"
#include "platform/automation/Runner.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "shell/ads/DesktopHostOverlay.h"
#include "shell/ads/HostAdvertPanel.h"
#include "shell/ads/HostToast.h"
#include "shell/ads/HostVideoPanel.h"
#include "shell/ads/ParentalGate.h"

namespace lh {

namespace {

bool IsKnownCatalogue(const std::string& c) {
    return c == "Oppo" || c == "Vivo" || c == "XiaoMi";
}

// The search goes on behind the inserted value, so a value that holds the token itself is not
// replaced again and cannot loop for ever. The token must not be empty, as an empty one matches at
// every position.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// Without a runner or a frontend this is false, so the default opener only logs.
bool IsWindowRun() {
    Runner* r = Runner::Current();
    return r && r->frontend() && r->frontend()->IsWindow();
}

}  // namespace

DesktopHost::DesktopHost(HostSettings settings) : settings_(std::move(settings)) {
    if (!IsKnownCatalogue(settings_.catalogue)) {
        Log::Warning("host: unknown catalogue \"" + settings_.catalogue + "\", using XiaoMi");
        settings_.catalogue = "XiaoMi";
    }
    opener_ = [](const std::string& url) {
        if (!IsWindowRun()) {
            Log::Debug("host: would open " + url);
            return true;
        }
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning(std::string("host: could not open the address: ") + SDL_GetError());
            return false;
        }
        return true;
    };
}

std::string DesktopHost::CallbackObject(const std::string& method) {
    static const std::pair<const char*, const char*> kTable[] = {
        {"AfterVideoBasketBall", "WatchVideoContinue"},
        {"FailVideoBasketBall", "WatchVideoContinue"},
        {"ShowLoadFail", "WatchVideoContinue"},
        {"CloseWatchVideo", "WatchVideoContinue"},
        {"HideNative", "UI_ShowAd"},
    };
    for (const auto& [m, object] : kTable)
        if (method == m) return object;
    return {};
}

bool DesktopHost::Deliver(const std::string& method, const std::string* arg) {
    const std::string object = CallbackObject(method);
    if (object.empty()) {
        Log::Warning("host callback " + method + ": the host calls back no method of that name");
        return false;
    }
    return Host::Callback(object, method, arg);
}

bool DesktopHost::IsPackageName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    int parts = 0;
    bool partStart = true;
    // partStart is true before the first character and after each dot. "com.example" counts two
    // parts and passes; "com" has one part, "com." ends while a part is still due, and "a..b"
    // meets a dot where a letter must stand, so these three fail.
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (partStart) {
            if (!letter) return false;
            partStart = false;
            ++parts;
        } else if (c == '.') {
            partStart = true;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return !partStart && parts >= 2;
}

std::string DesktopHost::FileUrl(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    // Read as unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127. A space (0x20)
    // becomes %20, and byte 0xE5 becomes %E5.
    for (unsigned char c : path) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

DesktopHostOverlay* DesktopHost::Overlay() {
    DesktopHostOverlay* o = overlay_.get();
    // Labels are written in the language the overlay was built in: rebuild it after a switch while idle.
    if (o && overlayChinese_ != LanguageLocalization::IsChinese && !o->advert->IsShowing() &&
        !o->video->IsPlaying() && !o->gate->IsOpen() && !o->toast->IsShowing()) {
        DestroyImmediate(o->gameObject());
        o = nullptr;
    }
    if (!o) {
        o = DesktopHostOverlay::Create();
        overlay_ = o;
        overlayChinese_ = LanguageLocalization::IsChinese;
    }
    return o;
}

void DesktopHost::Call(const std::string& method, const std::string* arg) {
    // Traced first, so refused and unknown calls show up in the trace too.
    TraceHostCall(method, arg);
    const std::string text = arg ? *arg : std::string();
    // Handled before the overlay is fetched, so quitting needs no running engine.
    if (method == "ExitGame") {
        if (Runner* r = Runner::Current()) r->RequestQuit();
        return;
    }
    DesktopHostOverlay* o = Overlay();
    if (!o) {
        Log::Warning("host: " + method + " needs a running engine");
        return;
    }
    if (method == "LoadMyNativeAd") {
        o->advert->Load(settings_.catalogue);
    } else if (method == "ShowMyNativeAd") {
        o->advert->Show(settings_.catalogue);
    } else if (method == "HideAllAds") {
        o->advert->Hide();
    } else if (method == "InitVideoAds") {
        Log::Debug(settings_.videosFailToLoad ? "host: rewarded videos cannot be loaded (test switch)"
                                              : "host: rewarded video ready");
    } else if (method == "ShowVideoAD") {
        if (settings_.videosFailToLoad) {
            // Queued for the overlay's Update, so the game hears of the failure after its own
            // ShowVideoAD call has returned.
            o->Later([] { Deliver("ShowLoadFail"); });
        } else {
            o->video->answer = [](const std::string& m) { Deliver(m); };
            o->video->Play();
        }
    } else if (method == "RateUs") {
        // Checked before the text goes into the store address, so only letters, digits,
        // underscores and dots can get there.
        if (!IsPackageName(text)) {
            Log::Warning("host: RateUs with \"" + text + "\", which is not a package name; nothing opens");
            return;
        }
        Gated(method, Replace(settings_.storePage, "{package}", text));
    } else if (method == "RateMe") {
        Gated(method, settings_.ratingPage);
    } else if (method == "SendEmail") {
        Gated(method, "mailto:" + settings_.mailAddress);
    } else if (method == "SendQQMsg") {
        Gated(method, Replace(settings_.chatPage, "{account}", settings_.chatAccount));
    } else if (method == "OpenWebSite") {
        if (text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0) {
            Log::Warning("host: OpenWebSite with \"" + text +
                         "\", which is not a web address; nothing opens");
            return;
        }
        Gated(method, text);
    } else if (method == "GoToProtocol") {
        Gated(method, PrivacyUrl());
    } else if (method == "ShowAlert") {
        o->toast->Show(text);
    } else {
        Log::Warning("host: no method " + method);
    }
}

bool DesktopHost::TakeBack() {
    // Reads overlay_ directly, since Overlay() could build one just to find its gate closed.
    DesktopHostOverlay* o = overlay_.get();
    if (!o || !o->gate->IsOpen()) return false;
    Log::Debug("host: Back closes the parental gate");
    o->gate->Close();
    return true;
}

void DesktopHost::Gated(const std::string& what, std::string url) {
    DesktopHostOverlay* o = Overlay();
    // An empty address, as PrivacyUrl gives when no page is found, opens no gate.
    if (!o || url.empty()) return;
    Log::Debug("host: " + what + " waits for the parental gate");
    // The action holds its own opener: the gate may outlive this host.
    o->gate->Open([opener = opener_, url = std::move(url)] {
        Log::Debug("host: opening " + url);
        if (opener) opener(url);
    });
}

std::string DesktopHost::PrivacyUrl() const {
    if (!settings_.privacyPage.empty()) return settings_.privacyPage;
    std::string file = Resources::ResolvePath("Host/Privacy", {".html"});
    if (file.empty()) {
        Log::Warning("host: the privacy page Host/Privacy.html is missing from the asset folder");
        return "";
    }
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(file, ec);
    return FileUrl(ec ? file : abs.string());
}

}  // namespace lh
