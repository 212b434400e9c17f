// UI contracts: fill shapes, rectangle layout and scaling, and pointer event routing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

TEST(FillGeometryTest, ShapesCoverTheRightPart) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;  // < 0: not checked
        Vec2 in, out;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {FillMethod::Horizontal, 1, 0.3f, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {FillMethod::Vertical, 0, 0.6f, true, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        {FillMethod::Vertical, 1, 0.25f, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // Radial 90 around the bottom-left corner: clockwise starts along the left edge.
        {FillMethod::Radial90, 0, 0.5f, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial90, 0, 0.5f, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
        {FillMethod::Radial90, 2, 0.5f, true, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
        // Radial 180 around the bottom middle: clockwise starts on the left.
        {FillMethod::Radial180, 0, 0.5f, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {FillMethod::Radial180, 1, 0.5f, false, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        // Radial 360 from the bottom: a clockwise quarter is the bottom-left quarter.
        {FillMethod::Radial360, 0, 0.25f, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {FillMethod::Radial360, 0, 0.25f, false, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {FillMethod::Radial360, 2, 0.75f, true, 0.75f, {0.2f, 0.2f}, {0.2f, 0.8f}},
        {FillMethod::Radial360, 0, 1.0f, true, 1.0f, {0.9f, 0.1f}, {2, 2}},
        {FillMethod::Radial360, 1, 0.1f, true, -1, {0.9f, 0.45f}, {0.9f, 0.55f}},
    };
    for (const auto& c : cases) {
        auto g = FillGeometry::Build(c.method, c.origin, c.amount, c.clockwise);
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << " amount " << c.amount << " cw " << c.clockwise);
        if (c.area >= 0) {
            EXPECT_NEAR(g.Area(), c.area, 1e-4f);
        }
        EXPECT_TRUE(g.Contains(c.in));
        EXPECT_FALSE(g.Contains(c.out));
        for (int i = 0; i < g.count; ++i) {
            EXPECT_GE(g.points[static_cast<size_t>(i)].x, 0);
            EXPECT_LE(g.points[static_cast<size_t>(i)].x, 1);
        }
    }
    EXPECT_EQ(FillGeometry::Build(FillMethod::Radial360, 0, 0, true).count, 0);
}

TEST(RectTransformTest, AnchorsPivotScalingAndTransformMoves) {
    test::TestApp app;                                             // logical screen 1920 x 1080
    Canvas* c = UIFactory::CreateCanvas("Canvas", {960, 540}, 0);  // match width: 2 screen px per canvas px
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2);
    c->SetMatchWidthOrHeight(1);
    Screen::SetOrientation(ScreenOrientation::Portrait);  // 1080 x 1920: height match gives 1920/540
    EXPECT_NEAR(c->ScaleFactor(), 1920.0f / 540.0f, 1e-4f);
    c->SetMatchWidthOrHeight(0.5f);  // geometric mean of 1080/960 and 1920/540
    EXPECT_NEAR(c->ScaleFactor(), std::sqrt(1080.0f / 960.0f * 1920.0f / 540.0f), 1e-4f);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    c->SetMatchWidthOrHeight(0);

    GameObject* corner = UIFactory::CreateObject("Corner", c->transform(), {10, 20}, {100, 50});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-10, -20});
    c->UpdateLayout();
    Vec2 w[4];
    rt->GetWorldCorners(w);  // canvas px x2: top-right corner 20, 40 screen px in from the screen's
    EXPECT_NEAR(w[2].x, 1920 - 20, 1e-3f);
    EXPECT_NEAR(w[2].y, 1080 - 40, 1e-3f);
    EXPECT_NEAR(w[0].x, 1920 - 20 - 200, 1e-3f);

    GameObject* full = UIFactory::CreateObject("Full", c->transform(), {0, 0}, {0, 0});
    auto* frt = full->GetComponent<RectTransform>();
    frt->SetAnchors({0, 0}, {1, 0.5f});
    frt->SetSizeDelta({-40, 0});
    EXPECT_EQ(frt->size(), Vec2(960 - 40, 270));

    // Moving the transform moves the anchored position along; layout keeps it.
    corner->transform()->SetLocalPosition(corner->transform()->localPosition() + Vec3{-5, 0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-15, -20));
    c->UpdateLayout();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-15, -20));
    rt->GetWorldCorners(w);
    EXPECT_NEAR(w[2].x, 1920 - 30, 1e-3f);
}

// The canvas walk places every rectangle where placing it by itself would: below stretched and resized
// parents, inside a nested canvas and below an object without a rectangle (whose children have none to
// anchor to).
TEST(RectTransformTest, CanvasLayoutMatchesPlacingEachRectangleAlone) {
    test::TestApp app;
    Canvas* c = UIFactory::CreateCanvas("Canvas", {960, 540}, 0);
    auto anchored = [](GameObject* g, Vec2 min, Vec2 max, Vec2 pivot, Vec2 pos) {
        auto* rt = g->GetComponent<RectTransform>();
        rt->SetAnchors(min, max);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        return g;
    };
    GameObject* panel = anchored(UIFactory::CreateObject("Panel", c->transform(), {0, 0}, {-40, -60}), {0, 0},
                                 {1, 1}, {0.25f, 0.75f}, {7, -3});
    GameObject* corner = anchored(UIFactory::CreateObject("Corner", panel->transform(), {0, 0}, {30, 20}),
                                  {1, 1}, {1, 1}, {1, 1}, {-5, -5});
    GameObject* leaf = anchored(UIFactory::CreateObject("Leaf", corner->transform(), {0, 0}, {10, 10}),
                                {0, 0.5f}, {1, 0.5f}, {0, 0}, {2, 1});
    GameObject* inner = anchored(UIFactory::CreateObject("Inner", panel->transform(), {0, 0}, {200, 100}),
                                 {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12});
    inner->AddComponent<Canvas>();
    GameObject* innerChild =
        anchored(UIFactory::CreateObject("InnerChild", inner->transform(), {0, 0}, {8, 8}), {1, 0}, {1, 0},
                 {0.5f, 0.5f}, {-4, 4});
    GameObject* plain = GameObject::Create("Plain", panel->transform());
    GameObject* under = anchored(UIFactory::CreateObject("Under", plain->transform(), {0, 0}, {16, 16}),
                                 {1, 1}, {1, 1}, {0, 0}, {3, 3});
    // Move everything off its place, then lay out.
    const std::vector<GameObject*> all = {panel, corner, leaf, inner, innerChild, under};
    for (GameObject* g : all) g->transform()->SetLocalPosition({1000, 1000, 0});
    for (GameObject* g : all) g->GetComponent<RectTransform>()->SetAnchoredPosition({1, 2});
    c->UpdateLayout();
    std::vector<Vec3> laidOut;
    for (GameObject* g : all) laidOut.push_back(g->transform()->localPosition());
    for (GameObject* g : all) g->GetComponent<RectTransform>()->Apply();
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->transform()->localPosition(), laidOut[i]) << i;
    // Below the plain object the anchors meet at its origin.
    EXPECT_EQ(Vec2(under->transform()->localPosition()), Vec2(1, 2));
    EXPECT_EQ(corner->GetComponent<RectTransform>()->size(), Vec2(30, 20));
    EXPECT_EQ(panel->GetComponent<RectTransform>()->size(), Vec2(960 - 40, 540 - 60));
}

// Records the pointer events its object receives.
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
    void OnPointerEnter(const PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Add("exit", e); }
    void OnDrag(const PointerEventData& e) override { Add("drag", e); }

private:
    void Add(const char* n, const PointerEventData& e) {
        events.emplace_back(n);
        last = e;
    }
};

class UIEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas_ = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0);
        button_ = UIFactory::CreateButton("Go", canvas_->transform(), "", "Go", {0, 0}, {200, 100});
        button_->onClick.AddListener([this] { ++clicks_; });
        rec_ = button_->gameObject()->AddComponent<Recorder>();
    }
    void Press(Vec2 at, Vec2 release) {
        app_.DownScreen(at);
        app_.Frames(1);
        app_.UpScreen(release);
        app_.Frames(1);
    }
    test::TestApp app_;
    Canvas* canvas_ = nullptr;
    Button* button_ = nullptr;
    Recorder* rec_ = nullptr;
    int clicks_ = 0;
    const Vec2 centre_{960, 540};
};

TEST_F(UIEventTest, ClickNeedsPressAndReleaseOverTheSameControl) {
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(rec_->events, (std::vector<std::string>{"enter", "down", "up", "click"}));
    EXPECT_EQ(rec_->last.pressPosition, centre_);
    EXPECT_EQ(rec_->last.pointerPress.get(), button_->gameObject());

    rec_->events.clear();
    app_.DownScreen(centre_);
    app_.Frames(1);
    app_.MoveScreen({970, 545});
    app_.Frames(1);
    EXPECT_EQ(rec_->last.delta, Vec2(10, 5));
    EXPECT_EQ(rec_->last.pointerPress.get(), button_->gameObject());
    app_.UpScreen({100, 100});  // released elsewhere
    app_.Frames(1);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(rec_->events, (std::vector<std::string>{"down", "drag", "exit", "up"}));

    // Pressed elsewhere, released over the button: no click either.
    Press({100, 100}, centre_);
    EXPECT_EQ(clicks_, 1);

    EXPECT_TRUE(app_.Click("Go"));  // the script's locator finds UI objects by name
    EXPECT_EQ(clicks_, 2);
}

TEST_F(UIEventTest, NonInteractableAndInactiveControlsTakeNoClicks) {
    button_->SetInteractable(false);
    EXPECT_LT(button_->targetGraphic()->tint().a, 1);  // dimmed
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());  // it still covers what is below
    button_->SetInteractable(true);
    EXPECT_EQ(button_->targetGraphic()->tint(), button_->tints().highlighted);  // the pointer is over it

    button_->gameObject()->SetActive(false);
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());

    // Deactivated between press and release: no click when it comes back.
    button_->gameObject()->SetActive(true);
    app_.DownScreen(centre_);
    app_.Frames(1);
    button_->gameObject()->SetActive(false);
    app_.Frames(1);
    button_->gameObject()->SetActive(true);
    app_.UpScreen(centre_);
    app_.Frames(1);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(UIEventTest, TopmostRaycastTargetTakesThePress) {
    // A later canvas with a higher sorting order covers the button...
    Canvas* over = UIFactory::CreateCanvas("Over", {1920, 1080}, 0, 5);
    Image* cover =
        UIFactory::CreateImage("Cover", over->transform(), "", {0, 0}, {400, 400}, {0, 0, 0, 0.3f});
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(EventSystem::RaycastTop(centre_), cover);
    // ...unless it is not a raycast target, or sorts below.
    cover->SetRaycastTarget(false);
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 1);
    cover->SetRaycastTarget(true);
    over->SetSortingOrder(-1);
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 2);
    // Within a canvas, a later sibling is on top; the label child of the button passes to the button.
    over->SetSortingOrder(5);
    cover->gameObject()->SetActive(false);
    UIFactory::CreateImage("Sticker", canvas_->transform(), "", {0, 0}, {50, 50});
    Press(centre_, centre_);
    EXPECT_EQ(clicks_, 2);
    Press(centre_ + Vec2{80, 0}, centre_ + Vec2{80, 0});
    EXPECT_EQ(clicks_, 3);

    // Over UI, per finger.
    app_.Touch(InputEvents::TouchEvent::Down, 3, Camera::main().ScreenToWorldPoint({10, 10}));
    app_.Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7));
}

TEST_F(UIEventTest, ToggleFlipsShowsItsGraphicAndReportsChanges) {
    Toggle* t = UIFactory::CreateToggle("T", canvas_->transform(), "", "", "Sound", {0, 300}, 80);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic()->enabled());
    ASSERT_TRUE(app_.Click("T"));
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic()->enabled());
    t->SetIsOnWithoutNotify(true);
    t->SetIsOn(true);  // no change, no call
    EXPECT_EQ(seen, std::vector<bool>{false});
    // The press went to the UI, not to the world below.
    app_.DownScreen(t->gameObject()->GetComponent<RectTransform>()->WorldCenter());
    app_.Frames(1);
    EXPECT_TRUE(EventSystem::PressTakenByUI());
}

}  // namespace
}  // namespace lh
