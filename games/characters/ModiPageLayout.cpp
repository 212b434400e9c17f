/*
 * Works out a cell's place in a centred grid from its index and moves the cell there.
 */
#include "games/characters/ModiPageLayout.h"

#include "platform/ui/RectTransform.h"

namespace lh {

// With 5 columns, 3 rows and a step of 170, index 7 is column 2, row 1: -340 + 340 and 170 - 170
// give the centre, {0, 0}.
Vec2 ModiPageLayout::PlaceOf(int index) const {
    const int cols = columns > 0 ? columns : 1;
    const int col = index % cols, row = index / cols;
    const float step = cellSize + gap;
    const float x0 = -0.5f * step * static_cast<float>(cols - 1);
    const float y0 = 0.5f * step * static_cast<float>(rows - 1);
    return {x0 + step * static_cast<float>(col), y0 - step * static_cast<float>(row)};
}

void ModiPageLayout::Place(GameObject* cell, int index) const {
    if (!cell) return;
    const Vec2 p = PlaceOf(index);
    if (auto* rt = cell->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(p);
    else
        cell->transform()->SetLocalPosition({p.x, p.y, 0});
}

}  // namespace lh
