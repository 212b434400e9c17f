/*
 * Fills the settings from AppConfig, passing each field's initial value as the fallback for its
 * key.
 */
#include "shell/ads/HostSettings.h"

#include "platform/store/AppConfig.h"

namespace lh {

HostSettings HostSettings::Load() {
    HostSettings s;
    // Each row pairs a key with a pointer into s, so the loop below writes the fields in place.
    const std::pair<const char*, std::string*> texts[] = {
        {"host.storePage", &s.storePage},     {"host.ratingPage", &s.ratingPage},
        {"host.mailAddress", &s.mailAddress}, {"host.chatPage", &s.chatPage},
        {"host.chatAccount", &s.chatAccount}, {"host.privacyPage", &s.privacyPage},
        {"host.catalogue", &s.catalogue},
    };
    for (const auto& [key, field] : texts) *field = AppConfig::GetString(key, *field);
    s.videosFailToLoad = AppConfig::GetBool("host.videosFailToLoad", s.videosFailToLoad);
    s.headless = AppConfig::GetBool("host.headless", s.headless);
    return s;
}

}  // namespace lh
