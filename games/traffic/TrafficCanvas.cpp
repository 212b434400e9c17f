// The traffic game's screen layer "Canvas" (StopCarUI): the crossing counter at the top, the pause
// button at the top right with its overlay, and the success and failure panels. Hidden pieces wait
// off screen where their slides start: panel pictures at y 800, the right buttons at x 1376 and the
// left ones at x -1420. The right buttons hang from their left edge and the left buttons from their
// right edge, so that x 0 / 133 and -133 leave a gap between them.
#include "core/LanguageLocalization.h"
#include "games/traffic/StopCarUI.h"
#include "games/traffic/TrafficScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {

RectTransform* RT(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* go = UIFactory::CreateObject(name, parent->transform(), {0, 0}, {0, 0});
    RT(go)->Stretch();
    return go;
}

Button* Icon(const std::string& name, GameObject* parent, const std::string& icon, Vec2 pos, float size,
             Vec2 pivot = {0.5f, 0.5f}) {
    Button* b = UIFactory::CreateButton(name, parent->transform(), icon, "", pos, {size, size});
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
    RectTransform* rt = RT(b->gameObject());
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    return b;
}

Image* Mask(const std::string& name, GameObject* parent, Vec2 at) {
    Image* m = UIFactory::CreateImage(name, parent->transform(), "UI/Mask", at, {2400, 1400});
    return m;
}

// A panel: its bar (inactive) holds the dimming mask, the picture and the two buttons.
void BuildPanel(GameObject* canvas, const std::string& prefix, const std::string& firstIcon,
                std::array<Ref<Button>, 2>& btns, Ref<GameObject>& picture) {
    GameObject* bar = UIFactory::CreateObject(prefix + "Bar", canvas->transform(), {67, 0}, {1920, 1080});
    Mask(prefix + "Mask", bar, {-67, 0});
    Image* pic = UIFactory::CreateImage(prefix + "UI", bar->transform(), "", {-67, StopCarUI::kPanelOutY},
                                        {1000, 300});
    pic->SetRaycastTarget(false);
    btns[0] = Icon(prefix + "Btn0", bar, firstIcon, {StopCarUI::kRightOutX, -150}, 200, {0, 0.5f});
    btns[1] = Icon(prefix + "Btn1", bar, "UI/Button/Home", {StopCarUI::kLeftOutX, -150}, 200, {1, 0.5f});
    picture = pic->gameObject();
    ModalPanel::Mark(bar);  // shown on a result, hidden once it has slid out
    bar->SetActive(false);
}

}  // namespace

StopCarUI* TrafficScene::BuildCanvas(int target, const std::string& exitScene, bool exitByRouter) {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f, 50);
    GameObject* root = canvas->gameObject();
    auto* ui = root->AddComponent<StopCarUI>();
    ui->exitSceneName = exitScene;
    ui->exitByRouter = exitByRouter;

    // The counter: crossings so far / target.
    Image* pill =
        UIFactory::CreateImage("counter", root->transform(), "UI/PillButtonBlue", {0, -90}, {360, 142});
    RT(pill->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    pill->SetRaycastTarget(false);
    Image* walker =
        UIFactory::CreateImage("counterIcon", pill->transform(), "games/traffic/Guide", {-110, 6}, {90, 90});
    walker->SetRaycastTarget(false);
    Text* count = UIFactory::CreateText("carcount", pill->transform(), "0/" + std::to_string(target), 72,
                                        {40, 6}, {220, 110}, Color::white());
    ui->_carcount = count;

    // Restart and exit share a parent whose first child is the backdrop.
    GameObject* pauseBar = Stretched("pauseBar", root);
    // The holder stays active (its buttons rest off the screen); the backdrop is up exactly while the
    // game is paused, so it is the menu's mark. The pause button in front of it resumes.
    GameObject* pauseBackdrop = Mask("pauseBackdrop", pauseBar, {0, 0})->gameObject();
    ModalPanel::Mark(pauseBackdrop);
    pauseBackdrop->SetActive(false);
    ui->_pauseBtn[1] =
        Icon("pauseBtn1", pauseBar, "UI/Button/Retry", {StopCarUI::kRightOutX, -120}, 200, {0, 0.5f});
    ui->_pauseBtn[2] =
        Icon("pauseBtn2", pauseBar, "UI/Button/Home", {StopCarUI::kLeftOutX, -120}, 200, {1, 0.5f});
    GameObject* overlay = Stretched("pauseOverlay", root);
    Image* pausePic =
        UIFactory::CreateImage("pauseUI", overlay->transform(), "", {0, StopCarUI::kPanelOutY}, {800, 160});
    pausePic->SetSprite(LanguageLocalization::GetImg("暂停标题"));
    pausePic->SetNativeSize();
    pausePic->SetRaycastTarget(false);
    ui->_pauseUI = pausePic->gameObject();
    overlay->SetActive(false);
    // Above the backdrop, so that it resumes; below the panels.
    Button* pause = Icon("pauseBtn0", root, "UI/Button/Pause", {-110, -110}, 150);
    RT(pause->gameObject())->SetAnchors({1, 1}, {1, 1});
    RT(pause->gameObject())->SetAnchoredPosition({-110, -110});
    ui->_pauseBtn[0] = pause;

    BuildPanel(root, "next", "UI/Button/Next", ui->_nextBtn, ui->_nextUI);
    BuildPanel(root, "again", "UI/Button/Retry", ui->_againBtn, ui->_againUI);
    return ui;
}

}  // namespace lh
