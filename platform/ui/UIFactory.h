#pragma once
// Shorthands for building UI in scene builders: a canvas, and objects with a rectangle and a picture,
// a text, a button or a toggle.
#include <string>

#include "platform/base/Math.h"

namespace lh {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;

class UIFactory {
public:
    // A root overlay canvas scaled from a reference resolution (match: 0 width .. 1 height).
    static Canvas* CreateCanvas(const std::string& name, Vec2 reference = {1920, 1080}, float match = 0.5f,
                                int sortingOrder = 0);
    // An object with a rectangle (anchored at the parent's centre by default).
    static GameObject* CreateObject(const std::string& name, Transform* parent, Vec2 anchoredPosition,
                                    Vec2 size);
    // An image; an empty path gives a plain coloured panel.
    static Image* CreateImage(const std::string& name, Transform* parent, const std::string& spritePath,
                              Vec2 anchoredPosition, Vec2 size, Color color = Color::white());
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vec2 anchoredPosition, Vec2 size, Color color = Color::black());
    // A button with a picture and a label child named "Text".
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& spritePath,
                                const std::string& label, Vec2 anchoredPosition, Vec2 size);
    // A toggle: a box picture with a check mark child ("Checkmark") shown when on, and a label.
    static Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& boxPath,
                                const std::string& checkPath, const std::string& label, Vec2 anchoredPosition,
                                float boxSize);
    // Pins an object to a corner or edge of its parent (anchors and pivot both at `anchor`, in 0..1),
    // keeping its anchored position as the offset from there.
    static void PinTo(GameObject* go, Vec2 anchor);
};

}  // namespace lh
