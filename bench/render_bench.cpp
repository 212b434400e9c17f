// A frame of 500 sprites and 50 texts at 1920x1080 through the software renderer, against a
// hand-written SDL loop that draws the same textures the same way. Also counts rasterisations: a
// second frame must rasterise nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/base/Resources.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRaster.h"
#include "platform/render/TextureSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace lh {
namespace {

// Compares the engine's software-rendered frame with a plain SDL loop over the same textures. The
// first benchmark to run builds one shared scene, draws two frames to take the rasterisation
// counts, and leaves the device ready. Both benchmarks then draw to that one device and append
// each frame's time to a global list. The main function reads the lists after the runs and prints
// the medians and their ratio.
constexpr int kSprites = 500, kTexts = 50, kPictures = 10, kW = 1920, kH = 1080;

// Members are destroyed in reverse order, so the device goes before the engine. The sprite and
// text pointers are only borrowed.
struct Scene {
    std::string dir;
    std::unique_ptr<Engine> engine;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<RenderDevice> device;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Text*> texts;
    int64_t rastersFirst = 0, rastersSecond = 0, textsSecond = 0;
};

// Prefix and number (built by appending: g++ 12 warns falsely on literal + to_string at -O2).
std::string Named(const char* prefix, int i) {
    std::string s(prefix);
    s.append(std::to_string(i));
    return s;
}

Scene& S() {
    static Scene s;
    return s;
}

void Build() {
    auto& s = S();
    // The engine pointer doubles as the "built" flag. The benchmark library calls a benchmark
    // function several times while it settles the iteration count, so this is reached repeatedly.
    if (s.engine) return;
    s.dir = (std::filesystem::temp_directory_path() / "lh-render-bench").string();
    std::filesystem::create_directories(s.dir);
    const char* colours[kPictures] = {"#e63946", "#f1a208", "#2a9d8f", "#457b9d", "#8338ec",
                                      "#ff006e", "#3a86ff", "#06d6a0", "#ffbe0b", "#8d99ae"};
    for (int i = 0; i < kPictures; ++i) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before any sprite loads it.
        std::ofstream(s.dir + "/" + Named("p", i) + ".svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"80\">"
               "<circle cx=\"40\" cy=\"40\" r=\"36\" fill=\""
            << colours[i]
            << "\" stroke=\"#ffffff\" stroke-width=\"4\"/>"
               "<rect x=\"24\" y=\"24\" width=\"32\" height=\"32\" rx=\"6\" fill=\"#ffffff\" "
               "opacity=\"0.6\"/></svg>";
    }
    Resources::SetAssetDir(s.dir);
    Screen::Configure(kW, kH);
    Camera::main().Reset();
    s.engine = std::make_unique<Engine>();
    for (int i = 0; i < kSprites; ++i) {
        GameObject* g = GameObject::Create(Named("S", i));
        // Multiplying by 37 and 53 modulo 100 and 97 scatters the sprites repeatably: i = 1 gives
        // x = -9 + 18 * 0.37 = -2.34. The pair repeats only after 9700 steps, so no two of the 500
        // share a position.
        float x = -9.0f + 18.0f * static_cast<float>((i * 37) % 100) / 100.0f;
        float y = -4.6f + 9.2f * static_cast<float>((i * 53) % 97) / 97.0f;
        g->transform()->SetPosition({x, y, 0});
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->LoadSprite(Named("p", i % kPictures));
        // Seven layers against ten pictures: layer 0 holds i = 0, 7, 14, with pictures 0, 7, 4, so
        // neighbours in draw order use different textures.
        sr->SetSortingOrder(i % 7);
        // Multiples of 5 use only pictures 0 and 5, so those two are drawn translucent throughout
        // and the other eight opaque.
        sr->SetColor({1, 1, 1, i % 5 == 0 ? 0.7f : 1.0f});
        s.sprites.push_back(sr);
    }
    Canvas* c = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f);
    for (int i = 0; i < kTexts; ++i) {
        // Five columns by ten rows: i = 7 is column 2, row 1, at (-140, -355).
        float x = -800.0f + 330.0f * static_cast<float>(i % 5),
              y = -450.0f + 95.0f * static_cast<float>(i / 5);
        s.texts.push_back(UIFactory::CreateText(Named("T", i), c->transform(), Named("文字 Text ", i), 28,
                                                {x, y}, {300, 50}, {0.1f, 0.1f, 0.1f, 1}));
    }
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    s.device = std::make_unique<RenderDevice>(SDL_CreateSoftwareRenderer(s.surface));
    // Counts are taken as differences, so rasterising done before the first frame is left out.
    int64_t r0 = TextureSource::RasterCount();
    s.device->DrawFrame(0, 0, kW, kH);
    // SDL queues draw calls; the flush makes the frame's work happen here rather than in a later
    // call.
    SDL_RenderFlush(s.device->renderer());
    s.rastersFirst = TextureSource::RasterCount() - r0;
    int64_t r1 = TextureSource::RasterCount(), t1 = TextRaster::RenderCount();
    s.device->DrawFrame(0, 0, kW, kH);
    SDL_RenderFlush(s.device->renderer());
    s.rastersSecond = TextureSource::RasterCount() - r1;
    s.textsSecond = TextRaster::RenderCount() - t1;
}

std::vector<double> g_engineMs, g_handMs;

// Takes a copy because it sorts. An even count gives the upper middle value: {1, 2, 3, 4} yields
// 3. An empty list gives 0, which the ratio in main checks for.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times from the library's trial runs are appended too, so the printed median covers more frames
// than the library's final report. The counters come from the build, not from this loop.
void BM_EngineFrame(benchmark::State& state) {
    Build();
    auto& s = S();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.device->DrawFrame(0, 0, kW, kH);
        SDL_RenderFlush(s.device->renderer());
        g_engineMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["rasters_first_frame"] = static_cast<double>(s.rastersFirst);
    state.counters["rasters_second_frame"] = static_cast<double>(s.rastersSecond);
    state.counters["text_renders_second_frame"] = static_cast<double>(s.textsSecond);
}

// The same textures drawn by hand, as the engine draws them: sorted once, copy with colour mods.
void BM_HandWrittenSdl(benchmark::State& state) {
    // A benchmark filter can select this one alone, so it cannot rely on the engine benchmark
    // having built the scene.
    Build();
    auto& s = S();
    struct Cmd {
        SDL_Texture* tex;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color c;
    };
    // Positions, sizes and textures are worked out before timing, so the loop measures only the
    // SDL calls. The texture pointers are borrowed and must stay valid until it ends.
    std::vector<Cmd> cmds;
    std::vector<SpriteRenderer*> order = s.sprites;
    // Stable, so sprites of equal order keep their creation order.
    std::stable_sort(order.begin(), order.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    float ppu = Camera::main().PixelsPerUnit();
    for (auto* sr : order) {
        const Sprite& sp = *sr->sprite();
        int tw = 0, th = 0;
        SDL_Texture* tex = sp.texture()->Acquire(ppu / sp.pixelsPerUnit(), tw, th);
        Vec2 p = Camera::main().WorldToScreenPoint(sr->transform()->position());
        float w = sp.size().x * ppu, h = sp.size().y * ppu;
        // Screen y grows upwards and SDL's downwards, so y is flipped and half the size taken off
        // to reach the top-left corner: centre y 1000 with height 80 gives 1080 - 1000 - 40 = 40.
        cmds.push_back({tex,
                        {0, 0, tw, th},
                        {p.x - w * 0.5f, static_cast<float>(kH) - p.y - h * 0.5f, w, h},
                        {255, 255, 255, static_cast<Uint8>(sr->color().a * 255 + 0.5f)}});
    }
    for (auto* t : s.texts) {
        // The text textures are the engine's, centred in their rectangles (canvas scale 1 here).
        const TextRaster& tr = t->raster();
        Vec2 c = t->rectTransform()->WorldCenter();
        float w = static_cast<float>(tr.width()), h = static_cast<float>(tr.height());
        // The raster's pixel size is used directly as the drawn size, which holds only while the
        // canvas scale is 1. The colour is the texts' 0.1 * 255 = 25.5, cut to 25.
        cmds.push_back({tr.texture(),
                        {0, 0, tr.width(), tr.height()},
                        {c.x - w * 0.5f, static_cast<float>(kH) - c.y - h * 0.5f, w, h},
                        {25, 25, 25, 255}});
    }
    SDL_Renderer* r = s.device->renderer();
    SDL_Rect vp{0, 0, kW, kH};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 140, 204, 242, 255);
        SDL_RenderFillRect(r, &vp);
        for (const auto& c : cmds) {
            // Colour and alpha mods are state of the texture, and sprites share textures, so both
            // are set before each copy.
            SDL_SetTextureColorMod(c.tex, c.c.r, c.c.g, c.c.b);
            SDL_SetTextureAlphaMod(c.tex, c.c.a);
            SDL_RenderCopyF(r, c.tex, &c.src, &c.dst);
        }
        SDL_RenderFlush(r);
        g_handMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
}

}  // namespace
}  // namespace lh

BENCHMARK(lh::BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(lh::BM_HandWrittenSdl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    double e = lh::Median(lh::g_engineMs), h = lh::Median(lh::g_handMs);
    // If a filter skipped the SDL loop its median is 0, and the ratio prints as 0 instead of
    // dividing by it.
    std::printf("median frame: engine %.3f ms, hand-written SDL %.3f ms, ratio %.3f\n", e, h,
                h > 0 ? e / h : 0.0);
    // With no benchmark run, this first use creates an unbuilt scene and the counts print as 0.
    std::printf(
        "rasterisations: first frame %lld, second frame %lld; text renders in the second frame %lld\n",
        static_cast<long long>(lh::S().rastersFirst), static_cast<long long>(lh::S().rastersSecond),
        static_cast<long long>(lh::S().textsSecond));
    benchmark::Shutdown();
    return 0;
}
