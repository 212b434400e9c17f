/*
 * Drives the penguin level's screen from the opening banner to the choice of the next scene. Start
 * fills in the level number and solution picture, wires the buttons and plays the banner;
 * EndTipsLevel then asks PFMgr for the shapes and brings up the tutorial. Messages start and stop
 * the timer, which Update advances only while nothing holds play. The level index and the unlocked
 * levels live in Prefs, while the fail count and IsHelp are static, so they all outlast the scene
 * reload behind retry, next and level select.
 */
#include "games/penguin/PFUI.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/EventTriggerListener.h"
#include "core/MessageCenter.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/WaitToDoSomething.h"
#include "games/penguin/PFLevelBtn.h"
#include "games/penguin/PFMgr.h"
#include "games/penguin/PFTipsUI.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ads/WatchVideoContinue.h"

namespace lh {

// In the default rounding mode 2.5 gives "2" and 3.5 gives "4".
std::string PFUI::TimeText(float seconds) {
    return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

// Pending waits, such as the banner's two seconds, are stopped first so that they do not run on
// into the reloaded scene.
void PFUI::ReloadLevel() {
    WaitToDoSomething::Instance()->StopAllCoroutines();
    SceneManager::LoadScene(kScene);
    AudioManager::Instance()->StopAllEffectAndVoice();
}

void PFUI::Start() {
    WireLevelButtons();
    const int index = Prefs::GetInt("PFLevelIndex", 0);
    // The stored index counts from 0 and the screen from 1, so index 0 reads "1".
    for (const auto& t : _levelUI)
        if (Text* text = t.get()) text->SetText(std::to_string(index + 1));
    // An index outside the list of pictures leaves the panel's image as the scene set it.
    if (GameObject* panel = _seekHelpUI.get())
        if (index >= 0 && static_cast<size_t>(index) < _seekHelpPres.size())
            if (Image* img = panel->GetComponentInChildren<Image>(true)) {
                // The picture is the button's image among the panel's children.
                for (Button* b : panel->GetComponentsInChildren<Button>(true))
                    if (auto* i = b->gameObject()->GetComponent<Image>()) img = i;
                // If several buttons carry an image the last one found is used; if none does, it
                // is the first image in the panel.
                img->SetSprite(_seekHelpPres[static_cast<size_t>(index)]);
            }
    PFMgr* mgr = PFMgr::Instance();
    // Skipping PlayTipsLevel here also skips EndTipsLevel, so this screen asks for no shapes on a
    // broken level.
    if (mgr && mgr->levelBroken()) {
        // The layout could not be read: offer the level select instead of a broken level.
        for (const auto& go : _levelTipsUI)
            if (GameObject* g = go.get()) g->SetActive(false);
        if (GameObject* panel = _levelBtns.get()) panel->SetActive(true);
    } else {
        PlayTipsLevel();
    }
    WireButtons();
    WireNextShapeClose();
    MessageCenter::AddMsgListener("MVContinuePFPenguin", Listen(this, &PFUI::OnMVContinuePFPenguin));
    MessageCenter::AddMsgListener("PFOnStartTime", Listen(this, &PFUI::OnStartTime));
    MessageCenter::AddMsgListener("PFOnStopTime", Listen(this, &PFUI::OnStopTime));
}

void PFUI::OnDestroy() {
    // Names and methods must mirror the registrations in Start, or a listener would still point at
    // this object after it is destroyed.
    MessageCenter::RemoveMsgListener("MVContinuePFPenguin", Listen(this, &PFUI::OnMVContinuePFPenguin));
    MessageCenter::RemoveMsgListener("PFOnStartTime", Listen(this, &PFUI::OnStartTime));
    MessageCenter::RemoveMsgListener("PFOnStopTime", Listen(this, &PFUI::OnStopTime));
}

// Wires the level-select panel: its own button closes it, the menu button opens it, and each
// unlocked level's child loads that level.
void PFUI::WireLevelButtons() {
    GameObject* panel = _levelBtns.get();
    if (!panel) return;
    if (Button* own = panel->GetComponent<Button>())
        own->onClick.AddListener([this] {
            if (GameObject* p = _levelBtns.get()) p->SetActive(false);
        });
    if (Button* menu = _menuBtn.get())
        menu->onClick.AddListener([this] {
            if (GameObject* p = _levelBtns.get()) p->SetActive(true);
        });
    // A stored 2 means the level can be chosen. Level 0 is opened on the first run, otherwise the
    // loop below would stop at once and wire nothing.
    if (Prefs::GetInt(PFLevelBtn::Key(0), 0) == 0) Prefs::SetInt(PFLevelBtn::Key(0), 2);
    Transform* t = panel->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        // Stops at the first locked level, so stored values 2, 2, 0, 2 wire only children 0 and 1.
        if (Prefs::GetInt(PFLevelBtn::Key(i), 0) < 2) break;
        GameObject* child = t->GetChild(i)->gameObject();
        EventTriggerListener::Get(child)->onClick = [](GameObject* go) {
            auto* btn = go->GetComponent<PFLevelBtn>();
            WaitToDoSomething::Instance()->StopAllCoroutines();
            // LevelIndex counts from 1, so a button with 3 stores 2; a child without the component
            // falls back to index 0.
            Prefs::SetInt("PFLevelIndex", (btn ? btn->LevelIndex : 1) - 1);
            SceneManager::LoadScene(kScene);
            AudioManager::Instance()->StopAllEffectAndVoice();
            // A newly chosen level starts with no failures and with the solution locked again.
            PFMgr::FailCount = 0;
            IsHelp = false;
        };
    }
}

void PFUI::WireButtons() {
    for (const auto& b : _againBtns)
        if (Button* btn = b.get())
            btn->onClick.AddListener([] {
                // After a win the stored index has already moved on: the retry of the victory panel
                // plays the won level again, and a replay is no failure.
                PFMgr* mgr = PFMgr::Instance();
                const bool won = mgr && mgr->isWon();
                // Must be stored before the reload, because the new scene reads the index in
                // Start.
                if (won) Prefs::SetInt("PFLevelIndex", mgr->wonIndex());
                ReloadLevel();
                // The count is static and so reaches the reloaded level, where EndTipsLevel reads
                // it.
                if (!won) ++PFMgr::FailCount;
            });
    if (Button* next = _nextBtn.get())
        next->onClick.AddListener([] {
            WaitToDoSomething::Instance()->StopAllCoroutines();
            // The index already names the next level at this point, so that level's key is opened
            // and the index itself is left alone.
            const std::string key = PFLevelBtn::Key(Prefs::GetInt("PFLevelIndex", 0));
            if (Prefs::GetInt(key, 0) != 2) Prefs::SetInt(key, 2);
            SceneManager::LoadScene(kScene);
            AudioManager::Instance()->StopAllEffectAndVoice();
            PFMgr::FailCount = 0;
            IsHelp = false;
        });
    for (const auto& b : _exitBtns)
        if (Button* btn = b.get())
            btn->onClick.AddListener([] {
                Log::Debug("返回关卡选择");
                SingletonNormal<SceneMgr>::Instance()->LoadNextScene("游戏入口");
            });
    if (GameObject* help = _seekHelpBtn.get())
        if (Button* btn = help->GetComponent<Button>())
            btn->onClick.AddListener([this] {
                // Shows the solution at once when no video is asked for or one has already
                // unlocked it. Otherwise the video offer comes up, and the picture waits for the
                // message handled by OnMVContinuePFPenguin.
                if (!_watchVideoContinue || IsHelp)
                    ShowSeekHelp();
                else if (WatchVideoContinue* w = WatchVideoContinue::Instance())
                    w->SetContinueUI(0, true);
            });
    if (GameObject* panel = _seekHelpUI.get())
        for (Button* btn : panel->GetComponentsInChildren<Button>(true))
            btn->onClick.AddListener([this] {
                if (GameObject* p = _seekHelpUI.get()) p->SetActive(false);
            });
    if (Button* sun = SunlightBtn.get())
        sun->onClick.AddListener([] {
            // The timer is stopped before the rain is called for, so the rain's duration is not
            // counted as placing time.
            MessageCenter::DispatchMessage("PFOnStopTime");
            MessageCenter::DispatchMessage("OnCreateAcidRain");
        });
}

void PFUI::ShowSeekHelp() {
    if (GameObject* p = _seekHelpUI.get()) p->SetActive(true);
}

// Fills the banner in for 0.5 s, holds it for 2 s while the second part slides in, then empties it
// in 0.3 s, about 2.8 s in all. Every path, including those with a missing piece, ends in
// EndTipsLevel, because the shapes are asked for there and the level could not begin without it.
void PFUI::PlayTipsLevel() {
    if (_levelTipsUI.size() < 2 || !_levelTipsUI[0] || !_levelTipsUI[1]) {
        EndTipsLevel();
        return;
    }
    Image* banner = _levelTipsUI[0]->GetComponent<Image>();
    if (!banner) {
        EndTipsLevel();
        return;
    }
    static const FillMethod kMethods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                          FillMethod::Radial180, FillMethod::Radial360};
    banner->SetType(Image::Type::Filled);
    // The table has five entries, indexes 0 to 4, and the bounds must change with it.
    banner->SetFillMethod(kMethods[Random::Range(0, 5)]);
    banner->SetFillAmount(0);
    UiTweens::Fill(banner, 1, 0.5f)->OnComplete([this] {
        // Fetched anew in each callback, since the object may have gone while the tween or the
        // wait was running.
        GameObject* part = _levelTipsUI[1].get();
        if (auto* rt = part ? part->GetComponent<RectTransform>() : nullptr)
            UiTweens::AnchorMoveX(rt, 0, 0.5f)->SetEase(Ease::InOutBack);
        WaitToDoSomething::Instance()->WaitForTimeToDo(2, this, [this] {
            if (GameObject* p = _levelTipsUI[1].get()) p->SetActive(false);
            GameObject* b = _levelTipsUI[0].get();
            Image* img = b ? b->GetComponent<Image>() : nullptr;
            if (!img) {
                EndTipsLevel();
                return;
            }
            UiTweens::Fill(img, 0, 0.3f)->OnComplete([this] { EndTipsLevel(); });
        });
    });
}

void PFUI::EndTipsLevel() {
    if (!_levelTipsUI.empty())
        if (GameObject* b = _levelTipsUI[0].get()) b->SetActive(false);
    // The shapes are requested before the tutorial appears, so play is already set up underneath
    // its pages.
    if (PFMgr* mgr = PFMgr::Instance()) mgr->CreateShape();
    if (GameObject* tips = _PFtipsUI.get()) tips->SetActive(true);
    // The seek-help button comes up from a count of 2, which is after the second failed retry.
    if (PFMgr::FailCount > 1)
        if (GameObject* help = _seekHelpBtn.get()) {
            help->SetActive(true);
            if (auto* rt = help->GetComponent<RectTransform>())
                UiTweens::AnchorMoveY(rt, -475, 0.5f)->SetEase(Ease::InOutBack);
        }
}

// The tutorial object alone is not enough to hold play: it must be active with pages still to
// turn, so a level without a tutorial run does not stop the timer.
bool PFUI::HoldsPlay() const {
    if (GameObject* card = _nextShapeUI.get(); card && card->activeInHierarchy()) return true;
    if (GameObject* select = _levelBtns.get(); select && select->activeInHierarchy()) return true;
    GameObject* tips = _PFtipsUI.get();
    auto* pages = tips && tips->activeInHierarchy() ? tips->GetComponent<PFTipsUI>() : nullptr;
    return pages && pages->isTipsUI();
}

// Walks from the front panel up through its parents and looks for this object. A panel that
// belongs to another screen reaches the root without a match, and with no front panel the loop
// does not start.
bool PFUI::PanelUp() const {
    const ModalPanel* front = ModalPanel::Front();
    for (const Transform* t = front ? front->transform() : nullptr; t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

void PFUI::Update() {
    if (Button* pause = _pauseBtn.get()) pause->SetInteractable(!PanelUp());
    // The time runs only after the start message and before the stop message. OnStartTime does not
    // clear _isEndTime, so a start message that follows a stop has no effect on the timer.
    if (!_isTime || _isEndTime || HoldsPlay()) return;
    _time += Time::deltaTime();
    if (Text* t = _timeUI.get()) t->SetText(TimeText(_time));
}

void PFUI::OnMVContinuePFPenguin(const MessageEntity*) {
    // Stays set through a retry, so the solution opens again without another video; next and level
    // select clear it.
    IsHelp = true;
    ShowSeekHelp();
}

void PFUI::OnStartTime(const MessageEntity*) {
    _isTime = true;
}

void PFUI::OnStopTime(const MessageEntity*) {
    _isEndTime = true;
}

}  // namespace lh
