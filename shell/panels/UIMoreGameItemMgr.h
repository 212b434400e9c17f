#pragma once
// The row of more-games icons beside the start screen: each icon shows a catalogue app picked at random
// and, after "ShowMoreGameItem", flies in to its place (anchored y = 140 x (i + 1)). A click opens the
// app's store page; the panel button opens the list of all apps. With fewer apps than icons the icons
// stay as built, without clicks, and never fly in.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shell/panels/SpreadUINode.h"

namespace lh {

class Button;
class UI_More;
struct MessageEntity;

class UIMoreGameItemMgr : public Behaviour {
public:
    static constexpr float kFlyDelay = 0.5f;
    static constexpr float kFlySeconds = 1.2f;
    static constexpr float kStepY = 140;

    // Scene settings: the icons (each with an image as its first child and a particle effect below
    // it), the store opener, the list panel's button and the list panel.
    std::vector<Ref<GameObject>> _items;
    Ref<UI_More> _uiMore;
    Ref<Button> _btnMorePanel;
    Ref<GameObject> _moreGamePanel;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowMoreGameItem(const MessageEntity* me);
    void OnClickItem(GameObject* item);
    bool EnoughEntries() const { return !_items.empty() && _spreadUIList.size() >= _items.size(); }

    std::vector<SpreadUINode> _spreadUIList;
};

}  // namespace lh
