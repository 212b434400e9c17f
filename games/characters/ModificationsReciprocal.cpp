/*
 * Counts down from the number given to SetTime, one picture a second, then shows picture 0 and has
 * the page built. The coroutine Count sets the pace with its waits, while the tweens it starts run
 * alongside. The last fade in the chain switches off the cover and this object.
 */
#include "games/characters/ModificationsReciprocal.h"

#include "core/AudioManager.h"
#include "games/characters/ModificationsManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace lh {

namespace {
void PlayEffect(const std::string& name) {
    if (AudioManager* am = AudioManager::Instance()) am->PlayEffect(name);
}
// The cover is the parent's first child, so sibling order matters. It can be the countdown object
// itself, which is why callers compare before switching it.
GameObject* CoverOf(Transform* t) {
    Transform* parent = t->parent();
    return parent && parent->childCount() > 0 ? parent->GetChild(0)->gameObject() : nullptr;
}
}  // namespace

void ModificationsReciprocal::Start() {
    Picture();
}

// Looked up on first use, so a count that begins before Start still finds its image.
Image* ModificationsReciprocal::Picture() {
    if (!_reciprocal) _reciprocal = gameObject()->GetComponent<Image>();
    return _reciprocal.get();
}

void ModificationsReciprocal::SetTime(int time) {
    if (GameObject* cover = CoverOf(transform()); cover && cover != gameObject()) cover->SetActive(true);
    Log::Debug("倒数321" + std::to_string(time));
    _time = time;
    StartCoroutine(Count());
}

// Sets double size so that Count's tween to 1 makes the picture drop in. An index outside _recs
// keeps the old picture; counting from 3 needs four entries, 0 to 3.
void ModificationsReciprocal::ShowPicture(int index) {
    transform()->SetLocalScale({2, 2, 2});
    Image* img = Picture();
    if (!img || index < 0 || index >= static_cast<int>(_recs.size())) return;
    img->SetSprite(_recs[static_cast<size_t>(index)]);
    img->SetNativeSize();
}

Routine ModificationsReciprocal::Count() {
    while (_time > 0) {
        PlayEffect("咚");
        Image* img = Picture();
        if (img) UiTweens::Fade(img, 1, 0.1f);
        ShowPicture(_time);
        Ref<Image> ref(img);
        // Landing takes 0.3 s and fading 0.5 s, so the digit is gone after 0.8 s, before the 1 s
        // wait ends.
        Tween::Scale(transform(), Vec3{1, 1, 1}, 0.3f)->SetEase(Ease::OutBounce)->OnComplete([ref] {
            if (Image* i = ref.get()) UiTweens::Fade(i, 0, 0.5f);
        });
        co_await Wait(1);
        --_time;
    }
    ShowPicture(0);
    // A count from 3 gets here after three seconds, a count of 0 or less at once.
    if (ModificationsManager* mgr = ModificationsManager::Instance()) mgr->NextLevel();
    PlayEffect("go");
    Camera& cam = Camera::main();
    Tween::Punch(
        3,
        [&cam] {
            return Tween::Value{cam.position.x, cam.position.y, cam.position.z, 0};
        },
        [&cam](const Tween::Value& v) {
            cam.position = {v[0], v[1], v[2]};
        },
        {0.5f, 0.5f, 0.5f, 0}, 0.2f, 10, 1)
        ->SetTarget(this)
        ->OnComplete([&cam] {
            // Ends on a fixed position, not the one the shake began from; a camera resting
            // elsewhere would jump here.
            cam.position = {0, 0, -10};
        });
    Ref<ModificationsReciprocal> self(this);
    Tween::Scale(transform(), Vec3{1, 1, 1}, 0.2f)->SetEase(Ease::OutBounce)->OnComplete([self] {
        if (self) Tween::PunchScale(self->transform(), {0.2f, 0.2f, 0}, 0.2f, 10, 1);
    });
    Image* img = Picture();
    if (!img) co_return;
    UiTweens::Fade(img, 1, 0.2f)->OnComplete([self] {
        Image* i = self ? self->Picture() : nullptr;
        if (!i) return;
        UiTweens::Fade(i, 0.5f, 0.3f)->OnComplete([self] {
            if (!self) return;
            if (GameObject* cover = CoverOf(self->transform()); cover && cover != self->gameObject())
                cover->SetActive(false);
            // SetTime switches the cover on again but not this object.
            self->gameObject()->SetActive(false);
        });
    });
}

}  // namespace lh
