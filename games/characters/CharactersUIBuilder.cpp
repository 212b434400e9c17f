// The canvas "Canvas" of the character game (CharactersScene::BuildCanvas). Its first child is the
// board that shakes on a wrong tap: the exercise book with the four page layouts (15, 18, 20 and 24
// cells; the first shown), the dimming mask of the lesson level and the hint hand "tips". Above it:
// the clock with its four digits (top centre), the chances (top left), the teacher (from the right),
// the hint panel "tips", the countdown, the pause menu, the next and again panels and the cover "mask".
// The hint, pause, next and again panels are modal: while one is up, nothing drawn under it answers,
// so the pause button sits under the next and again panels and over the hint panel and countdown.
#include <string>

#include "core/LanguageLocalization.h"
#include "games/characters/CharactersScene.h"
#include "games/characters/MddificationsNorPro.h"
#include "games/characters/ModiClockDigit.h"
#include "games/characters/ModiPageLayout.h"
#include "games/characters/ModificationsHand.h"
#include "games/characters/ModificationsPause.h"
#include "games/characters/ModificationsReciprocal.h"
#include "games/characters/ModificationsUI.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {

const std::string kArt = "games/characters/";
const Color kInk{0.29f, 0.2f, 0.15f, 1};
const Color kCream{1.0f, 0.965f, 0.878f, 1};
// White with zero alpha: a picture tinted with it is invisible, and raising the alpha alone brings
// it up in its own colours.
const Color kClear{1, 1, 1, 0};

// Callers use the result without a null check, so pass only objects that carry a RectTransform.
RectTransform* RT(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    return UIFactory::CreateObject(name, parent->transform(), pos, size);
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& path, Vec2 pos, Vec2 size,
               Color color = Color::white()) {
    Image* img = UIFactory::CreateImage(name, parent->transform(), path, pos, size, color);
    // A width of zero or less asks for the picture's own size, and the given height is then
    // ignored; clockBar is made this way with {0, 0}.
    if (size.x <= 0) img->SetNativeSize();
    return img;
}

// The picture is looked up once, when the canvas is built. The {100, 100} is a placeholder:
// SetNativeSize replaces it and has to follow SetSprite, because the size comes from the sprite.
// Taps are switched off so that a title does not block what lies under it.
Image* Localised(const std::string& name, GameObject* parent, const std::string& picture, Vec2 pos,
                 Color color = Color::white()) {
    Image* img = UIFactory::CreateImage(name, parent->transform(), "", pos, {100, 100}, color);
    img->SetSprite(LanguageLocalization::GetSprite(picture));
    img->SetNativeSize();
    img->SetRaycastTarget(false);
    return img;
}

Image* Stretched(const std::string& name, GameObject* parent, const std::string& path, Color color) {
    Image* img = UIFactory::CreateImage(name, parent->transform(), path, {0, 0}, {0, 0}, color);
    RT(img->gameObject())->Stretch();
    return img;
}

Button* RoundButton(const std::string& name, GameObject* parent, const std::string& icon, Vec2 pos,
                    float size) {
    Image* img = Picture(name, parent, icon, pos, {size, size});
    return img->gameObject()->AddComponent<Button>();
}

// Uses one point for anchors and pivot, so pos is the distance between the same corner of object
// and parent. For the pause button, {1, 1} with {-40, -24} puts its top right corner 40 left of
// and 24 below the canvas's top right corner. Any position given at creation is overwritten.
void Anchor(GameObject* go, Vec2 anchor, Vec2 pos) {
    RectTransform* rt = RT(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(pos);
}

// ---- the board -------------------------------------------------------------------------------

GameObject* BuildBoard(GameObject* canvas) {
    GameObject* board = Node("board", canvas, {0, 0}, {0, 0});
    // Stretching replaces the zero size, so the board spans the whole canvas and its children are
    // placed from the canvas centre.
    RT(board)->Stretch();
    Image* book = Picture("book", board, kArt + "Book", {0, -50}, {1480, 880});
    book->SetRaycastTarget(false);
    // Dims the book while the hint hand shows the lesson's one cell.
    Image* dim =
        Picture("maskBJ", book->gameObject(), "UI/White", {0, 0}, {1480, 880}, {0.16f, 0.1f, 0.06f, 0.35f});
    dim->SetRaycastTarget(false);
    dim->gameObject()->SetActive(false);
    const struct { int cols, rows; } grids[4] = {{5, 3}, {6, 3}, {5, 4}, {6, 4}};
    for (int i = 0; i < 4; ++i) {
        // The scene builder finds these by the path "book/fontParent0" to "book/fontParent3". A
        // lookup that finds nothing is skipped without an error, so after a rename the manager
        // would silently lack its layout.
        GameObject* layout =
            Node("fontParent" + std::to_string(i), book->gameObject(), {0, -10}, {1300, 760});
        auto* grid = layout->AddComponent<ModiPageLayout>();
        grid->columns = grids[i].cols;
        grid->rows = grids[i].rows;
        // The largest grid still fits the 1300 x 760 area: six columns take 6 * 150 + 5 * 22 =
        // 1010 and four rows take 4 * 150 + 3 * 22 = 666.
        grid->cellSize = CharactersScene::kCellSize;
        grid->gap = CharactersScene::kCellGap;
        layout->SetActive(i == 0);
    }

    // The hint hand: a fingertip pointing down at its cell's centre.
    GameObject* hand = Node("tips", board, {0, 0}, {10, 10});
    // The scene builder looks up "tips" under the board and so gets this hand, not the hint panel
    // of the same name, which is a child of the canvas.
    auto* ctrl = hand->AddComponent<ModificationsHand>();
    GameObject* pic = GameObject::Create("hand", hand->transform());
    // Raised by 70 so that the fingertip, not the middle of the picture, rests on the parent's
    // origin.
    pic->transform()->SetLocalPosition({10, 70, 0});
    pic->transform()->SetLocalScale({58, 58, 1});
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->LoadSprite("UI/Finger");
    sr->SetFlipY(true);
    sr->SetAlpha(0);
    ctrl->_sprite = sr;
    // The hand's control holds the mask too, since both start inactive and belong to the same
    // lesson step.
    ctrl->_maskBJ = dim->gameObject();
    hand->SetActive(false);
    return board;
}

// ---- clock, chances, teacher -----------------------------------------------------------------

void BuildClock(GameObject* canvas) {
    GameObject* clock = Node("clock", canvas, {0, -62}, {900, 110});
    // Replaces the position given above: the clock's top edge ends up 26 below the top of the
    // canvas, centred.
    Anchor(clock, {0.5f, 1}, {0, -26});
    auto* ctrl = clock->AddComponent<MddificationsNorPro>();
    Picture("clockIcon", clock, kArt + "ClockIcon", {-400, 0}, {110, 110})->SetRaycastTarget(false);
    const Vec2 backSize{500, 56};
    Image* back = Picture("clockBack", clock, "UI/ProgressBack", {-60, 0}, backSize);
    Image* bar = Picture("clockBar", back->gameObject(), "UI/ProgressBar", {0, 0}, {0, 0});
    // Shrinks the bar from a 1040 x 100 frame to the 500 x 56 back, which gives factors of about
    // 0.48 and 0.56. The bar keeps its native size and is only scaled.
    const Vec2 scale{backSize.x / 1040, backSize.y / 100};
    // With the pivot at the left middle, the bar's left end stays put when its width changes. That
    // end sits 20 frame pixels inside the back: -250 + 20 * 0.48 is about -240.
    RT(bar->gameObject())->SetPivot({0, 0.5f});
    RT(bar->gameObject())->SetAnchoredPosition({-backSize.x / 2 + 20 * scale.x, 0});
    bar->transform()->SetLocalScale({scale.x, scale.y, 1});
    ctrl->_img = bar;
    // Tens, units, the point, tenths, hundredths; _timeUI is in the opposite order.
    const float xs[4] = {390, 340, 260, 210};  // hundredths, tenths, units, tens
    for (int i = 0; i < 4; ++i) {
        GameObject* place = Node("timeUI" + std::to_string(i), clock, {xs[i], 0}, {50, 64});
        // The disabled text still carries the value: the clock's control gets it through _timeUI,
        // and ModiClockDigit ties it to the picture.
        Text* text = place->AddComponent<Text>();
        text->SetText("0");
        text->SetEnabled(false);  // shown by its digit picture
        Image* digit = Picture("digit", place, "UI/Digits/0", {0, 0}, {50, 64});
        digit->SetRaycastTarget(false);
        auto* show = place->AddComponent<ModiClockDigit>();
        show->_text = text;
        show->_digit = digit;
        ctrl->_timeUI[static_cast<size_t>(i)] = text;
    }
    // Midway between the units at 260 and the tenths at 340, and lowered to the foot of the
    // digits.
    Picture("clockPoint", clock, kArt + "ClockDot", {300, -22}, {18, 18})->SetRaycastTarget(false);
}

GameObject* BuildChances(GameObject* canvas) {
    GameObject* chance = Node("chance", canvas, {0, 0}, {360, 110});
    Anchor(chance, {0, 1}, {40, -28});
    // Centres at -120, 0 and 120, named chance1 to chance3 from left to right.
    for (int i = 0; i < 3; ++i)
        Picture("chance" + std::to_string(i + 1), chance, "UI/ChanceFull",
                {-120.0f + 120.0f * static_cast<float>(i), 0}, {104, 104})
            ->SetRaycastTarget(false);
    return chance;
}

RectTransform* BuildTeacher(GameObject* canvas) {
    GameObject* player = Node("player", canvas, {0, 0}, {420, 600});
    RectTransform* rt = RT(player);
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    // The teacher waits off screen: measured from the right edge, its left side is at 800 - 210 =
    // 590.
    rt->SetAnchoredPosition({800, 0});
    // Half of the 600 height down, so the figure stands on the bottom edge of its parent.
    GameObject* bone = Node("playerDB", player, {0, -300}, {100, 100});
    auto* arm = bone->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Teacher");
    arm->Play("Static", 1);
    return rt;
}

// ---- panels ----------------------------------------------------------------------------------

GameObject* BuildHintPanel(GameObject* canvas) {
    Image* dim = Stretched("tips", canvas, "UI/Mask", Color::white());
    GameObject* tips = dim->gameObject();
    auto* btn = tips->AddComponent<Button>();
    Selectable::Tints tints;
    tints.disabled = {1, 1, 1, 1};
    btn->SetTints(tints);
    btn->SetInteractable(false);
    ModalPanel::Mark(tips);
    Picture("tipsCard", tips, "UI/PanelSmall", {0, 0}, {800, 560}, kClear);
    Localised("tipsTitle", tips, "找字提示", {0, 200}, kClear);
    Picture("tipsFont", tips, "", {-110, -40}, {260, 260}, kClear)->SetRaycastTarget(false);
    Picture("tipsTimes", tips, kArt + "Times", {90, -50}, {80, 80}, kClear)->SetRaycastTarget(false);
    Text* count = UIFactory::CreateText("fontCount", tips->transform(), "1", 150, {200, -40}, {160, 200},
                                        {0.94f, 0.28f, 0.44f, 0});
    count->SetRaycastTarget(false);
    tips->SetActive(false);
    return tips;
}

void BuildCountdown(GameObject* canvas) {
    // The root stays active while cover and digit are switched separately. The scene builder finds
    // the digit as "reciprocalRoot/reciprocal", so both names must stay.
    GameObject* root = Node("reciprocalRoot", canvas, {0, 0}, {0, 0});
    RT(root)->Stretch();
    Image* cover = Stretched("cover", root, "UI/Mask", {1, 1, 1, 0.6f});
    cover->gameObject()->SetActive(false);
    Image* pic = Picture("reciprocal", root, "UI/Countdown/3", {0, 0}, {256, 256}, kClear);
    pic->SetRaycastTarget(false);
    auto* rec = pic->gameObject()->AddComponent<ModificationsReciprocal>();
    // The order makes the index match the number: entry 3 is "3", entry 1 is "1" and entry 0 is
    // "Go", so counting the index down plays the countdown.
    for (const char* name : {"Go", "1", "2", "3"})
        rec->_recs.push_back(Sprites::Load(std::string("UI/Countdown/") + name));
    pic->gameObject()->SetActive(false);
}

// The buttons stay above the bottom 330 pixels, where the host shows its advert banner.
void BuildNextPanel(GameObject* canvas, ModificationsUI* ui) {
    Image* dim = Stretched("nextPanel", canvas, "UI/Mask", {1, 1, 1, 0.7f});
    GameObject* panel = dim->gameObject();
    ModalPanel::Mark(panel);
    GameObject* figure = Node("nextDB", panel, {0, 500}, {420, 420});
    Picture("nextStar", figure, kArt + "NextFigure", {0, 290}, {300, 300})->SetRaycastTarget(false);
    Localised("nextTitle", figure, "找字成功", {0, 70});
    GameObject* bar = Node("nextUI", panel, {0, -500}, {600, 220});
    Button* next = RoundButton("nextBtn", bar, "UI/Button/Next", {100, -115}, 180);
    Button* home = RoundButton("exitBtns0", bar, "UI/Button/Home", {-140, -115}, 140);
    panel->SetActive(false);
    ui->_nextBtn = next;
    ui->_nextDB = RT(figure);
    ui->_exitBtns.emplace_back(home);
}

void BuildAgainPanel(GameObject* canvas, ModificationsUI* ui) {
    // The dimming backdrop is the modal panel: the page and the pause button under it are dimmed
    // and do not answer.
    Image* mask = Stretched("againMask", canvas, "UI/Mask", {1, 1, 1, 0.7f});
    ModalPanel::Mark(mask->gameObject());
    mask->gameObject()->SetActive(false);
    ui->_againMask = mask->gameObject();
    Image* panel = Picture("againUI", canvas, "UI/PanelSmall", {0, 1100}, {800, 600});
    Localised("againTitle", panel->gameObject(), "找字失败", {0, 210});
    Picture("againFace", panel->gameObject(), kArt + "TryAgainFace", {0, 50}, {190, 190})
        ->SetRaycastTarget(false);
    GameObject* bar = Node("againBar", panel->gameObject(), {0, -900}, {600, 220});
    Button* again = RoundButton("againBtn", bar, "UI/Button/Retry", {110, 95}, 180);
    Button* home = RoundButton("exitBtns1", bar, "UI/Button/Home", {-120, 95}, 150);
    panel->gameObject()->SetActive(false);
    ui->_againUI = panel->gameObject();
    ui->_againBtn = again;
    ui->_exitBtns.emplace_back(home);
}

ModificationsPause* BuildPause(GameObject* canvas, GameObject* board) {
    GameObject* root = Node("pause", canvas, {0, 0}, {0, 0});
    RT(root)->Stretch();
    auto* pause = root->AddComponent<ModificationsPause>();
    Button* btn = RoundButton("暂停按钮", root, "UI/Button/Pause", {0, 0}, 140);
    Anchor(btn->gameObject(), {1, 1}, {-40, -24});
    // Drawn where the screen is once the pause object has moved up by 370.
    Image* backdrop = Stretched("pauseBackdrop", root, "UI/Mask", kClear);
    RT(backdrop->gameObject())->SetAnchoredPosition({0, -370});
    backdrop->gameObject()->SetActive(false);
    ModalPanel::Mark(backdrop->gameObject());  // up exactly while the menu is
    Image* menu = Picture("pausePanel", root, "UI/PanelSmall", {-2000, -370}, {800, 560});
    Image* title = UIFactory::CreateImage("暂停标题", menu->transform(), "", {0, 190}, {800, 160});
    title->SetSprite(LanguageLocalization::GetImg("暂停标题"));
    title->SetNativeSize();
    title->SetRaycastTarget(false);
    Button* cont = RoundButton("continuebtn", menu->gameObject(), "UI/Button/Play", {-150, -50}, 200);
    Button* ret = RoundButton("returnbtn", menu->gameObject(), "UI/Button/Home", {150, -50}, 200);
    pause->_images = {backdrop, menu};
    pause->_continuebtn = cont;
    pause->_returnbtn = ret;
    pause->_modi = board;
    return pause;
}

// One effect on an object (kept out of line: g++ 12 misreads the settings' colour list when two
// effects are made inline in one function and warns of an uninitialised value).
[[gnu::noinline]] ParticleEffect* AddEffect(GameObject* go) {
    return go->AddComponent<ParticleEffect>();
}

void BuildParticleTemplates(GameObject* canvas) {
    GameObject* right = Node("字体正确彩带", canvas, {0, 0}, {10, 10});
    auto* fx = AddEffect(right);
    fx->Load("Effects/Confetti");
    // The changes follow the load, which fills the settings and would otherwise overwrite them.
    fx->settings.burst = 28;
    fx->settings.speed = {2, 4};
    fx->settings.size = {0.16f, 0.08f};
    GameObject* wrong = Node("字体错误彩带", canvas, {0, 0}, {10, 10});
    auto* bits = AddEffect(wrong);
    bits->LoadPreset("splash");
    bits->settings.burst = 10;
    bits->settings.speed = {1.5f, 3};
    bits->settings.spread = 120;
    bits->settings.gravity = -8;
    bits->settings.size = {0.5f, 0.3f};
    bits->settings.spin = {-200, 200};
    bits->settings.colors = {Color::white()};
}

}  // namespace

ModificationsUI* CharactersScene::BuildCanvas(bool isMiniGame) {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f, 10);
    GameObject* root = canvas->gameObject();
    auto* ui = root->AddComponent<ModificationsUI>();
    ui->IsMiniGame = isMiniGame;
    GameObject* board = BuildBoard(root);
    BuildClock(root);
    ui->_chance = BuildChances(root);
    ui->_player = BuildTeacher(root);
    ui->_tips = BuildHintPanel(root);
    BuildCountdown(root);
    ui->_pause = BuildPause(root, board);
    BuildNextPanel(root, ui);
    BuildAgainPanel(root, ui);
    Image* mask = Stretched("mask", root, "UI/White", kCream);
    ui->_mask = mask->gameObject();
    BuildParticleTemplates(root);
    return ui;
}

}  // namespace lh
