#pragma once
// Tweens of UI and sprite components: colour and alpha (fades) of images, texts and sprites, the fill
// amount of images, and the anchored position of rectangle transforms. Each tween dies with its
// component and is killed by Tweens::Kill(component).
#include "platform/tween/Tween.h"

namespace lh {

class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

class UiTweens {
public:
    // Images and texts (any graphic).
    static TweenPtr Fade(Graphic* g, float alpha, float duration);
    static TweenPtr ToColor(Graphic* g, Color to, float duration);
    static TweenPtr Fill(Image* image, float amount, float duration);
    // World sprites.
    static TweenPtr Fade(SpriteRenderer* s, float alpha, float duration);
    static TweenPtr ToColor(SpriteRenderer* s, Color to, float duration);
    // Rectangle transforms.
    static TweenPtr AnchorMove(RectTransform* rt, Vec2 to, float duration);
    static TweenPtr AnchorMoveX(RectTransform* rt, float to, float duration);
    static TweenPtr AnchorMoveY(RectTransform* rt, float to, float duration);
};

}  // namespace lh
