// The textures pictures are drawn from: a scene's pictures go once the next scene has drawn its first
// frame (unless it drew them too), and all of them together stay within their budget.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/MemoryStats.h"
#include "platform/base/Resources.h"
#include "platform/render/HeadlessFrontend.h"
#include "platform/render/PicturePlan.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

std::string Square(const char* fill) {
    return std::string(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect "
               "width=\"100\" height=\"100\" fill=\"") +
           fill + "\"/></svg>";
}

SpriteRenderer* Put(const std::string& pic, float x) {
    GameObject* g = GameObject::Create(pic);
    g->transform()->SetPosition({x, 0, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->LoadSprite(pic);
    return sr;
}

// Two scenes that share the red picture; the second also shows a PNG.
SceneRegistrar sceneA("PictureMemoryA", [] {
    Put("red", -2);
    Put("blue", 2);
});
SceneRegistrar sceneB("PictureMemoryB", [] {
    Put("red", -2);
    Put("green", 2);
    Put("photo", 0);
});

class PictureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::MakeTempDir("lh-picture-memory");
        for (const char* c : {"red", "blue", "green", "yellow"})
            std::ofstream(dir_ + "/" + c + ".svg") << Square(c);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 0, 255));
        IMG_SavePNG(s, (dir_ + "/photo.png").c_str());
        SDL_FreeSurface(s);
        old_ = Resources::AssetDir();
        Resources::SetAssetDir(dir_);
        app_ = std::make_unique<test::TestApp>(test::TestApp::Config::PlatformOnly());
    }
    void TearDown() override {
        app_.reset();
        TextureSource::SetTextureBudget(TextureSource::kDefaultBudget);
        Resources::SetAssetDir(old_);
        std::filesystem::remove_all(dir_);
    }
    void Draw() {
        auto* f = dynamic_cast<HeadlessFrontend*>(app_->runner().frontend());
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->DrawToSurface(nullptr), nullptr);
    }
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        app_->Frames(1);
        Draw();
    }
    std::string dir_, old_;
    std::unique_ptr<test::TestApp> app_;
};

TEST_F(PictureMemoryTest, AScenesPicturesGoWhenTheNextSceneDoesNotDrawThem) {
    app_->Start("PictureMemoryA");
    app_->Frames(1);
    Draw();
    EXPECT_EQ(TextureSource::TextureCount(), 2);
    const int64_t square = TextureSource::TextureBytes() / 2;  // the squares are drawn at one size
    const int64_t rasters = TextureSource::RasterCount();

    // Red stays; blue goes; green and the PNG (100x100 like the squares, so scaled to their drawn size)
    // are made.
    Load("PictureMemoryB");
    EXPECT_EQ(TextureSource::RasterCount(), rasters + 1) << "the shared picture is not drawn again";
    EXPECT_EQ(TextureSource::TextureCount(), 3);
    EXPECT_EQ(TextureSource::TextureBytes(), 3 * square);
    EXPECT_EQ(MemoryStats::Bytes(MemKind::PictureTextures), TextureSource::TextureBytes());

    Load("PictureMemoryA");  // blue again; green and the PNG go
    EXPECT_EQ(TextureSource::RasterCount(), rasters + 2);
    EXPECT_EQ(TextureSource::TextureCount(), 2);
    Load("PictureMemoryB");  // the PNG decodes again from its file
    EXPECT_EQ(TextureSource::TextureCount(), 3);
}

TEST_F(PictureMemoryTest, TexturesStayWithinTheBudgetExceptWhatTheLastFramesDrew) {
    app_->Start("PictureMemoryA");
    app_->Frames(1);
    Draw();
    const int64_t square = TextureSource::TextureBytes() / 2;
    TextureSource::SetTextureBudget(2 * square);

    // A new picture drawn before the two already shown: they are still drawn every frame, so they stay
    // (over the budget) instead of being rasterised again later in the same frame.
    const int64_t rasters = TextureSource::RasterCount();
    Put("green", 0)->SetSortingOrder(-1);
    app_->Frames(1);
    Draw();
    EXPECT_EQ(TextureSource::RasterCount(), rasters + 1);
    EXPECT_EQ(TextureSource::TextureCount(), 3);

    // Red and blue off for a while: a new picture makes room by freeing them.
    for (const char* name : {"red", "blue"}) app_->Find(name)->SetActive(false);
    app_->Frames(2);
    Draw();
    Draw();
    Put("yellow", 1);
    app_->Frames(1);
    Draw();
    EXPECT_EQ(TextureSource::TextureCount(), 2);
    EXPECT_EQ(TextureSource::TextureBytes(), 2 * square);
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

// A scene seen before is made ready while a background load holds it back: its pictures are made
// then (off the game thread), so the frame that opens it rasterises nothing.
TEST_F(PictureMemoryTest, AHeldBackScenesPicturesAreMadeBeforeItOpens) {
    PicturePlan::Reset();
    app_->Start("PictureMemoryB");
    for (int i = 0; i < 3; ++i) {
        app_->Frames(1);
        Draw();
    }
    EXPECT_EQ(PicturePlan::NotedCount("PictureMemoryB"), 3u);
    Load("PictureMemoryA");  // green and the PNG go
    Draw();
    ASSERT_EQ(TextureSource::TextureCount(), 2);

    auto op = SceneManager::LoadSceneAsync("PictureMemoryB");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    const int64_t prepared = PicturePlan::PreparedCount();
    for (int i = 0; i < 400 && PicturePlan::PreparedCount() < prepared + 2; ++i) {
        app_->Frames(1);
        Draw();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(PicturePlan::PreparedCount(), prepared + 2) << "green and the PNG; red is there";
    EXPECT_EQ(TextureSource::TextureCount(), 4);

    const int64_t rasters = TextureSource::RasterCount();
    op->allowSceneActivation = true;
    app_->Frames(1);
    Draw();
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "PictureMemoryB");
    EXPECT_EQ(TextureSource::RasterCount(), rasters) << "the opening frame only draws";
    EXPECT_EQ(TextureSource::TextureCount(), 3) << "blue went with the scene that showed it";
}

}  // namespace
}  // namespace lh
