// Runs the asset generator on a small source tree: a good tree builds and a second run makes nothing;
// a source that does not parse fails the build naming its file and line, and leaves the runtime
// folder exactly as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#if defined(LH_PYTHON3) && defined(LH_PICTURE_TOOL) && defined(LH_ASSET_FONT)

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, so a test can add a nested source to an empty tree. Binary mode
// keeps the bytes exactly as given, which the carriage-return case below depends on. The temporary
// stream closes at the end of the statement, so the text is on disk before the generator starts.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keys are paths relative to the folder and values are whole file contents, so two snapshots are
// equal exactly when the same files hold the same bytes. Timestamps and empty folders do not
// count, and a missing folder gives an empty map.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = Read(e.path());
    }
    return files;
}

// Gives each test its own tree under root_: sources in src, results in out, with the state file
// and the log beside them. Keeping everything under one root lets TearDown remove it in a single
// call.
class AssetBuild : public ::testing::Test {
protected:
    fs::path root_;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. An id can come round again, so leftovers are cleared before the tree is
        // written.
        root_ =
            fs::temp_directory_path() / ("lh-assetbuild-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        // These sources lead to the seven files the first test looks for: the copied SVG, the
        // Chinese table, the subtitle table, a Chinese and an English voice, one effect and one
        // picture.
        Write(Src("static/UI/Ok.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n"
              "<rect x=\"1\" y=\"1\" width=\"8\" height=\"8\" fill=\"#ff0000\"/>\n</svg>\n");
        Write(Src("text/Chinese.txt"), "Start=开始\n");
        Write(Src("audio/voices.txt"), "你好\n");
        Write(Src("audio/voices-en.txt"), "你好=Hello\n");
        Write(Src("audio/fx.recipe"), "clip Effect/Tick\n  sound synth 0.05 sine 1000\n");
        Write(Src("pictures/p.pics"), "style s w=32 h=32 size=20\nP/One | s | 一\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Src(const std::string& rel) const { return root_ / "src" / rel; }
    fs::path Out() const { return root_ / "out"; }

    // Runs the generator; returns its exit status and fills `log` with what it printed.
    int Build(std::string& log) const {
        // The log sits outside src and out, so it is neither taken for a source nor seen by
        // Snapshot.
        const fs::path logFile = root_ / "log.txt";
        const std::string cmd = std::string("'") + LH_PYTHON3 + "' '" + LH_SOURCE_DIR +
                                "/tools/build_assets.py'" + " --src '" + (root_ / "src").string() +
                                "' --out '" + Out().string() + "' --state '" +
                                (root_ / "state.json").string() + "' --picture-tool '" + LH_PICTURE_TOOL +
                                "' --font '" + LH_ASSET_FONT + "' --jobs 2 > '" + logFile.string() + "' 2>&1";
        // On POSIX this is the shell's wait status rather than the plain exit code, so an exit
        // with 1 arrives as 256. Callers should compare it with zero only.
        const int rc = std::system(cmd.c_str());
        log = Read(logFile);
        return rc;
    }
};

TEST_F(AssetBuild, GoodTreeBuildsOnceThenNothingIsRedone) {
    std::string log;
    ASSERT_EQ(Build(log), 0) << log;
    for (const char* f :
         {"UI/Ok.svg", "LanguageLocalization/Chinese.txt", "LanguageLocalization/Subtitle.txt",
          "Audio/Voices/你好.wav", "Audio/Voices/English/你好.wav", "Audio/Effect/Tick.wav", "P/One.png"}) {
        EXPECT_TRUE(fs::is_regular_file(Out() / f)) << f << "\n" << log;
    }
    EXPECT_EQ(Read(Out() / "LanguageLocalization/Subtitle.txt"), "你好=你好\n");
    // The state file from the first run is still in place, and no source has changed between the
    // two runs.
    ASSERT_EQ(Build(log), 0) << log;
    EXPECT_NE(log.find("assets: 0 of 7 outputs made"), std::string::npos) << log;

    // A changed source is made again; a removed one disappears from the folder.
    Write(Src("text/Chinese.txt"), "Start=开始吧\n");
    fs::remove(Src("static/UI/Ok.svg"));
    ASSERT_EQ(Build(log), 0) << log;
    EXPECT_EQ(Read(Out() / "LanguageLocalization/Chinese.txt"), "Start=开始吧\n");
    EXPECT_FALSE(fs::exists(Out() / "UI/Ok.svg"));
}

TEST_F(AssetBuild, BrokenSourceFailsNamingFileAndLineAndTouchesNothing) {
    struct Case {
        const char* file;
        const char* text;
        const char* where;  // expected "FILE:LINE" in the message
    };
    const Case cases[] = {
        {"static/UI/Bad.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\">\n<rect x=\"1\"\n</svg>\n",
         "static/UI/Bad.svg:3:"},
        {"static/UI/Words.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\">\n<text>hi</text>\n</svg>\n",
         "static/UI/Words.svg:2:"},
        {"static/Armatures/A.arm.json", "{\n \"name\": \"A\",\n \"parts\": [\n",
         "static/Armatures/A.arm.json:4:"},
        {"static/Armatures/B.arm.json",
         "{\"name\": \"B\",\n \"parts\": [{\"name\": \"p\", \"sprite\": \"UI/Missing\"}],\n"
         " \"animations\": [{\"name\": \"Go\", \"duration\": 1}]}\n",
         "static/Armatures/B.arm.json:2:"},
        {"text/Chinese.txt", "Start=开始\nno equals sign\n", "text/Chinese.txt:2:"},
        {"text/Chinese.txt", "Start=开始\r\n", "text/Chinese.txt:1:"},
        {"audio/fx.recipe", "clip Effect/Tick\n  sound synth 0.05 sine 1000\n  wobble 3\n",
         "audio/fx.recipe:3:"},
        {"audio/fx.recipe", "clip Effect/Tune\n  notes pluck 120 : C5:1 H9:1\n", "audio/fx.recipe:2:"},
        {"pictures/p.pics", "style s w=32 h=32 size=20\nP/One | nostyle | 一\n", "pictures/p.pics:2:"},
        {"audio/voices.txt", "你好\n再见\n", "audio/voices.txt:2:"},  // no English text for it
        {"audio/voices-en.txt", "你好=Hello\n再见=Goodbye\n", "audio/voices-en.txt:2:"},  // no such line
    };
    std::string log;
    // A good build must come first: it fills the folder, so the later comparisons have real
    // contents to protect.
    ASSERT_EQ(Build(log), 0) << log;
    const auto before = Snapshot(Out());
    for (const Case& c : cases) {
        // An empty string marks a file the case adds, which is deleted afterwards; a case that
        // replaced an empty source would need another marker.
        const std::string original = fs::exists(Src(c.file)) ? Read(Src(c.file)) : std::string();
        Write(Src(c.file), c.text);
        // Also change a good source, so that a half-done build would show in the folder.
        if (std::string(c.file) != "audio/voices.txt") Write(Src("audio/voices.txt"), "你好=你好呀\n");
        EXPECT_NE(Build(log), 0) << c.where;
        EXPECT_NE(log.find(c.where), std::string::npos) << "expected " << c.where << " in:\n" << log;
        // One snapshot serves all the cases, because each failed build has to leave the folder as
        // it found it.
        EXPECT_EQ(Snapshot(Out()), before) << c.where << ": the runtime folder changed";
        EXPECT_FALSE(fs::exists(root_ / "out.staging")) << c.where;
        // Puts the tree back before the next case. A broken source left behind would make the
        // following builds fail for the wrong reason.
        if (original.empty()) {
            fs::remove(Src(c.file));
        } else {
            Write(Src(c.file), original);
        }
        Write(Src("audio/voices.txt"), "你好\n");
    }
}

}  // namespace

#endif
