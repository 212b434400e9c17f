#pragma once
// A picture file (SVG or PNG) and its textures on the current render device. SVG pictures are
// rasterised at the scale they are drawn at (quantised to steps of 2^(1/4), so animated scales do not
// rasterise every frame) and each size is kept; PNG pictures have one texture at their own size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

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

private:
    TextureSource() = default;
    struct Entry {
        int key;  // quantised scale step
        uint64_t generation;
        SDL_Texture* tex;
        int w, h;
        uint64_t lastUse;
    };
    void Drop(Entry& e);
    std::string file_;
    std::string bytes_;               // SVG text
    SDL_Surface* surface_ = nullptr;  // PNG pixels
    bool vector_ = false;
    int w_ = 0, h_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace lh
