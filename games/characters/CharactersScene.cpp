// The character game's scenes "汉字找茬" (mini-game: 38 saved levels) and "老师批改作业" (short mode:
// three 10 s levels, then "汉字找茬"), landscape, and the cell template "ModiFontItem".
//
// World: the school desk (camera 17.8 x 10 units). Everything else is on the canvas "Canvas"
// (1920 x 1080, CharactersUIBuilder.cpp): the exercise book with the four page layouts, the clock, the
// chances, the teacher, the hint panel, the countdown, the next and again panels and the pause menu.
// The manager sits on a canvas of its own above the page, so its first child, the win effect, is
// drawn over the cells.
#include "games/characters/CharactersScene.h"

#include <string>

#include "games/characters/ModificationsCharacters.h"
#include "games/characters/ModificationsManager.h"
#include "games/characters/ModificationsUI.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {

const std::string kArt = "games/characters/";

// One effect on an object (kept out of line: g++ 12 misreads the settings' colour list when two
// effects are made inline in one function and warns of an uninitialised value).
[[gnu::noinline]] ParticleEffect* AddEffect(GameObject* go) {
    return go->AddComponent<ParticleEffect>();
}

GameObject* BuildWinEffect(Transform* parent) {
    GameObject* win = UIFactory::CreateObject("winEffect", parent, {0, 120}, {100, 100});
    auto* fx = AddEffect(win);
    fx->Load("Effects/Confetti");
    fx->settings.loop = true;
    fx->settings.rate = 40;
    fx->settings.area = {14, 0.2f};
    fx->playOnAwake = true;
    GameObject* sparkle = UIFactory::CreateObject("winSparkle", win->transform(), {0, 0}, {100, 100});
    auto* sp = AddEffect(sparkle);
    sp->Load("Effects/Sparkle");
    sp->settings.loop = true;
    sp->playOnAwake = true;
    win->SetActive(false);
    return win;
}

void Build(bool isLevel) {
    Camera::main().Reset();
    Camera::main().orthographicSize = 5;

    GameObject* desk = GameObject::Create("desk");
    auto* sr = desk->AddComponent<SpriteRenderer>();
    sr->LoadSprite(kArt + "Desk");
    sr->SetSortingOrder(-100);

    ModificationsUI* ui = CharactersScene::BuildCanvas(!isLevel);
    GameObject* canvas = ui->gameObject();
    GameObject* board = canvas->transform()->GetChild(0)->gameObject();

    Canvas* top = UIFactory::CreateCanvas("ManagerCanvas", {1920, 1080}, 0.5f, 15);
    GameObject* mgrObj =
        UIFactory::CreateObject("ModificationsManager", top->transform(), {0, 0}, {1920, 1080});
    BuildWinEffect(mgrObj->transform());
    auto* mgr = mgrObj->AddComponent<ModificationsManager>();
    mgr->IsLevel = isLevel;
    mgr->_fontItem = Prefabs::Get(CharactersScene::kFontItem);
    mgr->_redCircle = Sprites::Load(kArt + "MissRing");
    mgr->TianZi = Sprites::Load("Sprites/Characters/TianZi");
    for (size_t i = 0; i < 4; ++i)
        if (Transform* layout = board->transform()->Find("book/fontParent" + std::to_string(i)))
            mgr->_fontParent[i] = layout->gameObject();
    if (Transform* hand = board->transform()->Find("tips")) mgr->_tips = hand->gameObject();
    if (Transform* rec = canvas->transform()->Find("reciprocalRoot/reciprocal"))
        mgr->_reciprocal = rec->gameObject();
}

PrefabRegistrar fontItem(CharactersScene::kFontItem, &CharactersScene::BuildFontItem);
SceneRegistrar miniGame(CharactersScene::kMiniGame, [] { Build(false); });
SceneRegistrar levelGame(CharactersScene::kLevelGame, [] { Build(true); });

}  // namespace

GameObject* CharactersScene::BuildFontItem() {
    const Vec2 size{kCellSize, kCellSize};
    // The cell's image (the writing grid, or plain paper in the short mode), first child the character.
    Image* cell = UIFactory::CreateImage("fontItem", nullptr, "", {0, 0}, size, {1, 1, 1, 0});
    GameObject* go = cell->gameObject();
    auto* btn = go->AddComponent<Button>();
    Selectable::Tints tints;
    tints.disabled = {1, 1, 1, 1};  // a cell that was answered keeps its look
    btn->SetTints(tints);
    Image* pic = UIFactory::CreateImage("font", go->transform(), "", {0, 0},
                                        {kCellSize * 0.86f, kCellSize * 0.86f}, {1, 1, 1, 0});
    pic->SetRaycastTarget(false);
    Image* ring = UIFactory::CreateImage("redCircleFill", go->transform(), kArt + "RedCircle", {0, 0},
                                         {kCellSize * 1.08f, kCellSize * 1.08f});
    ring->SetRaycastTarget(false);
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(FillMethod::Radial360);
    ring->SetFillOrigin(2);
    ring->SetFillAmount(0);
    auto* chars = go->AddComponent<ModificationsCharacters>();
    chars->_redCircle = ring;
    chars->_btnGem = btn;
    return go;
}

}  // namespace lh
