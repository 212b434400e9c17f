#pragma once
// A picture file (SVG or PNG) and its textures on the current render device. A picture is made into a
// texture at the exact pixel size it is drawn at, so the renderer copies it 1:1 instead of scaling it
// every frame (SVG pictures are rasterised at that size, PNG pictures are scaled once). While the size a
// picture is drawn at keeps changing (a scale animation), the nearest kept size at least as large is
// used, or a size quantised to steps of 2^(1/4), and the exact size is made once it has held for
// kSteadyFrames frames. A picture that has a texture already gets its new sizes from a worker thread,
// drawn from the nearest texture meanwhile; only a picture's first texture is made in the frame. Each texture
// knows whether the picture has a transparent pixel: opaque ones are copied without blending. Only the file
// is kept besides the textures (PNG pixels are decoded again when a texture is made), and the textures of
// every picture together stay within a budget: past it the least recently drawn go first.
#include <cstdint>
#include <future>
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

    // The whole picture as a texture of the current device for drawing at `scale` times its native
    // size; texW/texH give the texture's size and `opaque` (when given) whether every pixel of it is
    // opaque. Null when there is no device.
    SDL_Texture* Acquire(float scale, int& texW, int& texH, bool* opaque = nullptr) {
        return Acquire(scale, scale, texW, texH, opaque);
    }
    // The same for a picture drawn stretched: scaleX across, scaleY down.
    SDL_Texture* Acquire(float scaleX, float scaleY, int& texW, int& texH, bool* opaque = nullptr);
    // Preparing a picture before it is first shown: the pixels at w x h (the picture rasterised or
    // scaled; safe on any thread, the source being kept alive meanwhile; null when it cannot be read),
    // then on the game thread the texture made from them (taking the surface; false when that size was
    // there already or there is no device). A prepared texture counts as drawn until the device's frame
    // `keepUntil`, so neither the scene change nor the budget frees it before it is shown.
    SDL_Surface* MakeSurface(int w, int h) const;
    bool Prepare(SDL_Surface* surface, uint64_t keepUntil);
    // Whether the current device has this picture's texture at w x h, or at any size.
    bool Has(int w, int h);
    bool HasAny();
    // The texture size drawing at `scale` asks for (the native size times the scale, at least one pixel,
    // no side over the largest texture, the shape kept).
    void ExactSize(float scale, int& w, int& h) const { ExactSize(scale, scale, w, h); }
    void ExactSize(float scaleX, float scaleY, int& w, int& h) const;

    // Rasterisations of vector pictures so far (process-wide; benchmarks and tests compare counts).
    static int64_t RasterCount();
    // Pictures whose next size is being made on a worker (taken at the picture's next draw).
    static int PendingCount();
    // Whether pixels made on another thread were freed since the last call (their memory stays with
    // that thread's allocator arena until it is trimmed).
    static bool TakeForeignFrees();
    // Textures kept per picture at most (the least recently used size goes first).
    static constexpr size_t kMaxSizes = 6;
    // Frames a new drawn size must hold before a picture that already has a texture is made at it.
    static constexpr uint64_t kSteadyFrames = 6;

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
    static constexpr int kMaxTextureSide = 4096;
    // Every picture alive, so the budget can weigh their textures against each other.
    static std::vector<TextureSource*>& Live();
    // Reads a PNG file held in memory (nullptr when it does not decode).
    static SDL_Surface* DecodePng(const std::string& bytes);
    struct Entry {
        uint64_t generation;
        SDL_Texture* tex;
        int w, h;
        bool opaque;
        uint64_t lastUse;
        uint64_t lastFrame;  // the device's frame it was last drawn in
    };
    // A size asked for that has no texture yet: since which frame it was asked for in every frame.
    struct Asked {
        int w, h;
        uint64_t since, last;
    };
    Entry* Find(int w, int h, uint64_t generation);
    // Whether the size has been asked for in each of the last kSteadyFrames frames (noting this ask).
    bool Steady(int w, int h, uint64_t frame);
    Entry* Make(int w, int h, uint64_t generation, uint64_t frame);
    Entry* Adopt(SDL_Surface* surface, uint64_t generation, uint64_t frame);
    void Drop(Entry& e);
    // Frees least recently drawn textures of every picture until `incoming` more bytes fit the budget.
    static void MakeRoom(int64_t incoming, uint64_t currentFrame);
    std::string file_;
    std::string bytes_;  // the file: SVG text or compressed PNG
    bool vector_ = false;
    int w_ = 0, h_ = 0;
    std::vector<Entry> entries_;
    std::vector<Asked> asked_;
    std::future<SDL_Surface*> pending_;  // pixels of a new size, made on a worker
};

}  // namespace lh
