/*
 * Turns resource paths into shared sprites and remembers each outcome, failures included, in one
 * process-wide map. Load does the work and LoadAll goes through it, so both hand out the same
 * sprites. The map has no lock, so calls must not overlap between threads.
 */
#include "platform/render/Sprites.h"

#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/render/PicturePlan.h"
#include "platform/render/TextureSource.h"

namespace lh {

namespace {
const std::vector<std::string>& PictureExts() {
    static const std::vector<std::string> exts{".svg", ".png"};
    return exts;
}
// Keyed by asset folder + path; a null entry remembers a picture that could not be loaded.
std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> c;
    return c;
}
}  // namespace

std::shared_ptr<Sprite> Sprites::Load(const std::string& path) {
    // The folder is part of the key, so the same path is looked up anew after the asset folder
    // changes. The newline keeps folder "a" with path "bc" apart from "ab" with "c".
    std::string key = Resources::AssetDir();
    key += '\n';
    key += path;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file = Resources::ResolvePath(path, PictureExts());
    std::shared_ptr<Sprite> sprite;
    if (file.empty()) {
        Log::Warning("no picture " + path + " (.svg or .png) in the asset folder");
    } else {
        std::string error;
        auto src = TextureSource::FromFile(file, &error);
        if (!src) {
            Log::Warning(error);
        } else {
            sprite = Sprite::Create(std::move(src));
            sprite->SetPath(path);
        }
    }
    cache.emplace(std::move(key), sprite);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> Sprites::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const auto& p : Resources::ListFolder(folder, PictureExts()))
        if (auto s = Load(p)) out.push_back(std::move(s));
    return out;
}

void Sprites::Clear() {
    PicturePlan::Reset();  // its plans name pictures of this asset folder
    // Sprites still held elsewhere live on, but a later Load of their path makes a separate one.
    Cache().clear();
}

size_t Sprites::DropUnused() {
    // A count of 1 is the map's own reference; one further holder makes it 2 and the sprite stays.
    return std::erase_if(Cache(), [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
}

size_t Sprites::CachedCount() {
    return Cache().size();
}

}  // namespace lh
