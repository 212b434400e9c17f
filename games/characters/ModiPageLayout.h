#pragma once
// A page layout of the character game: places the cells given to it in rows of `columns`, centred
// on the layout, in building order from the top-left. A plain component: it has no hooks to run.
#include "platform/scene/GameObject.h"

namespace lh {

class ModiPageLayout : public Cloneable<ModiPageLayout, Component> {
public:
    // Scene settings.
    int columns = 5;
    int rows = 3;
    float cellSize = 150;  // canvas pixels
    float gap = 20;

    // Puts cell number `index` (0-based) in its place.
    void Place(GameObject* cell, int index) const;
    // The centre of place `index` in the layout's own space.
    Vec2 PlaceOf(int index) const;
};

}  // namespace lh
