// Dumps give each drawn or pressable object's screen rectangle: exact for a canvas control and a world
// collider built here, and on the front door's scenes a press at the centre of each control the script
// clicks lands on that control.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/automation/Dump.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

using Json = nlohmann::json;

// The dumped object of that name (first in tree order), or null.
const Json* FindIn(const Json& objects, const std::string& name) {
    for (const Json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (const Json* c = FindIn(o["children"], name)) return c;
    }
    return nullptr;
}

std::array<int, 4> RectOf(const Json& dump, const std::string& name) {
    const Json* o = FindIn(dump["objects"], name);
    if (!o || !o->contains("rect")) return {-1, -1, -1, -1};
    return (*o)["rect"].get<std::array<int, 4>>();
}

Json Dump() {
    return Json::parse(DumpScene(0));
}

TEST(DumpRect, ScreenPixelsOfACanvasControlAndAWorldCollider) {
    test::TestApp app(test::TestApp::Config::PlatformOnly());
    app.Frames(1);
    Canvas* canvas = UIFactory::CreateCanvas("canvas");  // 1920x1080 reference on a 1920x1080 screen
    UIFactory::CreateButton("button", canvas->transform(), "", "go", {300, -200}, {200, 100});
    UIFactory::CreateObject("bare", canvas->transform(), {0, 0}, {50, 50});  // nothing drawn or pressed
    UIFactory::CreateImage("hidden", canvas->transform(), "", {0, 0}, {50, 50})
        ->gameObject()
        ->SetActive(false);
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition({2, 1, 0});
    box->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    app.Frames(1);

    const Json d = Dump();
    EXPECT_EQ(RectOf(d, "button"), (std::array<int, 4>{1160, 290, 200, 100}));
    // 108 pixels a unit (half height 5 units over 540 pixels), the camera at the origin.
    EXPECT_EQ(RectOf(d, "box"), (std::array<int, 4>{1068, 594, 216, 108}));
    EXPECT_EQ(RectOf(d, "bare")[0], -1);
    EXPECT_EQ(RectOf(d, "hidden")[0], -1);
}

TEST(DumpRect, APressAtTheCentreOfEachControlTheFrontDoorClicksLandsOnIt) {
    std::ifstream in(std::string(LH_SOURCE_DIR) + "/scripts/front-door.script");
    std::stringstream script;
    script << in.rdbuf();
    test::TestApp::Config cfg;
    cfg.seed = 3;
    cfg.lang = "en";
    cfg.script = script.str();
    test::TestApp app(cfg);
    app.Start("游戏入口");

    struct Control {
        double at;  // a moment before the script clicks it
        const char* name;
        bool world;
    };
    double now = 0;
    for (const Control& c :
         {Control{2.9, "btnSkip", false}, Control{4.4, "btnStart", false}, Control{10.9, "确定按钮", true}}) {
        SCOPED_TRACE(c.name);
        app.Seconds(c.at - now);
        now = c.at;
        const auto r = RectOf(Dump(), c.name);
        ASSERT_GT(r[2], 0);
        ASSERT_GT(r[3], 0);
        const Vec2 centre{static_cast<float>(r[0]) + static_cast<float>(r[2]) / 2,
                          static_cast<float>(r[1]) + static_cast<float>(r[3]) / 2};
        const GameObject* target = app.Find(c.name);
        ASSERT_NE(target, nullptr);
        if (c.world) {
            const Vec3 w = Camera::main().ScreenToWorldPoint(centre);
            const Collider2D* hit = Physics2D::OverlapPoint({w.x, w.y});
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->gameObject(), target);
        } else {
            const Graphic* hit = EventSystem::RaycastTop(centre);
            ASSERT_NE(hit, nullptr);
            bool inside = false;
            for (const Transform* t = hit->gameObject()->transform(); t && !inside; t = t->parent())
                inside = t->gameObject() == target;
            EXPECT_TRUE(inside) << "the press lands on " << hit->gameObject()->name();
        }
    }
}

}  // namespace
}  // namespace lh
