// Checks the built runtime asset folder against the list of names the game loads
// (tests/assets/expected_assets.txt), and the rules every clip, table and catalogue must follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = LH_DEFAULT_ASSET_DIR;
const fs::path kExpected = fs::path(LH_SOURCE_DIR) / "tests" / "assets" / "expected_assets.txt";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One line of the list: the kind selects the file extensions to try, the path has no extension,
// and the animations are checked for armatures only.
struct Expected {
    std::string kind, path;
    std::vector<std::string> animations;
};

// Splits each line on white space into kind, path and any animation names, so a path in the list
// cannot contain a space.
std::vector<Expected> LoadExpected() {
    std::vector<Expected> out;
    std::istringstream in(ReadFile(kExpected));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Expected e;
        words >> e.kind >> e.path;
        for (std::string a; words >> a;) e.animations.push_back(a);
        out.push_back(e);
        // Every voice line has its English recording, by the same name.
        const std::string voices = "Audio/Voices/";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A voice at Audio/Voices/你好 also adds Audio/Voices/English/你好.
        if (e.kind == "voice" && e.path.rfind(voices, 0) == 0)
            out.push_back({"voice", voices + "English/" + e.path.substr(voices.size()), {}});
    }
    return out;
}

// Built on the first call and then shared by reference. The order of a kind's extensions is the
// order Resolve tries them, so a picture found as both PNG and SVG resolves to the PNG.
const std::map<std::string, std::vector<std::string>>& Extensions() {
    static const std::map<std::string, std::vector<std::string>> ext = {
        {"music", {".wav"}},           {"effect", {".wav"}},        {"voice", {".wav"}},
        {"picture", {".png", ".svg"}}, {"table", {".txt"}},         {"json", {".json"}},
        {"armature", {".arm.json"}},   {"particles", {".fx.json"}}, {"clip", {".anim.json"}}};
    return ext;
}

// The file of a resource path, or an empty path.
fs::path Resolve(const Expected& e) {
    // at() throws for a kind that is not in the table, so a new kind in the list needs an entry in
    // Extensions() first.
    for (const std::string& x : Extensions().at(e.kind)) {
        // The extension is appended as text instead of being set through the path, so compound
        // endings such as .arm.json work and a dot inside the name is kept.
        fs::path p = kAssets / (e.path + x);
        if (fs::is_regular_file(p)) return p;
    }
    return {};
}

// A 16-bit PCM WAV file read by hand: format, rate and samples of the first channel.
struct Wav {
    // Becomes true only after a data chunk has been read; until then error holds the reason, and
    // the measurements below mean nothing.
    bool ok = false;
    std::string error;
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // Only the first channel is stored, so the sample count equals the frame count whatever the
    // number of channels: 11025 samples at 22050 give 0.5 seconds.
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
    // Root mean square as a fraction of full scale. The sum is a double because one square can
    // already reach 2^30, and a few of those would overflow an int.
    double Rms() const {
        double sum = 0;
        for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
        return samples.empty() ? 0 : std::sqrt(sum / samples.size()) / 32768.0;
    }
    // The widening to int matters for the lowest sample, -32768: its magnitude does not fit in 16
    // signed bits, and it yields a peak of exactly 1.0.
    double Peak() const {
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / 32768.0;
    }
};

// Reads four bytes, lowest first; the caller must make sure they exist. Going through unsigned
// char stops a byte of 0x80 or more from being sign-extended over the higher bits. The bytes 22 56
// 00 00 (hex) give 0x5622, which is 22050.
std::uint32_t Le32(const std::string& d, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24;
}
std::uint16_t Le16(const std::string& d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                      static_cast<unsigned char>(d[at + 1]) << 8);
}

// Walks the chunks after the 12-byte header, takes the format from "fmt " and returns at the first
// data chunk. Chunks of other kinds are stepped over, and each early return leaves ok false with
// error set.
Wav ReadWav(const fs::path& p) {
    Wav w;
    const std::string d = ReadFile(p);
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    bool haveFmt = false;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const std::size_t size = Le32(d, at + 4);
        const std::size_t body = at + 8;
        // Checked before the body is touched, so the reads below stay inside the file even when a
        // chunk states too large a size.
        if (body + size > d.size()) {
            w.error = "chunk " + id + " runs past the end of the file";
            return w;
        }
        // The last field used lies at offsets 14 and 15, hence the 16 bytes. A shorter format
        // chunk is skipped like an unknown one, and the data chunk is then refused.
        if (id == "fmt " && size >= 16) {
            if (Le16(d, body) != 1) {
                w.error = "not PCM";
                return w;
            }
            w.channels = Le16(d, body + 2);
            w.rate = static_cast<int>(Le32(d, body + 4));
            w.bits = Le16(d, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            // The samples cannot be cut into frames until the format is known, so the order of
            // chunks matters. Requiring at least one channel also keeps the frame size above zero,
            // without which the loop below would not advance.
            if (!haveFmt || w.bits != 16 || w.channels < 1) {
                w.error = "data before a 16-bit fmt chunk";
                return w;
            }
            // A frame is one 16-bit sample per channel. In stereo it is 4 bytes, of which the loop
            // reads the first 2; an incomplete frame at the end is dropped.
            const std::size_t frame = 2u * static_cast<std::size_t>(w.channels);
            for (std::size_t i = 0; i + frame <= size; i += frame) {
                w.samples.push_back(static_cast<std::int16_t>(Le16(d, body + i)));
            }
            w.ok = true;
            return w;
        }
        // RIFF chunks start at even offsets, so an odd size is followed by a padding byte: a body
        // of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    w.error = "no data chunk";
    return w;
}

// Reads the size from the header without decoding the picture. After the 8-byte signature come the
// chunk length, the type at 12, the width at 16 and the height at 20, so 24 bytes are enough. On
// failure w and h stay as they were.
bool PngSize(const fs::path& p, int& w, int& h) {
    const std::string d = ReadFile(p);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0 || d.compare(12, 4, "IHDR") != 0) return false;
    // PNG stores its numbers highest byte first, the opposite of the WAV readers above.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>(
            static_cast<unsigned char>(d[at]) << 24 | static_cast<unsigned char>(d[at + 1]) << 16 |
            static_cast<unsigned char>(d[at + 2]) << 8 | static_cast<unsigned char>(d[at + 3]));
    };
    w = be32(16);
    h = be32(20);
    return true;
}

std::vector<Expected> OfKind(const std::string& kind) {
    std::vector<Expected> out;
    for (const Expected& e : LoadExpected()) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

}  // namespace

TEST(AssetFolder, HoldsEveryExpectedName) {
    ASSERT_TRUE(fs::is_directory(kAssets))
        << "no asset folder at " << kAssets << " (build the `assets` target)";
    const std::vector<Expected> expected = LoadExpected();
    // A list cut short would let this and the other list-driven tests pass with little or nothing
    // checked.
    ASSERT_GT(expected.size(), 200u) << "the expected-name list " << kExpected << " looks truncated";
    for (const Expected& e : expected) {
        // Has to come before Resolve, which would throw on an unknown kind instead of naming it.
        ASSERT_TRUE(Extensions().count(e.kind)) << "unknown kind " << e.kind << " in " << kExpected;
        // Records the failure and carries on, so one run reports every missing file.
        if (Resolve(e).empty()) ADD_FAILURE() << "missing " << e.kind << " \"" << e.path << "\"";
    }
}

TEST(AssetFolder, ClipsKeepTheirLengthAndLevelRules) {
    struct Rule {
        const char* kind;
        double minSeconds, maxSeconds;
    };
    const Rule rules[] = {{"voice", 0.5, 6.0}, {"effect", 0.02, 1.5}, {"music", 20.0, 600.0}};
    for (const Rule& r : rules) {
        for (const Expected& e : OfKind(r.kind)) {
            const fs::path p = Resolve(e);
            if (p.empty()) continue;  // reported by HoldsEveryExpectedName
            const Wav w = ReadWav(p);
            // Stops the test here, since length and level cannot be judged for a clip that was not
            // read.
            ASSERT_TRUE(w.ok) << e.path << ": " << w.error;
            EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << e.path << ": rate " << w.rate;
            EXPECT_GE(w.Seconds(), r.minSeconds) << e.path;
            EXPECT_LE(w.Seconds(), r.maxSeconds) << e.path;
            // The lower bound is about 655 of 32768 on average, and the upper one keeps the
            // highest sample under about 31130.
            EXPECT_GT(w.Rms(), 0.02) << e.path << " is (nearly) silent";
            EXPECT_LT(w.Peak(), 0.95) << e.path << " is too loud (clips)";
        }
    }
}

TEST(AssetFolder, MusicLoopsWithoutAClick) {
    for (const Expected& e : OfKind("music")) {
        const fs::path p = Resolve(e);
        if (p.empty()) continue;
        const Wav w = ReadWav(p);
        // The size check also guards front() and back() below, which are undefined on an empty
        // vector.
        ASSERT_TRUE(w.ok && w.samples.size() > 2) << e.path;
        // The jump from the last sample back to the first is no bigger than a small step of the wave.
        const int jump = std::abs(w.samples.front() - w.samples.back());
        EXPECT_LT(jump, 1000) << e.path << ": the loop seam jumps by " << jump;
    }
}

TEST(AssetFolder, EffectsAreDistinctClips) {
    // Maps the whole contents of a clip to the first path that had them. For a duplicate, emplace
    // keeps the old entry and returns it, so the message can name both clips.
    std::map<std::string, std::string> seen;
    for (const Expected& e : OfKind("effect")) {
        const fs::path p = Resolve(e);
        if (p.empty()) continue;
        const std::string data = ReadFile(p);
        auto [it, fresh] = seen.emplace(data, e.path);
        EXPECT_TRUE(fresh) << e.path << " is the same clip as " << it->second;
    }
}

TEST(AssetFolder, TextTablesAreKeyValueLines) {
    for (const Expected& e : OfKind("table")) {
        const fs::path p = Resolve(e);
        if (p.empty()) continue;
        const std::string text = ReadFile(p);
        // Lines are split at the newline alone, so a carriage return would stay attached to the
        // end of the value.
        EXPECT_EQ(text.find('\r'), std::string::npos) << e.path << " has carriage returns";
        std::istringstream in(text);
        std::set<std::string> keys;
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            if (line.empty()) continue;
            // The first equals sign ends the key, so a value may contain more of them.
            const auto eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << e.path << ":" << lineNo << " has no \"=\"";
            EXPECT_GT(eq, 0u) << e.path << ":" << lineNo << " has an empty key";
            EXPECT_TRUE(keys.insert(line.substr(0, eq)).second)
                << e.path << ":" << lineNo << " repeats a key";
        }
        EXPECT_GT(keys.size(), 0u) << e.path << " is empty";
    }
    // Both interface tables carry the same keys.
    auto keysOf = [](const std::string& name) {
        std::set<std::string> keys;
        std::istringstream in(ReadFile(kAssets / ("LanguageLocalization/" + name + ".txt")));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) keys.insert(line.substr(0, line.find('=')));
        }
        return keys;
    };
    // Compares the sets both ways, so a key added to one language must be added to the other as
    // well.
    EXPECT_EQ(keysOf("Chinese"), keysOf("English"));
}

TEST(AssetFolder, CataloguesListAppsWithIcons) {
    for (const Expected& e : OfKind("json")) {
        if (e.path.find("SpreadUIConfig") == std::string::npos) continue;
        const fs::path p = Resolve(e);
        if (p.empty()) continue;
        // With exceptions switched off, bad JSON comes back as a discarded value, which the next
        // line turns into a failure that names the file.
        const auto doc = nlohmann::json::parse(ReadFile(p), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << e.path << " is not JSON";
        // One member together with the presence of this name means that the object holds nothing
        // else.
        ASSERT_TRUE(doc.is_object() && doc.size() == 1 && doc.contains("SpreadUIList")) << e.path;
        const auto& list = doc["SpreadUIList"];
        ASSERT_TRUE(list.is_array()) << e.path;
        EXPECT_GE(list.size(), 6u) << e.path;
        for (const auto& entry : list) {
            for (const char* key : {"Name", "GlobalName", "Packname", "Sprite"}) {
                // The presence test must come first, because indexing a const JSON object by a
                // missing key is undefined. Passing it also makes the string conversions below
                // valid.
                ASSERT_TRUE(entry.contains(key) && entry[key].is_string())
                    << e.path << ": entry without " << key;
            }
            EXPECT_EQ(entry["Packname"].get<std::string>().rfind("com.example.", 0), 0u) << e.path;
            // An entry made by hand, so that Resolve tries the same picture extensions as it does
            // for names from the list.
            const Expected icon{"picture", "Sprite/" + entry["Sprite"].get<std::string>(), {}};
            EXPECT_FALSE(Resolve(icon).empty()) << e.path << ": no icon " << icon.path;
        }
    }
}

TEST(AssetFolder, CharacterFolderHoldsOnlyEqualSizedPairs) {
    const fs::path dir = kAssets / "汉字找茬";
    ASSERT_TRUE(fs::is_directory(dir));
    int count = 0, w0 = 0, h0 = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++count;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("字体", 0) == 0 || name.rfind("汉字", 0) == 0)
            << "stray file 汉字找茬/" << name;
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(entry.path(), w, h)) << name << " is not a PNG";
        // The first file sets the size the others must match. Folder order is unspecified, so when
        // sizes differ, which file gets reported can vary.
        if (w0 == 0) {
            w0 = w;
            h0 = h;
        }
        EXPECT_TRUE(w == w0 && h == h0) << name << " is " << w << "x" << h << ", not " << w0 << "x" << h0;
    }
    EXPECT_EQ(count, 76);
}

TEST(AssetFolder, LanguageFoldersHoldTheSameNames) {
    // Collects paths relative to the language folder, extension included, so the same picture
    // saved as PNG in one and SVG in the other counts as a difference.
    auto names = [](const char* folder) {
        std::set<std::string> out;
        const fs::path root = kAssets / "LanguageLocalization/Sprites" / folder;
        if (!fs::is_directory(root)) return out;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root).string());
        }
        return out;
    };
    const auto cn = names("CNSprite");
    // A missing folder yields an empty set, and two empty sets are equal; without this check the
    // comparison below would pass with both folders gone.
    EXPECT_FALSE(cn.empty());
    EXPECT_EQ(cn, names("ENGSprite"));
}

TEST(AssetFolder, ArmaturesHaveTheirAnimationsAndPictures) {
    for (const Expected& e : OfKind("armature")) {
        const fs::path p = Resolve(e);
        if (p.empty()) continue;
        const auto doc = nlohmann::json::parse(ReadFile(p), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << e.path << " is not JSON";
        std::set<std::string> anims;
        for (const auto& a : doc.value("animations", nlohmann::json::array()))
            anims.insert(a.value("name", ""));
        // Only the listed animations are required; an armature may have more.
        for (const std::string& a : e.animations) {
            EXPECT_TRUE(anims.count(a)) << e.path << " has no animation \"" << a << "\"";
        }
        for (const auto& part : doc.value("parts", nlohmann::json::array())) {
            std::vector<std::string> pictures;
            // A part can name one sprite, a list of slot pictures, both or neither. All the names
            // go into one list and are resolved alike.
            if (part.contains("sprite")) pictures.push_back(part["sprite"].get<std::string>());
            for (const auto& s : part.value("slot", nlohmann::json::array()))
                pictures.push_back(s.get<std::string>());
            for (const std::string& pic : pictures) {
                EXPECT_FALSE(Resolve(Expected{"picture", pic, {}}).empty())
                    << e.path << ": no picture " << pic;
            }
        }
    }
}
