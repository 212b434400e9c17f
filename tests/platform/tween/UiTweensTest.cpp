/*
 * Runs UI and sprite tweens through real engine frames and checks the end values, that killing by
 * target spares other targets, and that a destroyed component ends its tween. Engine::Frame()
 * drives everything, so nothing is checked until enough frames have run.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lh {
namespace {

TEST(UiTweens, DriveTheirComponentAndDieWithIt) {
    Engine engine;
    GameObject* ui = GameObject::Create("ui");
    auto* image = ui->AddComponent<Image>();
    auto* rt = ui->GetComponent<RectTransform>();
    // The test adds no RectTransform itself, so it stops here if the Image's object has none.
    ASSERT_NE(rt, nullptr);
    GameObject* label = GameObject::Create("label");
    auto* text = label->AddComponent<Text>();
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();

    UiTweens::Fade(image, 0, 0.5f);
    UiTweens::Fill(image, 0.25f, 0.5f);
    UiTweens::AnchorMove(rt, {10, 20}, 0.5f);
    UiTweens::ToColor(text, Color(1, 0, 0, 0.5f), 0.5f);
    UiTweens::Fade(sprite, 0.2f, 0.5f);
    auto killed = UiTweens::AnchorMoveY(rt, 99, 5);
    // Two tweens target rt here: AnchorMove and the five-second AnchorMoveY.
    EXPECT_EQ(Tweens::Kill(rt), 2);
    // Delay plus move take one second, which the 61 frames must cover.
    UiTweens::AnchorMoveY(rt, 40, 0.5f)->SetDelay(0.5f);
    for (int i = 0; i < 61; ++i) engine.Frame();

    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_FLOAT_EQ(image->color().r, 1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 40));  // the first move was killed with the target's tweens
    EXPECT_EQ(text->color(), Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(sprite->color().a, 0.2f);

    // Lasts a second, so it is still running when the text goes.
    auto fade = UiTweens::Fade(text, 1, 1);
    engine.Frame();
    Destroy(text);
    engine.Frame();
    for (int i = 0; i < 5; ++i) engine.Frame();  // ASan reports any touch of the freed text
    EXPECT_FALSE(fade->IsActive());
}

}  // namespace
}  // namespace lh
