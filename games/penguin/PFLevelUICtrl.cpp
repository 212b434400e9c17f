/*
 * Start looks up the picture and the text, and the first trigger contact dims them to alpha 0.5
 * and 0.2 and ends the component.
 */
#include "games/penguin/PFLevelUICtrl.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace lh {

void PFLevelUICtrl::Start() {
    image = gameObject()->GetComponent<SpriteRenderer>();
    text = gameObject()->GetComponentInChildren<Text>(true);
}

void PFLevelUICtrl::OnTriggerEnter2D(Collider2D*) {
    if (_done) return;
    // Keeps a further contact from repeating the fade before the component is gone.
    _done = true;
    if (SpriteRenderer* sr = image.get()) sr->SetAlpha(0.5f);
    if (Text* t = text.get()) {
        Color c = t->color();
        c.a = 0.2f;
        t->SetColor(c);
    }
    Destroy(this);
}

}  // namespace lh
