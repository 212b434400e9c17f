#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace lh {

AudioClip::~AudioClip() {
    ReleaseChunk();
}

void AudioClip::SetChunk(Mix_Chunk* chunk) {
    ReleaseChunk();
    chunk_ = chunk;
}

void AudioClip::ReleaseChunk() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

}  // namespace lh
