/*
 * Turns the command line into an Options value in one pass from left to right, stopping with code
 * 2 and a message at the first bad argument. Options that take a value fetch it through one helper
 * that also advances the index, and numbers, sizes and timed files go through strict parsers that
 * reject trailing characters. Fields are written as they are read, so after a failure the earlier
 * options remain set, and a repeated single-value option keeps its last value.
 */
#include "platform/automation/Options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#ifndef LH_VERSION
// A definition from the build takes precedence. It has to be a string literal, since
// ProgramVersion returns it as a C string.
#define LH_VERSION "0.0.0"
#endif

namespace lh {

const char* ProgramVersion() {
    return LH_VERSION;
}

namespace {
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // stod stops quietly at the first character it can't use, so the count is compared with
        // the length: "1.5s" uses 3 of 4 characters and fails, with `out` already holding 1.5.
        return used == s.size();
    } catch (...) {
        // stod throws when there is no number at all or when it is out of range; both become a
        // plain false.
        return false;
    }
}
// "WxH" with both sides whole numbers of pixels from 64 to 16384.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto whole = [](std::string_view t, int& out) {
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        // from_chars skips no spaces and accepts no plus sign, and an overflowing number sets ec.
        // In "800x600x2" the split is at the first x, so the height part "600x2" stops early at
        // its own x and is refused.
        return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && out >= 64 && out <= 16384;
    };
    std::string_view v(s);
    return whole(v.substr(0, x), w) && whole(v.substr(x + 1), h);
}
bool ParseTimed(const std::string& s, TimedFile& out) {
    auto colon = s.find(':');
    // Neither side may be empty: in "5:" the colon is at 1 and 1 + 1 reaches the size of 2, so it
    // is refused.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= s.size()) return false;
    if (!ParseDouble(s.substr(0, colon), out.t) || out.t < 0) return false;
    // Only the first colon separates, so the file name may contain more: "2.5:a:b.json" gives time
    // 2.5 and file "a:b.json".
    out.file = s.substr(colon + 1);
    return true;
}
}  // namespace

// Nothing ties this text to ParseOptions, so a new option needs both a branch there and an entry
// here.
std::string UsageText() {
    return "Usage: littlehelpers [options]\n"
           "  --headless              no window and no sound device; fixed frames of 1/60 s\n"
           "  --seconds T             stop after T seconds of game clock (unscaled)\n"
           "  --seed N                seed every random draw (without it a run draws its own seed,\n"
           "                          written to the trace's seed line and the debug log)\n"
           "  --data-dir DIR          settings store, progress file and event files live here\n"
           "  --assets DIR            asset folder (default: the installed one, else the built one)\n"
           "  --start-scene NAME      create the long-lived services, then load NAME directly\n"
           "  --lang zh|en            the run's first language instead of the configured one\n"
           "  --script FILE           timed input and host callbacks\n"
           "  --trace FILE            JSON lines of what happened; - for standard output\n"
           "  --dump-at T:FILE        the scene tree as JSON at time T (repeatable)\n"
           "  --screenshot-at T:FILE  a PNG of the frame at time T (repeatable; works headless)\n"
           "  --net-wait S            headless: the longest a frame waits for an HTTP request in flight\n"
           "                          (default 10 s of wall time; then the request fails as timed out)\n"
           "  --fullscreen            open the window full screen\n"
           "  --window WxH            open the window at this size in pixels (e.g. 1280x720)\n"
           "  --profile               at the end, each system's frame cost (median and p99)\n"
           "  --frame-times FILE      each frame's wall time in milliseconds, one line a frame\n"
           "  --verbose               debug log lines on standard error\n"
           "  --version               the program's version\n"
           "  --help                  this text\n";
}

int ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    auto need = [&](size_t& i, const std::string& opt, std::string& val) {
        if (i + 1 >= args.size()) {
            error = opt + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--trace --verbose" traces to a file
        // named "--verbose" and leaves verbose off.
        val = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option's own element when `need` moves i on to the value, so the
        // messages below still name the option.
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag; parsing goes on, so a bad argument after --help still returns 2.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--profile") {
            o.profile = true;
        } else if (a == "--frame-times") {
            if (!need(i, a, o.frameTimesFile)) return 2;
        } else if (a == "--window") {
            if (!need(i, a, v)) return 2;
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
                error = "--window expects WIDTHxHEIGHT in pixels (64 to 16384 each), got '" + v + "'";
                return 2;
            }
        } else if (a == "--seconds") {
            if (!need(i, a, v)) return 2;
            // Zero is accepted and differs from the default of -1, which means no limit:
            // Runner::Step then ends the run after its first frame.
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds expects a number of seconds, got '" + v + "'";
                return 2;
            }
        } else if (a == "--net-wait") {
            if (!need(i, a, v)) return 2;
            // stod also accepts "nan", which fails every ordering comparison, so the negated test
            // refuses it where `netWait < 0` would not.
            if (!ParseDouble(v, o.netWait) || !(o.netWait >= 0) || o.netWait > 86400) {
                error = "--net-wait expects a number of seconds from 0 to 86400, got '" + v + "'";
                return 2;
            }
        } else if (a == "--seed") {
            if (!need(i, a, v)) return 2;
            uint64_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // Parsing into an unsigned type refuses a minus sign, an empty value and anything
            // above 18446744073709551615.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed expects a whole number, got '" + v + "'";
                return 2;
            }
            o.seed = n;
            // Marks the seed as given, because 0 is a valid seed and can't stand for none.
            o.hasSeed = true;
        } else if (a == "--data-dir") {
            if (!need(i, a, o.dataDir)) return 2;
        } else if (a == "--assets") {
            if (!need(i, a, o.assetDir)) return 2;
        } else if (a == "--start-scene") {
            if (!need(i, a, o.startScene)) return 2;
        } else if (a == "--lang") {
            if (!need(i, a, o.lang)) return 2;
            if (o.lang != "zh" && o.lang != "en") {
                error = "--lang expects zh or en, got '" + o.lang + "'";
                return 2;
            }
        } else if (a == "--script") {
            if (!need(i, a, o.scriptFile)) return 2;
        } else if (a == "--trace") {
            if (!need(i, a, o.traceFile)) return 2;
        } else if (a == "--dump-at" || a == "--screenshot-at") {
            // Both options share one parser; the option's name then picks the list, and each use
            // adds an entry.
            if (!need(i, a, v)) return 2;
            TimedFile tf;
            if (!ParseTimed(v, tf)) {
                error = a + " expects T:FILE, got '" + v + "'";
                return 2;
            }
            (a == "--dump-at" ? o.dumps : o.screenshots).push_back(tf);
        } else {
            // There are no positional arguments, so a stray word ends up here too.
            error = "unknown option '" + a + "'";
            return 2;
        }
    }
    return 0;
}

}  // namespace lh
