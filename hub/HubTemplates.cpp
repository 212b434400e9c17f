/*
 * Builds in code the object trees of the pause menu, the story comics, the comic player, the
 * role's tip and the hint finger, and registers each builder under a prefab name. A builder makes
 * its objects, adds the component that drives them and fills in that component's settings, so
 * object names and list order matter to the code that uses them. BuildGameEnd depends on the
 * others: it fetches the registered comics by name for GameEnd to instantiate. Menu, comic panels,
 * tip overlay and finger all start inactive.
 */
#include "hub/HubTemplates.h"

#include <string>

#include "core/LanguageLocalization.h"
#include "hub/Finger_Tips.h"
#include "hub/GameEnd.h"
#include "hub/GameTipsMgr.h"
#include "hub/GameUI.h"
#include "hub/Game_Animations.h"
#include "hub/TitleText.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {

// The hub's own sprites and armatures use orders from -10 to 4, so at 100 the finger is drawn over
// the room, the role and the confirm button.
constexpr int kFingerSortingOrder = 100;
constexpr int kComicTitleSize = 60;

// Makes a square button that shows only its picture: the factory's "Text" child, if there is one,
// is switched off rather than left as an empty label.
Button* IconButton(const std::string& name, Transform* parent, const std::string& icon, Vec2 pos,
                   float size) {
    Button* b = UIFactory::CreateButton(name, parent, icon, "", pos, {size, size});
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
    return b;
}

void Stretch(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) rt->Stretch();
}

}  // namespace

// Puts GameUI on the canvas object itself, because Pause looks for the Canvas on its own object to
// set the resolution. The pause button stays outside the menu, so one can be shown while the other
// is hidden.
GameObject* BuildGameUI() {
    Canvas* canvas = UIFactory::CreateCanvas("GameUI", {1920, 1080}, 0.5f, 30);
    GameObject* root = canvas->gameObject();
    auto* ui = root->AddComponent<GameUI>();

    Button* pause = IconButton("objPauseButton", root->transform(), "UI/Button/Pause", {0, 0}, 150);
    RectTransform* prt = pause->gameObject()->GetComponent<RectTransform>();
    prt->SetAnchors({1, 1}, {1, 1});
    // Measured from the top right corner. With a centred pivot, the 150 wide button keeps 110 - 75
    // = 35 units of margin on both sides.
    prt->SetAnchoredPosition({-110, -110});

    GameObject* menu = UIFactory::CreateObject("objUI", root->transform(), {0, 0}, {1920, 1080});
    ModalPanel::Mark(menu);
    Stretch(menu);
    Image* mask = UIFactory::CreateImage("mask", menu->transform(), "UI/Mask", {0, 0}, {1920, 1080});
    Stretch(mask->gameObject());
    UIFactory::CreateImage("panel", menu->transform(), "UI/PanelSmall", {0, 0}, {800, 560});
    // Created without a picture: GameUI::Start chooses one by this object's name and resizes the
    // image to it.
    Image* title = UIFactory::CreateImage("暂停标题", menu->transform(), "", {0, 190}, {800, 160});
    title->SetRaycastTarget(false);
    Button* cont = IconButton("btnContinue", menu->transform(), "UI/Button/Play", {-240, -60}, 190);
    Button* replay = IconButton("btnReplay", menu->transform(), "UI/Button/Retry", {0, -60}, 190);
    Button* ret = IconButton("btnReturn", menu->transform(), "UI/Button/Home", {240, -60}, 190);
    menu->SetActive(false);

    ui->objUI = menu;
    ui->objPauseButton = pause->gameObject();
    ui->_img = title;
    // Each handler holds a Ref and tests it, so a press does nothing once the GameUI is gone. The
    // return handler reads returnSceneName at the press, so a scene can still change it after the
    // menu is built.
    Ref<GameUI> self(ui);
    pause->onClick.AddListener([self] {
        if (self) self->Pause();
    });
    cont->onClick.AddListener([self] {
        if (self) self->Continue();
    });
    replay->onClick.AddListener([self] {
        if (self) self->Replay();
    });
    ret->onClick.AddListener([self] {
        if (self) self->Return(self->returnSceneName);
    });
    return root;
}

// Builds one story's comic with no parent; GameEnd puts the instance under its own canvas. The
// story number, from 1 up, selects the title and the armatures, while the layout and the two panel
// clips are the same for all stories.
GameObject* BuildComic(int story) {
    const std::string n = std::to_string(story);
    GameObject* root = UIFactory::CreateObject("Comic" + n, nullptr, {0, 0}, {1920, 1080});
    ModalPanel::Mark(root);
    Stretch(root);
    auto* comic = root->AddComponent<Game_Animations>();

    Image* dim = UIFactory::CreateImage("mask", root->transform(), "UI/Mask", {0, 0}, {1920, 1080});
    Stretch(dim->gameObject());
    Image* paper = UIFactory::CreateImage("imgs0", root->transform(), "UI/Panel", {0, -10}, {1860, 900});
    Image* ribbon =
        UIFactory::CreateImage("imgs1", root->transform(), "UI/TitleRibbon", {0, 440}, {640, 128});
    ribbon->SetRaycastTarget(false);
    // The story's title on the ribbon's bar.
    const struct {
        const char* chinese;
        const char* english;
    } titles[4] = {{"寻找失物", "Lost and Found"},
                   {"安全过马路", "Safe Crossing"},
                   {"修理篮球架", "Fix the Hoop"},
                   {"疏通管道", "Clear the Pipes"}};
    Text* title = UIFactory::CreateText("title", ribbon->transform(), "", kComicTitleSize, {0, 8}, {500, 90},
                                        Color::white());
    title->SetAlignment(Text::Alignment::MiddleCenter);
    title->SetRaycastTarget(false);
    auto* words = title->gameObject()->AddComponent<TitleText>();
    // Story 3 gives (3 - 1) % 4 = 2, "Fix the Hoop". The remainder keeps numbers above 4 inside
    // the table, so 5 would show the first title again.
    words->chinese = titles[(story - 1) % 4].chinese;
    words->english = titles[(story - 1) % 4].english;
    words->chineseSize = kComicTitleSize;
    words->englishSize = kComicTitleSize - 6;

    const struct {
        const char* name;
        const char* clip;
        const char* side;
        float x;
    } panels[2] = {{"animationLeft", "Hub/Anims/ComicLeft", "L", -450},
                   {"animationRight", "Hub/Anims/ComicRight", "R", 450}};
    Ref<ClipAnimation> made[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* panel =
            UIFactory::CreateObject(panels[i].name, root->transform(), {panels[i].x, -20}, {860, 700});
        auto* clip = panel->AddComponent<ClipAnimation>();
        clip->AddClip(panels[i].clip);
        // Story 2 loads Comic2L for the left panel and Comic2R for the right. The armature shares
        // the object with the clip, as Game_Animations expects of its panels.
        panel->AddComponent<Armature>()->Load("Hub/Armatures/Comic" + n + panels[i].side);
        panel->SetActive(false);
        made[i] = clip;
    }

    Button* skip = UIFactory::CreateButton("btnSkip", root->transform(), "", "", {0, 0}, {300, 118});
    if (Transform* label = skip->transform()->Find("Text")) label->gameObject()->SetActive(false);
    RectTransform* srt = skip->gameObject()->GetComponent<RectTransform>();
    srt->SetAnchors({1, 0}, {1, 0});
    // Measured from the bottom right corner: with a centred pivot, the 300 wide button ends 200 -
    // 150 = 50 units from the right edge.
    srt->SetAnchoredPosition({-200, 80});
    if (auto* img = skip->gameObject()->GetComponent<Image>())
        img->SetSprite(LanguageLocalization::GetSprite("跳过"));

    comic->animationLeft = made[0];
    comic->animationRight = made[1];
    // These are the images that take the comic's random colour. The mask is left out, so the
    // dimmed background looks the same for every colour.
    comic->imgs = {paper, ribbon};
    comic->_btnSkip = skip;
    return root;
}

GameObject* BuildGameEnd() {
    Canvas* canvas = UIFactory::CreateCanvas("GameEnd", {1920, 1080}, 0.5f, 60);
    auto* end = canvas->gameObject()->AddComponent<GameEnd>();
    end->colors = {{1, 0.97f, 0.9f, 1}, {0.88f, 0.95f, 1, 1}, {0.9f, 1, 0.88f, 1}, {1, 0.92f, 0.95f, 1}};
    end->BtnColors = {{1, 1, 1, 1}, {1, 0.95f, 0.8f, 1}, {0.85f, 1, 0.9f, 1}};
    // Pushed in story order because GameEnd uses the list by position: "Level1" takes entry 0,
    // which must be Comic1.
    for (int story = 1; story <= 4; ++story)
        end->prefAnimations.push_back(Prefabs::Get("Comic" + std::to_string(story)));
    return canvas->gameObject();
}

GameObject* BuildGameTips() {
    Canvas* canvas = UIFactory::CreateCanvas("GameTips", {1920, 1080}, 0.5f, 40);
    GameObject* root = canvas->gameObject();
    GameObject* all = UIFactory::CreateObject("goAll", root->transform(), {0, 0}, {1920, 1080});
    Stretch(all);
    GameObject* role = UIFactory::CreateObject("Role", all->transform(), {0, 0}, {300, 320});
    RectTransform* rrt = role->GetComponent<RectTransform>();
    rrt->SetAnchors({0, 0}, {0, 0});
    rrt->SetAnchoredPosition({230, 60});
    role->transform()->SetLocalScale({1.8f, 1.8f, 1});
    role->AddComponent<Armature>()->Load("Hub/Armatures/Helper");
    all->SetActive(false);
    // The manager sits on the root, outside the overlay that is switched off, so its own object
    // stays active while no tip shows.
    root->AddComponent<GameTipsMgr>()->_goAll = all;
    return root;
}

GameObject* BuildFingerTips() {
    GameObject* root = GameObject::Create("FingerTips");
    root->AddComponent<Finger_Tips>();
    auto* tap = root->AddComponent<ClipAnimation>();
    tap->AddClip("Anims/FingerTap");
    // Finger_Tips shows and hides the child of this name. The picture hangs one level lower, so
    // its offset and scale stay its own when the finger is moved.
    GameObject* finger = GameObject::Create("Finger", root->transform());
    // The picture's fingertip sits on the finger's point.
    GameObject* pic = GameObject::Create("picture", finger->transform());
    pic->transform()->SetLocalPosition({0.076f, -0.51f, 0});
    pic->transform()->SetLocalScale({0.42f, 0.42f, 1});
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->LoadSprite("UI/Finger");
    sr->SetSortingOrder(kFingerSortingOrder);
    // Only the child is switched off; the root keeps Finger_Tips active, so callers can still
    // reach it through Instance().
    finger->SetActive(false);
    return root;
}

namespace {
// These globals register the builders during static initialisation, before a scene asks for them.
// The names are the lookup keys: "Comic1" to "Comic4" must match what BuildGameEnd puts together.
PrefabRegistrar regGameUI("GameUI", &BuildGameUI);
PrefabRegistrar regGameEnd("GameEnd", &BuildGameEnd);
PrefabRegistrar regGameTips("GameTips", &BuildGameTips);
PrefabRegistrar regFinger("FingerTips", &BuildFingerTips);
// BuildComic needs a story number and the registrar takes a builder without arguments, so a small
// lambda supplies the number for each comic.
PrefabRegistrar regComic1("Comic1", [] { return BuildComic(1); });
PrefabRegistrar regComic2("Comic2", [] { return BuildComic(2); });
PrefabRegistrar regComic3("Comic3", [] { return BuildComic(3); });
PrefabRegistrar regComic4("Comic4", [] { return BuildComic(4); });
}  // namespace

}  // namespace lh
