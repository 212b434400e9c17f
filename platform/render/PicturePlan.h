#pragma once
// Pictures made before they are shown. Each scene's first seconds note which pictures it draws at which
// sizes; while a scene that was seen before is being loaded behind another (the loading scene holding
// the next one back), its pictures are rasterised on a worker thread, one at a time, and each is made
// into a texture on the game thread at the start of a frame. The frame that opens the scene then only
// draws. A picture made ahead counts as drawn for a while, so the scene change does not free it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lh {

class Sprite;
class TextureSource;

// A picture a frame is about to draw at a size it has no texture of yet.
struct PictureWant {
    std::shared_ptr<TextureSource> source;
    int w, h;
};

class PicturePlan {
public:
    // Frames of a scene whose drawn pictures are noted, from its first.
    static constexpr uint64_t kNotedFrames = 180;
    // A prepared picture counts as drawn this many frames after it was made.
    static constexpr uint64_t kKeepFrames = 240;

    // At the start of each drawn frame (game thread): follows the scene shown, and while a scene is
    // held back, hands finished pictures to the device and starts the next one.
    static void BeginFrame(uint64_t deviceFrame);
    // A picture drawn at w x h (its exact size) in this frame.
    static bool Noting() { return noting_; }
    static void Drawn(const Sprite& sprite, int w, int h) {
        if (noting_) Note(sprite, w, h);
    }
    // Makes the textures of `wants` (duplicates allowed) before the frame draws them: vector pictures
    // are rasterised on worker threads side by side, the textures made on this (the game) thread.
    static void MakeAll(std::vector<PictureWant>& wants);
    // Pictures noted for a scene, and how many have been made ahead so far in this run.
    static size_t NotedCount(const std::string& scene);
    static int64_t PreparedCount();
    // Waits for a picture in progress on the worker and forgets every plan (a new run, tests).
    static void Reset();

private:
    static void Note(const Sprite& sprite, int w, int h);
    static inline bool noting_ = false;
};

}  // namespace lh
