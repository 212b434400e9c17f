// Reading a picture file: its kind, its size in pixels and the checks made before anything large is
// allocated (the textures are made in TextureSource.cpp).
#include <SDL.h>
#include <SDL_image.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/MemoryStats.h"
#include "platform/base/Resources.h"
#include "platform/render/TextureSource.h"

namespace lh {

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

// A length attribute of the root element in pixels: plain ("120", "120.5", "120px") or in an absolute
// unit at 96 pixels an inch (in, cm, mm, pt, pc), as the picture reader counts them; 0 otherwise
// (absent, percentages, font-relative units, anything else).
float PixelLength(const pugi::xml_node& svg, const char* name) {
    const char* text = svg.attribute(name).value();
    if (!((*text >= '0' && *text <= '9') || *text == '.')) return 0;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text) return 0;
    struct Unit {
        char a, b;
        float px;
    };
    static const Unit kUnits[] = {{'p', 'x', 1},          {'i', 'n', 96},         {'c', 'm', 96 / 2.54f},
                                  {'m', 'm', 96 / 25.4f}, {'p', 't', 96 / 72.0f}, {'p', 'c', 16}};
    for (const Unit& u : kUnits) {
        if (end[0] == u.a && end[1] == u.b) {
            v *= u.px;
            end += 2;
            break;
        }
    }
    while (*end == ' ') ++end;
    return *end == '\0' && std::isfinite(v) && v > 0 ? v : 0;
}

// Width and height of the root's viewBox ("minX minY width height", spaces or commas between).
bool ViewBoxSize(const pugi::xml_node& svg, float& w, float& h) {
    std::string box = svg.attribute("viewBox").value();
    std::replace(box.begin(), box.end(), ',', ' ');
    float x = 0, y = 0;
    char rest = 0;
    return std::sscanf(box.c_str(), "%f %f %f %f %c", &x, &y, &w, &h, &rest) == 4 && std::isfinite(w) &&
           std::isfinite(h);
}
}  // namespace

std::shared_ptr<TextureSource> TextureSource::FromFile(const std::string& file, std::string* error) {
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        if (error) *error = "cannot read " + file;
        return nullptr;
    }
    std::shared_ptr<TextureSource> src(new TextureSource());
    Live().push_back(src.get());
    src->file_ = file;
    // A decoded picture with a size; anything else is freed and reported.
    auto readable = [&](SDL_Surface* s) {
        if (s && s->w > 0 && s->h > 0) return true;
        if (s) SDL_FreeSurface(s);
        if (error) *error = file + " is not a picture that can be read (" + IMG_GetError() + ")";
        return false;
    };
    if (EndsWith(file, ".svg")) {
        // The picture reader keeps memory of documents it cannot use: only well-formed SVG goes to it.
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes->data(), bytes->size()) ||
            std::string(doc.document_element().name()) != "svg") {
            if (error) *error = file + " is not an SVG picture that can be read";
            return nullptr;
        }
        // The size in pixels, as the picture reader would give it: the root's width and height, or
        // for a missing one the viewBox's. The reader is not asked to work a size out by drawing the
        // picture at its own size: a drawing of huge extent would take memory without bound.
        const pugi::xml_node root = doc.document_element();
        float w = PixelLength(root, "width"), h = PixelLength(root, "height");
        float boxW = 0, boxH = 0;
        if ((!root.attribute("width") || !root.attribute("height")) && ViewBoxSize(root, boxW, boxH)) {
            if (!root.attribute("width")) w = boxW;
            if (!root.attribute("height")) h = boxH;
        }
        if (!(w > 0 && h > 0 && w <= 1e6f && h <= 1e6f)) {
            if (error)
                *error = file +
                         " is an SVG picture without a readable size (width and height in pixels or "
                         "absolute units, or a viewBox)";
            return nullptr;
        }
        src->w_ = static_cast<int>(std::ceil(w));
        src->h_ = static_cast<int>(std::ceil(h));
        src->vector_ = true;
        src->bytes_ = std::move(*bytes);
    } else {
        // The reader allocates the whole picture before it reads a pixel: a PNG header that claims a
        // huge size is refused before that.
        const auto& b = *bytes;
        if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
            auto be32 = [&](size_t at) {
                return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
                       static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
            };
            if (be32(16) > kMaxTextureSide || be32(20) > kMaxTextureSide) {
                if (error)
                    *error = file + " is a PNG picture of " + std::to_string(be32(16)) + "x" +
                             std::to_string(be32(20)) + " pixels, larger than " +
                             std::to_string(kMaxTextureSide) + " a side";
                return nullptr;
            }
        }
        SDL_Surface* s = DecodePng(b);
        if (!readable(s)) return nullptr;
        src->w_ = s->w;
        src->h_ = s->h;
        SDL_FreeSurface(s);  // decoded again when a texture is made: only the file is kept
        src->bytes_ = std::move(*bytes);
    }
    MemoryStats::Add(MemKind::PictureFiles, static_cast<int64_t>(src->bytes_.size()));
    return src;
}

}  // namespace lh
