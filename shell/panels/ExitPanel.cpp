// The exit panel of UI_ExitGame: a dimming mask, the title, the suggested app's icon with its "play now"
// button, and the exit and cancel buttons; every picture with words is localised on each showing.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/UI_ExitGame.h"

namespace lh {

using namespace panelkit;

// Builds the panel under the object of `exit`, which must not be null, then fills its fields and
// wires the cancel and exit buttons. The play button gets no click action here; it is handed over
// in _btnGo.
void BuildExitPanel(UI_ExitGame* exit) {
    Canvas* canvas = UIFactory::CreateCanvas("ExitCanvas", {1920, 1080}, 0.5f, kExitSortingOrder);
    canvas->transform()->SetParent(exit->transform(), false);
    GameObject* panel = UIFactory::CreateObject("objExitUI", canvas->transform(), {0, 0}, {1920, 1080});
    ModalPanel::Mark(panel);
    panel->GetComponent<RectTransform>()->Stretch();
    Mask("mask", panel->transform());
    UIFactory::CreateImage("panel", panel->transform(), "UI/Panel", {0, -20}, {1100, 760})
        ->SetRaycastTarget(false);
    Image* title = WordPicture("退出标题", panel->transform(), {0, 330});
    Image* icon = UIFactory::CreateImage("gameIcon", panel->transform(), "", {0, 90}, {280, 280});
    icon->SetRaycastTarget(false);

    Button* go = UIFactory::CreateButton("btnGo", panel->transform(), "", "", {0, -140}, {360, 142});
    if (Transform* label = go->transform()->Find("Text")) label->gameObject()->SetActive(false);
    // The button's own label is hidden and its image made clear, so the word picture is all that
    // shows. The image stays in place as the 360 x 142 area that takes the press.
    go->gameObject()->GetComponent<Image>()->SetColor(Color::clear());
    Image* goWords = WordPicture("马上玩按钮", go->transform(), {0, 0});
    Button* quit = WordButton("退出按钮", panel->transform(), {-240, -300});
    Button* cancel = WordButton("取消按钮", panel->transform(), {240, -300});
    panel->SetActive(false);

    exit->objExitUI = panel;
    exit->_gameIcon = icon;
    exit->_btnGo = go;
    // The two button entries are the images on the buttons' own objects, because WordButton
    // returns the button and not its picture.
    exit->_imgs = {title, goWords, quit->gameObject()->GetComponent<Image>(),
                   cancel->gameObject()->GetComponent<Image>()};
    // The buttons keep these callbacks, so they hold a Ref: a press after `exit` is gone does
    // nothing.
    Ref<UI_ExitGame> self(exit);
    cancel->onClick.AddListener([self] {
        if (self) self->Close();
    });
    quit->onClick.AddListener([self] {
        if (self) self->ExitGame();
    });
}

}  // namespace lh
