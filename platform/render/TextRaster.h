#pragma once
// One string drawn to a texture of the current device (white, so colour and alpha changes cost
// nothing); drawn again only when the string, size, wrap width or alignment change.
#include <cstdint>
#include <string>

struct SDL_Texture;

namespace lh {

class TextRaster {
public:
    enum class HAlign { Left, Center, Right };

    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) {}  // copies start empty
    TextRaster& operator=(const TextRaster&) { return *this; }

    // The texture for these settings (null for empty text or without a font or device).
    // wrapWidth 0: one line per newline.
    SDL_Texture* Get(const std::string& text, int pixelSize, int wrapWidth, HAlign align);
    // The last drawn texture (null when none).
    SDL_Texture* texture() const { return tex_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Strings drawn so far (process-wide).
    static int64_t RenderCount();

private:
    void Release();
    SDL_Texture* tex_ = nullptr;
    uint64_t generation_ = 0;
    std::string text_;
    int size_ = 0, wrap_ = 0;
    HAlign align_ = HAlign::Left;
    int w_ = 0, h_ = 0;
    bool failed_ = false;
};

}  // namespace lh
