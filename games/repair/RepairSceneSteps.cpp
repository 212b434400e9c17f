// The later steps of the repair scene: the six new boards with their slot guide, the sanding and
// painting tools with their spots, and the basket step (new basket, its mount, the new rim).
#include "games/repair/RepairBasketballBaskets.h"
#include "games/repair/RepairBasketballBoard.h"
#include "games/repair/RepairBasketballLoadingBaskets.h"
#include "games/repair/RepairBasketballPolishing.h"
#include "games/repair/RepairBasketballRack.h"
#include "games/repair/RepairHint.h"
#include "games/repair/RepairScene.h"
#include "games/repair/RepairSpotCoverage.h"
#include "games/repair/RepairToolMover.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace lh::repair {

namespace {

// A step object that sits on the stand's origin at the stand's repair scale.
GameObject* OnStand(const std::string& name) {
    GameObject* go = Obj(name, nullptr, RepairScene::kRackOrigin);
    go->transform()->SetLocalScale({RepairScene::kRepairScale, RepairScene::kRepairScale, 1});
    return go;
}

bool Held() {
    return Input::GetMouseButton(0);
}

// Where the six boards wait, three each side of the pole (world units; the step's origin is 0).
Vec2 BoardRest(int i) {
    const float x = 4.9f + 1.4f * static_cast<float>(i % 3);
    return {i < 3 ? -x : x, -4.0f};
}

// The spots of a tool on the board (stand units), apart enough that the tool touches one at a time.
const Vec2 kSanding[RepairBasketballPolishing::kSpots] = {
    {-1.9f, 0.8f}, {0.1f, -0.75f}, {1.95f, 0.85f}, {-1.3f, -0.8f}, {1.4f, -0.7f}};
const Vec2 kPainting[RepairBasketballPolishing::kSpots] = {
    {-1.95f, -0.7f}, {-0.2f, 0.85f}, {1.85f, -0.75f}, {0.6f, -0.6f}, {1.2f, 0.9f}};

}  // namespace

GameObject* BuildBoards(RepairBasketballRack* rack) {
    GameObject* step = Obj("scrabble");
    // First child: the guide of the six slots, which fades once all boards are in.
    GameObject* guide = Picture("slotGuide", step, RepairScene::kRackOrigin, "SlotGuide", 30);
    guide->transform()->SetLocalScale({RepairScene::kRepairScale, RepairScene::kRepairScale, 1});
    Transform* points = rack->transform()->Find("points");
    std::vector<Ref<RepairBasketballBoard>> boards;
    for (int i = 0; i < 6; ++i) {
        const Vec2 rest = BoardRest(i);
        GameObject* b = Picture("board" + std::to_string(i), step, {rest.x, 6.5f},
                                "NewBoard" + std::to_string(i + 1), 40);
        b->transform()->SetLocalScale({0.5f, 0.5f, 1});
        b->transform()->SetLocalRotationZ(i % 2 == 0 ? 25.0f : -25.0f);
        auto* box = b->AddComponent<BoxCollider2D>();
        box->SetSize({2.4f, 2.4f});
        box->SetIsTrigger(true);
        auto* board = b->AddComponent<RepairBasketballBoard>();
        board->_time = 0.8f + 0.12f * static_cast<float>(i);
        if (Transform* p = points ? points->GetChild(i) : nullptr) board->_target = p->gameObject();
        boards.emplace_back(board);
    }
    step->SetActive(false);
    // The finger shows the next board to fit while none is carried.
    FingerHint(
        "boardHint",
        [boards] {
            if (Held()) return false;
            for (const auto& b : boards)
                if (b && b->gameObject()->activeInHierarchy() && b->isactive()) return true;
            return false;
        },
        [boards] {
            for (const auto& b : boards)
                if (b && b->isactive()) return Vec2(b->transform()->position());
            return Vec2{};
        });
    return step;
}

GameObject* BuildTool(const std::string& stepName, bool painting) {
    GameObject* step = OnStand(stepName);
    const std::string base = painting ? "SmoothPlanks" : "RoughPlanks";
    Picture("planks", step, {0, 0}, base, 20);
    GameObject* surface = Picture("surface", step, {0, 0}, painting ? "PaintedPlanks" : "SmoothPlanks", 22);
    auto* surfaceSprite = surface->GetComponent<SpriteRenderer>();
    surfaceSprite->SetAlpha(0);
    auto* coverage = step->AddComponent<RepairSpotCoverage>();
    coverage->surface = surfaceSprite;

    const Vec2* spots = painting ? kPainting : kSanding;
    for (int i = 0; i < RepairBasketballPolishing::kSpots; ++i) {
        GameObject* spot =
            Picture("spot" + std::to_string(i), step, spots[i], painting ? "PaintSpot" : "RoughSpot", 25);
        spot->SetLayer(RepairScene::kSpotLayer);
        auto* mark = spot->GetComponent<SpriteRenderer>();
        mark->SetAlpha(0.75f);
        auto* c = spot->AddComponent<CircleCollider2D>();
        c->SetRadius(0.45f);
        c->SetIsTrigger(true);
        coverage->spots.push_back({c, mark, false});
        GameObject* ring = Obj("ring", spot);
        auto* rs = ring->AddComponent<SpriteRenderer>();
        rs->LoadSprite("UI/TapRing");
        rs->SetSortingOrder(26);
        ring->transform()->SetLocalScale({0.9f, 0.9f, 1});
        auto* hint = ring->AddComponent<RepairHint>();
        Ref<CircleCollider2D> alive(c);
        hint->showWhen = [alive] { return static_cast<bool>(alive); };
        hint->pulse = 0.2f;
    }

    // The tool waits at the right, below the board; the finger moves it.
    const Vec2 restWorld{6.9f, -2.7f};
    const Vec2 rest = (restWorld - RepairScene::kRackOrigin) / RepairScene::kRepairScale;
    GameObject* tool =
        Picture(painting ? "brush" : "sandBlock", step, rest, painting ? "Brush" : "SandBlock", 60);
    GameObject* dust = Obj(painting ? "paint" : "dust", tool, {0, -0.5f});
    auto* fx = dust->AddComponent<ParticleEffect>();
    fx->Load(kArt + (painting ? "Effects/Paint" : "Effects/Dust"));
    fx->SetSortingOrder(65);
    dust->transform()->SetAsFirstSibling();
    auto* body = tool->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* circle = tool->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.55f);
    circle->SetIsTrigger(true);
    tool->AddComponent<RepairToolMover>();
    tool->AddComponent<RepairBasketballPolishing>()->AudioName = painting ? "刷漆声" : "砂纸声";
    step->SetActive(false);

    Ref<CircleCollider2D> toolCollider(circle);
    FingerHint(
        stepName + "Hint",
        [toolCollider] { return toolCollider && toolCollider->gameObject()->activeInHierarchy() && !Held(); },
        [toolCollider] { return toolCollider ? Vec2(toolCollider->transform()->position()) : Vec2{}; });
    return step;
}

GameObject* BuildComplete() {
    GameObject* step = Obj("complete", nullptr, RepairScene::kCompleteOrigin);
    step->AddComponent<RepairBasketballLoadingBaskets>();
    // Child 0: the new rim's close-up (shown once the basket is on); child 1: the new basket.
    BuildRimCloseUp("newBasketry", step, RepairScene::kCloseUp - RepairScene::kCompleteOrigin, true);
    GameObject* basket = Picture("baskets", step, {11, -4.4f}, "NewBasket", 45);
    auto* body = basket->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = basket->AddComponent<BoxCollider2D>();
    box->SetSize({2.0f, 1.6f});
    auto* baskets = basket->AddComponent<RepairBasketballBaskets>();
    // The mount on the stand where the old rim was.
    GameObject* mount = Obj("mount", step, {0, -2.7f});
    auto* trigger = mount->AddComponent<BoxCollider2D>();
    trigger->SetSize({1.2f, 0.8f});
    trigger->SetIsTrigger(true);
    GameObject* outline = Picture("outline", mount, {0, 0}, "Mount", 44);
    auto* pulse = outline->AddComponent<RepairHint>();
    Ref<BoxCollider2D> mountAlive(trigger);
    pulse->showWhen = [mountAlive] { return static_cast<bool>(mountAlive); };
    pulse->pulse = 0.12f;
    step->SetActive(false);

    Ref<RepairBasketballBaskets> basketRef(baskets);
    FingerHint(
        "basketHint",
        [basketRef] {
            return basketRef && basketRef->gameObject()->activeInHierarchy() && basketRef->isactive() &&
                   !Held();
        },
        [basketRef] { return basketRef ? Vec2(basketRef->transform()->position()) : Vec2{}; });
    return step;
}

}  // namespace lh::repair
