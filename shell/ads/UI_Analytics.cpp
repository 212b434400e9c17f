/*
 * Starts analytics from the first copy only, so a duplicate met in a later scene does not start it
 * twice.
 */
#include "shell/ads/UI_Analytics.h"

#include "platform/base/Analytics.h"
#include "platform/base/Log.h"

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
