/*
 * Clears static and singleton state that would otherwise carry over from one run to the next
 * within a process.
 */
#include "core/CoreBoot.h"

#include "core/LanguageLocalization.h"
#include "core/LanguageMgr.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"

namespace lh {

void ResetCoreRunState() {
    LanguageLocalization::Reset();
    LanguageMgr::_isFirstTimeSetLanguage = true;
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
}

}  // namespace lh
