// lh_picture: renders the pictures of the asset build that carry writing (words, digits, characters)
// and rasterises SVG files to PNG.
//
//   lh_picture --font FONT --jobs FILE     one JSON object per line (see RenderJob below)
//   lh_picture --preview IN.svg OUT.png W H
//
// Every picture is written to the path given in "out"; the asset build writes to a staging folder
// and moves finished files into place itself.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The default is opaque black.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads #rrggbb or #rrggbbaa; without the last pair the colour is opaque. "#ff800080" gives 255,
// 128, 0, 128. On failure out is left as it was.
bool ParseColour(const std::string& text, Rgba& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // The length sets the number of pairs: 7 characters give three rounds, 9 give four.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        if (std::sscanf(text.c_str() + 1 + i * 2, "%2x", &v[i]) != 1) return false;
    }
    out = {static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
           static_cast<std::uint8_t>(v[3])};
    return true;
}

// The canvas starts fully transparent, so areas that nothing is drawn on stay see-through in the
// PNG. The result is null when SDL cannot create the surface.
Surface NewCanvas(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (s) SDL_memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(h));
    return s;
}

// Takes ownership of src and frees it even when the conversion fails. Null passes through, so a
// failed load or render can be handed in directly.
Surface ToRgba(SDL_Surface* src) {
    if (src == nullptr) return nullptr;
    Surface s(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(src);
    return s;
}

// Needs a 32-bit surface with its bytes in the order red, green, blue, alpha, which NewCanvas and
// ToRgba provide. Rows are stepped by pitch, as a row may be longer than its pixels. The caller
// keeps x and y in range.
std::uint8_t* Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// Straight-alpha "source over destination"; `tint` replaces the source colour when set and scales alpha.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, const Rgba* tint) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        // Source pixels that fall outside the destination are dropped, so offsets may be negative
        // or too large.
        if (ty < 0 || ty >= dst->h) continue;
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) continue;
            const std::uint8_t* sp = Pixel(src, x, y);
            std::uint8_t* dp = Pixel(dst, tx, ty);
            float sr = sp[0] / 255.f, sg = sp[1] / 255.f, sb = sp[2] / 255.f, sa = sp[3] / 255.f;
            if (tint != nullptr) {
                sr = tint->r / 255.f;
                sg = tint->g / 255.f;
                sb = tint->b / 255.f;
                sa *= tint->a / 255.f;
            }
            // Skipping clear source pixels also keeps the division below from dividing by zero,
            // since the resulting alpha is at least the source's.
            if (sa <= 0.f) continue;
            const float da = dp[3] / 255.f;
            const float oa = sa + da * (1.f - sa);
            auto mix = [&](float s, std::uint8_t d) {
                // Each colour is weighted by its alpha and the sum is divided by the resulting
                // alpha. White at alpha 0.5 over opaque black gives 0.5, stored as 128. Over a
                // fully clear pixel the source colour comes out unchanged, so edges do not darken.
                const float v = (s * sa + (d / 255.f) * da * (1.f - sa)) / oa;
                return static_cast<std::uint8_t>(std::clamp(v * 255.f + 0.5f, 0.f, 255.f));
            };
            dp[0] = mix(sr, dp[0]);
            dp[1] = mix(sg, dp[1]);
            dp[2] = mix(sb, dp[2]);
            dp[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
}

// The box of pixels with any opacity; an empty surface gives an empty box.
SDL_Rect InkBox(SDL_Surface* s) {
    // The box starts inside out, so the first inked pixel sets all four sides. If none is found,
    // x1 is still -1.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Alpha of 8 or less counts as empty, so faint edge pixels do not widen the box.
            if (Pixel(s, x, y)[3] > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    // Both ends are inclusive, hence the 1: columns 3 to 7 are 5 wide.
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Surface LoadSvg(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return nullptr;
    // The loader does not close the stream, so it is closed here whether or not loading worked.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return ToRgba(s);
}

// Keeps one open font per size and owns them all; callers must not close what Get returns. It has
// to be destroyed before TTF_Quit, which holds because RunJobs keeps it as a local. The fonts are
// shared between calls, so a setting such as the outline stays on them until it is changed.
class Fonts {
public:
    explicit Fonts(std::string path) : path_(std::move(path)) {}
    ~Fonts() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* Get(int size) {
        auto it = fonts_.find(size);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
        // Failures are not stored, so a later call for the same size tries again.
        if (f != nullptr) fonts_[size] = f;
        return f;
    }

private:
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
};

// Renders `text` at `size` (with an optional outline) into a tight picture.
Surface RenderText(Fonts& fonts, const std::string& text, int size, int outline, const Rgba& fill,
                   const Rgba& edge) {
    TTF_Font* font = fonts.Get(size);
    if (font == nullptr) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // The cached font may be reused, so the outline is set to 0 before the body is drawn and again
    // after the ring.
    TTF_SetFontOutline(font, 0);
    // Only the alpha of the rendered letters matters, because Composite replaces their colour with
    // the tint.
    Surface body = ToRgba(TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!body) return nullptr;
    // The canvas leaves room for the outline on each side.
    Surface out = NewCanvas(body->w + 2 * outline, body->h + 2 * outline);
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        Surface ring = ToRgba(TTF_RenderUTF8_Blended(font, text.c_str(), white));
        TTF_SetFontOutline(font, 0);
        // The ring is drawn first and centred, so the body lies on top and only the edge stays
        // visible around it.
        if (ring) Composite(out.get(), ring.get(), (out->w - ring->w) / 2, (out->h - ring->h) / 2, &edge);
    }
    Composite(out.get(), body.get(), outline, outline, &fill);
    return out;
}

// Builds one picture in order: clear canvas, optional SVG background, optional writing, then the
// PNG. On false, error holds the reason, which RunJobs prints with the line number.
bool RenderJob(Fonts& fonts, const nlohmann::json& job, std::string& error) {
    const std::string out = job.value("out", "");
    const int w = job.value("w", 0), h = job.value("h", 0);
    if (out.empty() || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        error = "a job needs \"out\" and a size of 1..4096";
        return false;
    }
    Surface canvas = NewCanvas(w, h);
    if (!canvas) {
        error = SDL_GetError();
        return false;
    }
    const std::string bg = job.value("bg", "");
    if (!bg.empty()) {
        Surface back = LoadSvg(bg, w, h);
        if (!back) {
            error = "cannot rasterise " + bg + ": " + SDL_GetError();
            return false;
        }
        // The background is centred by the size it was really rasterised at, which can differ from
        // the canvas when the proportions differ.
        Composite(canvas.get(), back.get(), (w - back->w) / 2, (h - back->h) / 2, nullptr);
    }
    const std::string text = job.value("text", "");
    if (!text.empty()) {
        Rgba fill, edge{255, 255, 255, 255};
        if (!ParseColour(job.value("color", "#000000"), fill) ||
            !ParseColour(job.value("outlineColor", "#ffffff"), edge)) {
            error = "colours are written #rrggbb or #rrggbbaa";
            return false;
        }
        const int outline = job.value("outline", 0);
        // Box the writing must fit in, as fractions of the picture.
        const double boxW = job.value("boxW", 0.86), boxH = job.value("boxH", 0.8);
        const double cx = job.value("cx", 0.5), cy = job.value("cy", 0.5);
        // Without a given size the writing starts at two thirds of the height, in whole numbers:
        // 100 gives 66.
        int size = job.value("size", h * 2 / 3);
        const bool fit = job.value("fit", true);
        Surface ink;
        SDL_Rect box{};
        // Renders, measures and shrinks by about 8 percent until the ink fits: 100, 92, 84, 77 and
        // so on. At size 8 the result is taken even if it is still too big, and with fit off the
        // first one is taken.
        for (;;) {
            ink = RenderText(fonts, text, size, outline, fill, edge);
            if (!ink) {
                error = std::string("cannot render text: ") + TTF_GetError();
                return false;
            }
            box = InkBox(ink.get());
            const bool fits = box.w <= boxW * w && box.h <= boxH * h;
            if (!fit || fits || size <= 8) break;
            size = std::max(8, size * 92 / 100);
        }
        // Centres the ink rather than the surface, so box.x, the empty margin before the ink, is
        // taken off. With w 200, cx 0.5, box.w 60 and box.x 4, x is 66 and the ink covers 70 to
        // 130.
        const int x = static_cast<int>(cx * w - box.w / 2.0) - box.x;
        const int y = static_cast<int>(cy * h - box.h / 2.0) - box.y;
        // No tint here, as RenderText has already put in the fill and edge colours.
        Composite(canvas.get(), ink.get(), x, y, nullptr);
    }
    if (IMG_SavePNG(canvas.get(), out.c_str()) != 0) {
        error = "cannot write " + out + ": " + IMG_GetError();
        return false;
    }
    return true;
}

int RunJobs(const std::string& fontPath, const std::string& jobsPath) {
    std::ifstream in(jobsPath);
    if (!in) {
        std::fprintf(stderr, "lh_picture: cannot read %s\n", jobsPath.c_str());
        return 1;
    }
    Fonts fonts(fontPath);
    // Opening one size up front turns a bad font path into a single message instead of a failure
    // on each job with text.
    if (fonts.Get(32) == nullptr) {
        std::fprintf(stderr, "lh_picture: cannot open the font %s: %s\n", fontPath.c_str(), TTF_GetError());
        return 1;
    }
    std::string line;
    int lineNo = 0, failed = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        // With exceptions switched off, a line that cannot be parsed gives a discarded value,
        // which is tested below.
        const nlohmann::json job = nlohmann::json::parse(line, nullptr, false);
        std::string error;
        if (job.is_discarded() || !job.is_object()) {
            error = "not a JSON object";
        } else if (RenderJob(fonts, job, error)) {
            continue;
        }
        // Reached by unreadable lines and failed jobs alike. The remaining lines still run, and
        // any failure makes the final result 1.
        std::fprintf(stderr, "%s:%d: %s\n", jobsPath.c_str(), lineNo, error.c_str());
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}

// The picture is saved at the size the loader produced, with no canvas around it.
int Preview(const std::string& svg, const std::string& png, int w, int h) {
    Surface s = LoadSvg(svg, w, h);
    if (!s) {
        std::fprintf(stderr, "lh_picture: cannot rasterise %s: %s\n", svg.c_str(), SDL_GetError());
        return 1;
    }
    return IMG_SavePNG(s.get(), png.c_str()) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "lh_picture: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    // 2 stands for wrong usage, while 1 means that the work itself failed.
    int rc = 2;
    if (args.size() == 4 && args[0] == "--font" && args[2] == "--jobs") {
        rc = RunJobs(args[1], args[3]);
    } else if (args.size() == 5 && args[0] == "--preview") {
        rc = Preview(args[1], args[2], std::atoi(args[3].c_str()), std::atoi(args[4].c_str()));
    } else {
        std::fprintf(stderr,
                     "usage: lh_picture --font FONT --jobs FILE\n"
                     "       lh_picture --preview IN.svg OUT.png W H\n");
    }
    // By now RunJobs has returned and its fonts are closed, as they must be before the library
    // shuts down.
    TTF_Quit();
    return rc;
}
