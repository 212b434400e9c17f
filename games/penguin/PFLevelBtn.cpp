/*
 * Sets up one level button from two stores: the star rating comes from PFJsonConfig and the lock
 * state from Prefs. Start picks the animation for that state and adds a listener that returns to
 * the static pose when an animation ends; OnDestroy takes the listener off again.
 */
#include "games/penguin/PFLevelBtn.h"

#include <algorithm>

#include "games/penguin/PFJsonConfig.h"
#include "platform/anim/Armature.h"
#include "platform/anim/Slot.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace lh {

void PFLevelBtn::Start() {
    // LevelIndex counts from 1 and the records from 0: 1 gives 0, and 20 is held at 14.
    _index = std::clamp(LevelIndex - 1, 0, PFJsonConfig::kLevels - 1);
    if (auto json = PFJsonConfig::Instance()->LoadJson())
        if (static_cast<size_t>(_index) < json->PFDatas.size())
            _star = json->PFDatas[static_cast<size_t>(_index)].Star;
    _btn = gameObject()->GetComponent<Button>();
    _btnDB = gameObject()->GetComponentInChildren<Armature>(true);
    Armature* arm = _btnDB.get();
    if (arm)
        if (Slot* slot = arm->GetSlot("0")) slot->SetDisplayIndex(LevelIndex);
    const int key = Prefs::GetInt(Key(_index), 0);
    if (key == 2) {
        // Moving from 2 to 3 makes the unlock animation play once; later visits go straight to the
        // static pose.
        Prefs::SetInt(Key(_index), 3);
        if (Button* b = _btn.get()) b->SetInteractable(true);
        if (arm) arm->Play("Unlock" + std::to_string(_star), 1);
    } else if (key == 3) {
        if (Button* b = _btn.get()) b->SetInteractable(true);
        if (arm) arm->Play("Static" + std::to_string(_star), 1);
    }
    if (arm)
        _listener = arm->AddCompleteListener([this](const std::string&) {
            if (Prefs::GetInt(Key(_index), 0) > 1)
                if (Armature* a = _btnDB.get()) a->Play("Static" + std::to_string(_star), -1);
        });
}

void PFLevelBtn::OnDestroy() {
    // The listener holds a bare pointer to this object, so it must not outlive it on the armature.
    if (Armature* a = _btnDB.get(); a && _listener) a->RemoveCompleteListener(_listener);
}

}  // namespace lh
