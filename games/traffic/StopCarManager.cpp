/*
 * Runs the road-crossing game, either as a story level (WhetherLevel) or as an endless mini-game.
 * Start opens the tutorial, pedestrians call AddCar for each crossing and Fail after an accident,
 * and whichever settles the round first shuts out the other through _finishScheduled and _failed.
 * A won story level ends by sending PLAY_GAMEOVER_ANIM. The mini-game shows its success panel
 * instead, and NextLevel then swaps the layout under this object and clears the round's state.
 */
#include "games/traffic/StopCarManager.h"

#include "core/LanguageLocalization.h"
#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "core/WaitToDoSomething.h"
#include "games/traffic/StopCarLevelPlayer.h"
#include "games/traffic/StopCarPlaceOfBirth.h"
#include "games/traffic/StopCarUI.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ads/UI_AnalyticsEndLevel.h"
#include "shell/ads/UI_AnalyticsStartLevel.h"

namespace lh {

void StopCarManager::Awake() {
    instance_ = this;
}

void StopCarManager::OnDestroy() {
    // Clears the shared pointer only if it still refers to this object, so a manager that has
    // already taken over is not wiped out.
    if (instance_.get() == this) instance_ = nullptr;
}

void StopCarManager::Start() {
    // Must come first: Ui() finds the counters and panels through this object and returns null
    // without it.
    UI = GameObject::Find("Canvas");
    Tips(true);
    if (WhetherLevel) {
        MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("Sad2", std::string("过马路1")));
        SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(kTutorialDelay, this,
                                                                      [this] { TutorialStep(); });
    } else if (_tipsGo && !_miniGameTutorialShown) {
        // A child who comes to the mini-game first learns the button here; the cars and children of
        // the first layout wait for the card (this Start runs before theirs).
        _miniGameTutorialShown = true;
        // The hold lasts until EndTutorial, reached through the skip button or the end of the
        // card's "step" animation.
        HoldTraffic(true);
        TutorialStep();
    }
    if (Button* skip = _btnSkip.get()) {
        if (auto* img = skip->gameObject()->GetComponent<Image>())
            img->SetSprite(LanguageLocalization::GetSprite("跳过"));
        skip->onClick.AddListener([self = Ref<StopCarManager>(this)] {
            if (!self) return;
            self->EndTutorial();
            if (VoiceManager* v = VoiceManager::Instance()) v->StopDelayCallVoices();
        });
    }
    Report(true);
}

// The common exit of the tutorial, whether skipped or watched to the end. Traffic is released only
// if it was held, so a story level's spawners and pedestrians are not touched.
void StopCarManager::EndTutorial() {
    if (GameObject* t = _tipsGo.get()) t->SetActive(false);
    ShowGuides();
    if (_trafficHeld) HoldTraffic(false);
}

// Affects only the spawners and pedestrians under this object at the moment of the call; anything
// added later keeps its own enabled state.
void StopCarManager::HoldTraffic(bool hold) {
    _trafficHeld = hold;
    for (auto* s : gameObject()->GetComponentsInChildren<StopCarPlaceOfBirth>(true)) s->SetEnabled(!hold);
    for (auto* p : gameObject()->GetComponentsInChildren<StopCarLevelPlayer>(true)) p->SetEnabled(!hold);
}

StopCarUI* StopCarManager::Ui() const {
    GameObject* ui = UI.get();
    return ui ? ui->GetComponent<StopCarUI>() : nullptr;
}

void StopCarManager::TutorialStep() {
    GameObject* tips = _tipsGo.get();
    if (!tips) return;
    tips->SetActive(true);
    if (auto* bone = tips->GetComponentInChildren<Armature>()) {
        Ref<StopCarManager> self(this);
        Ref<GameObject> tipsRef(tips);
        // The listener is added before the animation starts so its end is not missed. The
        // activeSelf test ignores that end when the skip button has already closed the card.
        bone->AddCompleteListener([self, tipsRef](const std::string& name) {
            if (name != "step" || !self || !tipsRef || !tipsRef->activeSelf()) return;
            self->EndTutorial();
        });
        bone->Play("step", 1);
    }
    if (VoiceManager* v = VoiceManager::Instance())
        v->PlayVoices(std::vector<std::string>{"过马路2", "过马路3"});
}

void StopCarManager::ShowGuides() {
    // Only the first two points serve as guides, and a shorter list is accepted.
    for (size_t i = 0; i < 2 && i < _points.size(); ++i)
        if (GameObject* p = _points[i].get()) p->SetActive(true);
}

void StopCarManager::DestroyGuides() {
    for (size_t i = 0; i < 2 && i < _points.size(); ++i)
        if (GameObject* p = _points[i].get()) Destroy(p);
}

void StopCarManager::Tips(bool show) {
    if (!show) {
        if (GameObject* t = _tips.get()) Destroy(t);
        // Clearing the reference also stops the pulse, since PulseTips returns as soon as it finds
        // no hint.
        _tips = nullptr;
        return;
    }
    PulseTips();
}

// 0.9 over 0.5 s, back to 1 over 0.5 s, again while the hint exists.
void StopCarManager::PulseTips() {
    GameObject* t = _tips.get();
    if (!t) return;
    Ref<StopCarManager> self(this);
    Ref<GameObject> hint(t);
    // Each pulse starts from the completion of the one before, and both callbacks check the hint
    // again because it can be destroyed in mid-tween.
    Tween::Scale(t->transform(), 0.9f, 0.5f)->OnComplete([self, hint] {
        if (!hint) return;
        Tween::Scale(hint->transform(), 1.0f, 0.5f)->OnComplete([self, hint] {
            if (self && hint) self->PulseTips();
        });
    });
}

// Counts a crossing and shows it even when the round is already decided, but the win is scheduled
// once. With a target of 5, the fifth crossing starts the delay and a sixth only updates the
// counter. After a failure, reaching the target no longer wins.
void StopCarManager::AddCar() {
    ++_car;
    if (StopCarUI* ui = Ui()) ui->SetCarCountUI(_car, _maxcar);
    // Crossings after the target would schedule the finish again (and the comic twice): once only.
    if (_car < _maxcar || _finishScheduled || _failed) return;
    _finishScheduled = true;
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(kFinishDelay, this,
                                                                  [this] { FinishLevel(); });
}

void StopCarManager::FinishLevel() {
    if (ParticleEffect* ps = _ps.get()) ps->Play();
    DestroyGuides();
    Report(false);
    MessageCenter::DispatchMessage("ShowRoleTip",
                                   MessageEntity("HappyFinish1", std::string("过马路4"), 5.0f));
    if (!WhetherLevel) {
        // The mini-game has no comic: its success panel leads on to the next layout.
        if (StopCarUI* ui = Ui()) ui->SetNextUI();
        return;
    }
    auto* runner = SingletonMono<WaitToDoSomething>::Instance();
    // The two waits run one after the other, so the message goes out six seconds after the finish.
    runner->WaitForTimeToDo(5, this, [this] {
        SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(
            1, this, [] { MessageCenter::DispatchMessage("PLAY_GAMEOVER_ANIM", MessageEntity("Level2")); });
    });
}

void StopCarManager::Fail() {
    // A level that is already won stays won; a second crash does not open the panel again.
    if (_finishScheduled || _failed) return;
    // Also makes AddCar refuse a win for the pedestrians still on their way.
    _failed = true;
    Log::Debug("车祸关卡失败");
    Report(false);
    if (StopCarUI* ui = Ui()) ui->SetAgainUI();
}

void StopCarManager::NextLevel() {
    // The story branch only schedules the closing animation and returns; counters, flags and
    // layout stay as they are because no further round follows here.
    if (WhetherLevel) {
        MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("HappyFinish1", std::string("过马路4")));
        DestroyGuides();
        SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(
            3, this, [] { MessageCenter::DispatchMessage("PLAY_GAMEOVER_ANIM", MessageEntity("Level2")); });
        return;
    }
    Transform* self = transform();
    // Out of play at once (the destroy waits for the end of the frame): the old layout's cars must not
    // meet the new layout's walls and count against the new target.
    for (int i = self->childCount() - 1; i >= 0; --i) {
        GameObject* old = self->GetChild(i)->gameObject();
        old->SetActive(false);
        Destroy(old);
    }
    // The state is reset before the new layout is created, so its pedestrians count from zero
    // against the raised target.
    _car = 0;
    _maxcar += kTargetStep;
    // Cycles through three layouts: after index 2 comes 0 again, while the target keeps growing.
    _levelindex = (_levelindex + 1) % 3;
    _finishScheduled = false;
    _failed = false;
    // Allows one end report for the new round; without this, Report(false) would return early from
    // now on.
    _ended = false;
    ++_round;
    if (StopCarUI* ui = Ui()) ui->SetCarCountUI(0, _maxcar);
    const Prefab& layout = _levels[static_cast<size_t>(_levelindex)];
    // An empty slot is logged and the round still begins, only with no layout in it.
    if (layout)
        layout.Instantiate(self);
    else
        Log::Warning("traffic layout " + std::to_string(_levelindex) + " is not set");
    Report(true);
}

void StopCarManager::AgainLevel() {
    // Starts over by loading the whole scene, so unlike NextLevel it resets no fields by hand.
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void StopCarManager::Report(bool start) {
    if (!start) {
        // Both FinishLevel and Fail report an end, and this flag lets one through per round. Start
        // reports are not limited.
        if (_ended) return;
        _ended = true;
    }
    // The round number tells repeated mini-game rounds apart: a levelName of "Cross" in round 2 is
    // reported as "Cross/2". NextLevel raises _round before its start report for this reason.
    const std::string name = levelName + "/" + std::to_string(_round);
    GameObject* go = GameObject::Create(start ? "AnalyticsStartLevel" : "AnalyticsEndLevel");
    if (start)
        go->AddComponent<UI_AnalyticsStartLevel>()->levelName = name;
    else
        go->AddComponent<UI_AnalyticsEndLevel>()->levelName = name;
    // The object exists just to carry the report component, and the one-second delay gives that
    // component time to run before it is removed.
    Destroy(go, 1);
}

}  // namespace lh
