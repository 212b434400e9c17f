/*
 * Owns a clip's decoded chunk and music stream: each setter frees the old one before taking the
 * new, and the AudioSamples count in MemoryStats rises and falls with the chunk.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include "platform/base/MemoryStats.h"

namespace lh {

AudioClip::~AudioClip() {
    ReleaseChunk();
    ReleaseStream();
}

void AudioClip::SetChunk(Mix_Chunk* chunk) {
    ReleaseChunk();
    chunk_ = chunk;
    if (chunk_) MemoryStats::Add(MemKind::AudioSamples, chunk_->alen);
}

void AudioClip::ReleaseChunk() {
    if (chunk_) {
        // Comes before Mix_FreeChunk, as alen is read from the chunk itself.
        MemoryStats::Sub(MemKind::AudioSamples, chunk_->alen);
        Mix_FreeChunk(chunk_);
    }
    chunk_ = nullptr;
}

size_t AudioClip::chunkBytes() const {
    return chunk_ ? chunk_->alen : 0;
}

void AudioClip::SetStream(Mix_Music* stream) {
    ReleaseStream();
    stream_ = stream;
}

void AudioClip::ReleaseStream() {
    if (stream_) Mix_FreeMusic(stream_);  // stops it first when it is playing
    stream_ = nullptr;
}

}  // namespace lh
