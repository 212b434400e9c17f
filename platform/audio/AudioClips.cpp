/*
 * Keeps one AudioClip per resource path and fills in its device sound on demand. Load probes a
 * file's headers and decodes it at once only when they give no length and a device is open;
 * otherwise Samples and Stream do the work at first play. Clips filled this way are noted in
 * onDevice, the list that DecodedBytes sums, MakeRoom frees from and Clear releases.
 */
#include "platform/audio/AudioClips.h"

#include <SDL2/SDL_mixer.h>

#include <set>
#include <unordered_map>

#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace lh {

namespace {

const std::vector<std::string> kExts = {".wav", ".ogg"};

// The clips map keeps its clips alive while onDevice only watches them, so a clip that left the
// map but is held elsewhere still counts against the budget.
struct Cache {
    std::string assetDir;  // the folder the cache was filled from
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;  // nullptr: failed once
    std::vector<std::weak_ptr<AudioClip>> onDevice;  // clips holding device samples or a stream
    std::set<std::string> warned;                    // files that did not decode or stream
    size_t budget = AudioClips::kDefaultSampleBudget;
};

Cache& C() {
    static Cache c;
    return c;
}

// A clip can come here again, streamed after it was decoded or decoded anew after its samples were
// freed. It is listed once, or DecodedBytes would add its chunk twice.
void NoteOnDevice(const std::shared_ptr<AudioClip>& clip) {
    auto& held = C().onDevice;
    std::erase_if(held, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
    for (const auto& w : held)
        if (w.lock() == clip) return;
    held.push_back(clip);
}

void WarnOnce(const std::string& file, const std::string& what) {
    if (C().warned.insert(file).second) Log::Warning(what);
}

// Frees samples of clips that are not playing, the longest unplayed first, until `incoming` more
// bytes fit the budget (or nothing more can go).
void MakeRoom(size_t incoming, const AudioClip* keep) {
    auto& c = C();
    // The incoming chunk is in no clip yet, so it is added on top. With a budget of 8 MiB, 7 held
    // and 2 incoming make 9, so the longest unplayed idle clip goes; if it held 3, then 4 + 2
    // fits. A chunk larger than the whole budget frees every idle clip and is still kept by the
    // caller.
    while (AudioClips::DecodedBytes() + incoming > c.budget) {
        std::shared_ptr<AudioClip> oldest;
        for (const auto& w : c.onDevice) {
            auto clip = w.lock();
            if (!clip || clip.get() == keep || !clip->chunk() || AudioMixer::IsClipPlaying(clip.get()))
                continue;
            if (!oldest || clip->lastPlayed < oldest->lastPlayed) oldest = clip;
        }
        if (!oldest) return;
        oldest->ReleaseChunk();
    }
}

std::shared_ptr<AudioClip> LoadFile(const std::string& path, const std::string& file) {
    std::string why;
    auto info = AudioFileInfo::Probe(file, &why);
    if (info) return std::make_shared<AudioClip>(path, info->length, info->frequency, info->channels, file);
    if (AudioMixer::IsNull()) {
        Log::Warning("sound " + path + " cannot be loaded: " + why);
        return nullptr;
    }
    // A file the headers do not tell the length of: the device's decoder may still read it, and its
    // samples give the length.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning("sound " + path + " cannot be loaded: " + Mix_GetError());
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // At 16-bit stereo and 44100 Hz, 352800 bytes / (2 * 2) / 44100 gives 2 seconds.
    double length = bytes > 0 && channels > 0 && freq > 0
                        ? static_cast<double>(chunk->alen) / (bytes * channels) / freq
                        : 0;
    auto clip = std::make_shared<AudioClip>(path, length, freq, channels, file);
    MakeRoom(chunk->alen, nullptr);
    clip->SetChunk(chunk);
    NoteOnDevice(clip);
    return clip;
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
    // A failure is stored as nullptr too, so later loads neither search nor warn again until the
    // map is cleared.
    c.clips[path] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClips::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const auto& p : Resources::ListFolder(folder, kExts))
        if (auto clip = Load(p)) out.push_back(std::move(clip));
    return out;
}

Mix_Chunk* AudioClips::Samples(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || AudioMixer::IsNull()) return nullptr;
    if (clip->chunk() || clip->file().empty()) return clip->chunk();
    Mix_Chunk* chunk = Mix_LoadWAV(clip->file().c_str());
    if (!chunk) {
        WarnOnce(clip->file(), "sound " + clip->path() + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    // Comes before SetChunk, or a clip already in onDevice would have its new bytes counted twice.
    MakeRoom(chunk->alen, clip.get());
    clip->SetChunk(chunk);
    NoteOnDevice(clip);
    return chunk;
}

Mix_Music* AudioClips::Stream(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || AudioMixer::IsNull()) return nullptr;
    if (clip->stream() || clip->file().empty()) return clip->stream();
    Mix_Music* music = Mix_LoadMUS(clip->file().c_str());
    if (!music) {
        WarnOnce(clip->file(), "sound " + clip->path() + " cannot be streamed: " + Mix_GetError());
        return nullptr;
    }
    clip->SetStream(music);
    NoteOnDevice(clip);
    return music;
}

void AudioClips::SetSampleBudget(size_t bytes) {
    // A lower budget frees nothing by itself; the next decode does.
    C().budget = bytes;
}

size_t AudioClips::SampleBudget() {
    return C().budget;
}

size_t AudioClips::DecodedBytes() {
    size_t n = 0;
    for (const auto& w : C().onDevice)
        if (auto clip = w.lock()) n += clip->chunkBytes();
    return n;
}

void AudioClips::Clear() {
    // Frees without asking whether a clip plays: AudioMixer::Close halts every channel first.
    for (auto& w : C().onDevice)
        if (auto clip = w.lock()) {
            clip->ReleaseChunk();
            clip->ReleaseStream();
        }
    C().onDevice.clear();
    // Stored failures go too, so a file that could not be measured without a device gets a try
    // with the decoder once one is open.
    C().clips.clear();
    C().warned.clear();
}

size_t AudioClips::CachedCount() {
    return C().clips.size();
}

}  // namespace lh
