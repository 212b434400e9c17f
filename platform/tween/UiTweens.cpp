/*
 * Builds tweens over UI and sprite components, each from a getter that reads the current value and
 * a setter that writes the stepped one. The lambdas hold the bare component pointer, so every
 * tween is also given that component as target together with its Life(), which ties the tween to
 * it. The component must not be null: Life() is called on it at once.
 */
#include "platform/tween/UiTweens.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lh {

namespace {

// Goes through the colour's setter; a graphic's tint stays as its control set it and is multiplied
// in at drawing.
template <typename C>
TweenPtr FadeOf(C* c, float alpha, float duration) {
    return Tween::ToAlpha([c] { return c->color(); }, [c](Color v) { c->SetColor(v); }, alpha, duration)
        ->SetTarget(static_cast<const void*>(c), c->Life());
}

// Writes the whole colour, alpha included, so it and a FadeOf on the same component write the same
// value.
template <typename C>
TweenPtr ColorOf(C* c, Color to, float duration) {
    return Tween::ToColor([c] { return c->color(); }, [c](Color v) { c->SetColor(v); }, to, duration)
        ->SetTarget(static_cast<const void*>(c), c->Life());
}

}  // namespace

TweenPtr UiTweens::Fade(Graphic* g, float alpha, float duration) {
    return FadeOf(g, alpha, duration);
}
TweenPtr UiTweens::ToColor(Graphic* g, Color to, float duration) {
    return ColorOf(g, to, duration);
}
TweenPtr UiTweens::Fade(SpriteRenderer* s, float alpha, float duration) {
    return FadeOf(s, alpha, duration);
}
TweenPtr UiTweens::ToColor(SpriteRenderer* s, Color to, float duration) {
    return ColorOf(s, to, duration);
}

// The amount shows only while the image's type is not Simple, as Image::Draw does not use it
// otherwise.
TweenPtr UiTweens::Fill(Image* image, float amount, float duration) {
    return Tween::To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                     amount, duration)
        ->SetTarget(static_cast<const void*>(image), image->Life());
}

TweenPtr UiTweens::AnchorMove(RectTransform* rt, Vec2 to, float duration) {
    return Tween::ToVec2([rt] { return rt->anchoredPosition(); },
                         [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to, duration)
        ->SetTarget(static_cast<const void*>(rt), rt->Life());
}

TweenPtr UiTweens::AnchorMoveX(RectTransform* rt, float to, float duration) {
    return Tween::To([rt] { return rt->anchoredPosition().x; },
                     [rt](float v) {
                         // The other axis is read afresh at each step, so an AnchorMoveY running
                         // alongside keeps its progress.
                         rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
                     },
                     to, duration)
        ->SetTarget(static_cast<const void*>(rt), rt->Life());
}

TweenPtr UiTweens::AnchorMoveY(RectTransform* rt, float to, float duration) {
    return Tween::To([rt] { return rt->anchoredPosition().y; },
                     [rt](float v) {
                         // Keeps the current x, the mirror of AnchorMoveX.
                         rt->SetAnchoredPosition({rt->anchoredPosition().x, v});
                     },
                     to, duration)
        ->SetTarget(static_cast<const void*>(rt), rt->Life());
}

}  // namespace lh
