#pragma once
// A sound loaded from the asset folder: its name and length are known without playing it. With a sound
// device the clip is decoded to the device's samples when it is first played as an effect (and may be
// freed again while it is not playing, to keep decoded sound within a budget), or streamed from its
// file when it plays as music; without a device only the length is known.
#include <cstddef>
#include <cstdint>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lh {

class AudioClip {
public:
    AudioClip(std::string path, double length, int frequency, int channels, std::string file = {})
        : path_(std::move(path)),
          file_(std::move(file)),
          length_(length),
          frequency_(frequency),
          channels_(channels) {
        size_t slash = path_.find_last_of('/');
        name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension ("ding" for "Sounds/ding").
    const std::string& name() const { return name_; }
    // The resource path it was loaded from.
    const std::string& path() const { return path_; }
    // The file it decodes or streams from ("" for a clip made otherwise).
    const std::string& file() const { return file_; }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Device samples (nullptr without a device, or while not decoded). Used by the mixer.
    Mix_Chunk* chunk() const { return chunk_; }
    void SetChunk(Mix_Chunk* chunk);
    void ReleaseChunk();
    size_t chunkBytes() const;
    // The file opened for streaming as music (nullptr until it first plays as music).
    Mix_Music* stream() const { return stream_; }
    void SetStream(Mix_Music* stream);
    void ReleaseStream();

    // When it was last started (a counter of the mixer's; decoded samples of the longest unplayed go first).
    uint64_t lastPlayed = 0;

private:
    std::string path_;
    std::string file_;
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* stream_ = nullptr;
};

}  // namespace lh
