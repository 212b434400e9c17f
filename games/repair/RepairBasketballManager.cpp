/*
 * Runs the repair as a chain of steps, moved on by finished tweens and tools. The rack's zoom
 * leads to SetBasketry, SetRack brings the rack back, and its last blow leads to SetScrabble; the
 * sixth AddBoard brings the first tool, and two SetDye calls lead through the second to the
 * mounting step. SetComplete zooms in to the new rim, SetVictory zooms out and celebrates.
 * Progress lives in two counters, so a board or tool must report exactly once.
 */
#include "games/repair/RepairBasketballManager.h"

#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/repair/RepairBasketballLoadingBaskets.h"
#include "games/repair/RepairBasketballRack.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace lh {

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

RepairBasketballLoadingBaskets* Loader(const Ref<GameObject>& complete) {
    return complete ? complete->GetComponent<RepairBasketballLoadingBaskets>() : nullptr;
}
}  // namespace

void RepairBasketballManager::Start() {
    Log::Debug("语音----------我们的篮球架坏了，能帮忙修理一下吗-----------");
    MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("Sad2", std::string("篮球1")));
}

void RepairBasketballManager::Update() {
    // Advances per frame, not per second: at 3 degrees a full turn takes 120 frames.
    _rotationZ += _rotationspeed;
    if (_tips) _tips->transform()->SetLocalRotationZ(_rotationZ);
    if (_rotationZ > 360) _rotationZ = 0;
}

void RepairBasketballManager::SetBasketry() {
    Show(_basketry, true);
    Show(_rack, false);
}

void RepairBasketballManager::SetRack() {
    Show(_rack, true);
    Show(_basketry, false);
    if (_rack)
        if (auto* rack = _rack->GetComponent<RepairBasketballRack>()) rack->Restore();
}

void RepairBasketballManager::SetScrabble() {
    Show(_scrabble, true);
}

void RepairBasketballManager::AddBoard() {
    _board += 1;
    // Equality lets only the sixth board start the fade; a later call changes nothing but the
    // count.
    if (_board != 6 || !_scrabble) return;
    Transform* first = _scrabble->transform()->GetChild(0);
    auto* picture = first ? first->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    // Shared by both paths, so a missing picture still moves the story on, just without the fade.
    auto next = [this] {
        Show(_scrabble, false);
        Show(_polishing, true);
    };
    if (!picture) {
        next();
        return;
    }
    UiTweens::Fade(picture, 0, 1)->OnComplete(next);
}

void RepairBasketballManager::SetDye() {
    // Both tools end here: the first call swaps sanding for painting, the second shows the
    // mounting step and leaves _dye visible.
    _dyeindex += 1;
    if (_dyeindex == 1) {
        Show(_polishing, false);
        Show(_dye, true);
    }
    if (_dyeindex >= 2) Show(_complete, true);
}

void RepairBasketballManager::SetComplete() {
    if (_dye) Tween::Scale(_dye->transform(), 1.5f, 1.5f);
    if (auto* loader = Loader(_complete)) loader->SetBaskets(0, false);
    if (!_rack) return;
    // The rack's tween runs 1.6 s against 1.5 s for the others, so the hiding and the close-up
    // come after those have ended.
    Tween::Scale(_rack->transform(), 1.5f, 1.6f)->OnComplete([this] {
        Show(_dye, false);
        Show(_rack, false);
        if (auto* loader = Loader(_complete)) loader->SetComplete(true);
    });
}

void RepairBasketballManager::SetVictory() {
    RepairBasketballLoadingBaskets* loader = Loader(_complete);
    if (loader) loader->SetComplete(false);
    // The objects must be active again before they shrink, or the zoom back would not be seen.
    Show(_dye, true);
    Show(_rack, true);
    if (loader) loader->SetBaskets(0, true);
    if (_dye) Tween::Scale(_dye->transform(), 1.0f, 1.5f);
    if (!_rack) {
        Celebrate();
        return;
    }
    Tween::Scale(_rack->transform(), 1.0f, 1.5f)->OnComplete([this] { Celebrate(); });
}

void RepairBasketballManager::Celebrate() {
    Log::Debug("语音------谢谢你，让我们一起打篮球吧---------");
    if (_ps) _ps->Play();
    MessageCenter::DispatchMessage("ShowRoleTip", MessageEntity("HappyFinish1", std::string("篮球2"), 4.0f));
    auto* waits = SingletonMono<WaitToDoSomething>::Instance();
    // The end comes 6 s after the celebration starts: 4 s of particles, then a 2 s pause.
    waits->WaitForTimeToDo(4, this, [this] {
        if (_ps) _ps->Stop();
        SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(2, this, [this] {
            Show(_levelEnd, true);
            MessageCenter::DispatchMessage("PLAY_GAMEOVER_ANIM", MessageEntity("Level3"));
        });
    });
}

void RepairBasketballManager::SetTexiao(Vec3 pos) {
    if (!_texiao) {
        Log::Warning("RepairBasketballManager: no spark template; the spark is skipped");
        return;
    }
    GameObject* spark = _texiao.Instantiate(pos);
    _texiao1 = spark->GetComponent<ParticleEffect>();
    if (_texiao1) _texiao1->Play();
    // Each spark is removed 1.5 s after it started, even when another one started in between.
    Ref<GameObject> handle(spark);
    Invoke("DesTexiao", 1.5f, [this, handle] { DesTexiao(handle); });
}

void RepairBasketballManager::DesTexiao(Ref<GameObject> spark) {
    if (spark) Destroy(spark.get());
}

void RepairBasketballManager::SetTips(float scale, Vec3 pos) {
    // An outgoing screw passes -1, which mirrors the arrow and leaves the speed unchanged; an
    // incoming one passes 1 and turns it clockwise.
    if (scale == 1) _rotationspeed = -3;
    if (!_tips) return;
    _tips->transform()->SetLocalScale({scale, 1, 1});
    _tips->transform()->SetPosition(pos);
    _tips->SetActive(true);
}

void RepairBasketballManager::SetTips(bool b) {
    Show(_tips, b);
}

}  // namespace lh
