#pragma once
// The mixer: 32 effect channels and one music channel, on SDL_mixer when a sound device is open, or on a
// null mixer (headless, or no device) that plays nothing but keeps the same timing: a clip plays for its
// length in unscaled time, so is-playing and play positions read the same with and without sound.
// On the device, effects play decoded samples and music streams from its file.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace lh {

// One playing of a clip on a channel; stale once the channel is reused.
struct AudioVoice {
    int channel = -1;
    uint64_t id = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioMixer {
public:
    static constexpr int kEffectChannels = 32;
    static constexpr int kMusicChannel = 0;  // effects use channels 1..32

    // Opens the mixer: headless always the null mixer; otherwise the sound device, falling back to the
    // null mixer with one warning when there is none. Returns whether a device plays.
    static bool Open(bool headless);
    static void Close();
    static bool IsOpen();
    // True when nothing is heard (also before Open).
    static bool IsNull();

    // Starts a clip from its start. Music replaces the music playing; an effect takes a free effect
    // channel, or the one that started longest ago when all are busy. Empty voice for no clip.
    static AudioVoice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool music);
    static void Halt(AudioVoice v);
    static bool IsPlaying(AudioVoice v);
    // Seconds since the start of the clip (within the clip for loops); 0 when not playing.
    static double Position(AudioVoice v);
    static void SetVolume(AudioVoice v, float volume);
    static void HaltAll();
    static int PlayingCount();
    // Whether some channel is playing this clip (its samples must stay).
    static bool IsClipPlaying(const AudioClip* clip);

    // Holds every sound where it is (the window went to the background) and lets them go on again.
    // Sounds started while paused wait too. Play positions stand still while paused.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // A factor on every channel (0..1).
    static void SetMasterVolume(float volume);
    static float MasterVolume();
};

}  // namespace lh
