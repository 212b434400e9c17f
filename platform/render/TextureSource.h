#pragma once
// A picture file (SVG or PNG) and its textures on the current render device. SVG pictures are
// rasterised at the scale they are drawn at (quantised to steps of 2^(1/4), so animated scales do not
// rasterise every frame) and each size is kept; PNG pictures have one texture at their own size. Only
// the file is kept besides the textures (PNG pixels are decoded again when a texture is made), and the
// textures of every picture together stay within a budget: past it the least recently drawn go first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace lh {

class TextureSource {
public:
    // Reads and checks a picture file; null with a reason when it is missing or does not parse.
    static std::shared_ptr<TextureSource> FromFile(const std::string& file, std::string* error);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    const std::string& file() const { return file_; }
    bool isVector() const { return vector_; }
    // Native size in pixels.
    int width() const { return w_; }
    int height() const { return h_; }

    // The whole picture as a texture of the current device for drawing at about `scale` times its
    // native size; texW/texH give the texture's size. Null when there is no device.
    SDL_Texture* Acquire(float scale, int& texW, int& texH);
    // The quantised scale a drawing scale rasterises at (1 for pictures that are not vectors).
    float RasterScale(float scale) const;

    // Rasterisations of vector pictures so far (process-wide; benchmarks and tests compare counts).
    static int64_t RasterCount();
    // Textures kept per picture at most (the least recently used size goes first).
    static constexpr size_t kMaxSizes = 6;

    // Bytes of every picture's textures (4 a pixel) and how many there are.
    static int64_t TextureBytes();
    static int TextureCount();
    // The most every picture's textures may hold together. Making a texture past it frees the least
    // recently drawn ones first, but never one drawn in the device's current or last frame: what a
    // frame draws from later in its order is still to come, and a scene that draws more than the
    // budget every frame goes over it rather than rasterising its pictures again and again.
    static constexpr int64_t kDefaultBudget = int64_t{40} << 20;
    static void SetTextureBudget(int64_t bytes);
    static int64_t TextureBudget();
    // Frees every texture not drawn since the device's frame `frame` (the frame counter of the device
    // that drew it); returns the bytes freed.
    static int64_t ReleaseNotDrawnSince(uint64_t frame);

private:
    TextureSource() = default;
    struct Entry {
        int key;  // quantised scale step
        uint64_t generation;
        SDL_Texture* tex;
        int w, h;
        uint64_t lastUse;
        uint64_t lastFrame;  // the device's frame it was last drawn in
    };
    void Drop(Entry& e);
    // Frees least recently drawn textures of every picture until `incoming` more bytes fit the budget.
    static void MakeRoom(int64_t incoming, uint64_t currentFrame);
    std::string file_;
    std::string bytes_;  // the file: SVG text or compressed PNG
    bool vector_ = false;
    int w_ = 0, h_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace lh
