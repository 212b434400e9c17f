// The template "WatchVideoContinue": the continue panel any scene can place (Prefabs/WatchVideoContinue).
// The panel's pictures start transparent and the backdrop a little above its place; SetContinueUI fades
// and moves them in.
#include "core/LanguageLocalization.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/WatchVideoContinue.h"

namespace lh {

namespace {

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    return UIFactory::CreateObject(name, parent ? parent->transform() : nullptr, pos, size);
}

Image* Picture(const std::string& name, GameObject* parent, Vec2 pos, const std::string& path,
               float alpha = 1) {
    // The 100 x 100 size is provisional; SetNativeSize replaces it once the sprite is loaded.
    GameObject* go = Node(name, parent, pos, {100, 100});
    auto* image = go->AddComponent<Image>();
    image->LoadSprite(path);
    image->SetNativeSize();
    image->SetAlpha(alpha);
    return image;
}

Image* FullScreenMask(GameObject* parent) {
    GameObject* go = Node("mask", parent, {0, 0}, {0, 0});
    auto* image = go->AddComponent<Image>();
    image->LoadSprite("UI/Mask");
    // Stretching replaces the zero size given above, so the mask covers its parent whatever the
    // screen's shape.
    go->GetComponent<RectTransform>()->Stretch();
    return image;
}

Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color) {
    return UIFactory::CreateText(name, parent ? parent->transform() : nullptr, text, fontSize, pos, size,
                                 color);
}

// Builds the object tree first and hands its parts to the panel component at the end. The
// component's Start reads the buttons and _watchVideoContinue, so these fields must be filled
// before it runs.
GameObject* BuildWatchVideoContinue() {
    // Read once, at building: the failure notice keeps this language, while SetContinueUI chooses
    // the offer's word pictures again on each opening.
    const bool zh = LanguageLocalization::IsChinese;
    const Color ink{0.29f, 0.2f, 0.15f, 1};

    GameObject* root = GameObject::Create("WatchVideoContinue");
    auto* canvas = root->AddComponent<Canvas>();
    // Laid out for a 1920 x 1080 screen. Leaning on the width keeps a landscape 16:9 screen at one
    // canvas pixel a pixel and shrinks the 1200-wide panel onto a portrait screen (to 900 of 1080
    // pixels), where matching the height would run it past the edges.
    canvas->SetReferenceResolution({1920, 1080});
    // On a 1080 x 1920 screen the width ratio is 0.5625 and the height ratio 1.778; 0.5625^0.75 x
    // 1.778^0.25 gives a scale of 0.75, and 0.75 x 1200 = 900.
    canvas->SetMatchWidthOrHeight(0.25f);
    canvas->SetSortingOrder(100);
    root->GetComponent<RectTransform>()->Stretch();
    auto* panel = root->AddComponent<WatchVideoContinue>();

    // The offer.
    GameObject* continueUI = Node("continueUI", root, {0, 0}, {0, 0});
    ModalPanel::Mark(continueUI);
    continueUI->GetComponent<RectTransform>()->Stretch();
    FullScreenMask(continueUI);
    Image* backdrop = Picture("backdrop", continueUI, {0, 240}, "UI/Panel", 0);
    GameObject* back = backdrop->gameObject();
    // Has to stay a direct child of the backdrop, because SetContinueUI finds the backdrop as the
    // title's parent.
    Image* title =
        Picture("textIsChinese", back, {0, 330}, LanguageLocalization::SpritePath("奖励界面UI"), 0);
    Image* tv = Picture("TV", back, {-250, 10}, "Sprites/WatchVideoContinue/TV");
    tv->gameObject()->SetActive(false);
    Image* warn = Picture("jingGao", back, {-70, 170}, "Sprites/WatchVideoContinue/JingGao");
    Image* yes = Picture("continuebtn", back, {260, 80}, LanguageLocalization::SpritePath("是"), 0);
    auto* yesButton = yes->gameObject()->AddComponent<Button>();
    // Inactive as well as transparent: StartAttentionAnimation switches it on after the first
    // slide has ended, so it cannot be pressed while the panel is still moving in.
    yes->gameObject()->SetActive(false);
    Image* no = Picture("exitBtn", back, {260, -160}, LanguageLocalization::SpritePath("否"), 0);
    auto* noButton = no->gameObject()->AddComponent<Button>();
    continueUI->SetActive(false);

    // No video could be loaded.
    GameObject* failUI = Node("showloadfailUI", root, {0, 0}, {0, 0});
    ModalPanel::Mark(failUI);
    failUI->GetComponent<RectTransform>()->Stretch();
    FullScreenMask(failUI);
    GameObject* failPanel = Picture("failPanel", failUI, {0, 0}, "UI/PanelSmall")->gameObject();
    Label("failText", failPanel, {0, 80}, {680, 220},
          zh ? "短片还没有准备好，下次再试吧！" : "The video isn't ready yet. Let's try again another time!",
          48, ink);
    // Gets its click action in the panel's Start, like the offer's two buttons, not here.
    Image* ok = Picture("showloadfailbtn", failPanel, {0, -150}, "UI/PillButton");
    auto* okButton = ok->gameObject()->AddComponent<Button>();
    Label("okText", ok->gameObject(), {0, 10}, {400, 150}, zh ? "好的" : "OK", 64, Color::white());
    failUI->SetActive(false);

    // The countdown after a watched video.
    Image* count = Picture("reciprocalUI", root, {0, 0}, "UI/Countdown/1", 0);
    // Presses pass through the number to whatever lies behind it.
    count->SetRaycastTarget(false);
    count->gameObject()->SetActive(false);

    panel->_continueUI = continueUI;
    panel->_continuebtn = yesButton;
    panel->_exitBtn = noButton;
    panel->_textIsChinese = title;
    panel->_showloadfailUI = failUI;
    panel->_showloadfailbtn = okButton;
    panel->_reciprocalUI = count;
    // Stored in rising order because Countdown reads from the back, which shows 3, 2, 1. A picture
    // that fails to load is left out, so the list holds no null and the countdown is a second
    // shorter.
    for (const char* n : {"UI/Countdown/1", "UI/Countdown/2", "UI/Countdown/3"})
        if (auto s = Sprites::Load(n)) panel->_reciprocalPres.push_back(s);
    // Makes the panel's Start ask the host to prepare video ads.
    panel->_watchVideoContinue = true;
    panel->_jingGao = warn;
    panel->_tV = tv->gameObject();
    return root;
}

// The constructor of this namespace-scope object registers the builder during static
// initialisation, with no call from elsewhere; the file has to be linked in for the name to be
// known.
PrefabRegistrar watchVideoContinueTemplate("WatchVideoContinue", &BuildWatchVideoContinue);

}  // namespace

}  // namespace lh
