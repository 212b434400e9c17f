#include "platform/audio/AudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/base/Log.h"
#include "platform/base/Profiler.h"
#include "platform/base/Time.h"

namespace lh {

namespace {

constexpr int kChannels = AudioMixer::kEffectChannels + 1;
// Headless frame times add up in binary fractions: a clip ends when its length is reached within this.
constexpr double kEndSlack = 1e-6;

struct Channel {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool streamed = false;  // on the device's music stream rather than a mixing channel
    double start = 0;
    float volume = 1;
};

struct State {
    bool open = false;
    bool device = false;
    bool audioInit = false;
    float master = 1;
    bool paused = false;
    double pausedAt = 0;
    uint64_t nextId = 1;
    std::array<Channel, kChannels> ch;
};

State& S() {
    static State s;
    return s;
}

// The device plays in real time; the null mixer follows the engine's unscaled clock.
double Now() {
    if (S().paused) return S().pausedAt;
    if (S().device)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return Time::unscaledTime();
}

bool ChannelBusy(int c) {
    const Channel& ch = S().ch[static_cast<size_t>(c)];
    if (!ch.id || !ch.clip) return false;
    if (S().device) return (ch.streamed ? Mix_PlayingMusic() : Mix_Playing(c)) != 0;
    return ch.loop ? ch.clip->length() > 0 : Now() - ch.start < ch.clip->length() - kEndSlack;
}

Channel* Find(AudioVoice v) {
    if (v.channel < 0 || v.channel >= kChannels) return nullptr;
    Channel& ch = S().ch[static_cast<size_t>(v.channel)];
    return ch.id == v.id && v.id != 0 ? &ch : nullptr;
}

int DeviceVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The device's master volume reaches only its mixing channels: streamed music takes it in its own.
void ApplyMusicVolume(const Channel& ch) {
    Mix_VolumeMusic(DeviceVolume(ch.volume * S().master));
}

void ReleaseChannel(int c) {
    Channel& ch = S().ch[static_cast<size_t>(c)];
    if (S().device) {
        if (ch.streamed)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(c);
    }
    ch = Channel{};
}

#if defined(__linux__)
// The sound library that SDL's ALSA driver loads prints every failed step of opening a device on
// standard error (eight lines when the machine has no sound card), before our own one-line warning.
// While the device opens, its messages go to the debug log instead. The library is looked up in the
// running process only: it is neither linked nor loaded here, so nothing changes where SDL uses
// another driver or the library is absent.
extern "C" void QuietSoundLibraryError(const char* file, int line, const char* function, int err,
                                       const char* fmt, ...) {
    (void)file;
    (void)line;
    (void)err;
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug(std::string("ALSA: ") + (function ? function : "") + ": " + text);
}

class QuietSoundLibrary {
public:
    QuietSoundLibrary() {
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (lib_) set_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&QuietSoundLibraryError);
    }
    ~QuietSoundLibrary() {
        if (set_) set_(nullptr);  // the library's own handler again
        if (lib_) dlclose(lib_);
    }
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* lib_ = nullptr;
    SetHandler set_ = nullptr;
};
#endif

}  // namespace

bool AudioMixer::Open(bool headless) {
    Close();
    auto& s = S();
    s.open = true;
    s.device = false;
    AudioClips::Clear();
    if (headless) return false;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        s.audioInit = true;
        Mix_Init(MIX_INIT_OGG);
#if defined(__linux__)
        QuietSoundLibrary quiet;  // loaded by now when SDL picked its ALSA driver
#endif
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            Mix_Quit();
            // The audio subsystem stays up until Close(): stopping it waits for the device watcher
            // thread (up to a tenth of a second), which would delay the first frame.
        }
    }
    if (!why.empty()) {
        Log::Warning("no sound device (" + why + "); the game plays silently");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music channel is never picked for effects
    s.device = true;
    Mix_MasterVolume(static_cast<int>(std::lround(s.master * MIX_MAX_VOLUME)));
    return true;
}

void AudioMixer::Close() {
    auto& s = S();
    if (!s.open) return;
    HaltAll();
    AudioClips::Clear();  // device samples go before the device
    if (s.device) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = s.device = s.audioInit = s.paused = false;
}

bool AudioMixer::IsOpen() {
    return S().open;
}
bool AudioMixer::IsNull() {
    return !S().device;
}

AudioVoice AudioMixer::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool music) {
    ProfileScope prof(ProfSystem::Audio);
    auto& s = S();
    if (!clip) return {};
    int c = kMusicChannel;
    if (!music) {
        c = -1;
        for (int i = 1; i < kChannels && c < 0; ++i)
            if (!ChannelBusy(i)) c = i;
        if (c < 0) {
            // Every effect channel is busy: the one that started longest ago gives way.
            c = 1;
            for (int i = 2; i < kChannels; ++i)
                if (s.ch[static_cast<size_t>(i)].start < s.ch[static_cast<size_t>(c)].start) c = i;
        }
    }
    ReleaseChannel(c);
    Channel& ch = s.ch[static_cast<size_t>(c)];
    ch.id = s.nextId++;
    ch.clip = clip;
    ch.loop = loop;
    ch.volume = volume;
    ch.start = Now();
    clip->lastPlayed = ch.id;
    if (s.device) {
        // Music streams from its file (one stream at a time, as there is one music channel); a file
        // that cannot be streamed plays decoded on the music's mixing channel instead.
        Mix_Music* stream = music ? AudioClips::Stream(clip) : nullptr;
        if (stream) {
            ch.streamed = true;
            ApplyMusicVolume(ch);
            if (Mix_PlayMusic(stream, loop ? -1 : 1) < 0) {
                ch = Channel{};
                return {};
            }
            if (s.paused) Mix_PauseMusic();
            return {c, ch.id};
        }
        Mix_Chunk* chunk = AudioClips::Samples(clip);
        if (!chunk || Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) {
            ch = Channel{};
            return {};
        }
        Mix_Volume(c, DeviceVolume(volume));
        if (s.paused) Mix_Pause(c);
    }
    return {c, ch.id};
}

void AudioMixer::Halt(AudioVoice v) {
    ProfileScope prof(ProfSystem::Audio);
    if (Find(v)) ReleaseChannel(v.channel);
}

bool AudioMixer::IsPlaying(AudioVoice v) {
    return Find(v) && ChannelBusy(v.channel);
}

double AudioMixer::Position(AudioVoice v) {
    Channel* ch = Find(v);
    if (!ch || !ChannelBusy(v.channel)) return 0;
    double elapsed = std::max(0.0, Now() - ch->start);
    double len = ch->clip->length();
    if (len <= 0) return 0;
    return ch->loop ? std::fmod(elapsed, len) : std::min(elapsed, len);
}

void AudioMixer::SetVolume(AudioVoice v, float volume) {
    ProfileScope prof(ProfSystem::Audio);
    if (Channel* ch = Find(v)) {
        ch->volume = volume;
        if (!S().device) return;
        if (ch->streamed)
            ApplyMusicVolume(*ch);
        else
            Mix_Volume(v.channel, DeviceVolume(volume));
    }
}

void AudioMixer::HaltAll() {
    ProfileScope prof(ProfSystem::Audio);
    for (int c = 0; c < kChannels; ++c) ReleaseChannel(c);
}

int AudioMixer::PlayingCount() {
    int n = 0;
    for (int c = 0; c < kChannels; ++c) n += ChannelBusy(c) ? 1 : 0;
    return n;
}

bool AudioMixer::IsClipPlaying(const AudioClip* clip) {
    for (int c = 0; c < kChannels; ++c)
        if (S().ch[static_cast<size_t>(c)].clip.get() == clip && ChannelBusy(c)) return true;
    return false;
}

void AudioMixer::SetPaused(bool paused) {
    auto& s = S();
    if (paused == s.paused) return;
    if (paused) {
        s.pausedAt = Now();
        s.paused = true;
        if (s.device) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        }
        return;
    }
    s.paused = false;
    // Every sound goes on from where it stood: its start moves on by the time the pause lasted.
    const double lasted = Now() - s.pausedAt;
    for (Channel& ch : s.ch)
        if (ch.id) ch.start += lasted;
    if (s.device) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool AudioMixer::IsPaused() {
    return S().paused;
}

void AudioMixer::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (!S().device) return;
    Mix_MasterVolume(static_cast<int>(std::lround(S().master * MIX_MAX_VOLUME)));
    const Channel& music = S().ch[kMusicChannel];
    if (music.streamed) ApplyMusicVolume(music);
}

float AudioMixer::MasterVolume() {
    return S().master;
}

}  // namespace lh
