/*
 * Plays a component's own clip on one main voice and any number of one-shot effects beside it, all
 * through the shared mixer. The source keeps only the voices it was given, and uses them to change
 * volume, ask for state and stop. Deactivating or destroying it silences them all.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClips.h"

namespace lh {

// The voices are left out, so a copy starts without a claim on the sounds of the original.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource, Component>(o),
      clip_(o.clip_),
      loop_(o.loop_),
      volume_(o.volume_),
      mute_(o.mute_),
      music_(o.music_),
      playOnAwake_(o.playOnAwake_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(const std::string& path) {
    clip_ = AudioClips::Load(path);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioMixer::SetVolume(voice_, Effective(1));
    for (auto& s : shots_) AudioMixer::SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    // Without this the earlier voice would play on with no handle left to stop it.
    AudioMixer::Halt(voice_);
    voice_ = AudioMixer::Play(clip_, loop_, Effective(1), music_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale) {
    // Finished shots are dropped here, which keeps the list from growing with every effect played.
    std::erase_if(shots_, [](const Shot& s) { return !AudioMixer::IsPlaying(s.voice); });
    float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (AudioVoice v = AudioMixer::Play(other, false, Effective(scale), false)) shots_.push_back({v, scale});
}

void AudioSource::Stop() {
    AudioMixer::Halt(voice_);
    voice_ = {};
    for (auto& s : shots_) AudioMixer::Halt(s.voice);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    if (AudioMixer::IsPlaying(voice_)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [](const Shot& s) { return AudioMixer::IsPlaying(s.voice); });
}

double AudioSource::time() const {
    return AudioMixer::Position(voice_);
}

void AudioSource::OnActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy)
        Stop();
    else if (playOnAwake_ && clip_)
        Play();
}

}  // namespace lh
