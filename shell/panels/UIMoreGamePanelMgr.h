#pragma once
// The list of all catalogue apps: one row per app (its icon and its name in the run's language) in a
// container that widens by one row from the third app on (on a portrait screen the rows stand two
// abreast in lines instead, scaled to fit). Choosing a row publishes
// "MoreOfUsCanvas_OpenApp" with the app's package; the back button hides the panel.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"
#include "shell/panels/SpreadUINode.h"

namespace lh {

class Button;
class RectTransform;

class UIMoreGamePanelMgr : public Behaviour {
public:
    // Width a row takes; the container is built two rows wide.
    static constexpr float kRowWidth = 450;
    // On a portrait screen: rows two abreast, each line this tall.
    static constexpr int kPortraitColumns = 2;
    static constexpr float kRowHeight = 490;

    std::vector<SpreadUINode> SpreadUIList;
    // Scene settings: the widening rectangle, the rows' parent, the row template (children "Name" with a
    // text and "Icon" with an image) and the back button.
    Ref<RectTransform> _container;
    Ref<GameObject> _groupContainer;
    Prefab _preItem;
    Ref<Button> _btnBack;

protected:
    void Start() override;

private:
    void OnClickItem(GameObject* row);
    void FitPortrait();
};

}  // namespace lh
