/*
 * Advances the shown progress towards a target each frame and redraws the bar by cutting a new
 * sprite from the texture.
 */
#include "games/shooting/BasketBall_CommonProgress.h"

#include <memory>

#include "platform/base/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace lh {

namespace {
// The share of `full` pixels that `progress` of `max` shows: at least 1 pixel, at most all of them.
float Cut(float progress, float max, float full) {
    // For example, 3 of 4 on 200 pixels gives 150. A max of zero or less counts as full, which
    // also avoids the division.
    float v = max > 0 ? progress * full / max : full;
    if (v <= 0) return 1;
    if (v >= full) return full;
    return v;
}
}  // namespace

void BasketBall_CommonProgress::Awake() {
    _instance = this;
}

void BasketBall_CommonProgress::Update() {
    // A target below the current progress does not shrink the bar; only ResetProgress takes it
    // back.
    if (_targetProgress > _curProgress) {
        _curProgress += Time::deltaTime() * Speed;
        Redraw();
    }
}

void BasketBall_CommonProgress::ResetProgress() {
    _targetProgress = 0;
    _curProgress = 0;
    Redraw();
}

void BasketBall_CommonProgress::Redraw() {
    if (IsUI) {
        Image* img = _img.get();
        if (!img || !img->sprite()) return;
        // Measures the texture, not the sprite already cut, so the bar can grow again.
        Vec2 tex = img->sprite()->textureSize();
        float w = Cut(_curProgress, MaxProgress, tex.x);
        img->SetSprite(Sprite::Create(img->sprite(), Rect{0, 0, w, tex.y}, {0.5f, 0.5f}));
        img->SetNativeSize();
    } else {
        SpriteRenderer* sr = _sr.get();
        if (!sr || !sr->sprite()) return;
        Vec2 tex = sr->sprite()->textureSize();
        float h = Cut(_curProgress, MaxProgress, tex.y);
        // The pivot at the bottom edge keeps the base in place while the height changes.
        sr->SetSprite(Sprite::Create(sr->sprite(), Rect{0, 0, tex.x, h}, {0.5f, 0.0f}));
    }
}

}  // namespace lh
