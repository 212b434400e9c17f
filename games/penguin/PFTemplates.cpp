// Templates of the penguin scene: the five shapes, the hazard drop "阳光粒子" and the penguin's splash.
//
// Shapes (world units, centred on the object): 三角形 1.6 x 1.2, 圆形 radius 0.6, 木桶 1.0 x 1.2,
// 装鱼桶 a bucket 0.98 wide at the top, 长方形 3.0 x 0.5. Each starts above the screen (its template
// position), held: a kinematic body with a trigger collider; the guide points sit just below its base.
#include <string>
#include <vector>

#include "games/penguin/PFPlayAudio.h"
#include "games/penguin/PFScene.h"
#include "games/penguin/PFShapeCtrl.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/WorldFactory.h"

namespace lh {

namespace {

using world::Obj;

const std::string kArt = "games/penguin/";
const PhysicsMaterial2D kShapeMaterial{0.6f, 0.05f};
const PhysicsMaterial2D kDropMaterial{0.8f, 0.0f};
constexpr Vec3 kShapeStart{0, 6.5f, 0};

// Offsets are measured from the shape's centre, so a base below it has a negative baseY.
struct ShapeDef {
    const char* name;
    const char* picture;
    Vec2 size;     // of the picture, for the guide points
    float baseY;   // the shape's lowest point
    float pointX;  // the guide points' distance from the middle
};

// Takes the collider outline from kind and the picture, names and guide points from def. The two
// are passed separately and must describe the same shape: baseY has to equal the lowest point of
// the outline chosen by kind.
GameObject* BuildShape(const ShapeDef& def, int kind) {
    GameObject* shape = Obj(def.name, nullptr, kShapeStart);
    shape->SetTag("PFShape");
    auto* rb = shape->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetMass(1);
    rb->SetAngularDrag(0.5f);
    Collider2D* col = nullptr;
    switch (kind) {
        case 0: {
            auto* p = shape->AddComponent<PolygonCollider2D>();
            // 1.56 wide and 1.11 high, slightly inside the 1.6 x 1.2 picture; the lower edge at
            // -0.56 is the triangle's baseY.
            p->SetPoints({{-0.78f, -0.56f}, {0.78f, -0.56f}, {0, 0.55f}});
            col = p;
            break;
        }
        case 1: {
            auto* c = shape->AddComponent<CircleCollider2D>();
            c->SetRadius(0.57f);
            col = c;
            break;
        }
        case 2: {
            auto* b = shape->AddComponent<BoxCollider2D>();
            // Centred on the object, so a height of 1.12 puts the lower edge at -0.56, which is
            // the barrel's baseY.
            b->SetSize({0.88f, 1.12f});
            col = b;
            break;
        }
        case 3: {
            auto* p = shape->AddComponent<PolygonCollider2D>();
            // Narrows from 0.98 at the top to 0.74 at the bottom, as a filled outline without a
            // hollow inside.
            p->SetPoints({{-0.49f, 0.4f}, {-0.37f, -0.54f}, {0.37f, -0.54f}, {0.49f, 0.4f}});
            col = p;
            break;
        }
        default: {
            auto* b = shape->AddComponent<BoxCollider2D>();
            b->SetSize({2.92f, 0.42f});
            col = b;
            break;
        }
    }
    // Held shapes report overlaps without pushing anything; PFShapeCtrl::Whereabouts makes them
    // solid. The default case also sets col, so it is assigned for any kind.
    col->SetIsTrigger(true);
    col->SetSharedMaterial(kShapeMaterial);
    // PFShapeCtrl finds these two by name. For the triangle they lie at x -0.45 and 0.45, y -0.56
    // - 0.06 = -0.62, just outside its own collider.
    Obj("Point1", shape, {-def.pointX, def.baseY - 0.06f});
    Obj("Point2", shape, {def.pointX, def.baseY - 0.06f});
    // The name must stay the one PFShapeCtrl::Awake searches for, or the shape gets no overlap
    // tint.
    GameObject* pic = Obj("图片", shape, {0, 0});
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->LoadSprite(kArt + def.picture);
    sr->SetSortingOrder(20);
    // Has to be the picture's first child, because PFShapeCtrl::ShowOverlap takes child 0 as the
    // marker. It starts switched off, as nothing is overlapped yet.
    GameObject* marker = Obj("marker", pic, {0, 0});
    auto* m = marker->AddComponent<SpriteRenderer>();
    m->LoadSprite(kArt + "Marker");
    m->SetSortingOrder(21);
    marker->SetActive(false);
    // Added once the children exist, so that its lookups by name can find them.
    shape->AddComponent<PFShapeCtrl>();
    auto* audio = shape->AddComponent<PFPlayAudio>();
    audio->AudioName = def.name;
    audio->Time = 0.3f;
    return shape;
}

// The position in this table doubles as the kind in BuildShape's switch: entry 0 is the polygon of
// case 0, entry 4 the flat box of the default case. Reordering needs both changed.
const ShapeDef kShapes[] = {
    {"三角形", "Triangle", {1.6f, 1.2f}, -0.56f, 0.45f}, {"圆形", "Circle", {1.2f, 1.2f}, -0.57f, 0.25f},
    {"木桶", "Barrel", {1.0f, 1.2f}, -0.56f, 0.35f},     {"装鱼桶", "FishBucket", {1.1f, 1.2f}, -0.54f, 0.3f},
    {"长方形", "Rectangle", {3.0f, 0.5f}, -0.21f, 1.3f},
};

// At a mass of 0.05 a drop weighs a twentieth of a shape, whose mass is 1.
GameObject* BuildDrop() {
    GameObject* drop = Obj("阳光粒子", nullptr, {0, 0});
    drop->SetLayer(PFScene::RainLayer());
    auto* rb = drop->AddComponent<Rigidbody2D>();
    rb->SetMass(0.05f);
    auto* c = drop->AddComponent<CircleCollider2D>();
    c->SetRadius(0.12f);
    c->SetSharedMaterial(kDropMaterial);
    auto* sr = drop->AddComponent<SpriteRenderer>();
    sr->LoadSprite(kArt + "SunDrop");
    sr->SetSortingOrder(30);
    return drop;
}

GameObject* BuildSplash() {
    GameObject* splash = Obj("企鹅水花", nullptr, {0, 0});
    auto* fx = splash->AddComponent<ParticleEffect>();
    fx->LoadPreset("splash");
    fx->SetSortingOrder(40);
    fx->playOnAwake = true;
    fx->Play();
    return splash;
}

// The registered names carry a "PF" prefix that the built objects' own names lack; code asking for
// a template needs the prefixed form.
PrefabRegistrar triangle("PF三角形", [] { return BuildShape(kShapes[0], 0); });
PrefabRegistrar circle("PF圆形", [] { return BuildShape(kShapes[1], 1); });
PrefabRegistrar barrel("PF木桶", [] { return BuildShape(kShapes[2], 2); });
PrefabRegistrar bucket("PF装鱼桶", [] { return BuildShape(kShapes[3], 3); });
PrefabRegistrar rectangle("PF长方形", [] { return BuildShape(kShapes[4], 4); });
PrefabRegistrar sunDrop("阳光粒子", &BuildDrop);
PrefabRegistrar penguinSplash("企鹅水花", &BuildSplash);

}  // namespace

}  // namespace lh
