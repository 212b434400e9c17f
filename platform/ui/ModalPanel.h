#pragma once
// Marks a panel that asks for the child's whole attention: a result, pause or pop-up panel. While a
// marked panel is active and draws something, it is a wall at its place in the drawing order: the
// pointer reaches only what is drawn from the panel on (the panel itself and anything in front of
// it); everything under it, other UI, world colliders and game input that asks whether the pointer
// is over the UI, gets nothing (EventSystem reports such a pointer as over the UI, with no target).
// Of several marked panels the front-most one, the one that starts last in the drawing order, is the
// wall, so one panel at a time takes presses.
//
// A builder marks a panel with one line: `ModalPanel::Mark(panelObject);`. Mark the object that is
// active exactly while the panel is up (an always-active holder that slides its body off the screen
// would block the game all the time).
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace lh {

class ModalPanel : public Cloneable<ModalPanel, Component> {
public:
    ModalPanel() = default;
    ModalPanel(const ModalPanel& other);
    ModalPanel& operator=(const ModalPanel&) = delete;
    ~ModalPanel() override;

    // Adds the marker to the object (once) and returns it.
    static ModalPanel* Mark(GameObject* panel);
    // Every marker attached to an object and not yet destroyed, in no particular order.
    static const std::vector<ModalPanel*>& Attached();
    // The front-most marked panel that is up this frame (null when none).
    static ModalPanel* Front();

    // Names of the active, interactable controls below this panel whose rectangle is not wholly on
    // the screen: a panel must fit the screen, so a child can reach every button it offers.
    std::vector<std::string> ControlsOffScreen() const;

protected:
    void OnAttach() override;

private:
    bool attached_ = false;
};

}  // namespace lh
