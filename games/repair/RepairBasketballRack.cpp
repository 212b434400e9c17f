/*
 * Turns one drag into the zoom to the old rim, and later turns presses into six hammer blows.
 * Restore, called by the manager, shrinks the stand, drops the rim and sets _ishammer, which lets
 * Update accept presses. A press moves the hammer, the end of its animation calls ONStep, and
 * ONStep breaks the piece and advances _pointindex. After the sixth blow the manager brings the
 * boards.
 */
#include "games/repair/RepairBasketballRack.h"

#include "core/AudioManager.h"
#include "core/WaitToDoSomething.h"
#include "games/repair/RepairBasketballManager.h"
#include "platform/anim/Armature.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace lh {

namespace {
constexpr int kBlows = 6;
// One entry per blow, in the order of the targets under points; both are indexed by _pointindex.
const char* const kBoardHits[kBlows] = {"Step1_Hit1", "Step1_Hit2", "Step2_Hit1",
                                        "Step2_Hit2", "Step3_Hi1",  "Step3_Hi2"};
}  // namespace

void RepairBasketballRack::Start() {
    Transform* t = transform();
    if (Transform* rim = t->GetChild(1)) _basketry = rim->gameObject();
    if (Transform* board = t->GetChild(0)) _backboardDB = board->gameObject()->GetComponent<Armature>();
    if (Transform* hammer = t->Find("hammer")) _hammerDB = hammer->gameObject()->GetComponent<Armature>();
    if (Transform* points = t->Find("points")) _points = points->gameObject();
    _box = gameObject()->GetComponent<BoxCollider2D>();
}

void RepairBasketballRack::OnDestroy() {
    // The listener captures this, so it must not outlive the rack.
    if (Armature* hammer = _hammerDB.get(); hammer && _stepListener)
        hammer->RemoveCompleteListener(_stepListener);
}

bool RepairBasketballRack::TouchOverUI() {
    const int touches = Input::touchCount();
    // Without touches the pointer decides. With two fingers both must be over UI to block the
    // drag; a third is not looked at.
    if (touches == 0) return EventSystem::IsPointerOverUI();
    if (!EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId)) return false;
    return touches < 2 || EventSystem::IsPointerOverUI(Input::GetTouch(1).fingerId);
}

void RepairBasketballRack::OnMouseDrag() {
    if (TouchOverUI()) return;
    // The drag acts once: the collider goes with it.
    BoxCollider2D* box = _box.get();
    if (!box) return;
    Destroy(box);
    _box = nullptr;
    Tween::Scale(transform(), 1.5f, 1.5f)->OnComplete([] {
        if (auto* mgr = RepairBasketballManager::Instance.get()) mgr->SetBasketry();
    });
}

void RepairBasketballRack::Restore() {
    Ref<GameObject> rim = _basketry;
    // The hammer comes 3 s later: 2 s of shrinking, 0.5 s of lifting the rim and 0.5 s of dropping
    // it. If the rim is gone it comes after 2 s.
    Tween::Scale(transform(), 0.91f, 2)->OnComplete([this, rim] {
        if (!rim) {
            _ishammer = true;
            if (_hammerDB) _hammerDB->gameObject()->SetActive(true);
            return;
        }
        Tween::LocalMoveY(rim->transform(), 0.5f, 0.5f)->OnComplete([this, rim] {
            Log::Debug("篮球架滑下去音效");
            AudioManager::Instance()->PlayEffect("Flip");
            Tween::LocalMoveY(rim->transform(), -10, 0.5f)->OnComplete([this] {
                _ishammer = true;
                if (_hammerDB) _hammerDB->gameObject()->SetActive(true);
            });
        });
    });
}

void RepairBasketballRack::Update() {
    if (Time::timeScale() == 0 || !_ishammer || _pointindex >= kBlows || !Input::GetMouseButtonDown(0))
        return;
    // A press on a UI control (the pause button) is not a blow.
    if (EventSystem::IsPointerOverUI()) return;
    Armature* hammer = _hammerDB.get();
    Transform* target = _points ? _points->transform()->GetChild(_pointindex) : nullptr;
    if (!hammer || !target) return;
    // Presses during the 0.2 s flight aim at the same target, since the index moves only when a
    // blow lands.
    Tween::Move(hammer->transform(), target->position(), 0.2f)->OnComplete([this] {
        Armature* h = _hammerDB.get();
        if (!h) return;
        h->Play("Hit", 1);
        // One listener per blow, however often the child pressed while the hammer was on its way.
        if (!_stepListener)
            _stepListener = h->AddCompleteListener([this](const std::string& name) { ONStep(name); });
    });
}

void RepairBasketballRack::ONStep(const std::string& /*animName*/) {
    Log::Debug("音效-----------打碎木板");
    // The index still names the current blow here, so 5 selects the sound of the last one;
    // advancing it earlier would shift sounds and board animations.
    AudioManager::Instance()->PlayEffect(_pointindex == kBlows - 1 ? "Hammer2" : "Hammer1");
    if (Armature* h = _hammerDB.get(); h && _stepListener) h->RemoveCompleteListener(_stepListener);
    _stepListener = 0;
    if (_pointindex < kBlows && _backboardDB) _backboardDB->Play(kBoardHits[_pointindex], 1);
    _pointindex += 1;
    if (_pointindex != kBlows) return;
    // _ishammer stays set for this second, but an index of 6 already keeps Update from taking
    // blows.
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(1, this, [this] {
        _ishammer = false;
        if (auto* mgr = RepairBasketballManager::Instance.get()) mgr->SetScrabble();
        if (_hammerDB) _hammerDB->gameObject()->SetActive(false);
    });
}

}  // namespace lh
