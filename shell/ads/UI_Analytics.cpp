/*
 * Start relies on the flag Awake took from KeepFirstCopy, so a later copy does not start the
 * service again.
 */
#include "shell/ads/UI_Analytics.h"

#include "platform/Log.h"
#include "platform/analytics/Analytics.h"

namespace lh {

void UI_Analytics::Awake() {
    _isFirstCopy = KeepFirstCopy();
}

void UI_Analytics::Start() {
    if (!_isFirstCopy) return;
    Analytics::Start(analyticsId, channelName);
    Analytics::SetLogEnabled(Log::kDebugBuild);
}

}  // namespace lh
