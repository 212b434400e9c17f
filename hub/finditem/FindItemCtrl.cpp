/*
 * Runs the story as a chain of delayed steps. Start shows the tip, Begin draws the outlines and
 * shuffles the candidates, and PutUpOutline flickers, settles on one outline and brings up the
 * buttons. Update then passes presses to OnPress, where a right answer leads to FindTheThing; that
 * schedules the next round or, after the last find, Celebrate and EndStory. _blackCount and
 * _originCount are cursors into the two index lists, so the lists must be filled before anything
 * is shown through them.
 */
#include "hub/finditem/FindItemCtrl.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/CheckClickUIObj.h"
#include "core/GameHelper.h"
#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "core/WaitToDoSomething.h"
#include "hub/StoryAnalytics.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace lh {

namespace {

void Later(float seconds, const Object* owner, std::function<void()> action) {
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(seconds, owner, std::move(action));
}

void Speak(const std::string& line) {
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(line);
}

}  // namespace

void FindItemCtrl::Start() {
    MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("Sad2", std::string("失物1")));
    ReportStoryStart(kLevelName);
    Later(kTipSeconds, this, [this] { Begin(); });
}

void FindItemCtrl::Begin() {
    _blackItems.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("ItemBlack")) {
        go->SetActive(false);
        _blackItems.emplace_back(go);
    }
    // Four different outlines cannot be drawn from fewer: the story ends instead of looping for ever.
    if (static_cast<int>(_blackItems.size()) < kWanted) {
        Log::Error("寻找失物: the scene holds " + std::to_string(_blackItems.size()) +
                   " outlines (tag ItemBlack), at least 4 are needed; the story ends");
        EndStory();
        return;
    }
    const int outlines = static_cast<int>(_blackItems.size());
    _blackItemIndex.clear();
    // A repeated draw is thrown away, so the indices differ: drawing 3, 5, 3, 0, 6 gives {3, 5, 0,
    // 6}.
    while (static_cast<int>(_blackItemIndex.size()) < kWanted) {
        const int i = Random::Range(0, outlines);
        if (std::find(_blackItemIndex.begin(), _blackItemIndex.end(), i) == _blackItemIndex.end())
            _blackItemIndex.push_back(i);
    }
    PutUpOutline();

    _originIndex = GameHelper::RandomTheNum(kCandidates);
    _originItems.clear();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("ItemOrigin")) {
        go->SetActive(false);
        _originItems.emplace_back(go);
    }
    if (static_cast<int>(_originItems.size()) != kCandidates) {
        // The permutation must index the candidates there are.
        Log::Error("寻找失物: the scene holds " + std::to_string(_originItems.size()) +
                   " candidates (tag ItemOrigin) instead of 12");
        _originIndex = GameHelper::RandomTheNum(static_cast<int>(_originItems.size()));
    }
    if (_originItems.empty()) {
        EndStory();
        return;
    }
    ShowNextCandidate();

    if (_role) {
        _role->SetActive(true);
        _roleBone = _role->GetComponentInChildren<Armature>(true);
        if (_roleBone) {
            // Whatever the child has just finished, such as the head shake, it goes back to
            // "Order". The listener holds a Ref and tests it rather than relying on the armature
            // still being there.
            Ref<Armature> bone = _roleBone;
            _roleBone->AddCompleteListener([bone](const std::string&) {
                if (bone) bone->Play("Order", -1);
            });
        }
    }
    Speak("失物2");
}

// One round's opening: a flicker every 0.15 s for 2 s, then the wanted outline and the buttons.
// The cursor moves on only after it has been read, so the four rounds use entries 0 to 3.
void FindItemCtrl::PutUpOutline() {
    InvokeRepeating("Flicker", 0, kFlicker, [this] { Flicker(); });
    Later(kFlickerSeconds, this, [this] {
        CancelInvoke("Flicker");
        // The last flicker leaves a random outline showing, so all are hidden before the wanted
        // one appears.
        for (auto& item : _blackItems)
            if (item) item->SetActive(false);
        // Two lookups: with _blackItemIndex {5, 2, 7, 0} and _blackCount 1 the entry is 2, and
        // _blackItems[2] becomes the target.
        const size_t wanted = static_cast<size_t>(_blackItemIndex[static_cast<size_t>(_blackCount)]);
        _curBlackItem = _blackItems[wanted];
        if (_curBlackItem) _curBlackItem->SetActive(true);
        _blackCount += 1;
        ShowButtons(true);
    });
}

// Leaves one outline on, drawn anew at each tick; the same one may come up twice in a row.
void FindItemCtrl::Flicker() {
    const int shown = Random::Range(0, static_cast<int>(_blackItems.size()));
    for (int i = 0; i < static_cast<int>(_blackItems.size()); ++i) {
        GameObject* item = _blackItems[static_cast<size_t>(i)];
        if (!item) continue;
        if (i == shown)
            item->SetActive(true);
        else if (item->activeSelf())
            item->SetActive(false);
    }
}

// Shows the candidate under the cursor and then moves the cursor, so between calls _originCount
// stands for the next candidate, not the one on the stand. Code that needs the visible one must
// use _curOriginItem.
void FindItemCtrl::ShowNextCandidate() {
    for (auto& item : _originItems)
        if (item && item->activeSelf()) item->SetActive(false);
    if (_punch) _punch->Kill(true);  // a candidate shown again mid-punch starts from its own size
    _curOriginItem = _originItems[static_cast<size_t>(_originIndex[static_cast<size_t>(_originCount)])];
    if (_curOriginItem) {
        _curOriginItem->SetActive(true);
        _punch = Tween::PunchScale(_curOriginItem->transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
    }
    const int candidates = static_cast<int>(_originItems.size());
    // The cursor turns round at the ends instead of wrapping: with 12 candidates it runs 0, 1 ..
    // 11, then 10 .. 0, then 1 again.
    if (_originCount == 0)
        _step = 1;
    else if (_originCount + 1 == candidates)
        _step = -1;
    // A single candidate stays where it is.
    _originCount = std::clamp(_originCount + _step, 0, candidates - 1);
}

void FindItemCtrl::Update() {
    if (_isFinish || CheckClickUIObj::CheckIsClickUIObj()) return;
    const Vec3 world = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    if (!Input::GetMouseButtonDown(0)) return;
    if (Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y})) OnPress(hit->gameObject());
}

// Anything hit that has a "Click" animation plays it, but just the two buttons do more.
void FindItemCtrl::OnPress(GameObject* hit) {
    if (auto* bone = hit->GetComponent<Armature>(); bone && bone->HasAnimation("Click"))
        bone->Play("Click", 1);
    if (hit == _btnWrong.get()) {
        ShowNextCandidate();
        AudioManager::Instance()->PlayEffect("Switch");
        Log::Debug("切换物体音效");
    } else if (hit == _btnRight.get()) {
        // The outline and the candidate are separate objects made for the same thing, so they are
        // matched by name; comparing pointers would never succeed.
        if (_curOriginItem && _curBlackItem && _curOriginItem->name() == _curBlackItem->name()) {
            FindTheThing();
            if (_roleBone) _roleBone->Play("HappyFinish2", 1);
            AudioManager::Instance()->PlayEffect("Right");
            Log::Debug("物体正确音效");
        } else {
            if (_roleBone) _roleBone->Play("ShakingHead", 1);
            Speak("失物3");
            AudioManager::Instance()->PlayEffect("Wrong");
            Log::Debug("物体错误音效");
        }
    }
}

// A copy makes the flight, so the candidate keeps its place and size on the stand and can be
// hidden at once for use in later rounds.
void FindItemCtrl::FindTheThing() {
    Ref<GameObject> outline = _curBlackItem;
    Ref<GameObject> copy = Instantiate(_curOriginItem.get());
    Tween::Move(copy->transform(), outline->transform()->position(), kFlySeconds);
    Tween::Scale(copy->transform(), outline->transform()->localScale(), kFlySeconds);
    _curOriginItem->SetActive(false);
    if (_mirrorBone) _mirrorBone->Play("Appear", 1);
    // The delayed step holds its own Refs and tests each one, since the objects may be gone when
    // the flight ends.
    Ref<ParticleEffect> shiny = _psShiny;
    Later(kFlySeconds, this, [outline, copy, shiny] {
        if (outline)
            if (auto* sr = outline->GetComponent<SpriteRenderer>()) sr->SetColor(Color::white());
        if (copy) Destroy(copy.get());
        if (shiny) shiny->Play();
    });

    // The matched pair stays current until the next round, so a second press on confirm would
    // count the same find again. The buttons return after the 3 s pause and the 2 s flicker.
    ShowButtons(false);
    // The next round gets a new order, but the cursor and its direction carry over: paging goes on
    // from the same position in a different permutation. Drawing for the actual list size keeps
    // each index in range.
    _originIndex = GameHelper::RandomTheNum(static_cast<int>(_originItems.size()));
    _count += 1;
    if (_count >= kWanted) {
        // Set before the delays, so Update ignores presses while the celebration is still to come.
        _isFinish = true;
        Log::Debug("完成寻找失物关卡");
        Later(1, this, [this] { Celebrate(); });
        return;
    }
    Later(kNextSeconds, this, [this] {
        ShowNextCandidate();
        PutUpOutline();
        if (_mirrorBone) _mirrorBone->Play("Static", 1);
        if (_psShiny) _psShiny->Stop();
    });
}

void FindItemCtrl::Celebrate() {
    Ref<ParticleEffect> confetti;
    if (GameObject* go = GameObject::Find(kConfetti)) confetti = go->GetComponent<ParticleEffect>();
    if (confetti) confetti->Play();
    MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("HappyFinish1", std::string("失物6"), 5.0f));
    // The tip overlay shows its role where the child stands, so the child is hidden to keep the
    // two from overlapping.
    if (_role) _role->SetActive(false);
    Later(5, this, [this, confetti] {
        if (confetti) confetti->Stop();
        EndStory();
    });
}

// Reached after the celebration, and straight from Begin when there are too few outlines or no
// candidates. On that early way nothing else has set _isFinish, so it is set here.
void FindItemCtrl::EndStory() {
    _isFinish = true;
    ShowButtons(false);
    MessageCenter::DispatchMessage("PLAY_GAMEOVER_ANIM", MessageEntity("Level1"));
    ReportStoryEnd(kLevelName);
}

void FindItemCtrl::ShowButtons(bool show) {
    if (_btnWrong) _btnWrong->SetActive(show);
    if (_btnRight) _btnRight->SetActive(show);
}

}  // namespace lh
