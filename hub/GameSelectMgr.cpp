/*
 * Runs the hub as a chain of animation endings: each finished desk or board animation starts the
 * next step, and the only input is the press on the confirm button. Start hooks the listeners and
 * plays "Idle"; the call then opens the way for the press, the press shows the help board, and the
 * board picks the story and sends the role off. The story order and the position in it are static,
 * so they outlast a visit to a story.
 */
#include "hub/GameSelectMgr.h"

#include "core/AudioManager.h"
#include "core/GameHelper.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "core/WaitToDoSomething.h"
#include "hub/Finger_Tips.h"
#include "platform/anim/Armature.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace lh {

std::string GameSelectMgr::SceneOfLevel(int level) {
    switch (level) {
        case 1:
            return "寻找失物";
        case 2:
            return "StopCar";
        case 3:
            return "RepairBasketball";
        default:
            return "厨房";
    }
}

void GameSelectMgr::Start() {
    AudioManager::Instance()->PlayBGM("Bg1");
    // Position 0 means a new round, so the order is drawn afresh; at 1 to 3 the round under way
    // goes on.
    if (_playTimes == 0) _curLvArr = GameHelper::RandomTheNum(4);
    if (_deskBone) _deskBone->AddCompleteListener([this](const std::string& n) { OnDeskComplete(n); });
    if (_helpBoardBone)
        _helpBoardBone->AddCompleteListener([this](const std::string& n) { OnHelpBoardComplete(n); });
    if (_deskBone) _deskBone->Play("Idle", 1);
}

void GameSelectMgr::OnDeskComplete(const std::string& animName) {
    if (animName == "Idle") {
        _deskBone->Play("Income", 1);
        Log::Debug("红灯音效");
        AudioManager::Instance()->PlayEffect("Call");
    } else if (animName == "Income") {
        Log::Debug("电话音效");
        AudioManager::Instance()->PlayEffect("Telephonerang");
        _deskBone->Play("Income_Flish", -1);
        // Presses on the confirm button count only from here on, once "Income" has ended.
        _isIncome = true;
        Finger_Tips::Instance()->ShowFingerClick({4.5f, -2.5f});
        if (_roleBone) _roleBone->Play("Serious", -1);
    }
}

void GameSelectMgr::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    if (EventSystem::IsPointerOverUI()) return;  // a panel over the desk takes the press
    Vec3 world = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y});
    // The test for no hit comes first because the name is read through hit. _isClick allows one
    // confirmation per visit, so the story can't be advanced twice.
    if (!hit || _isClick || !_isIncome || hit->gameObject()->name() != kConfirmName) return;
    OnConfirm();
}

void GameSelectMgr::OnConfirm() {
    if (_deskBone) _deskBone->Play("Help", 1);
    if (_helpBoardBone) {
        _helpBoardBone->gameObject()->SetActive(true);
        _helpBoardBone->Play("Appear", 1);
    }
    _isClick = true;
    Finger_Tips::Instance()->CloseFinger();
    Log::Debug("关卡选择确定按钮音效");
    AudioManager::Instance()->PlayEffect("openChest");
}

void GameSelectMgr::OnHelpBoardComplete(const std::string& animName) {
    if (animName != "Appear") return;
    if (_curLvArr.size() < 4) _curLvArr = GameHelper::RandomTheNum(4);
    // With the order {3, 0, 2, 1} and _playTimes 2, the entry is 2 and the level 3: the board
    // plays "Help3" and the app opens "RepairBasketball". After the fourth story _playTimes goes
    // from 3 to 4 and back to 0.
    _curLevel = _curLvArr[static_cast<size_t>(_playTimes)] + 1;
    _playTimes += 1;
    if (_playTimes > 3) _playTimes = 0;
    _helpBoardBone->Play("Help" + std::to_string(_curLevel), -1);

    // The delayed steps capture copies of the role and level, not this object, and check the role
    // again before each use. The scene changes about 5 s after the board appeared: 1 s wait, 2.5 s
    // transform, 1.5 s flight.
    Ref<Armature> role = _roleBone;
    const int level = _curLevel;
    WaitToDoSomething::Instance()->WaitForTimeToDo(1, this, [role, level] {
        if (!role) return;
        role->Play("Transform2", 1);
        AudioManager::Instance()->PlayEffect("Transform");
        Armature* owner = role.get();
        WaitToDoSomething::Instance()->WaitForTimeToDo(2.5f, owner, [role, level] {
            if (!role) return;
            Tween::Move(role->transform(), kFlightTarget, 1.5f)->OnComplete([level] {
                SingletonNormal<SceneMgr>::Instance()->LoadNextScene(SceneOfLevel(level));
            });
        });
    });
}

}  // namespace lh
