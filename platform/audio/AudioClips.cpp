#include "platform/audio/AudioClips.h"

#include <SDL2/SDL_mixer.h>

#include <unordered_map>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioMixer.h"

namespace lh {

namespace {

const std::vector<std::string> kExts = {".wav", ".ogg"};

struct Cache {
    std::string assetDir;  // the folder the cache was filled from
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;  // nullptr: failed once
    std::vector<std::weak_ptr<AudioClip>> withSamples;                  // clips holding device samples
};

Cache& C() {
    static Cache c;
    return c;
}

std::shared_ptr<AudioClip> LoadFile(const std::string& path, const std::string& file) {
    std::string why;
    auto info = AudioFileInfo::Probe(file, &why);
    if (!AudioMixer::IsNull()) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            Log::Warning("sound " + path + " cannot be loaded: " + Mix_GetError());
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        double length = bytes > 0 && channels > 0 && freq > 0
                            ? static_cast<double>(chunk->alen) / (bytes * channels) / freq
                            : (info ? info->length : 0);
        auto clip = std::make_shared<AudioClip>(path, length, info ? info->frequency : freq,
                                                info ? info->channels : channels);
        clip->SetChunk(chunk);
        auto& held = C().withSamples;
        std::erase_if(held, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
        held.push_back(clip);
        return clip;
    }
    if (!info) {
        Log::Warning("sound " + path + " cannot be loaded: " + why);
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, info->length, info->frequency, info->channels);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& path) {
    auto& c = C();
    if (c.assetDir != Resources::AssetDir()) {
        c.clips.clear();
        c.assetDir = Resources::AssetDir();
    }
    if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string file = Resources::ResolvePath(path, kExts);
    if (file.empty()) {
        Log::Warning("sound " + path + " not found");
    } else {
        clip = LoadFile(path, file);
    }
    c.clips[path] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClips::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const auto& p : Resources::ListFolder(folder, kExts))
        if (auto clip = Load(p)) out.push_back(std::move(clip));
    return out;
}

void AudioClips::Clear() {
    for (auto& w : C().withSamples)
        if (auto clip = w.lock()) clip->ReleaseChunk();
    C().withSamples.clear();
    C().clips.clear();
}

size_t AudioClips::CachedCount() {
    return C().clips.size();
}

}  // namespace lh
