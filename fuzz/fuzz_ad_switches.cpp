// Fuzz target: the remote advert file's rules never crash; a file that does not parse changes no
// switch, and the app name matches in any case.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/Log.h"
#include "platform/net/XmlDocument.h"
#include "shell/ads/AdRemoteSwitches.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    using lh::AdRemoteSwitches;
    std::string body(reinterpret_cast<const char*>(data), size);
    for (bool start : {true, false}) {
        const AdRemoteSwitches from{start, !start, true};
        AdRemoteSwitches got = AdRemoteSwitches::Read(body, "LittleHelpers", "desktop", from);
        AdRemoteSwitches folded = AdRemoteSwitches::Read(body, "lITTLEhELPERS", "desktop", from);
        if (got.showInterstitial != folded.showInterstitial || got.showMiniGame != folded.showMiniGame ||
            got.complete != folded.complete)
            std::abort();
        if (!lh::XmlDocument::Parse(body).ok() &&
            (got.complete || got.showInterstitial != from.showInterstitial ||
             got.showMiniGame != from.showMiniGame))
            std::abort();
    }
    return 0;
}
