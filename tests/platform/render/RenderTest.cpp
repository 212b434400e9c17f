// Pictures, drawing order and caching, through the software renderer the headless screenshots use.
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

TEST_F(RenderTest, PicturesLoadByPathWithSizesAndSubRectangles) {
    auto red = Sprites::Load("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red, Sprites::Load("red"));  // shared
    EXPECT_EQ(red->nativeSize(), Vec2(100, 100));
    EXPECT_EQ(red->size(), Vec2(1, 1));
    EXPECT_EQ(red->path(), "red");

    auto halves = Sprites::Load("halves");
    auto cut = Sprite::Create(halves, {150, 0, 100, 100}, {0, 0.5f});  // clamped to the texture
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->rect().x, 150);
    EXPECT_EQ(cut->rect().w, 50);
    EXPECT_EQ(cut->texture(), halves->texture());
    EXPECT_EQ(cut->pivot(), Vec2(0, 0.5f));

    auto all = Sprites::LoadAll("pack");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->path(), "pack/a");
    EXPECT_EQ(all[2]->path(), "pack/c");  // PNG
    EXPECT_EQ(all[2]->nativeSize(), Vec2(40, 20));
}

// Two scenes that share one picture; the first also draws one of its own and asks for a missing one.
SceneRegistrar pictureSceneA("RenderPicturesA", [] {
    for (const char* pic : {"red", "halves", "nowhere/ghost"})
        GameObject::Create(pic)->AddComponent<SpriteRenderer>()->LoadSprite(pic);
});
SceneRegistrar pictureSceneB("RenderPicturesB", [] {
    GameObject::Create("red")->AddComponent<SpriteRenderer>()->LoadSprite("red");
});

// A long session must not keep every picture it ever showed: a scene load lets go of the pictures
// that only the scene before used, keeps those the new scene shares, and still remembers a missing
// picture (one warning a run).
TEST_F(RenderTest, ASceneLoadLetsGoOfPicturesOnlyTheSceneBeforeUsed) {
    ASSERT_TRUE(SceneManager::StartFirstScene("RenderPicturesA"));
    app_->Frames(1);
    std::weak_ptr<Sprite> red = Sprites::Load("red"), halves = Sprites::Load("halves");
    const size_t inA = Sprites::CachedCount();
    size_t inB = 0;
    for (int round = 0; round < 4; ++round) {
        SceneManager::LoadScene("RenderPicturesB");
        app_->Frames(1);
        EXPECT_TRUE(halves.expired()) << round;
        EXPECT_EQ(red.lock(), Sprites::Load("red")) << round;  // shared by both: never reloaded
        if (round == 0) inB = Sprites::CachedCount();
        EXPECT_EQ(Sprites::CachedCount(), inB) << round;
        SceneManager::LoadScene("RenderPicturesA");
        app_->Frames(1);
        EXPECT_EQ(Sprites::CachedCount(), inA) << round;
        halves = Sprites::Load("halves");
    }
    EXPECT_LT(inB, inA);
    EXPECT_EQ(Warnings("nowhere/ghost"), 1);
}

TEST_F(RenderTest, MissingOrBrokenPicturesGiveNothingAndOneWarningNamingTheFile) {
    for (const char* path : {"nowhere/ghost", "broken"}) {
        EXPECT_EQ(Sprites::Load(path), nullptr);
        EXPECT_EQ(Sprites::Load(path), nullptr);
        EXPECT_EQ(Warnings(path), 1) << path;
    }
    // A renderer and an image with a missing picture draw nothing; the frame goes on.
    Put("Ghost", "nowhere/ghost", {0, 0});
    Canvas* c = UIFactory::CreateCanvas("Canvas");
    UIFactory::CreateImage("Img", c->transform(), "broken", {0, 0}, {300, 300});
    app_->Frames(1);
    EXPECT_RGB(Pixel({960, 540}), 0, 0, 0);
}

TEST_F(RenderTest, WorldOrderIsSortingOrderThenHierarchyAndCanvasesDrawOnTop) {
    Put("RedHigh", "red", {0, 0}, 1);
    Put("BlueLow", "blue", {0, 0}, 0);  // later in the hierarchy but lower order
    EXPECT_RGB(WorldPixel({0, 0}), 255, 0, 0);

    Put("GreenSame", "green", {0, 0}, 1);  // same order as red, later: on top
    EXPECT_RGB(WorldPixel({0, 0}), 0, 255, 0);

    // Children come after their parents in hierarchy order.
    GameObject* parent = Put("Parent", "blue", {3, 0}, 5)->gameObject();
    auto* child = GameObject::Create("Child", parent->transform())->AddComponent<SpriteRenderer>();
    child->LoadSprite("red");
    child->SetSortingOrder(5);
    EXPECT_RGB(WorldPixel({3, 0}), 255, 0, 0);

    // Canvases: above every world sprite, higher sorting order on top, hierarchy order within one.
    Canvas* top = UIFactory::CreateCanvas("Top", {1920, 1080}, 0, 2);
    Canvas* low = UIFactory::CreateCanvas("Low", {1920, 1080}, 0, 1);
    UIFactory::CreateImage("LowImg", low->transform(), "", {0, 0}, {100, 100}, {0, 0, 1, 1});
    EXPECT_RGB(Pixel({960, 540}), 0, 0, 255);
    UIFactory::CreateImage("TopA", top->transform(), "", {0, 0}, {100, 100}, {1, 0, 0, 1});
    UIFactory::CreateImage("TopB", top->transform(), "", {20, 0}, {100, 100}, {0, 1, 0, 1});
    EXPECT_RGB(Pixel({960 - 40, 540}), 255, 0, 0);
    EXPECT_RGB(Pixel({960, 540}), 0, 255, 0);
}

TEST_F(RenderTest, InactiveDisabledFadedAndFlippedSprites) {
    SpriteRenderer* a = Put("A", "red", {0, 0});
    a->gameObject()->SetActive(false);
    EXPECT_RGB(WorldPixel({0, 0}), 0, 0, 0);
    a->gameObject()->SetActive(true);
    a->SetEnabled(false);
    EXPECT_RGB(WorldPixel({0, 0}), 0, 0, 0);
    a->SetEnabled(true);
    a->SetColor({1, 1, 1, 0.5f});
    SDL_Color half = WorldPixel({0, 0});
    EXPECT_NEAR(half.r, 128, 8);

    SpriteRenderer* h = Put("Halves", "halves", {4, 0});  // 2 x 1 units, red left
    EXPECT_RGB(WorldPixel({3.5f, 0}), 255, 0, 0);
    h->SetFlipX(true);
    EXPECT_RGB(WorldPixel({3.5f, 0}), 0, 0, 255);
    h->transform()->SetLocalRotationZ(180);  // flipped and turned: red on the left again
    EXPECT_RGB(WorldPixel({3.5f, 0}), 255, 0, 0);

    // Tiled: the picture repeats over the set size.
    SpriteRenderer* t = Put("Tiles", "halves", {-4, -3});
    t->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    t->SetSize({4, 1});
    EXPECT_RGB(WorldPixel({-5.5f, -3}), 255, 0, 0);
    EXPECT_RGB(WorldPixel({-4.5f, -3}), 0, 0, 255);
    EXPECT_RGB(WorldPixel({-3.5f, -3}), 255, 0, 0);
}

// A dotted line: a tiled picture narrower than its tile and cut short at the end still shows every
// dash of every whole tile, at any place on the screen.
TEST_F(RenderTest, TiledPicturesDrawEveryTile) {
    // 12 x 40 pixels (0.12 x 0.4 units): a dash over the top 24 pixels, a gap under it.
    Write("dash.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"40\">"
          "<rect x=\"0\" y=\"0\" width=\"12\" height=\"24\" fill=\"#ffffff\"/></svg>");
    struct Case {
        Vec2 pos;
        Vec2 size;
        int dashes;
    };
    // Narrower than the tile and cut short at the top (the cut tile shows only gap), or whole tiles.
    for (const Case c : {Case{{0.37f, 0.13f}, {0.06f, 4.1f}, 10}, Case{{-3.1f, -0.7f}, {0.12f, 6.0f}, 15}}) {
        SpriteRenderer* line = Put("Line", "dash", c.pos);
        line->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
        line->SetSize(c.size);
        auto* f = dynamic_cast<HeadlessFrontend*>(app_->runner().frontend());
        SDL_Surface* s = f->DrawToSurface(nullptr);
        ASSERT_NE(s, nullptr);
        // The lit runs down the line's middle column, one per dash.
        const int x = static_cast<int>(Camera::main().WorldToScreenPoint({c.pos.x, c.pos.y, 0}).x);
        int runs = 0;
        bool lit = false;
        for (int y = 0; y < s->h; ++y) {
            SDL_Color px;
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &px.r, &px.g,
                        &px.b, &px.a);
            if (px.r > 128 && !lit) ++runs;
            lit = px.r > 128;
        }
        EXPECT_EQ(runs, c.dashes) << c.size.x << " x " << c.size.y;
        Destroy(line->gameObject());
        app_->Frames(1);
    }
}

TEST_F(RenderTest, PicturesRasteriseOncePerSizeAndTextsOncePerChange) {
    SpriteRenderer* a = Put("A", "red", {0, 0});
    Canvas* c = UIFactory::CreateCanvas("Canvas");
    Text* t = UIFactory::CreateText("T", c->transform(), "你好 hello", 40, {0, 200}, {600, 80});
    Pixel({0, 0});
    int64_t rasters = TextureSource::RasterCount();
    int64_t texts = TextRaster::RenderCount();
    Pixel({0, 0});
    EXPECT_EQ(TextureSource::RasterCount(), rasters);
    EXPECT_EQ(TextRaster::RenderCount(), texts);
    t->SetColor({1, 0, 0, 0.5f});  // colour is free
    Pixel({0, 0});
    EXPECT_EQ(TextRaster::RenderCount(), texts);
    t->SetText("再见 bye");
    Pixel({0, 0});
    EXPECT_EQ(TextRaster::RenderCount(), texts + 1);

    // Drawn larger: a size a step larger while it might still be changing, then, as it holds, the
    // exact size (both made on a worker, the old size drawn meanwhile).
    a->transform()->SetLocalScale({3, 3, 1});
    Settle();
    EXPECT_EQ(TextureSource::RasterCount(), rasters + 2);
    a->transform()->SetLocalScale({1, 1, 1});  // back: the kept size
    Settle();
    EXPECT_EQ(TextureSource::RasterCount(), rasters + 2);
}

TEST_F(RenderTest, PicturesOutOfViewRasteriseOnlyOnceTheyComeIntoView) {
    Write("yellow.svg", RectSvg("#ffff00"));
    Write("cyan.svg", RectSvg("#00ffff"));
    Pixel({0, 0});
    const int64_t before = TextureSource::RasterCount();
    SpriteRenderer* far = Put("Far", "yellow", {1000, 0});
    Canvas* c = UIFactory::CreateCanvas("Canvas");
    Image* img = UIFactory::CreateImage("Aside", c->transform(), "cyan", {5000, 0}, {100, 100});
    EXPECT_RGB(Pixel({960, 540}), 0, 0, 0);
    EXPECT_EQ(TextureSource::RasterCount(), before);

    // Moved into view, each is rasterised and shown.
    far->transform()->SetPosition({0, 0, 0});
    img->rectTransform()->SetAnchoredPosition({-300, 0});
    EXPECT_RGB(WorldPixel({0, 0}), 255, 255, 0);
    EXPECT_EQ(TextureSource::RasterCount(), before + 2);

    // Mostly past the right edge, a picture is still drawn where it shows.
    Vec3 edge = Camera::main().ScreenToWorldPoint({1920, 540});
    far->transform()->SetPosition({edge.x + 0.45f, edge.y, 0});
    EXPECT_RGB(Pixel({1918, 540}), 255, 255, 0);
}

TEST_F(RenderTest, PictureSizesComeFromTheirLengthsOrTheirDrawing) {
    struct Case {
        const char* file;
        const char* text;
        Vec2 size;
    };
    const std::vector<Case> cases = {
        {"frac.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60.5\" height=\"90.2px\" viewBox=\"0 0 10 10\">"
         "<rect width=\"5\" height=\"5\"/></svg>",
         {61, 91}},
        {"inches.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"0.5in\"><rect width=\"5\" "
         "height=\"5\"/></svg>",
         {96, 48}},
        {"viewbox.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 20\"><rect width=\"5\" "
         "height=\"5\"/></svg>",
         {30, 20}},
        {"millimetres.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"25.4mm\" viewBox=\"0,0,40,12.5\"><rect "
         "width=\"5\" height=\"5\"/></svg>",
         {96, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        std::string err;
        auto src = TextureSource::FromFile(dir_ + "/" + c.file, &err);
        ASSERT_NE(src, nullptr) << err;
        EXPECT_EQ(Vec2(static_cast<float>(src->width()), static_cast<float>(src->height())), c.size);
    }
}

// A picture file that claims a huge size is drawn from a texture no side of which exceeds 4096 pixels;
// drawn small, it is made at the size it is drawn at.
TEST_F(RenderTest, AHugePictureRastersIntoABoundedTexture) {
    Write("huge.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900000\" height=\"3000\" viewBox=\"0 0 300 1\">"
          "<rect width=\"300\" height=\"1\" fill=\"#f00\"/></svg>");
    Pixel({0, 0});  // the render device is up
    struct Case {
        float scale;
        int w, h;
    };
    for (const Case& c : {Case{0.001f, 900, 3}, Case{1.0f, 4096, 14}, Case{8.0f, 4096, 14}}) {
        std::string err;
        auto src = TextureSource::FromFile(dir_ + "/huge.svg", &err);  // its first texture: made at once
        ASSERT_NE(src, nullptr) << err;
        int w = 0, h = 0;
        ASSERT_NE(src->Acquire(c.scale, w, h), nullptr);
        EXPECT_EQ(w, c.w);
        EXPECT_NEAR(h, c.h, 1);  // the shape is kept
    }
}

// Pictures whose size is only known by drawing them (a drawing of huge extent) or whose header claims a
// huge size are refused with a reason before anything large is allocated.
TEST_F(RenderTest, PicturesOfUnboundedSizeAreRefusedBeforeDecoding) {
    Write(
        "extent.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M280 10 L7760000 211\" stroke=\"#000\"/></svg>");
    std::string png =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    Write("claims.png", png);
    Write("disguised.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90000\" height=\"90000\"/>");
    const std::pair<const char*, const char*> cases[] = {
        {"extent.svg", "without a readable size"},
        {"disguised.png", "is not a picture that can be read"},
        {"claims.png", "100000x100000 pixels, larger than 4096 a side"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        std::string err;
        EXPECT_EQ(TextureSource::FromFile(dir_ + "/" + file, &err), nullptr);
        EXPECT_NE(err.find(reason), std::string::npos) << err;
    }
}

TEST_F(RenderTest, TextDrawsMixedScriptsAndAMissingFontWarnsOnce) {
    Canvas* c = UIFactory::CreateCanvas("Canvas");
    Text* t = UIFactory::CreateText("T", c->transform(), "汉字 ABC", 120, {0, 0}, {1000, 200}, {1, 1, 1, 1});
    (void)t;
    // Some white pixels along the middle row of the text.
    int white = 0;
    for (int x = 560; x < 1360; x += 4) {
        SDL_Color p = Pixel({static_cast<float>(x), 540});
        if (p.r > 200 && p.g > 200) ++white;
    }
    EXPECT_GT(white, 10);

    std::string old = Fonts::File();
    Fonts::SetFile(dir_ + "/no-font.ttc");
    t->SetText("changed");
    Pixel({0, 0});
    Pixel({0, 0});
    EXPECT_EQ(Warnings("no-font.ttc"), 1);
    Fonts::SetFile(old);
}

TEST(LetterboxTest, KeepsTheAspectRatioAndMapsPointsBack) {
    Letterbox b = Letterbox::Fit(1000, 1000, 1920, 1080);  // bars above and below
    EXPECT_EQ(b.w, 1000);
    EXPECT_EQ(b.h, 563);
    EXPECT_EQ(b.y, (1000 - 563) / 2);
    Vec2 bl = b.ToLogical({0, static_cast<float>(b.y + b.h)}, 1920, 1080);
    EXPECT_NEAR(bl.x, 0, 0.5f);
    EXPECT_NEAR(bl.y, 0, 0.5f);
    Vec2 mid = b.ToLogical({500, 500}, 1920, 1080);
    EXPECT_NEAR(mid.x, 960, 1);
    EXPECT_NEAR(mid.y, 540, 1);
    Letterbox p = Letterbox::Fit(1280, 720, 720, 1280);  // portrait picture in a landscape window
    EXPECT_EQ(p.h, 720);
    EXPECT_EQ(p.w, 405);
    EXPECT_EQ(p.x, (1280 - 405) / 2);
}

}  // namespace
}  // namespace lh
