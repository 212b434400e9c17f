#pragma once
// One pooled audio source of the audio manager: free while its object is inactive, busy while active.
// The object is named after the clip it last played.
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lh {

class AudioSource;

struct AudioData {
    Ref<GameObject> obj;
    Ref<AudioSource> audio;
    bool IsFree() const { return !obj || !obj->activeSelf(); }
};

}  // namespace lh
