/*
 * Works out how long a sound lasts from a few bytes of its file. Probe looks at the first four
 * bytes, reads the start of the file (and, for Ogg, also its end) into memory and hands that to
 * ProbeOgg or ProbeWav, which do no file access of their own. WAV length comes from the blocks
 * ahead of the samples, Ogg length from the position stored in the last usable page. Each failure
 * leaves through Bad, which carries the reason to the caller.
 */
#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace lh {

namespace {

// Reads little-endian on any machine: the bytes 44 AC 00 00 give 0xAC44 = 44100. The casts through
// unsigned char stop bytes above 0x7F from being sign-extended; the caller must make sure that
// four bytes are there.
uint32_t U32(const std::string& d, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(d[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24;
}
uint16_t U16(const std::string& d, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1])
                                                                         << 8);
}
uint64_t U64(const std::string& d, size_t at) {
    return static_cast<uint64_t>(U32(d, at)) | static_cast<uint64_t>(U32(d, at + 4)) << 32;
}

std::optional<AudioFileInfo> Bad(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

constexpr size_t kOggHeader = 27;

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::ProbeWav(const std::string& d, uint64_t fileSize,
                                                     std::string* error) {
    // Keeps the total at least as large as the bytes in hand, so that `fileSize - body` below
    // cannot wrap below zero.
    fileSize = std::max<uint64_t>(fileSize, d.size());
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
        return Bad(error, "not a WAV file");
    bool haveFmt = false, haveData = false, haveFact = false;
    uint16_t format = 0, channels = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0, factFrames = 0;
    uint64_t dataBytes = 0;
    size_t at = 12;
    while (at + 8 <= d.size()) {
        uint32_t size = U32(d, at + 4);
        size_t body = at + 8;
        if (d.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > d.size()) return Bad(error, "WAV format block is short");
            format = U16(d, body);
            channels = U16(d, body + 2);
            rate = U32(d, body + 4);
            byteRate = U32(d, body + 8);
            blockAlign = U16(d, body + 12);
            haveFmt = true;
        } else if (d.compare(at, 4, "fact") == 0 && size >= 4 && body + 4 <= d.size()) {
            factFrames = U32(d, body);
            haveFact = true;
        } else if (d.compare(at, 4, "data") == 0) {
            // A writer that streamed the file may leave the size unset: count what is there.
            dataBytes = std::min<uint64_t>(size, fileSize - body);
            haveData = true;
            // The walk ends at the samples, so format and fact blocks count only when they come
            // before them.
            break;
        }
        // Blocks are padded to an even length that their size does not include: a block of 5 bytes
        // takes up 6.
        at = body + size + (size & 1);
        if (at < body) break;  // overflow
    }
    if (!haveFmt || !haveData) return Bad(error, "WAV file without format or data");
    if (channels == 0 || rate == 0) return Bad(error, "WAV file with no channels or rate");
    AudioFileInfo info;
    info.channels = channels;
    info.frequency = static_cast<int>(rate);
    bool pcmLike = format == 1 || format == 3 || format == 0xFFFE;
    if (pcmLike && blockAlign > 0) {
        // The whole-number division drops an incomplete last frame: 176402 bytes in frames of 4
        // are 44100 frames, 1 second at 44100 Hz.
        info.length = static_cast<double>(dataBytes / blockAlign) / rate;
    } else if (haveFact) {
        // In other formats a block may hold many frames, so the stored frame count is used, and
        // failing that the average byte rate.
        info.length = static_cast<double>(factFrames) / rate;
    } else if (byteRate > 0) {
        info.length = static_cast<double>(dataBytes) / byteRate;
    } else {
        return Bad(error, "WAV file whose length cannot be told");
    }
    return info;
}

std::optional<AudioFileInfo> AudioFileInfo::ProbeOgg(const std::string& head, const std::string& tail,
                                                     std::string* error) {
    if (head.size() < kOggHeader || head.compare(0, 4, "OggS") != 0) return Bad(error, "not an Ogg file");
    uint32_t serial = U32(head, 14);
    size_t segs = static_cast<unsigned char>(head[26]);
    size_t packet = kOggHeader + segs;
    if (packet > head.size()) return Bad(error, "Ogg first page is short");
    AudioFileInfo info;
    uint64_t preSkip = 0;
    int granuleRate = 0;
    if (packet + 16 <= head.size() && head.compare(packet, 7, "\x01vorbis") == 0) {
        info.channels = static_cast<unsigned char>(head[packet + 11]);
        info.frequency = static_cast<int>(U32(head, packet + 12));
        granuleRate = info.frequency;
    } else if (packet + 19 <= head.size() && head.compare(packet, 8, "OpusHead") == 0) {
        info.channels = static_cast<unsigned char>(head[packet + 9]);
        preSkip = U16(head, packet + 10);
        info.frequency = 48000;  // Opus always decodes at 48 kHz
        granuleRate = 48000;
    } else {
        return Bad(error, "Ogg file that is neither Vorbis nor Opus");
    }
    if (info.channels == 0 || granuleRate <= 0) return Bad(error, "Ogg file with no channels or rate");
    // The last page of the stream carries the position of its last sample.
    for (size_t at = tail.size() >= kOggHeader ? tail.size() - kOggHeader + 1 : 0; at-- > 0;) {
        // The search runs backwards from the last place where a whole page header still fits, so
        // the reads below stay inside the tail; a tail shorter than a header skips the loop.
        // Sample data can contain the same four letters by chance, which the version byte and
        // serial number help to rule out.
        if (tail.compare(at, 4, "OggS") != 0 || tail[at + 4] != 0) continue;
        uint64_t granule = U64(tail, at + 6);
        // Pages of another stream in the file do not count, nor does a page with all position bits
        // set, which means that no packet ends on it.
        if (U32(tail, at + 14) != serial || granule == ~uint64_t{0}) continue;
        // Opus positions include the samples skipped at the start: (48312 - 312) / 48000 is 1
        // second. A position not past the skip gives 0, where the unsigned subtraction could wrap.
        info.length = granule > preSkip ? static_cast<double>(granule - preSkip) / granuleRate : 0;
        return info;
    }
    return Bad(error, "Ogg file without a final page");
}

std::optional<AudioFileInfo> AudioFileInfo::Probe(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Bad(error, "cannot be read");
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 12) return Bad(error, "too short to be a sound");
    in.seekg(0);
    char magic[4];
    in.read(magic, 4);
    in.seekg(0);
    if (std::string(magic, 4) == "OggS") {
        // Headers fit in the first pages; the final page lies in the last 64 KiB.
        constexpr std::streamoff kWindow = 65536 + 282;
        std::string head(static_cast<size_t>(std::min(size, kWindow)), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A 100000-byte file gives a tail starting at 100000 - 65818 = 34182; a file no larger
        // than the window is read whole as both head and tail.
        std::streamoff from = std::max<std::streamoff>(0, size - kWindow);
        std::string tail(static_cast<size_t>(size - from), '\0');
        in.seekg(from);
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        // One check covers both reads, because a failed stream stays failed. Neither buffer
        // reaches past the measured size, so a short read is a real error.
        if (!in) return Bad(error, "cannot be read");
        return ProbeOgg(head, tail, error);
    }
    // The blocks before the samples are small: the first 64 KiB hold them.
    std::string head(static_cast<size_t>(std::min<std::streamoff>(size, 65536)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (!in) return Bad(error, "cannot be read");
    return ProbeWav(head, static_cast<uint64_t>(size), error);
}

}  // namespace lh
