#pragma once
// The advert switches a remote XML file sets for one app on one channel. The file holds `platforms` and
// `minigames` groups of `platform` elements inside app elements that carry a `name` child:
//   <app><name>LittleHelpers</name>
//     <platforms><platform name="huawei">hide</platform></platforms>
//     <minigames><platform name="huawei">show</platform></minigames></app>
// Every matching switch in document order counts, the last one wins; "hide" (any case) turns it off, any
// other text on. A group whose app element has no name, or a switch of this app without a channel, ends
// the reading there.
#include <string>

namespace lh {

struct AdRemoteSwitches {
    bool showInterstitial = true;
    bool showMiniGame = true;
    // False when the file does not parse or its reading ended early; the switches then hold what was
    // read up to that point.
    bool complete = true;

    // Applies the file's switches for appName (any case) on platformName to `from`.
    static AdRemoteSwitches Read(const std::string& body, const std::string& appName,
                                 const std::string& platformName, AdRemoteSwitches from);
};

}  // namespace lh
