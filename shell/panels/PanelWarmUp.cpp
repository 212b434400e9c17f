/*
 * Fetches pictures ahead of need: it applies every LocalisedImage in the subtree and, on request,
 * loads the catalogue's icons.
 */
#include "shell/panels/PanelWarmUp.h"

#include "platform/render/Sprites.h"
#include "shell/panels/LocalisedImage.h"
#include "shell/panels/UIMoreGameConfig.h"

namespace lh {

void PanelWarmUp::Start() {
    // The first argument takes in inactive objects, whose own Awake has not run yet.
    gameObject()->VisitSubtree(true, [](const GameObject& g) {
        if (auto* img = g.GetComponent<LocalisedImage>()) img->Apply();
        return true;
    });
    // The loaded sprites are not kept here; the gain is that later loads find them ready.
    if (catalogueIcons)
        for (const SpreadUINode& e : UIMoreGameConfig::Instance()->SpreadUIList())
            Sprites::Load("Sprite/" + e.Sprite);
}

}  // namespace lh
