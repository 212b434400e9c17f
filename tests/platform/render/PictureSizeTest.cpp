// The size a picture is made at and how it is copied: its exact drawn size once the size holds, and
// without blending where nothing shows through.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/Resources.h"
#include "platform/render/Fonts.h"
#include "platform/render/HeadlessFrontend.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRaster.h"
#include "platform/render/TextureSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using namespace test_render;

// A picture is made at the exact size it is drawn at (copied 1:1, not scaled every frame); while its
// size animates it draws from a kept or quantised size, and once the size holds it is made at that size.
TEST_F(RenderTest, PicturesAreMadeAtTheirDrawnSizeOnceTheSizeHolds) {
    SpriteRenderer* a = Put("A", "red", {0, 0});
    Pixel({0, 0});
    const TextureSource& src = *a->sprite()->texture();
    auto drawnWidth = [&] {
        // Output pixels the sprite covers across (the camera's scale times its world size).
        Vec3 l = Camera::main().WorldToScreenPoint(
            {-a->sprite()->size().x * a->transform()->localScale().x / 2, 0, 0});
        Vec3 r = Camera::main().WorldToScreenPoint(
            {a->sprite()->size().x * a->transform()->localScale().x / 2, 0, 0});
        return static_cast<int>(std::lround(r.x - l.x));
    };
    int w = 0, h = 0;
    auto texWidth = [&] {
        const_cast<TextureSource&>(src).Acquire(static_cast<float>(drawnWidth()) / 100.0f, w, h);
        return w;
    };
    EXPECT_EQ(texWidth(), drawnWidth());

    // Grown over 30 frames: far fewer rasterisations than frames, and none while the size then holds
    // after the exact one.
    const int64_t before = TextureSource::RasterCount();
    for (int i = 1; i <= 30; ++i) {
        a->transform()->SetLocalScale(
            {1 + 0.05f * static_cast<float>(i), 1 + 0.05f * static_cast<float>(i), 1});
        Pixel({0, 0});
    }
    EXPECT_LE(TextureSource::RasterCount() - before, 6);
    Settle();
    const int64_t settled = TextureSource::RasterCount();
    for (int i = 0; i < 10; ++i) Pixel({0, 0});
    EXPECT_EQ(TextureSource::RasterCount(), settled);
    EXPECT_EQ(texWidth(), drawnWidth());
    EXPECT_EQ(TextureSource::RasterCount(), settled);
    EXPECT_RGB(WorldPixel({0, 0}), 255, 0, 0);
    // Drawn stretched, a picture is made at the stretched size (a fresh picture: its first texture).
    std::string err;
    auto halves = TextureSource::FromFile(dir_ + "/halves.svg", &err);
    ASSERT_NE(halves, nullptr) << err;
    ASSERT_NE(halves->Acquire(0.5f, 2.0f, w, h), nullptr);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 200);
}

// Pictures without a transparent pixel are copied without blending; a translucent draw of one still
// blends, and a picture with transparent pixels shows what is behind them.
TEST_F(RenderTest, OpaquePicturesCopyWithoutBlendingUnlessDrawnTranslucent) {
    Write("dot.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
          "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"#00ff00\"/></svg>");
    Camera::main().backgroundColor = {0, 0, 1, 1};
    SpriteRenderer* red = Put("Red", "red", {-3, 0});
    SpriteRenderer* dot = Put("Dot", "dot", {3, 0});
    Pixel({0, 0});
    int w = 0, h = 0;
    bool opaque = false;
    ASSERT_NE(red->sprite()->texture()->Acquire(1, w, h, &opaque), nullptr);
    EXPECT_TRUE(opaque);
    ASSERT_NE(dot->sprite()->texture()->Acquire(1, w, h, &opaque), nullptr);
    EXPECT_FALSE(opaque);

    EXPECT_RGB(WorldPixel({-3, 0}), 255, 0, 0);
    EXPECT_RGB(WorldPixel({3, 0}), 0, 255, 0);
    EXPECT_RGB(WorldPixel({3.4f, 0.4f}), 0, 0, 255);  // outside the circle: the background
    red->SetColor({1, 1, 1, 0.5f});
    EXPECT_RGB(WorldPixel({-3, 0}), 128, 0, 127);
    red->SetColor({1, 0, 0, 1});  // a colour mod alone keeps the copy opaque and tinted
    EXPECT_RGB(WorldPixel({-3, 0}), 255, 0, 0);
    red->SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_RGB(WorldPixel({-3, 0}), 128, 0, 0);
}

}  // namespace
}  // namespace lh
