/*
 * Checks sound from file headers up to playback: clip lengths read from WAV and Ogg data, sources
 * on a mixer without a device, and clips decoded or streamed on SDL's dummy device. The helpers
 * write small silent files into a temporary asset folder, which is installed before clips are
 * loaded and swapped back at the end. Without a device, playing time moves with the app's frames,
 * so those tests count frames; on the dummy device it follows the real clock, so the music test
 * sleeps. The mixer and the asset folder are shared by the whole process, so tests close or
 * restore what they change.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/MemoryStats.h"
#include "platform/base/Resources.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// Appends the low bytes of a number, lowest first, as WAV and Ogg store them: 22050 is 0x5622 and
// becomes 22 56 00 00 in four bytes. More than four bytes must not be asked for, because shifting
// a 32-bit value by 32 is undefined.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A silent PCM WAV file of the given length.
void WriteWav(const std::string& file, double seconds, int rate, int channels, int bits) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number
    // does not lose one. 0.5 s at 22050 gives 11025 frames.
    uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
    // Bytes for one frame over all channels: 2 channels of 16 bits make 4.
    uint32_t align = static_cast<uint32_t>(channels * bits / 8);
    uint32_t data = frames * align;
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    Put(s, 36 + data, 4);
    s += "WAVEfmt ";
    // The format chunk has 16 bytes, and the format tag 1 after it means plain PCM.
    Put(s, 16, 4);
    Put(s, 1, 2);
    Put(s, static_cast<uint32_t>(channels), 2);
    Put(s, static_cast<uint32_t>(rate), 4);
    Put(s, static_cast<uint32_t>(rate) * align, 4);
    Put(s, align, 2);
    Put(s, static_cast<uint32_t>(bits), 2);
    s += "data";
    Put(s, data, 4);
    // 8-bit WAV samples are unsigned with their middle at 0x80, while 16-bit samples are signed
    // with silence at 0.
    s.append(data, bits == 8 ? '\x80' : '\0');
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << s;
}

// One Ogg page holding `packet` (the checksum is not filled in: lengths do not need it).
std::string OggPage(uint32_t serial, uint64_t granule, const std::string& packet, uint8_t flags) {
    std::string p = "OggS";
    p += '\0';
    // In the flags 2 marks the first page of a stream and 4 the last.
    p += static_cast<char>(flags);
    // The 64-bit granule position is written as two 32-bit halves, the low half first.
    Put(p, static_cast<uint32_t>(granule), 4);
    Put(p, static_cast<uint32_t>(granule >> 32), 4);
    Put(p, serial, 4);
    Put(p, 0, 4);
    Put(p, 0, 4);
    // The page has one segment, and its length is a single byte. A packet must stay below 255
    // bytes, as 255 would mean that it continues in a further segment.
    p += static_cast<char>(1);
    p += static_cast<char>(packet.size());
    return p + packet;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<test::TestApp>(test::TestApp::Config::PlatformOnly());
        app_->Frames(1);  // the clock starts with the first frame
        assets_ = test::MakeTempDir("lh-audio");
        oldAssets_ = Resources::AssetDir();
        Resources::SetAssetDir(assets_);
        WriteWav(assets_ + "/Sounds/ding.wav", 0.5, 22050, 1, 16);
        WriteWav(assets_ + "/Sounds/loop.wav", 0.25, 44100, 2, 16);
        WriteWav(assets_ + "/Sounds/tick.wav", 0.1, 8000, 1, 8);
        // The text begins like a WAV file but has no format or data chunk, so no length can be
        // read from it.
        std::ofstream(assets_ + "/Sounds/broken.wav") << "RIFF....WAVEjunk";
    }
    void TearDown() override {
        // The app goes before the folder is swapped back and deleted, so nothing it owns outlives
        // its files.
        app_.reset();
        Resources::SetAssetDir(oldAssets_);
        fs::remove_all(assets_);
    }
    // The source is set up but not started; a test calls Play itself. The pointer belongs to the
    // game object, so it must not be used once that object is destroyed.
    AudioSource* NewSource(const std::string& clip, bool loop = false) {
        auto* go = GameObject::Create("src");
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(loop);
        return s;
    }
    int Warnings(const std::string& fragment) const {
        // Each comparison counts as 0 or 1, so the sum is the number of matching warnings.
        int n = 0;
        for (const auto& l : app_->Logs())
            n += l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos;
        return n;
    }
    std::unique_ptr<test::TestApp> app_;
    std::string assets_, oldAssets_;
};

TEST_F(AudioTest, ClipsKnowTheirLengthWithoutADevice) {
    EXPECT_TRUE(AudioMixer::IsNull());
    auto all = AudioClips::LoadAll("Sounds");
    ASSERT_EQ(all.size(), 3u);  // the broken file is left out
    // The clips come in name order (ding, loop, tick), and the checks by index rely on it.
    EXPECT_EQ(all[0]->name(), "ding");
    EXPECT_EQ(all[0]->path(), "Sounds/ding");
    EXPECT_DOUBLE_EQ(all[0]->length(), 0.5);
    EXPECT_DOUBLE_EQ(all[1]->length(), 0.25);
    EXPECT_EQ(all[1]->channels(), 2);
    EXPECT_DOUBLE_EQ(all[2]->length(), 0.1);
    EXPECT_EQ(AudioClips::Load("Sounds/ding"), all[0]) << "clips are cached";

    // Missing and unreadable clips: nothing, and one warning per path however often asked.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(AudioClips::Load("Sounds/none"), nullptr);
        EXPECT_EQ(AudioClips::Load("Sounds/broken"), nullptr);
    }
    EXPECT_EQ(Warnings("Sounds/none"), 1);
    EXPECT_EQ(Warnings("Sounds/broken"), 1);
    // A source whose clip could not be loaded accepts Play but does not start.
    AudioSource* silent = NewSource("Sounds/none");
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
}

TEST_F(AudioTest, OggLengthComesFromTheLastPage) {
    std::string vorbis = std::string("\x01vorbis", 7);
    // After the signature the Vorbis header holds a 4-byte version, one byte of channels and the
    // sample rate. The remaining fields are left at zero.
    Put(vorbis, 0, 4);
    vorbis += static_cast<char>(2);
    Put(vorbis, 44100, 4);
    vorbis += std::string(15, '\0');
    std::string opus = "OpusHead";
    opus += static_cast<char>(1);
    opus += static_cast<char>(1);
    // These 312 samples are Opus's pre-skip, which the decoder drops at the start, so they do not
    // count towards the length.
    Put(opus, 312, 2);
    Put(opus, 48000, 4);
    opus += std::string(3, '\0');
    struct Case {
        std::string first;
        uint64_t lastGranule;
        double length;
        int rate;
    };
    // The length is the last granule divided by the rate: 66150 / 44100 = 1.5 s for Vorbis. For
    // Opus the pre-skip comes off first: (96312 - 312) / 48000 = 2 s.
    const Case cases[] = {{vorbis, 66150, 1.5, 44100}, {opus, 48000 * 2 + 312, 2.0, 48000}};
    for (const auto& c : cases) {
        // The page of stream 9 has the highest granule in the file and must be ignored, because
        // its serial differs from that of the first page. The page at 1000 belongs to stream 7 but
        // is not its last.
        std::string file = OggPage(7, 0, c.first, 2) + OggPage(7, 1000, "audio", 0) +
                           OggPage(9, 999999, "other stream", 0) + OggPage(7, c.lastGranule, "end", 4);
        std::string path = assets_ + "/x.ogg";
        std::ofstream(path, std::ios::binary) << file;
        auto info = AudioFileInfo::Probe(path);
        ASSERT_TRUE(info.has_value());
        EXPECT_DOUBLE_EQ(info->length, c.length);
        EXPECT_EQ(info->frequency, c.rate);
    }
    std::string err;
    // A well-formed page whose first packet is neither Vorbis nor Opus gives no result and an
    // error text.
    EXPECT_FALSE(AudioFileInfo::ProbeOgg(OggPage(7, 0, "garbage", 2), "", &err).has_value());
    EXPECT_FALSE(err.empty());
}

// The null mixer plays a clip for its length in unscaled time.
TEST_F(AudioTest, SourcePlaysForTheClipLengthHeadless) {
    AudioSource* once = NewSource("Sounds/ding");        // 0.5 s = 30 frames
    AudioSource* loop = NewSource("Sounds/loop", true);  // 0.25 s
    EXPECT_FALSE(once->isPlaying());
    once->Play();
    loop->Play();
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->time(), 0);
    // One frame before the end the source still plays. The 30th frame completes the 0.5 s, which
    // stops it and sets its time back to 0.
    app_->Frames(29);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 29 / 60.0, 1e-6);
    app_->Frames(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0);

    once->Play();  // again from the start
    app_->Frames(6);
    EXPECT_NEAR(once->time(), 0.1, 1e-6);
    // The source is 0.1 s in and still playing, so this checks a restart and not a start after the
    // end.
    once->Play();
    EXPECT_NEAR(once->time(), 0, 1e-9) << "Play restarts";
    once->SetMute(true);
    app_->Frames(6);
    EXPECT_TRUE(once->isPlaying()) << "mute keeps time";
    once->Stop();
    EXPECT_FALSE(once->isPlaying());

    app_->Frames(60);
    // Far more than one round of 0.25 s has passed, so the loop has wrapped several times and its
    // time must stay within the clip.
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_LT(loop->time(), 0.25);
    loop->gameObject()->SetActive(false);
    EXPECT_FALSE(loop->isPlaying()) << "a deactivated source stops";
    // One source was stopped and the other deactivated, so no voice may be left in the mixer.
    EXPECT_EQ(AudioMixer::PlayingCount(), 0);
}

TEST_F(AudioTest, ManySourcesAtOnceAndOneMusicChannel) {
    std::vector<AudioSource*> fx;
    // Takes every effect channel. The frame after each start gives the sources different starting
    // times, so it is clear which one is the oldest.
    for (int i = 0; i < AudioMixer::kEffectChannels; ++i) {
        fx.push_back(NewSource("Sounds/loop", true));
        fx.back()->Play();
        app_->Frames(1);
    }
    AudioSource* bgm = NewSource("Sounds/ding", true);
    bgm->SetMusic(true);
    bgm->Play();
    // The music has a channel of its own, so it plays although the effects have used up theirs.
    EXPECT_EQ(AudioMixer::PlayingCount(), AudioMixer::kEffectChannels + 1);
    for (auto* s : fx) EXPECT_TRUE(s->isPlaying());

    // One effect too many: the effect that started first gives way, the music plays on.
    AudioSource* extra = NewSource("Sounds/tick");
    extra->Play();
    EXPECT_TRUE(extra->isPlaying());
    // Only the oldest effect loses its channel; the one started a frame later keeps playing.
    EXPECT_FALSE(fx[0]->isPlaying());
    EXPECT_TRUE(fx[1]->isPlaying());
    EXPECT_TRUE(bgm->isPlaying());

    // New music replaces the music.
    AudioSource* bgm2 = NewSource("Sounds/ding", true);
    bgm2->SetMusic(true);
    bgm2->Play();
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_TRUE(bgm2->isPlaying());

    // A destroyed source stops; a clone copies the settings but not the playing.
    Destroy(fx[5]->gameObject());
    app_->Frames(1);
    // The extra effect took over a channel, so there were still kEffectChannels effects and one
    // piece of music; destroying one effect leaves this number. The tick lasts 0.1 s, about 6
    // frames, and still counts after this one.
    EXPECT_EQ(AudioMixer::PlayingCount(), AudioMixer::kEffectChannels);
    GameObject* copy = Instantiate(bgm2->gameObject());
    auto* cs = copy->GetComponent<AudioSource>();
    ASSERT_NE(cs, nullptr);
    EXPECT_TRUE(cs->music());
    EXPECT_TRUE(cs->loop());
    EXPECT_FALSE(cs->isPlaying());
}

// With a device a clip is decoded when it first plays; without one the game plays on silently.
TEST(AudioDevice, DeviceOrSilentFallback) {
    std::string assets = test::MakeTempDir("lh-audio-dev");
    std::string old = Resources::AssetDir();
    Resources::SetAssetDir(assets);
    WriteWav(assets + "/ding.wav", 0.5, 22050, 1, 16);
    std::vector<std::string> warnings;
    Log::SetStderrEnabled(false);
    int sink = Log::AddSink([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Warning) warnings.emplace_back(t);
    });
    const char* prev = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. After that prev
    // only tells whether the variable was set.
    std::string saved = prev ? prev : "";
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        warnings.clear();
        // The driver has to be chosen before Open, which is when SDL reads the variable.
        setenv("SDL_AUDIODRIVER", driver, 1);
        bool device = AudioMixer::Open(false);
        EXPECT_EQ(device, std::string(driver) == "dummy");
        // Falling back to silence gives exactly one warning, and a device that opens gives none.
        EXPECT_EQ(warnings.size(), device ? 0u : 1u);
        auto clip = AudioClips::Load("ding");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), 0.5, 1e-3);
        EXPECT_EQ(clip->chunk(), nullptr) << "nothing is decoded before it plays";
        AudioVoice v = AudioMixer::Play(clip, false, 1, false);
        EXPECT_TRUE(AudioMixer::IsPlaying(v));
        // The voice counts as playing in both cases, but samples are decoded only when there is a
        // device to play them.
        EXPECT_EQ(clip->chunk() != nullptr, device);
        AudioMixer::Halt(v);
        EXPECT_FALSE(AudioMixer::IsPlaying(v));
        AudioMixer::Close();
        // The clip object is still held here, so its samples must be freed by Close and not by the
        // clip's destruction.
        EXPECT_EQ(clip->chunk(), nullptr) << "device samples go with the device";
    }
    // An unset variable is removed again and not set to an empty text, which are two different
    // states.
    if (prev)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);
    Resources::SetAssetDir(old);
    fs::remove_all(assets);
}

// A sound device of SDL's dummy driver (it plays in real time) over an asset folder of its own.
class AudioOnDevice : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = test::MakeTempDir("lh-audio-dev");
        old_ = Resources::AssetDir();
        Resources::SetAssetDir(assets_);
        for (const char* name : {"a", "b", "c"}) WriteWav(assets_ + "/" + name + ".wav", 0.5, 22050, 1, 16);
        WriteWav(assets_ + "/short.wav", 0.2, 22050, 1, 16);
        const char* prev = std::getenv("SDL_AUDIODRIVER");
        hadDriver_ = prev != nullptr;
        if (prev) driver_ = prev;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetStderrEnabled(false);
        // The tests below need the dummy device; if it does not open, the assertion ends the test
        // before its body runs.
        ASSERT_TRUE(AudioMixer::Open(false));
    }
    void TearDown() override {
        // The mixer closes before the folder is deleted, since music may still be streaming from a
        // file in it.
        AudioMixer::Close();
        // The budget is a static setting that a test here lowers, so it goes back to its default.
        AudioClips::SetSampleBudget(AudioClips::kDefaultSampleBudget);
        Log::SetStderrEnabled(true);
        if (hadDriver_)
            setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        Resources::SetAssetDir(old_);
        fs::remove_all(assets_);
    }
    std::string assets_, old_, driver_;
    bool hadDriver_ = false;
};

// Decoded sound stays within its budget by freeing clips that are not playing, never one that plays;
// a freed clip is decoded again when it plays next.
TEST_F(AudioOnDevice, DecodedSoundStaysWithinItsBudget) {
    // The three files have the same length and format, so their decoded sizes are equal and one of
    // them can serve as the unit for the budget.
    auto a = AudioClips::Load("a"), b = AudioClips::Load("b"), c = AudioClips::Load("c");
    ASSERT_TRUE(a && b && c);
    AudioVoice va = AudioMixer::Play(a, false, 1, false);
    ASSERT_TRUE(va);
    // The size is read after Play because a clip has no samples before it first plays.
    const size_t one = a->chunkBytes();
    ASSERT_GT(one, 0u);
    AudioClips::SetSampleBudget(one * 2);
    AudioMixer::Halt(va);
    // b loops, so it is certain to be still playing at the checks further down.
    AudioVoice vb = AudioMixer::Play(b, true, 1, false);
    AudioVoice vc = AudioMixer::Play(c, false, 1, false);  // a is not playing and has gone longest unplayed
    EXPECT_EQ(a->chunk(), nullptr);
    EXPECT_NE(b->chunk(), nullptr);
    EXPECT_NE(c->chunk(), nullptr);
    EXPECT_EQ(AudioClips::DecodedBytes(), one * 2);
    // The memory statistics must agree with the clips' own count.
    EXPECT_EQ(MemoryStats::Bytes(MemKind::AudioSamples), static_cast<int64_t>(one * 2));

    AudioMixer::Halt(vc);
    AudioClips::SetSampleBudget(one);  // b plays on: only c can go, and the budget is overrun
    // c is halted and can be freed, but a and b together still need twice the budget. Playing
    // clips come before the budget, so both keep their samples.
    va = AudioMixer::Play(a, false, 1, false);
    EXPECT_TRUE(AudioMixer::IsPlaying(va)) << "a freed clip plays again";
    EXPECT_TRUE(AudioMixer::IsPlaying(vb));
    EXPECT_NE(b->chunk(), nullptr) << "a playing clip keeps its samples";
    EXPECT_EQ(c->chunk(), nullptr);
    AudioMixer::Close();
    // Close must take the samples off the statistics even though the test still holds all three
    // clips.
    EXPECT_EQ(MemoryStats::Bytes(MemKind::AudioSamples), 0);
}

// Music streams from its file: nothing is decoded, it plays to its end, a new piece replaces it, and a
// pause holds it.
TEST_F(AudioOnDevice, MusicStreamsPlaysToItsEndAndGivesWayToTheNext) {
    auto shortClip = AudioClips::Load("short"), a = AudioClips::Load("a");
    ASSERT_TRUE(shortClip && a);
    // The last argument makes this music, so the clip gets a stream and no decoded samples.
    AudioVoice once = AudioMixer::Play(shortClip, false, 1, true);
    EXPECT_TRUE(AudioMixer::IsPlaying(once));
    EXPECT_NE(shortClip->stream(), nullptr);
    EXPECT_EQ(shortClip->chunk(), nullptr);
    EXPECT_EQ(AudioClips::DecodedBytes(), 0u);
    // The device runs in real time, so the test really waits: 600 ms is three times the clip's 0.2
    // s.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(AudioMixer::IsPlaying(once)) << "a piece that does not loop ends";

    AudioVoice first = AudioMixer::Play(a, true, 0.5f, true);
    AudioMixer::SetPaused(true);
    // This asks SDL_mixer itself, so it shows that the pause reached the library and not just the
    // mixer's own state.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(AudioMixer::IsPlaying(first));
    AudioMixer::SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // The voice started at 0.5 and is raised to 1 first, so the halved volume below can come only
    // from the master: 1 x 0.5 of the maximum. Without this step it would be a quarter.
    AudioMixer::SetVolume(first, 1);
    AudioMixer::SetMasterVolume(0.5f);
    // With -1 the call returns the current volume and leaves it unchanged.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "the master volume reaches the stream";
    AudioMixer::SetMasterVolume(1);
    // The piece loops, so its short length of 0.2 s cannot end it before the checks.
    AudioVoice next = AudioMixer::Play(shortClip, true, 1, true);
    EXPECT_FALSE(AudioMixer::IsPlaying(first));
    EXPECT_TRUE(AudioMixer::IsPlaying(next));
    AudioMixer::Halt(next);
    EXPECT_FALSE(AudioMixer::IsPlaying(next));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace lh
