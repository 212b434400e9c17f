/*
 * Sends levelName as the started level once, from Start.
 */
#include "shell/ads/UI_AnalyticsStartLevel.h"

#include "platform/analytics/Analytics.h"

namespace lh {

void UI_AnalyticsStartLevel::Start() {
    Analytics::StartLevel(levelName);
}

}  // namespace lh
