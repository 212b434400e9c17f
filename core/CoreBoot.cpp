#include "core/CoreBoot.h"

#include "core/AudioManager.h"
#include "core/LanguageLocalization.h"
#include "core/LanguageMgr.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/VoiceManager.h"
#include "platform/GameObject.h"

namespace lh {

void ResetCoreRunState() {
    LanguageLocalization::Reset();
    LanguageMgr::_isFirstTimeSetLanguage = true;
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
}

void CreateLongLivedServices() {
    GameObject* lang = GameObject::Create("LanguageMgr");
    lang->AddComponent<LanguageMgr>();
    if (!VoiceManager::Instance()) GameObject::Create("VoiceManager")->AddComponent<VoiceManager>();
    AudioManager::Instance();
}

}  // namespace lh
