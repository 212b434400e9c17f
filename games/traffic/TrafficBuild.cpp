// Pieces of the traffic scenes: the car templates, pedestrians, walls, roads, the push button and the
// traffic light, and a whole layout from its data (TrafficLayouts.cpp). The mini-game's layouts are
// the templates "StopCarLayout0" .. "StopCarLayout2".
//
// A car (template "StopCarCarN", tag "Car"): a dynamic body without gravity that never sleeps, moved
// by its transform; box 0 is the body (0.86 x 1.7), box 1 the front sensor (a trigger 0.6 x 0.8 just
// ahead; on, so the story's cars queue; a mini-game spawner sets it per layout); child 0 "child" is the
// armature ("Move", "Brake"), child 1 "sign" the impatience sign. Pedestrians ("Pedestrian", tag "Player")
// have the same kind of body; their five looks are the children "look0" .. "look4".
#include <string>

#include "games/traffic/StopCarLevelPlayer.h"
#include "games/traffic/StopCarPlaceOfBirth.h"
#include "games/traffic/StopCarTargetCar.h"
#include "games/traffic/StopCarTrafficLight.h"
#include "games/traffic/TrafficLayout.h"
#include "games/traffic/TrafficScene.h"
#include "platform/anim/Armature.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/WorldFactory.h"

namespace lh {

namespace {

using world::Box;
using world::Obj;
using world::Picture;

// Builds the scene objects that a TrafficLayout describes, and registers the car and mini-game
// layout templates by name. BuildLayout is the common path of both games: it hangs ground, walls,
// spawners, light and pedestrians under one root, and its `level` flag picks the push button or
// the traffic light. Both lights share BuildStopLine and the button layer. Spawners receive the
// car templates by the names registered here, so CarTemplate, the registrars and kCarModels have
// to agree. SetupLayers is separate from the building and decides which of these bodies can meet.
const std::string kArt = "games/traffic/";
// The push button is drawn at a quarter of its own units: its cap travels from local y 3 to -1.2.
constexpr float kButtonScale = 0.25f;

// Body settings shared by cars and pedestrians. Frozen rotation keeps a bump from turning them off
// their heading, and the drag (8 for cars, 10 for pedestrians) wears off the speed a contact gives
// them.
Rigidbody2D* MovedBody(GameObject* go, float drag) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    rb->SetDrag(drag);
    return rb;
}

// ---- templates -------------------------------------------------------------------------------

GameObject* BuildCar(int model) {
    const std::string n = std::to_string(model);
    GameObject* car = Obj("Car" + n, nullptr);
    car->SetTag("Car");
    car->SetLayer(TrafficScene::CarLayer());
    MovedBody(car, 8);
    // The order of the two boxes is their index, so the solid body has to be added before the
    // sensor. The body reaches y 0.85 (half of 1.7) and the sensor spans 1.25 - 0.4 = 0.85 to
    // 1.65, so it begins exactly at the front bumper.
    Box(car, {0.86f, 1.7f}, false);
    Box(car, {0.6f, 0.8f}, true, {0, 1.25f});
    car->AddComponent<StopCarTargetCar>();
    GameObject* body = Obj("child", car);
    auto* arm = body->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/Car" + n);
    arm->SetSortingOrder(20);
    arm->Play("Move", 0);
    GameObject* sign = Obj("sign", car, {0, 0.1f});
    Picture(sign, kArt + "Cars/Sign", 26);
    sign->SetActive(false);
    return car;
}

// One registrar for each model from 1 to kCarModels. BuildLayout asks for every name in that
// range, so a higher count also needs a registrar and a "CarN" armature.
PrefabRegistrar car1("StopCarCar1", [] { return BuildCar(1); });
PrefabRegistrar car2("StopCarCar2", [] { return BuildCar(2); });
PrefabRegistrar car3("StopCarCar3", [] { return BuildCar(3); });

}  // namespace

GameObject* TrafficScene::BuildPedestrian(GameObject* parent, Vec2 pos) {
    GameObject* p = Obj("Pedestrian", parent, pos);
    p->SetTag("Player");
    p->SetLayer(TrafficScene::PlayerLayer());
    MovedBody(p, 10);
    // The box is 0.9 high and centred at 0.45, so the object's origin is at the pedestrian's feet
    // and the layout's start points are foot positions.
    Box(p, {0.6f, 0.9f}, false, {0, 0.45f});
    p->AddComponent<StopCarLevelPlayer>();
    // Looks count from 0 but their art from 1: look0 loads Kid1. All are left inactive, so a new
    // pedestrian is invisible until one look is switched on.
    for (int i = 0; i < StopCarLevelPlayer::kLooks; ++i) {
        GameObject* look = Obj("look" + std::to_string(i), p);
        auto* arm = look->AddComponent<Armature>();
        arm->Load(kArt + "Armatures/Kid" + std::to_string(i + 1));
        arm->SetSortingOrder(30);
        look->SetActive(false);
    }
    return p;
}

namespace {

// The box is a trigger: a wall reports what reaches it but does not block it.
GameObject* BuildWall(GameObject* parent, const TrafficLayout::Box& b, int index) {
    GameObject* wall = Obj("Wall" + std::to_string(index), parent, b.pos);
    wall->SetTag("Wall");
    Box(wall, b.size, true);
    return wall;
}

// The stop line: one trigger per lane, pictures under it; placed relative to the light.
void BuildStopLine(GameObject* light, const TrafficLayout& layout, float scale) {
    // The line is an object of its own because boxes on the light itself would be on ButtonLayer,
    // which SetupLayers cuts off from cars and pedestrians.
    GameObject* line = Obj("stopLine", light);
    line->SetTag("TrafficLight");
    const Vec2 origin = layout.light;
    int i = 0;
    for (const TrafficLayout::Box& b : layout.stopLines) {
        // Dividing by the light's scale cancels it, so the line lands at its world position. In
        // the story the first line is (-7.05, 2.1) from the light; at scale 0.25 that becomes
        // (-28.2, 8.4) in local units.
        const Vec2 local = (b.pos - origin) * (1 / scale);
        Box(line, b.size * (1 / scale), true, local);
        GameObject* pic = Obj("line" + std::to_string(i++), line, local);
        Picture(pic, kArt + "StopLine", -30);
        // The picture counts as 1.4 units high and is stretched to the box's height only; in x it
        // keeps its natural width.
        pic->transform()->SetLocalScale({1 / scale, b.size.y / 1.4f / scale, 1});
    }
}

GameObject* BuildButton(GameObject* parent, const TrafficLayout& layout) {
    const float s = kButtonScale;
    GameObject* light = Obj("trafficLight", parent, layout.light);
    light->SetLayer(TrafficScene::ButtonLayer());
    light->transform()->SetLocalScale({s, s, 1});
    light->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    // In the light's own units: at scale 0.25 the press area is 2 x 2 world units, centred 0.125
    // above the light's position.
    Box(light, {8, 8}, true, {0, 0.5f});
    auto* ctrl = light->AddComponent<StopCarTrafficLight>();
    ctrl->WhetherLevel = true;
    // Mask holds a bit, not a layer number: layer 9 would give 512. It has to name the same layer
    // as SetLayer above.
    ctrl->Mask = 1 << TrafficScene::ButtonLayer();
    BuildStopLine(light, layout, s);
    // The cap's order 40 is below the base's 42, so the base covers it as it sinks; the caption at
    // 45 stays on top of both.
    GameObject* cap = Obj("cap", light, {0, StopCarTrafficLight::kCapUpY});
    Picture(cap, kArt + "Button/Cap", 40);
    // The offset is in world units, so it is divided by the scale too: the story's -1.15 becomes
    // -4.6 locally. The caption's own scale of 3 comes out as 0.75 in the world.
    GameObject* caption = Obj("caption", light, layout.caption * (1 / s));
    caption->AddComponent<SpriteRenderer>()->SetSortingOrder(45);
    caption->transform()->SetLocalScale({3, 3, 1});
    GameObject* base = Obj("base", light);
    Picture(base, kArt + "Button/Base", 42);
    return light;
}

// The mini-game's counterpart of BuildButton. This light is not scaled, so sizes and offsets are
// world units and BuildStopLine gets scale 1.
GameObject* BuildLight(GameObject* parent, const TrafficLayout& layout) {
    GameObject* light = Obj("trafficLight", parent, layout.light);
    light->SetLayer(TrafficScene::ButtonLayer());
    light->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Box(light, {1.4f, 2.1f}, true, {0, 0.2f});
    auto* ctrl = light->AddComponent<StopCarTrafficLight>();
    ctrl->WhetherLevel = false;
    ctrl->Mask = 1 << TrafficScene::ButtonLayer();
    BuildStopLine(light, layout, 1);
    GameObject* lamp = Obj("trafficlightDB", light);
    auto* arm = lamp->AddComponent<Armature>();
    arm->Load(kArt + "Armatures/TrafficLight");
    arm->SetSortingOrder(40);
    arm->Play("Grean", 0);
    GameObject* caption = Obj("caption", light, layout.caption);
    caption->AddComponent<SpriteRenderer>()->SetSortingOrder(45);
    caption->transform()->SetLocalScale({0.6f, 0.6f, 1});
    return light;
}

// Sorting orders stack the ground as grass -100, bushes -90, roads -60, zebras -40 and stop lines
// -30, all below cars (20) and pedestrians (30). A bush that overlaps a road is therefore partly
// hidden by it.
void BuildGround(GameObject* parent, const TrafficLayout& layout) {
    GameObject* ground = Obj("ground", parent);
    Picture(Obj("grass", ground), kArt + "Grass", -100);
    int i = 0;
    for (const TrafficLayout::Road& r : layout.roads)
        Picture(Obj("road" + std::to_string(i++), ground, {0, r.y}), kArt + r.picture, -60);
    i = 0;
    for (const TrafficLayout::Box& z : layout.zebras) {
        GameObject* zebra = Obj("zebra" + std::to_string(i++), ground, z.pos);
        Picture(zebra, kArt + "Zebra", -40);
        // The zebra picture counts as 1.8 x 3.6 units: a 1.8 x 1.8 crossing gets scale (1, 0.5).
        zebra->transform()->SetLocalScale({z.size.x / 1.8f, z.size.y / 3.6f, 1});
    }
    i = 0;
    for (Vec2 b : layout.bushes) Picture(Obj("bush" + std::to_string(i++), ground, b), kArt + "Bush", -90);
}

// An index outside 0 to 2 gives layout 0, as MiniGameLayout falls back to it.
GameObject* BuildMiniLayout(int index) {
    const TrafficLayout& layout = MiniGameLayout(index);
    return TrafficScene::BuildLayout(layout, false, nullptr);
}

PrefabRegistrar layout0("StopCarLayout0", [] { return BuildMiniLayout(0); });
PrefabRegistrar layout1("StopCarLayout1", [] { return BuildMiniLayout(1); });
PrefabRegistrar layout2("StopCarLayout2", [] { return BuildMiniLayout(2); });

}  // namespace

std::string TrafficScene::CarTemplate(int model) {
    return "StopCarCar" + std::to_string(model);
}

GameObject* TrafficScene::BuildLayout(const TrafficLayout& layout, bool level, GameObject* parent) {
    GameObject* root = Obj(layout.name, parent);
    BuildGround(root, layout);
    int i = 0;
    for (const TrafficLayout::Box& w : layout.walls) BuildWall(root, w, i++);
    i = 0;
    for (const TrafficLayout::Spawner& s : layout.spawners) {
        GameObject* go = Obj("spawner" + std::to_string(i++), root, s.pos);
        auto* sp = go->AddComponent<StopCarPlaceOfBirth>();
        sp->WhetherLevel = level;
        sp->_timemax = s.timemax;
        sp->_dir = s.dir;
        sp->_carspeed = s.speed;
        sp->_cardistancebool = s.sensor;
        // Every spawner gets all the car models, whatever its layout.
        for (int m = 1; m <= kCarModels; ++m) sp->_cars.push_back(Prefabs::Get(CarTemplate(m)));
        int k = 0;
        // Points are children of the spawner, so they are stored relative to it. The avenue's
        // spawner at (11, 0.4) with points at y 1.3 and -0.5 gets children at (0, 0.9) and (0,
        // -0.9).
        for (Vec2 p : s.points) Obj("point" + std::to_string(k++), go, p - s.pos);
    }
    if (level)
        BuildButton(root, layout);
    else
        BuildLight(root, layout);
    GameObject* people = Obj("pedestrians", root);
    for (Vec2 p : layout.pedestrians) TrafficScene::BuildPedestrian(people, p);
    return root;
}

int TrafficScene::CarLayer() {
    return LayerMask::Ensure("Car");
}

int TrafficScene::PlayerLayer() {
    return LayerMask::Ensure("Player");
}

int TrafficScene::ButtonLayer() {
    return LayerMask::Ensure("TrafficButton");
}

// The car and pedestrian pair is left on, so a car can still hit a child, and so is car with car,
// which the front sensors need to notice the car ahead.
void TrafficScene::SetupLayers() {
    const int player = PlayerLayer(), button = ButtonLayer(), car = CarLayer();
    // Pedestrians walk through each other; nothing but a press ever meets the button.
    Physics2D::IgnoreLayerCollision(player, player);
    Physics2D::IgnoreLayerCollision(button, player);
    Physics2D::IgnoreLayerCollision(button, car);
}

}  // namespace lh
