#pragma once
// Where the desktop host's advert card may stand: the screen rectangles it must leave clear, and the
// card's places in order of preference.
#include <vector>

#include "platform/base/Math.h"

namespace lh {

class GameObject;
class RectTransform;

// A rectangle on the logical screen, in pixels, origin at the bottom-left.
struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool OverlapsAny(const std::vector<ScreenBox>& boxes) const;
};

// Everything the card must not cover, outside the subtree of `own` (the host's overlay): every active
// control the game offers (buttons, toggles, press listeners on a canvas), grown by a margin so that a
// control that pulses or is still sliding into place keeps clear too, with the panel it stands on (a
// result panel's backdrop, stars and title), and every active AdvertFreeArea.
std::vector<ScreenBox> AdvertKeepClear(const GameObject* own);

// The rectangle on the screen of a UI object (its canvas laid out first).
ScreenBox BoxOf(RectTransform* rt);

// One place for the card: its anchor and pivot (the same point of the screen and of the card) and its
// offset from there in canvas pixels.
struct AdvertPlaceAt {
    Vec2 anchor, offset;
};
// Bottom centre first, then top centre, then the four corners.
const std::vector<AdvertPlaceAt>& AdvertPlaces();

}  // namespace lh
