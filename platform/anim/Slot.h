#pragma once
// A slot of an armature: a part that shows one of several pictures, chosen by its display index.
#include <string>
#include <vector>

namespace lh {

class Slot {
public:
    Slot(std::string name, std::vector<std::string> displays, int displayIndex)
        : name_(std::move(name)), displays_(std::move(displays)), displayIndex_(displayIndex) {}

    const std::string& name() const { return name_; }
    // -1 (or any index outside the display list) shows nothing.
    int displayIndex() const { return displayIndex_; }
    void SetDisplayIndex(int index) { displayIndex_ = index; }
    int displayCount() const { return static_cast<int>(displays_.size()); }
    // The picture shown now ("" when hidden).
    const std::string& currentSprite() const;

private:
    std::string name_;
    std::vector<std::string> displays_;
    int displayIndex_ = 0;
};

}  // namespace lh
