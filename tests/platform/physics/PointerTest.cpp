#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/support/TestApp.h"

namespace lh::test {
namespace {

class MouseLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { Add("down"); }
    void OnMouseUp() override { Add("up"); }
    void OnMouseUpAsButton() override { Add("click"); }
    void OnMouseDrag() override { Add("drag"); }
    void OnMouseEnter() override { Add("enter"); }
    void OnMouseExit() override { Add("exit"); }

private:
    void Add(const char* what) { log->push_back(gameObject()->name() + " " + what); }
};

class PointerTest : public ::testing::Test {
protected:
    PointerTest() : app(Config()) {}
    ~PointerTest() override { Physics2D::pointerOverUI = nullptr; }
    static TestApp::Config Config() {
        TestApp::Config c;
        c.appHooks = false;
        return c;
    }
    GameObject* Button(const std::string& name, Vec3 pos) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        g->AddComponent<MouseLog>()->log = &log;
        return g;
    }
    std::vector<std::string> Take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }
    std::vector<std::string> log;
    TestApp app;
};

using Lines = std::vector<std::string>;

TEST_F(PointerTest, PressDragAndReleaseOnAndOffTheCollider) {
    Button("button", {0, 0, 0});
    app.Move({-4, -4});
    app.Frames(1);
    Take();
    app.Down({0, 0});
    app.Frames(1);
    EXPECT_EQ(Take(), (Lines{"button down", "button enter"}));
    app.Frames(1);
    EXPECT_EQ(Take(), (Lines{"button drag"}));
    // Dragged off: drag goes on every frame while held; released off: up without a click.
    app.Move({4, 0});
    app.Frames(2);
    EXPECT_EQ(Take(), (Lines{"button drag", "button exit", "button drag"}));
    app.Up({4, 0});
    app.Frames(1);
    EXPECT_EQ(Take(), (Lines{"button up"}));
    // Pressed and released over it: a click, then up.
    app.Tap({0.5f, 0.5f});
    EXPECT_EQ(Take(), (Lines{"button down", "button enter", "button click", "button up"}));
    // Pressed elsewhere and released over it: nothing but hover.
    app.Move({4, 0});
    app.Frames(1);
    Take();
    app.Down({4, 0});
    app.Frames(1);
    app.Move({0, 0});
    app.Frames(1);
    app.Up({0, 0});
    app.Frames(1);
    EXPECT_EQ(Take(), (Lines{"button enter"}));
}

TEST_F(PointerTest, TopmostColliderTakesThePressAndUiGoesFirst) {
    Button("back", {0, 0, 1});
    GameObject* front = Button("front", {0.5f, 0, -1});
    app.Tap({0, 0});
    EXPECT_EQ(Take(), (Lines{"front down", "front enter", "front click", "front up"}));
    app.Tap({-0.8f, 0});  // only the back one is there
    EXPECT_EQ(Take(), (Lines{"back down", "front exit", "back enter", "back click", "back up"}));
    // Over a UI control the world hears nothing (and hovering ends).
    Physics2D::pointerOverUI = [] { return true; };
    app.Tap({0, 0});
    EXPECT_EQ(Take(), (Lines{"back exit"}));
    Physics2D::pointerOverUI = nullptr;
    // A disabled behaviour is not called; an inactive object is not hit.
    front->GetComponent<MouseLog>()->SetEnabled(false);
    app.Tap({0, 0});
    EXPECT_EQ(Take(), Lines{});
    front->SetActive(false);
    app.Tap({0, 0});
    EXPECT_EQ(Take(), (Lines{"back down", "back enter", "back click", "back up"}));
}

}  // namespace
}  // namespace lh::test
