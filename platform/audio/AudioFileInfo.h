#pragma once
// Length, rate and channel count of a WAV or Ogg (Vorbis or Opus) file read from its headers, without a
// sound device and without decoding.
#include <cstdint>
#include <optional>
#include <string>

namespace lh {

struct AudioFileInfo {
    double length = 0;  // seconds
    int frequency = 0;
    int channels = 0;

    // nullopt with a reason when the file cannot be read or is not a WAV/Ogg file this can measure.
    static std::optional<AudioFileInfo> Probe(const std::string& file, std::string* error = nullptr);
    // `head` is the start of the file (at least up to its sample data), `fileSize` the whole size.
    static std::optional<AudioFileInfo> ProbeWav(const std::string& head, uint64_t fileSize,
                                                 std::string* error = nullptr);
    // `head` is the start of the file, `tail` its end (the whole file may be passed as both).
    static std::optional<AudioFileInfo> ProbeOgg(const std::string& head, const std::string& tail,
                                                 std::string* error = nullptr);
};

}  // namespace lh
