/*
 * Links the program to the script of the page it runs in. It turns the page's query into
 * command-line arguments, keeps the SDL window at the canvas's size on the page, and passes frame,
 * link and end-of-run calls on to the script. Two flags hold the state: one is set by the page's
 * call when sound starts and read by polling, the other remembers the orientation last sent.
 */
#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include <cstdlib>
#include <string>

extern "C" {
// page.js
char* lh_page_query();
int lh_page_open_url(const char* url);
void lh_page_orientation(int portrait);
void lh_page_frame_end();
void lh_page_first_frame();
void lh_page_run_ended(int code, int goodbye);

// Called by the page on the first press, once it has resumed the sound.
EMSCRIPTEN_KEEPALIVE void lh_web_audio_started();
}

namespace {
bool g_audioStarted = false;
bool g_portrait = false;

// Gives -1 for a character that is no hex digit, which Decode() uses to tell a real escape from a
// stray percent sign.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // Both digits must exist, so "%4" at the end or "%zz" stays as it is, while "%41"
            // becomes "A". Each escape gives one byte, so UTF-8 sequences come out whole.
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

void lh_web_audio_started() {
    g_audioStarted = true;
}

namespace lh::web {

std::vector<std::string> ArgsFromQuery(const std::string& query) {
    std::vector<std::string> args;
    size_t at = 0;
    // The last part moves the position to size + 1, which ends the loop; an empty query gives one
    // empty part, which is skipped.
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        // Splitting comes before decoding, so an escaped separator stays in the value: "a=b%26c"
        // gives "--a", "b&c".
        const std::string key = Decode(part.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : Decode(part.substr(eq + 1));
        if (key == "no-offline") continue;  // the page's own (web/app.js)
        args.push_back("--" + key);
        // Only these names drop a "1": "headless=1" gives a lone switch, while "seed=1" keeps its
        // value.
        if (value.empty() || (value == "1" && (key == "headless" || key == "verbose" || key == "profile" ||
                                               key == "fullscreen")))
            continue;
        args.push_back(value);
    }
    return args;
}

std::string PageQuery() {
    char* q = lh_page_query();
    std::string out = q ? q : "";
    // The string from the page belongs to this function, which frees it once copied; freeing null
    // does nothing.
    std::free(q);
    return out;
}

bool OpenInNewTab(const std::string& url) {
    return lh_page_open_url(url.c_str()) != 0;
}

void FitCanvas(bool portrait) {
    // The game's window is the canvas: whatever size the game asked of it, it takes the page's size
    // again (SDL then sizes the canvas in device pixels), so the picture is letterboxed in the page.
    SDL_Window* window = nullptr;
    // Takes the first window found among ids 1 to 15; without one the resize is skipped, but the
    // orientation is still handled.
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    double cssW = 0, cssH = 0;
    if (window && emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS) {
        // Fractions are cut off, and a collapsed canvas still gives a size of at least 1.
        const int w = std::max(1, static_cast<int>(cssW)), h = std::max(1, static_cast<int>(cssH));
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // Runs only on a difference, so a steady page causes no resize on each frame.
        if (ww != w || wh != h) SDL_SetWindowSize(window, w, h);
    }
    // Sent only on a change; as the flag starts false, a game that starts in landscape sends
    // nothing.
    if (portrait != g_portrait) {
        g_portrait = portrait;
        lh_page_orientation(portrait ? 1 : 0);
    }
}

void FrameEnd() {
    lh_page_frame_end();
}

void FirstFrameShown() {
    lh_page_first_frame();
}

bool AudioStarted() {
    return g_audioStarted;
}

void RunEnded(int code, bool goodbye) {
    lh_page_run_ended(code, goodbye ? 1 : 0);
}

}  // namespace lh::web
