/*
 * Handles the pause menu's four actions. Pause stops the global time scale and swaps the pause
 * button for the menu; the other three each set the scale back to 1 before they resume, reload or
 * leave. Skipping that step would carry the frozen time into whatever runs next.
 */
#include "hub/GameUI.h"

#include "core/AudioManager.h"
#include "core/LanguageLocalization.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/WaitToDoSomething.h"
#include "platform/base/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace lh {

void GameUI::Start() {
    EventSystem::EnsureInstalled();
    if (_img) {
        // The picture is found by the object's name, so renaming the object changes the lookup.
        // The native size comes from the sprite and must be set after it.
        _img->SetSprite(LanguageLocalization::GetImg(_img->gameObject()->name()));
        _img->SetNativeSize();
    }
}

void GameUI::Pause() {
    // Orientation is read at each pause, so the menu's layout follows a screen turned since the
    // last one.
    if (auto* canvas = gameObject()->GetComponent<Canvas>())
        canvas->SetReferenceResolution(
            Screen::orientation() == ScreenOrientation::LandscapeLeft ? Vec2{1920, 1080} : Vec2{1080, 1920});
    AudioManager::Instance()->PlayEffect("按钮");
    Time::SetTimeScale(0);
    if (objUI) objUI->SetActive(true);
    if (objPauseButton) objPauseButton->SetActive(false);
}

void GameUI::Continue() {
    AudioManager::Instance()->PlayEffect("按钮");
    Time::SetTimeScale(1);
    if (objUI) objUI->SetActive(false);
    if (objPauseButton) objPauseButton->SetActive(true);
}

void GameUI::Replay() {
    AudioManager::Instance()->PlayEffect("按钮");
    Time::SetTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
    if (objUI) objUI->SetActive(false);
    WaitToDoSomething::Instance()->StopAllCoroutines();
}

void GameUI::Return(const std::string& sceneName) {
    AudioManager::Instance()->PlayEffect("按钮");
    Time::SetTimeScale(1);
    SingletonNormal<SceneMgr>::Instance()->LoadNextScene(sceneName);
    if (objUI) objUI->SetActive(false);
}

}  // namespace lh
