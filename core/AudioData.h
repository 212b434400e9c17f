#pragma once
// One pooled audio source of the audio manager: free while its object is inactive, busy while active.
// The object is named after the clip it last played.
#include <cstdint>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace lh {

class AudioSource;

struct AudioData {
    Ref<GameObject> obj;
    Ref<AudioSource> audio;
    // Counts the plays of this entry, shared by its copies: a play's free timer frees the entry only
    // while no later play has taken it (a sound stopped early and its entry reused at once).
    std::shared_ptr<uint64_t> plays = std::make_shared<uint64_t>(0);
    bool IsFree() const { return !obj || !obj->activeSelf(); }
};

}  // namespace lh
