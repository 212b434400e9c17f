#pragma once
// Routes the primary pointer to UI controls once per frame (in the input phase, after the input
// snapshot): down, up, click (release over the control that took the press), enter, exit and drag go
// to the topmost raycast-target graphic under the pointer (canvases by sorting order, then hierarchy
// order) and from there to the behaviours of the nearest object, that graphic's or an ancestor's, that
// has behaviours. Objects that are not active take no events.
//
// World pointer handling (colliders) asks IsPointerOverUI() / PressTakenByUI() first.
//
// While a modal panel is up (ModalPanel.h), only what is drawn from the front-most one on takes the
// pointer; a pointer anywhere else is over the UI and reaches nothing.
#include "platform/base/Math.h"

namespace lh {

class GameObject;
class Graphic;
class ModalPanel;

class EventSystem {
public:
    // Whether the primary pointer (or the touch with this finger id) is over a raycast-target UI graphic.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(int fingerId);
    // Whether this frame's press of the primary pointer went to the UI.
    static bool PressTakenByUI();
    // The topmost raycast-target graphic at a screen point that may take the pointer (null when none,
    // or when it lies under the front-most modal panel).
    static Graphic* RaycastTop(Vec2 screen);
    // The front-most modal panel that is up (null when none).
    static ModalPanel* FrontModal();
    // The object that took the current press (null when none).
    static GameObject* pressedObject();
    static GameObject* hoveredObject();

    // Engine side: installs the routing into the current engine (canvases call it).
    static void EnsureInstalled();
    // A new run: forget the state and the engine hook; registers the script's object locator.
    static void Reset();
    // One frame of routing (the input-phase hook).
    static void Process();
};

}  // namespace lh
