#pragma once
// A sound loaded from the asset folder: its name and length are known without playing it. With a sound
// device the decoded samples are held for playing; without one only the length is known.
#include <string>

struct Mix_Chunk;

namespace lh {

class AudioClip {
public:
    AudioClip(std::string path, double length, int frequency, int channels)
        : path_(std::move(path)), length_(length), frequency_(frequency), channels_(channels) {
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
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Device samples (nullptr without a device). Used by the mixer.
    Mix_Chunk* chunk() const { return chunk_; }
    void SetChunk(Mix_Chunk* chunk);
    void ReleaseChunk();

private:
    std::string path_;
    std::string name_;
    double length_;
    int frequency_;
    int channels_;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace lh
