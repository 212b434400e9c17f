// The installed program: `cmake --install` into a folder of its own puts every file the running game
// opens there, and the installed binary plays the front door with no --assets; the desktop entry, the
// icons and the metainfo are in place. Also the run's figures: --profile and --frame-times.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lh {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so callers fail on the missing text rather
// than on an exception.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final newline adds no empty entry: "a\nb\n" gives two lines, which the frame count below
    // relies on.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A temporary folder removed with everything in it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "lh-install-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own buffer. On failure the
        // path stays empty, which each test checks before using it.
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Returns the wait status from std::system, not the exit code: 0 means success, but any other
// result has to go through WIFEXITED and WEXITSTATUS.
int Shell(const std::string& cmd) {
    return std::system(cmd.c_str());
}

bool OnPath(const std::string& tool) {
    return Shell("command -v " + tool + " >/dev/null 2>&1") == 0;
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const fs::path& p) {
    std::string b = Slurp(p);
    // The width sits at bytes 16 to 19 and the height at 20 to 23, hence the minimum of 24 bytes.
    // The comparison starts at 1 because the signature's first byte comes before the letters. A
    // missing or foreign file gives {0, 0}, which matches no expected icon size.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads four bytes, most significant first; 0, 0, 2, 0 gives 2 << 8 = 512. Without the
    // unsigned casts a byte above 127 could be sign-extended and spoil the other bits.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

TEST(Installed, PlaysTheFrontDoorFromItsOwnFoldersWithNoAssetOption) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path prefix = tmp.path / "prefix";
    // Installs from the existing build folder into the temporary prefix. The output goes to a log
    // that is shown only if the command fails.
    ASSERT_EQ(
        Shell(std::string("\"") + LH_CMAKE_COMMAND + "\" --install \"" + LH_BUILD_DIR + "\" --prefix \"" +
              prefix.string() + "\" >\"" + (tmp.path / "install.log").string() + "\" 2>&1"),
        0)
        << Slurp(tmp.path / "install.log");

    const fs::path share = prefix / "share";
    const std::string id = "com.example.littlehelpers";
    ASSERT_TRUE(fs::is_regular_file(prefix / "bin" / "littlehelpers"));
    EXPECT_TRUE(fs::is_directory(share / "littlehelpers" / "assets" / "LanguageLocalization"));
    EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/scalable/apps" / (id + ".svg")));
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(share / "icons/hicolor" / dir / "apps" / (id + ".png")), std::make_pair(size, size))
            << dir;
    }
    const std::string desktop = Slurp(share / "applications" / (id + ".desktop"));
    // Each key is searched with a newline in front, so it has to start a line; "Name=" inside a
    // longer key such as "GenericName=" would not count.
    for (const char* line : {"Name=Little Helpers", "Name[zh_CN]=", "Comment=", "Comment[zh_CN]=",
                             "Categories=Game;KidsGame;Education;", "Exec=littlehelpers", "Icon="})
        EXPECT_NE(desktop.find(std::string("\n") + line), std::string::npos) << line;
    const fs::path metainfo = share / "metainfo" / (id + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    // The validator is an optional tool, so its check is made only where it is installed.
    if (OnPath("appstreamcli")) {
        EXPECT_EQ(Shell("appstreamcli validate --no-net \"" + metainfo.string() + "\" >/dev/null 2>&1"), 0);
    }

    // The installed program, away from the build folder's assets: the front door to the drawn story.
    const fs::path trace = tmp.path / "trace.jsonl";
    // The run starts inside the temporary folder, so the relative data folder and run.log land
    // there and are removed with it. Only the script is taken from the source tree; no asset
    // folder is named, so the program has to find the installed one itself.
    const std::string run =
        "cd \"" + tmp.path.string() + "\" && \"" + (prefix / "bin/littlehelpers").string() +
        "\" --headless --seed 3 --lang en --seconds 18 --data-dir data --script \"" + LH_SOURCE_DIR +
        "/scripts/front-door.script\" --trace \"" + trace.string() + "\" >run.log 2>&1";
    ASSERT_EQ(Shell(run), 0) << Slurp(tmp.path / "run.log");
    const std::string text = Slurp(trace);
    EXPECT_NE(text.find(R"("ev":"scene","name":"关卡选择","how":"activate")"), std::string::npos);
    // ADD_FAILURE does not stop the test, so one run lists every unexpected warning and error in
    // the trace.
    for (const std::string& line : Lines(text)) {
        const bool complaint = line.find(R"("level":"warning")") != std::string::npos ||
                               line.find(R"("level":"error")") != std::string::npos;
        // A story not built yet is the router's one expected complaint.
        if (complaint && line.find("does not exist; nothing is loaded") == std::string::npos)
            ADD_FAILURE() << line;
    }
}

TEST(RunFigures, ProfileSplitsTheFrameBySystemAndFrameTimesHasALineAFrame) {
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path times = tmp.path / "frames.txt";
    const fs::path out = tmp.path / "out.txt";
    // Standard output is captured because the profile report is printed there. Two seconds of the
    // headless run make 120 frames, 60 a second, which both the report and the frame times file
    // must show.
    ASSERT_EQ(Shell(std::string("\"") + LH_PROGRAM + "\" --headless --seed 1 --seconds 2 --data-dir \"" +
                    (tmp.path / "data").string() + "\" --profile --frame-times \"" + times.string() +
                    "\" >\"" + out.string() + "\" 2>/dev/null"),
              0);
    const std::string report = Slurp(out);
    // The newline before and the space after the name tie the match to the start of a table row,
    // so the word elsewhere in the output does not pass.
    for (const char* system : {"input", "scripts and routines", "physics", "tweens and animation",
                               "UI layout", "drawing", "audio", "whole frame"})
        EXPECT_NE(report.find(std::string("\n") + system + " "), std::string::npos) << system << "\n"
                                                                                    << report;
    EXPECT_NE(report.find("over 120 frames"), std::string::npos) << report;

    const std::vector<std::string> lines = Lines(Slurp(times));
    ASSERT_EQ(lines.size(), 120u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Both start at -1, a value no good line gives. Frame numbers count from 0 without gaps,
        // so line i must hold frame i, the last being 119.
        long long frame = -1;
        double ms = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lld %lf", &frame, &ms), 2) << lines[i];
        EXPECT_EQ(frame, static_cast<long long>(i));
        EXPECT_GE(ms, 0.0);
    }
}

// A record cut short on the way (here /dev/full, which takes the open and refuses every write) is an
// error that names the file, and the run ends with code 1 rather than as a success.
TEST(RunFigures, AnOutputThatLosesLinesFailsTheRunAndNamesTheFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const fs::path err = tmp.path / "err.txt";
    struct Case {
        const char* option;
        const char* complaint;
    };
    for (const Case& c : {Case{"--trace", "cannot write the trace file /dev/full"},
                          Case{"--frame-times", "cannot write the frame times to /dev/full"}}) {
        // The shell truncates err.txt for each case, so a message left by the previous option
        // cannot satisfy this one.
        const int rc =
            Shell(std::string("\"") + LH_PROGRAM + "\" --headless --seed 1 --seconds 2 --data-dir \"" +
                  (tmp.path / "data").string() + "\" " + c.option + " /dev/full >/dev/null 2>\"" +
                  err.string() + "\"");
        // The exit code has a meaning only after a normal exit, so that is asserted first.
        ASSERT_TRUE(WIFEXITED(rc)) << c.option;
        EXPECT_EQ(WEXITSTATUS(rc), 1) << c.option;
        EXPECT_NE(Slurp(err).find(c.complaint), std::string::npos) << c.option << "\n" << Slurp(err);
    }
}

}  // namespace
}  // namespace lh
