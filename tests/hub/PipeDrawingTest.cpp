// The drawing scene "疏通管道" played headless: every drawing can be drawn in one stroke, the stroke's
// rules, early releases, the restart button, completion and the way back to the kitchen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hub/Finger_Tips.h"
#include "hub/kitchen/DrawLineCtrl.h"
#include "hub/kitchen/DrawLineMgr.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Prefabs.h"
#include "platform/store/Prefs.h"
#include "tests/hub/HubTestSupport.h"

namespace lh {
namespace {

using test::Routed;
using test::Sounds;

// Draws by sending presses, moves and releases at the cells' world positions, then reads the
// outcome from the water's parent, the cells' child counts, the controller, the log and the trace.
// Cells collects a drawing's cells by tag, OneStroke searches them for a complete route using the
// controller's own neighbour rule, and Stroke plays a route cell by cell. The PipeDrawing fixture
// starts the real scene before each of its tests, while the PipeDrawingRules tests start tiny
// registered scenes made by TestDrawing.
Vec2 At(const GameObject* go) {
    const Vec3 p = go->transform()->position();
    return {p.x, p.y};
}

// The cells of a drawing, the start cell first.
std::vector<GameObject*> Cells(const GameObject* drawing) {
    std::vector<GameObject*> cells;
    // Only direct children with one of the two grid tags count. If none is tagged GridFirst, the
    // first entry is just an ordinary empty cell.
    for (Transform* t : drawing->transform()->children()) {
        GameObject* cell = t->gameObject();
        if (cell->CompareTag("GridFirst"))
            cells.insert(cells.begin(), cell);
        else if (cell->CompareTag("GridEmpty"))
            cells.push_back(cell);
    }
    return cells;
}

// A path from the start cell through every cell under the neighbour rule, or an empty list.
std::vector<GameObject*> OneStroke(const std::vector<GameObject*>& cells) {
    // The list must not be empty, as the route is seeded with its first cell.
    std::vector<GameObject*> path{cells[0]};
    std::vector<bool> used(cells.size(), false);
    used[0] = true;
    // Depth-first search with backtracking. It is a std::function so that the lambda can call
    // itself, and path and used are shared by all levels of the recursion.
    std::function<bool()> search = [&] {
        if (path.size() == cells.size()) return true;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (used[i] || !DrawLineCtrl::IsNeighbour(At(path.back()), At(cells[i]))) continue;
            used[i] = true;
            path.push_back(cells[i]);
            if (search()) return true;
            // Both the route and the mark are undone, so the cell is free again for another
            // branch.
            path.pop_back();
            used[i] = false;
        }
        return false;
    };
    // A failed search has unwound to the start cell alone, so an empty list is returned instead; a
    // drawing of one cell still yields a route of one.
    return search() ? path : std::vector<GameObject*>{};
}

// Each of the four drawings holds its own piece with this tag; the tests call this while drawing 0
// is the active one.
GameObject* Water() {
    return GameObject::FindWithTag("FirstWater");
}

// GoogleTest makes a new fixture object for each test, so the app member is new each time and is
// constructed before SetUp uses it.
class PipeDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start("疏通管道");
        app.Frames(2);
    }
    // Searches below the given drawing only, and through FindAny, so it also works for a drawing
    // that is not active yet.
    GameObject* Cell(int drawing, const std::string& name) {
        return app.FindAny("levels" + std::to_string(drawing))->transform()->Find(name)->gameObject();
    }
    DrawLineCtrl* Ctrl(int drawing) {
        return app.FindAny("levels" + std::to_string(drawing))->GetComponent<DrawLineCtrl>();
    }
    // Presses at the first cell, goes through the others one frame each and, if asked, lets go.
    void Stroke(const std::vector<GameObject*>& cells, bool release = true) {
        // One frame follows each event so the controller handles that position before the next one
        // arrives; several moves within a frame would leave only the last to be seen.
        app.Down(At(cells[0]));
        app.Frames(1);
        for (size_t i = 1; i < cells.size(); ++i) {
            app.Move(At(cells[i]));
            app.Frames(1);
        }
        // Without a release the pointer stays down, and the caller goes on dragging or sends Up
        // itself.
        if (!release) return;
        app.Up(At(cells.back()));
        app.Frames(1);
    }
    test::TestApp app{test::FreshRun()};
};

TEST_F(PipeDrawing, EveryDrawingGrowsAndCanBeDrawnInOneStrokeFromItsStart) {
    const size_t sizes[] = {6, 9, 11, 14};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameObject* drawing = app.FindAny("levels" + std::to_string(i));
        ASSERT_TRUE(drawing);
        // Only drawing 0 is active at the start; the others wait for the one before them to be
        // finished.
        EXPECT_EQ(drawing->activeSelf(), i == 0);
        const std::vector<GameObject*> cells = Cells(drawing);
        EXPECT_EQ(cells.size(), sizes[i]);
        int starts = 0;
        // The bool adds 0 or 1, so this counts the start cells, of which there must be exactly
        // one.
        for (const GameObject* c : cells) starts += c->CompareTag("GridFirst");
        EXPECT_EQ(starts, 1);
        ASSERT_EQ(cells[0]->transform()->childCount(), 1);
        EXPECT_TRUE(cells[0]->transform()->GetChild(0)->gameObject()->CompareTag("FirstWater"));
        // OneStroke returns an empty list when there is no route, so equal sizes mean that the
        // drawing can be solved.
        EXPECT_EQ(OneStroke(cells).size(), cells.size());
    }
    EXPECT_FALSE(app.FindAny("levels4"));
    EXPECT_TRUE(app.Find("Finger"));
    EXPECT_EQ(Sounds(app, "voices", "一笔画2"), 1);
}

TEST_F(PipeDrawing, NeighbourRule) {
    // In these cases two cells are neighbours when the larger axis gap is at most 2.2 and the
    // smaller at most 1.5. So {2.2, 1.5} passes, {2.3, 0} fails on the larger gap and {1.6, 1.6}
    // on the smaller.
    const struct {
        Vec2 d;
        bool next;
    } cases[] = {{{2, 0}, true},       {{0, 2}, true},       {{2.2f, 1.5f}, true},  {{1.5f, 2.2f}, true},
                 {{1.4f, 1.4f}, true}, {{1.5f, 1.5f}, true}, {{2, 2}, false},       {{2.3f, 0}, false},
                 {{0, 2.3f}, false},   {{4, 0}, false},      {{2.2f, 1.6f}, false}, {{1.6f, 1.6f}, false}};
    for (const auto& c : cases) {
        // The y offset is subtracted, so the rule meets gaps of both signs: {2.2, 1.5} puts the
        // second point at {3.2, -0.5}. The next line swaps the points, as the rule must not depend
        // on their order.
        EXPECT_EQ(DrawLineCtrl::IsNeighbour({1, 1}, {1 + c.d.x, 1 - c.d.y}), c.next) << c.d.x << "," << c.d.y;
        EXPECT_EQ(DrawLineCtrl::IsNeighbour({1 + c.d.x, 1 - c.d.y}, {1, 1}), c.next) << c.d.x << "," << c.d.y;
    }
}

TEST_F(PipeDrawing, TheStrokeEntersOnlyFreeNeighboursAndAnEarlyReleaseKeepsItGoing) {
    // Drawing 0: the start cell10 bottom left; cells 2 units apart.
    GameObject *c10 = Cell(0, "cell10"), *c11 = Cell(0, "cell11"), *c12 = Cell(0, "cell12");
    GameObject *c00 = Cell(0, "cell00"), *c01 = Cell(0, "cell01"), *c02 = Cell(0, "cell02");
    // Two steps away, then a neighbour, then back onto the trail, then a diagonal 2 units away.
    Stroke({c10, c12, c11, c10, c00}, false);
    DrawLineCtrl* ctrl = Ctrl(0);
    // Of the four cells after the press only cell11 is entered: cell12 is 4 units from the start,
    // cell10 is already trail when the pointer returns, and cell00 is 2 units off on both axes
    // from cell11.
    EXPECT_EQ(app.CountLog("点中符合的Item"), 1);
    EXPECT_EQ(app.CountLog("-------移动-------"), 1);
    EXPECT_EQ(Water()->transform()->parent(), c11->transform());
    EXPECT_EQ(ctrl->prevGrid(), c11);
    EXPECT_EQ(ctrl->trailCount(), 1);
    EXPECT_EQ(c10->transform()->childCount(), 1);  // its trail piece
    EXPECT_EQ(c12->transform()->childCount(), 0);
    EXPECT_EQ(Sounds(app, "effect", "Fill"), 1);

    // Four of the six cells are still empty, so letting go neither completes the drawing nor drops
    // the water: firstItem still holds it.
    app.Up(At(c00));
    app.Frames(2);
    EXPECT_FALSE(ctrl->isFinish());
    EXPECT_EQ(ctrl->firstItem(), Water());

    // A new press on a free cell does not pick anything, but holding on goes on from cell11.
    app.Down(At(c12));
    app.Frames(1);
    EXPECT_EQ(c12->transform()->childCount(), 0);
    // Four more moves, cell12, cell02, cell01 and cell00, bring the trail from 1 to 5. The water
    // stands in the sixth cell, so a full drawing of six has five trail pieces.
    for (GameObject* c : {c12, c02, c01, c00}) {
        app.Move(At(c));
        app.Frames(1);
    }
    EXPECT_EQ(ctrl->trailCount(), 5);
    // Filling the last cell is not enough; completion waits for the release below.
    EXPECT_FALSE(ctrl->isFinish());
    EXPECT_FALSE(app.HasLog("完成一笔画音效"));

    app.Up(At(c00));
    app.Frames(1);
    EXPECT_TRUE(ctrl->isFinish());
    EXPECT_FALSE(ctrl->firstItem());
    EXPECT_EQ(app.CountLog("完成一笔画音效"), 1);
    EXPECT_EQ(Sounds(app, "effect", "Win"), 1);
    EXPECT_FALSE(app.Find("Finger"));
    const double t0 = Time::time();
    // The FinishOne trace entry marks the end of the one-second pause between completion and the
    // change of drawing.
    ASSERT_TRUE(app.RunUntil([&] { return !app.TraceWith({"\"name\":\"FinishOne\""}).empty(); }, 2));
    EXPECT_NEAR(Time::time() - t0, 1.0, 0.05);
    // One more frame lets the switch to the next drawing take effect before it is checked.
    app.Frames(1);
    EXPECT_FLOAT_EQ(app.FindAny("levels0")->transform()->localScale().x, DrawLineCtrl::kFinishScale);
    EXPECT_FALSE(app.FindAny("levels0")->activeSelf());
    EXPECT_TRUE(app.FindAny("levels1")->activeSelf());
    EXPECT_EQ(app.FindAny("DrawLineMgr")->GetComponent<DrawLineMgr>()->index(), 1);
}

TEST_F(PipeDrawing, RestartDoesNothingBeforeThePickAndClearsTheTrailAfterIt) {
    GameObject *c10 = Cell(0, "cell10"), *c11 = Cell(0, "cell11"), *c12 = Cell(0, "cell12");
    GameObject* c02 = Cell(0, "cell02");
    // Nothing has been picked yet, so the press may sound but must leave the water in its start
    // cell and prevGrid unset.
    ASSERT_TRUE(app.Click(DrawLineCtrl::kRestartName));
    app.Frames(1);
    EXPECT_EQ(Water()->transform()->parent(), c10->transform());
    EXPECT_FALSE(Ctrl(0)->prevGrid());

    Stroke({c10, c11, c12}, false);
    app.Up(At(c12));
    app.Frames(1);
    ASSERT_EQ(Ctrl(0)->trailCount(), 2);
    ASSERT_TRUE(app.Click(DrawLineCtrl::kRestartName));
    app.Frames(1);
    EXPECT_EQ(Ctrl(0)->trailCount(), 0);
    EXPECT_EQ(c10->transform()->childCount(), 1);  // the water, back at the start
    EXPECT_EQ(Water()->transform()->parent(), c10->transform());
    EXPECT_EQ(c11->transform()->childCount(), 0);
    EXPECT_EQ(c12->transform()->childCount(), 0);
    // The press before the pick counts too, which makes two.
    EXPECT_EQ(Sounds(app, "effect", "按钮"), 2) << "the button sounds on every press";
    // The water waits in the start cell: a drag from a free cell next to where the old stroke ended
    // moves nothing, and the stroke starts again from the water.
    app.Down(At(c02));
    app.Frames(1);
    app.Move(At(c02));
    app.Frames(1);
    app.Move(At(c11));
    app.Frames(1);
    EXPECT_EQ(Water()->transform()->parent(), c10->transform());
    // A sum of 0 shows that none of the three cells received water or a trail piece.
    EXPECT_EQ(
        c02->transform()->childCount() + c11->transform()->childCount() + c12->transform()->childCount(), 0);
    app.Up(At(c11));
    app.Frames(1);
    Stroke({c10, c11}, false);
    EXPECT_EQ(Water()->transform()->parent(), c11->transform());
    EXPECT_EQ(c10->transform()->childCount(), 1);  // its trail piece
    EXPECT_FALSE(Ctrl(0)->isFinish());
}

// A stroke led into a corner: after a few seconds the finger taps the restart button, which pulses,
// and a voice says so, once; the restart ends all of it.
TEST_F(PipeDrawing, AStrokeStuckInACornerPointsAtRestart) {
    GameObject *c10 = Cell(0, "cell10"), *c11 = Cell(0, "cell11"), *c01 = Cell(0, "cell01");
    GameObject* c00 = Cell(0, "cell00");
    GameObject* restart = app.Find(DrawLineCtrl::kRestartName);
    const float size = restart->transform()->localScale().x;
    Stroke({c10, c11, c01, c00});  // cell00's neighbours are both trail; cell12 and cell02 stay empty
    DrawLineCtrl* ctrl = Ctrl(0);
    ASSERT_TRUE(ctrl->IsStuck());
    // A lambda, since the trace grows and the count has to be taken anew at each check.
    auto voice = [&] { return Sounds(app, "voices", DrawLineCtrl::kStuckVoice); };
    // Stops 0.2 s short of the limit; the 0.3 s step further down then ends 0.1 s past it.
    app.Seconds(DrawLineCtrl::kStuckSeconds - 0.2);
    EXPECT_FALSE(ctrl->isPointingAtRestart());
    EXPECT_EQ(voice(), 0);
    app.Seconds(0.3);
    ASSERT_TRUE(ctrl->isPointingAtRestart());
    EXPECT_EQ(voice(), 1);
    ASSERT_TRUE(app.Find("Finger"));
    // At drops z, so this compares where the finger and the button are on the screen plane only.
    EXPECT_LT(Vec2::Distance(At(Finger_Tips::Instance()->gameObject()), At(restart)), 1e-3f);
    float biggest = 0;
    // The largest size over 60 frames is kept because a single reading could catch the pulse at
    // its small end.
    for (int i = 0; i < 60; ++i) {
        app.Frames(1);
        biggest = std::max(biggest, restart->transform()->localScale().x);
    }
    EXPECT_GT(biggest, size * 1.1f) << "the button pulses";
    app.Seconds(5);
    EXPECT_EQ(voice(), 1) << "said once while stuck";

    ASSERT_TRUE(app.Click(DrawLineCtrl::kRestartName));
    app.Frames(2);
    EXPECT_EQ(Sounds(app, "effect", "按钮"), 1);
    EXPECT_FALSE(ctrl->isPointingAtRestart());
    EXPECT_FALSE(ctrl->IsStuck());
    // The pulse must end at the original size and not at whatever size it had when the restart
    // came.
    EXPECT_FLOAT_EQ(restart->transform()->localScale().x, size);
    EXPECT_FALSE(app.Find("Finger"));
    EXPECT_EQ(Water()->transform()->parent(), c10->transform());
}

TEST_F(PipeDrawing, TheLastDrawingStoresTheFlagAndRoutesToTheKitchen) {
    for (int i = 0; i < 4; ++i) {
        // The next drawing comes on only after the previous one's finishing pause, and a stroke
        // played earlier would meet an inactive drawing.
        ASSERT_TRUE(
            app.RunUntil([&] { return app.FindAny("levels" + std::to_string(i))->activeInHierarchy(); }, 3));
        app.Frames(1);
        // A release with one cell still empty does nothing; the last cell and a release complete it.
        const std::vector<GameObject*> path = OneStroke(Cells(app.FindAny("levels" + std::to_string(i))));
        ASSERT_FALSE(path.empty());
        // Leaves out the route's last cell, so the release comes with one cell empty.
        Stroke({path.begin(), path.end() - 1});
        EXPECT_FALSE(Ctrl(i)->isFinish()) << i;
        // The last cell is passed twice on purpose: a press on a free cell picks nothing, and it
        // is the move onto it that takes the water in.
        Stroke({path.back(), path.back()});
        ASSERT_TRUE(Ctrl(i)->isFinish()) << i;
    }
    ASSERT_TRUE(app.RunUntil([&] { return app.HasLog("完成一笔画关卡"); }, 2));
    // The flag is not set yet when this log line appears; it is in place by the time the kitchen
    // is routed to, one second later.
    EXPECT_EQ(Prefs::GetInt("IsFinish", 0), 0);
    const double t0 = Time::time();
    ASSERT_TRUE(app.RunUntil([&] { return Routed(app, "厨房") == 1; }, 2));
    EXPECT_NEAR(Time::time() - t0, 1.0, 0.05);
    EXPECT_EQ(Prefs::GetInt("IsFinish", 0), 1);
    EXPECT_EQ(app.CountLog("完成一笔画音效"), 4);
}

// Small drawings made for the rules the scene's own drawings do not show.
GameObject* TestDrawing(const std::vector<std::pair<Vec2, const char*>>& cells) {
    GameObject* root = GameObject::Create("drawing");
    root->AddComponent<DrawLineCtrl>()->_prefItem = Prefabs::Get("PipeWater");
    int n = 0;
    for (const auto& [pos, tag] : cells) {
        GameObject* cell = GameObject::Create("cell" + std::to_string(n++), root->transform());
        cell->transform()->SetLocalPosition({pos.x, pos.y, 0});
        cell->SetTag(tag);
        // Boxes of 1.2 leave a gap between cells 2 units apart, and also between the diagonal pair
        // at 1.4, so a point lies in one cell at most.
        cell->AddComponent<BoxCollider2D>()->SetSize({1.2f, 1.2f});
        // The tag is a C string, so it is wrapped in std::string to compare the text and not the
        // addresses.
        if (std::string(tag) == "GridFirst")
            GameObject::Create("water", cell->transform())->SetTag("FirstWater");
    }
    return root;
}

SceneRegistrar diagonal("PipeTestDiagonal", [] {
    TestDrawing({{{0, 0}, "GridFirst"}, {{1.4f, 1.4f}, "GridEmpty"}});
});
// Two neighbouring cells but no GridFirst, so TestDrawing creates no water and there is nothing to
// pick up.
SceneRegistrar noStart("PipeTestNoStart", [] {
    TestDrawing({{{0, 0}, "GridEmpty"}, {{2, 0}, "GridEmpty"}});
});
// The opposite case: the start cell and its water are there, but no empty cell to fill.
SceneRegistrar noCells("PipeTestNoCells", [] { TestDrawing({{{0, 0}, "GridFirst"}}); });

TEST(PipeDrawingRules, ADiagonalWithinOneAndAHalfIsEntered) {
    test::TestApp app(test::FreshRun());
    app.Start("PipeTestDiagonal");
    app.Frames(2);
    app.Down({0, 0});
    app.Frames(1);
    app.Move({1.4f, 1.4f});
    app.Frames(1);
    // The drawing has two cells, so the one diagonal move fills it and this release completes it.
    app.Up({1.4f, 1.4f});
    app.Frames(1);
    EXPECT_EQ(app.CountLog("-------移动-------"), 1);
    EXPECT_TRUE(app.Find("drawing")->GetComponent<DrawLineCtrl>()->isFinish());
}

TEST(PipeDrawingRules, ADrawingWithoutAStartOrWithoutCellsToFillCountsAsComplete) {
    for (const char* scene : {"PipeTestNoStart", "PipeTestNoCells"}) {
        SCOPED_TRACE(scene);
        test::TestApp app(test::FreshRun());
        app.Start(scene);
        app.Frames(2);
        bool logged = false;
        // One matching line is enough: the result is gathered with |=, and the line must be an
        // error that names the scene.
        for (const test::LogLine& l : app.Logs())
            logged |= l.level == LogLevel::Error && l.text.find("疏通管道") != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_TRUE(app.FindAny("drawing")->GetComponent<DrawLineCtrl>()->isFinish());
        // Just past the one-second finishing pause, so a drawing that cannot be played still goes
        // through FinishOne and is hidden like a solved one.
        app.Seconds(1.1);
        EXPECT_EQ(app.TraceWith({"\"name\":\"FinishOne\""}).size(), 1u);
        EXPECT_FALSE(app.Find("drawing"));
    }
}

}  // namespace
}  // namespace lh
