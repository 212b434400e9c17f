/*
 * Plays a comic as a chain of completion callbacks: Start runs the left panel, its completion runs
 * the right one, and that completion raises _isAnimFinish. Update polls this flag together with
 * the shared VoiceManager's IsFinishEffect and then calls MoveOn, which the skip button reaches
 * directly. Either way the object is destroyed a second after the next scene is asked for.
 */
#include "hub/Game_Animations.h"

#include "core/LanguageLocalization.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/VoiceManager.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lh {

// Needs only the scene settings, so it can be called before Start has run.
void Game_Animations::SetColor(Color color) {
    for (auto& img : imgs)
        if (img) img->SetColor(color);
}

void Game_Animations::SetBtnColor(Color color) {
    if (!_btnSkip) return;
    if (auto* img = _btnSkip->gameObject()->GetComponent<Image>()) {
        img->SetColor(color);
        img->SetSprite(LanguageLocalization::GetSprite("跳过"));
    }
}

void Game_Animations::Start() {
    if (_btnSkip) _btnSkip->onClick.AddListener([this] { OnSkip(); });
    if (animationLeft) _leftBone = animationLeft->gameObject()->GetComponent<Armature>();
    if (animationRight) _rightBone = animationRight->gameObject()->GetComponent<Armature>();
    if (_leftBone) _leftBone->AddCompleteListener([this](const std::string& n) { OnLeftComplete(n); });
    if (_rightBone) _rightBone->AddCompleteListener([this](const std::string& n) { OnRightComplete(n); });
    _isAnimFinish = false;
    PlayLeft();
}

void Game_Animations::PlayLeft() {
    if (!animationLeft) return;
    animationLeft->gameObject()->SetActive(true);
    animationLeft->Play();
    if (!_leftBone) return;
    // Played once, because its completion is what opens the right panel; "Step1" serves armatures
    // that have no "Step".
    if (_leftBone->HasAnimation("Step"))
        _leftBone->Play("Step", 1);
    else if (_leftBone->HasAnimation("Step1"))
        _leftBone->Play("Step1", 1);
}

void Game_Animations::OnLeftComplete(const std::string& /*animName*/) {
    if (animationRight) {
        animationRight->gameObject()->SetActive(true);
        animationRight->Play();
    }
    if (_leftBone) _leftBone->Play("Step", -1);
    if (!_rightBone) return;
    if (_rightBone->HasAnimation("Step"))
        _rightBone->Play("Step", 1);
    else if (_rightBone->HasAnimation("newAnimation"))
        _rightBone->Play("newAnimation", 1);
}

void Game_Animations::OnRightComplete(const std::string& /*animName*/) {
    _isAnimFinish = true;
    if (_rightBone) _rightBone->Play("Step", -1);
}

void Game_Animations::Update() {
    VoiceManager* voices = VoiceManager::Instance();
    if (!_isAnimFinish || !voices || !voices->IsFinishEffect) return;
    MoveOn();
    // Update keeps running in the second before destruction with _isAnimFinish still true, so
    // clearing the shared flag keeps the next frame from calling MoveOn again.
    voices->IsFinishEffect = false;
    Destroy(gameObject(), 1);
}

void Game_Animations::OnSkip() {
    MoveOn();
    if (VoiceManager* voices = VoiceManager::Instance()) voices->StopDelayCallVoices();
    Destroy(gameObject(), 1);
}

void Game_Animations::MoveOn() {
    SceneMgr* router = SingletonNormal<SceneMgr>::Instance();
    // A missing key reads as 0, so the first call falls through and stores 1, and the next one
    // takes this branch. The value is kept in Prefs, unlike the per-run GameSelectMgr::_playTimes.
    if (Prefs::GetInt("PlayTimes", 0) != 0) {
        router->LoadNextScene("关卡选择");
        return;
    }
    router->LoadNextScene("投篮游戏");
    Prefs::SetInt("PlayTimes", 1);
}

}  // namespace lh
