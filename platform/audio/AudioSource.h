#pragma once
// A sound emitter on a scene object: a clip with loop, volume and mute; Play starts it from the start,
// Stop ends it. A source flagged as music plays on the single music channel (starting music replaces the
// music playing); other sources play on the effect channels, many at once. A source stops when its object
// is deactivated or destroyed. Mute silences without stopping (the position goes on). Volume and mute
// reach a playing clip at once; clip, loop and music take effect at the next Play.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/GameObject.h"

namespace lh {

class AudioSource : public Cloneable<AudioSource, Component> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);  // copies the settings, not what is playing
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
    // Loads the clip by resource path (nullptr with a warning when missing).
    void SetClip(const std::string& path);
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool on);
    bool music() const { return music_; }
    void SetMusic(bool on) { music_ = on; }
    // Plays the clip each time the object is activated again after being inactive (off by default:
    // scenes start their sounds explicitly).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the clip from its start (restarts it when playing). Nothing plays without a clip.
    void Play();
    // Plays another clip once on an effect channel, besides the source's own clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // The source's clip or a one-shot is playing.
    bool isPlaying() const;
    // Play position of the source's clip in seconds (0 when stopped).
    double time() const;

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool music_ = false;
    bool playOnAwake_ = false;
    AudioVoice voice_;
    struct Shot {
        AudioVoice voice;
        float scale;
    };
    std::vector<Shot> shots_;
};

}  // namespace lh
