#include "platform/render/PicturePlan.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextureSource.h"
#include "platform/render/Worker.h"
#include "platform/scene/SceneManager.h"

namespace lh {

namespace {

struct Item {
    std::string path;
    int w, h;
};

struct Plan {
    std::vector<Item> items;
    std::set<std::tuple<std::string, int, int>> seen;
};

// Pixels in progress on the worker, for a picture kept alive until they are taken.
struct Job {
    std::shared_ptr<Sprite> sprite;
    std::future<SDL_Surface*> pixels;
};

struct State {
    std::map<std::string, Plan> plans;
    std::string shown;  // the scene drawn, since the device's frame `shownSince`
    uint64_t shownSince = 0;
    std::string target;  // the scene held back, and its next picture to make
    size_t next = 0;
    std::optional<Job> job;
    // Pictures made ahead, held so the picture store keeps them until the scene they are for is built.
    std::vector<std::shared_ptr<Sprite>> held;
    int64_t prepared = 0;
};

State& S() {
    static State s;
    return s;
}

constexpr size_t kMaxItems = 512;  // per scene
constexpr size_t kWorkers = 3;     // rasterising a frame's new pictures side by side

}  // namespace

void PicturePlan::Note(const Sprite& sprite, int w, int h) {
    State& s = S();
    if (sprite.path().empty() || s.shown.empty()) return;
    Plan& plan = s.plans[s.shown];
    if (plan.items.size() >= kMaxItems) return;
    if (plan.seen.emplace(sprite.path(), w, h).second) plan.items.push_back({sprite.path(), w, h});
}

void PicturePlan::BeginFrame(uint64_t frame) {
    State& s = S();
    const std::string& active = SceneManager::GetActiveSceneName();
    if (active != s.shown) {
        s.shown = active;
        s.shownSince = frame;
    }
    noting_ = !active.empty() && frame - s.shownSince < kNotedFrames;

    if (s.job && s.job->pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        if (s.job->sprite->texture()->Prepare(s.job->pixels.get(), frame + kKeepFrames)) ++s.prepared;
        s.held.push_back(std::move(s.job->sprite));
        s.job.reset();
    }
    const std::string target = SceneManager::HeldBackSceneName();
    if (target != s.target) {
        s.target = target;
        s.next = 0;
    }
    if (target.empty()) {
        // The scene they were made for has been built (it holds what it uses) and drawn a while.
        if (!s.job && frame - s.shownSince > kKeepFrames) s.held.clear();
        return;
    }
    auto plan = s.plans.find(target);
    if (s.job || plan == s.plans.end()) return;
    while (s.next < plan->second.items.size()) {
        const Item item = plan->second.items[s.next++];
        std::shared_ptr<Sprite> sprite = Sprites::Load(item.path);
        if (!sprite || !sprite->texture() || sprite->texture()->Has(item.w, item.h)) continue;
        std::shared_ptr<TextureSource> src = sprite->texture();
        s.job = Job{std::move(sprite),
                    RunBeside([src, w = item.w, h = item.h] { return src->MakeSurface(w, h); })};
        break;
    }
}

void PicturePlan::MakeAll(std::vector<PictureWant>& wants) {
    std::sort(wants.begin(), wants.end(), [](const PictureWant& a, const PictureWant& b) {
        return std::tie(a.source, a.w, a.h) < std::tie(b.source, b.w, b.h);
    });
    wants.erase(std::unique(wants.begin(), wants.end(),
                            [](const PictureWant& a, const PictureWant& b) {
                                return a.source == b.source && a.w == b.w && a.h == b.h;
                            }),
                wants.end());
    if (wants.empty()) return;
    // Vector pictures on a few workers (the rasteriser keeps no shared state); each texture is made
    // here as soon as its pixels are there, so only a few frames' worth of pixels are alive at once.
    // PNG pictures are decoded here.
    const size_t n = wants.size();
    std::vector<SDL_Surface*> pixels(n, nullptr);
    std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[n]);
    for (size_t i = 0; i < n; ++i) ready[i] = !wants[i].source->isVector();
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < n;) {
            if (!wants[i].source->isVector()) continue;
            pixels[i] = wants[i].source->MakeSurface(wants[i].w, wants[i].h);
            ready[i].store(true, std::memory_order_release);
        }
    };
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>({n, cores - 1, kWorkers});
    std::vector<std::thread> pool;
    if (kHasWorkerThreads && workers > 1)
        for (size_t k = 0; k < workers; ++k) pool.emplace_back(work);
    else
        work();
    for (size_t i = 0; i < n; ++i) {
        while (!ready[i].load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (!wants[i].source->isVector()) pixels[i] = wants[i].source->MakeSurface(wants[i].w, wants[i].h);
        if (wants[i].source->Prepare(pixels[i], 0)) ++S().prepared;
    }
    for (auto& t : pool) t.join();
}

size_t PicturePlan::NotedCount(const std::string& scene) {
    auto it = S().plans.find(scene);
    return it == S().plans.end() ? 0 : it->second.items.size();
}

int64_t PicturePlan::PreparedCount() {
    return S().prepared;
}

void PicturePlan::Reset() {
    State& s = S();
    if (s.job) {
        SDL_Surface* left = s.job->pixels.get();
        if (left) SDL_FreeSurface(left);
        s.job.reset();
    }
    s = State{};
    noting_ = false;
}

}  // namespace lh
