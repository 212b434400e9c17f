#pragma once
// What a child sees of the controls offered at this moment: every active, interactable UI button,
// toggle or press listener, and every world collider a game reacts to, must lie inside the screen, be
// drawn (a picture or text of its own or of a child, not transparent, inside its canvas), and not be
// covered: at its centre, or over at least half of its area, the topmost drawn object and the object
// that would take the press are the control itself or one of its children. A control parked wholly off
// the screen, or behind the full-screen mask of a panel opened over it, is not offered.
#include <string>
#include <vector>

namespace lh::test {

struct ControlFault {
    std::string control;  // its path from its root, "Canvas/Panel/btnPause"
    std::string fault;  // "off the screen: ...", "not drawn: ...", "covered by ..."; empty: offered and fine
};

// Checks the current engine's active scene and kept objects; one entry for each control offered.
std::vector<ControlFault> CheckOfferedControls();

// A control a child could press now, offered or not (under a panel, covered): active, interactable,
// with its centre on the screen.
struct ControlAt {
    std::string control;  // its path, as in ControlFault
    float x, y;           // its centre on the screen, in pixels
    bool ui;              // a UI control (else a world collider)
};
std::vector<ControlAt> ControlsOnTheScreen();

}  // namespace lh::test
