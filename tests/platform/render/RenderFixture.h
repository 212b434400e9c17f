/*
 * Each test gets a fresh folder of pictures and a fresh app. The usual path through a test is to
 * place sprites with Put, or write further picture files first, then call Pixel or WorldPixel,
 * which draw a whole frame before reading one pixel, and compare the result with EXPECT_RGB.
 * Because a read is also a draw, it advances whatever the renderer does per frame, and Settle
 * relies on this to let picture sizes hold.
 */
#pragma once
// The fixture of the picture and drawing tests: a run with its own asset folder of small pictures, drawn
// by the headless frontend, and a pixel reader.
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
#include "tests/support/TestApp.h"

namespace lh::test_render {

// The fill goes into the attribute as it stands, so it must be valid there, such as "#ff0000".
inline std::string RectSvg(const char* fill, int w = 100, int h = 100) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// A test run with its own asset folder of small pictures, drawn by the headless frontend.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::MakeTempDir("lh-render");
        Write("red.svg", RectSvg("#ff0000"));
        Write("blue.svg", RectSvg("#0000ff"));
        Write("green.svg", RectSvg("#00ff00"));
        // Left half red, right half blue.
        Write("halves.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
              "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
              "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
        // Unlike a missing path, this file exists but cannot be read as a picture.
        Write("broken.svg", "this is not a picture");
        // Write opens files but creates no folders, so this one has to exist first.
        std::filesystem::create_directories(dir_ + "/pack");
        // Written before a, so a listing in name order cannot come merely from the order of
        // writing.
        Write("pack/b.svg", RectSvg("#00ff00", 30, 20));
        Write("pack/a.svg", RectSvg("#00ff00", 10, 10));
        Write("pack/notes.txt", "not a picture");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        IMG_SavePNG(s, (dir_ + "/pack/c.png").c_str());
        SDL_FreeSurface(s);
        app_ = std::make_unique<test::TestApp>();
        // Read once the app exists, so TearDown puts back the folder that was set at this point.
        oldAssets_ = Resources::AssetDir();
        Resources::SetAssetDir(dir_);
        Camera::main().backgroundColor = {0, 0, 0, 1};
    }
    // The app goes first, while its asset folder is still set and on disk.
    void TearDown() override {
        app_.reset();
        Resources::SetAssetDir(oldAssets_);
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // The string's full length is written, embedded zero bytes included.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }

    // Draws the current frame and returns the pixel at a screen point (origin bottom-left).
    SDL_Color Pixel(Vec2 screen) {
        auto* f = dynamic_cast<HeadlessFrontend*>(app_->runner().frontend());
        EXPECT_NE(f, nullptr);
        SDL_Surface* s = f->DrawToSurface(nullptr);
        EXPECT_NE(s, nullptr);
        // Surface rows count from the top, so y is flipped: on a surface 1080 high, y 540 reads
        // row 539. The point must lie on the surface, as nothing clips it.
        int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
        // The pitch is in bytes and may include padding; dividing by 4 gives the row step in
        // 32-bit pixels.
        Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Color WorldPixel(Vec2 w) { return Pixel(Camera::main().WorldToScreenPoint({w.x, w.y, 0})); }
    // Draws frames until a size drawn now has held long enough to be made and every picture made on a
    // worker has been taken.
    void Settle() {
        for (uint64_t i = 0; i < TextureSource::kSteadyFrames + 1; ++i) Pixel({0, 0});
        // Drawing between the waits lets finished pictures be taken. The loop is bounded, so a
        // stuck worker fails the check below instead of hanging the test.
        for (int i = 0; i < 1000 && TextureSource::PendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Pixel({0, 0});
        }
        EXPECT_EQ(TextureSource::PendingCount(), 0);
    }

    SpriteRenderer* Put(const std::string& name, const std::string& pic, Vec2 pos, int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->LoadSprite(pic);
        sr->SetSortingOrder(order);
        return sr;
    }
    // Counts log entries, so one that contains the fragment twice adds one.
    int Warnings(const std::string& fragment) {
        int n = 0;
        for (auto& l : app_->Logs())
            if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::string dir_, oldAssets_;
    std::unique_ptr<test::TestApp> app_;
};

// Leaves room for rounding in blending: for 128, values from 121 to 135 pass. Alpha is not
// compared.
inline bool IsColor(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}
// A passing check evaluates px once; a failing one evaluates it three more times for the message,
// so a Pixel call given here draws again.
#define EXPECT_RGB(px, R, G, B) \
    EXPECT_TRUE(IsColor(px, R, G, B)) << "got " << int(px.r) << "," << int(px.g) << "," << int(px.b)

}  // namespace lh::test_render
