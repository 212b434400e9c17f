#pragma once
// Loads clips (.wav, then .ogg) from the asset folder by resource path and caches them. A missing or
// unreadable clip gives nullptr and one warning for that path; nothing plays from it.
// With a sound device, a clip is decoded when it first plays as an effect and streamed from its file
// when it plays as music. Decoded sound stays within a budget: decoding past it frees the samples of
// clips that are not playing, the longest unplayed first (they are decoded again when next played).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace lh {

class AudioClips {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Every clip of a folder, sorted by path (clips that cannot be read are left out with a warning).
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder);
    // Forgets every cached clip and releases the device samples and streams of clips still held
    // elsewhere (the mixer calls this when the device opens or closes).
    static void Clear();
    static size_t CachedCount();

    // The clip's samples on the device, decoded now when they are not; nullptr without a device or
    // when the file does not decode (one warning a file).
    static Mix_Chunk* Samples(const std::shared_ptr<AudioClip>& clip);
    // The clip's file opened for streaming; nullptr without a device or when it cannot be opened.
    static Mix_Music* Stream(const std::shared_ptr<AudioClip>& clip);

    static constexpr size_t kDefaultSampleBudget = size_t{8} << 20;
    static void SetSampleBudget(size_t bytes);
    static size_t SampleBudget();
    // Bytes of decoded samples held now.
    static size_t DecodedBytes();
};

}  // namespace lh
