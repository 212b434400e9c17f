#pragma once
// The picture store: sprites by resource path (without extension; .svg or .png), loaded once and shared.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace lh {

class Sprites {
public:
    // The sprite of a picture (pivot at its centre, 100 pixels per unit). A missing or unreadable
    // picture gives nullptr and one warning naming the file (later loads of it stay quiet).
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Every picture of a folder, sorted by path; unreadable ones are left out.
    static std::vector<std::shared_ptr<Sprite>> LoadAll(const std::string& folder);
    // Forgets every loaded picture (a new run, a changed asset folder).
    static void Clear();
    // Forgets the pictures that nothing but the store holds (the scene loader calls this once a new
    // scene is built, so a long session keeps only what its scenes use); pictures that could not be
    // loaded stay remembered, so their warning is not repeated. Returns how many went.
    static size_t DropUnused();
    // Pictures the store holds (those that could not be loaded included).
    static size_t CachedCount();
};

}  // namespace lh
