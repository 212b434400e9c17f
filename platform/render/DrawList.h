#pragma once
// The frame's drawables in drawing order: world drawables sorted by sorting order (stable, so ties
// keep hierarchy order), then the root canvases sorted by their sorting order, each with its
// drawables in hierarchy order. Scene objects come first, objects kept across loads after them.
#include <vector>

namespace lh {

class Canvas;
class Component;
class Drawable;
class GameObject;

class DrawList {
public:
    struct Item {
        Component* component;
        Drawable* drawable;
        int order;
    };
    struct CanvasGroup {
        Canvas* canvas;
        int order;
        int begin, end;  // range of `ui`
    };

    // Collects the active, enabled drawables of the current engine (lays out canvases first). Without
    // `world`, the world drawables are left out (raycasts of the UI need only the canvases).
    void Build(bool world = true);
    const std::vector<Item>& world() const { return world_; }
    const std::vector<Item>& ui() const { return ui_; }
    const std::vector<CanvasGroup>& canvases() const { return canvases_; }

private:
    void Visit(GameObject* go, bool underCanvas);
    bool withWorld_ = true;
    std::vector<Item> world_, ui_;
    std::vector<CanvasGroup> canvases_;
};

}  // namespace lh
