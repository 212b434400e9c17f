#pragma once
// Loads clips (.wav, then .ogg) from the asset folder by resource path and caches them. A missing or
// unreadable clip gives nullptr and one warning for that path; nothing plays from it.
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
    // Forgets every cached clip and releases the device samples of clips still held elsewhere
    // (the mixer calls this when the device opens or closes).
    static void Clear();
    static size_t CachedCount();
};

}  // namespace lh
