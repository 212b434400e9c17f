/*
 * Sends levelName to analytics as started, once, from Start.
 */
#include "shell/ads/UI_AnalyticsStartLevel.h"

#include "platform/base/Analytics.h"

namespace lh {

void UI_AnalyticsStartLevel::Start() {
    Analytics::StartLevel(levelName);
}

}  // namespace lh
