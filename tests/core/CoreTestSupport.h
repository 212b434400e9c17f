#pragma once
// Small helpers shared by the core tests: run configurations and a temporary asset folder with
// fixture files (texts and silent clips of a given length).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/base/Resources.h"
#include "tests/support/TestApp.h"

namespace lh::test {

inline TestApp::Config Cfg(bool appHooks, const std::string& lang = "zh") {
    TestApp::Config c;
    c.appHooks = appHooks;
    c.lang = lang;
    return c;
}

// Points the resource store at a fresh folder for the object's lifetime.
class AssetDir {
public:
    AssetDir() : dir_(MakeTempDir("lh-core-assets")), old_(Resources::AssetDir()) {
        Resources::SetAssetDir(dir_);
        AudioClips::Clear();
    }
    ~AssetDir() {
        Resources::SetAssetDir(old_);
        AudioClips::Clear();
        std::filesystem::remove_all(dir_);
    }
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    void Write(const std::string& rel, const std::string& bytes) const {
        auto p = std::filesystem::path(dir_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A silent 8 kHz mono 16-bit clip of the given length at rel + ".wav".
    void Clip(const std::string& rel, double seconds) const {
        const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate + 0.5);
        const uint32_t data = samples * 2;
        std::string b;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        auto u16 = [&](uint16_t v) {
            b += static_cast<char>(v & 0xff);
            b += static_cast<char>(v >> 8);
        };
        b += "RIFF";
        u32(36 + data);
        b += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        b += "data";
        u32(data);
        b.append(data, '\0');
        Write(rel + ".wav", b);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_, old_;
};

}  // namespace lh::test
