/*
 * Applies the first language once per run, guarded by a static flag that all instances share.
 */
#include "core/LanguageMgr.h"

#include "core/LanguageLocalization.h"
#include "platform/automation/Runner.h"

namespace lh {

void LanguageMgr::Awake() {
    if (!_isFirstTimeSetLanguage) return;
    Language lang = CurrentLanguage;
    if (Runner* run = Runner::Current()) {
        // Any other option value leaves the scene setting in force.
        if (run->options().lang == "zh") lang = Language::Chinese;
        if (run->options().lang == "en") lang = Language::English;
    }
    LanguageLocalization::SetLanguage(lang == Language::Chinese ? "Chinese" : "English", false);
    _isFirstTimeSetLanguage = false;
}

}  // namespace lh
