/*
 * Sends levelName to analytics as ended, once, from Start.
 */
#include "shell/ads/UI_AnalyticsEndLevel.h"

#include "platform/base/Analytics.h"

namespace lh {

void UI_AnalyticsEndLevel::Start() {
    Analytics::EndLevel(levelName);
}

}  // namespace lh
