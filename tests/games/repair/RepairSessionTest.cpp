// A child repairs the stand from the hub's call to the story comic, with one screw turned the wrong
// way first, one board dropped short of its slot and one spot rubbed twice. With LH_WRITE_SCRIPT set to
// a file name the session is written as a script for `littlehelpers --script` (scripts/repair.script).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "games/repair/RepairBasketballBaskets.h"
#include "tests/games/repair/RepairFixture.h"

namespace lh::test {
namespace {

// Reads the positions in the order given, repeats included, before the rubbing starts. A rubbed
// spot fades and is removed, so looking it up again between strokes could find nothing.
std::vector<Vec2> SpotsOf(GameObject* step, const std::vector<int>& order) {
    std::vector<Vec2> out;
    for (int i : order) out.push_back(step->transform()->Find("spot" + std::to_string(i))->position());
    return out;
}

TEST(RepairSession, AChildMendsTheStandFromTheHubToTheComic) {
    // False leaves the repair scene unstarted so that the hub can lead to it. The fixture is
    // already listening by then, so role tips sent on the way are recorded too.
    RepairFixture f(false, 2);
    TestApp& app = f.app();
    app.Start("关卡选择");
    f.Comment("The repair story from the hub to its comic. Run with:");
    f.Comment("  littlehelpers --headless --seed 2 --start-scene 关卡选择 --script scripts/repair.script");
    f.Comment("(the seed makes the hub draw the repair story)");
    ASSERT_TRUE(app.RunUntil([&] { return f.Active("Finger"); }, 12));
    f.Comment("the telephone rings: the confirm button, the help board, the role flies, the router");
    // A moment after the button takes presses: a window's frames do not fall where these do, and a click
    // written for the first frame it works in would land a frame early there.
    app.Seconds(0.1);
    // A failed assertion inside Click leaves only Click; the wait for the manager below is what
    // then ends the test.
    f.Click("确定按钮");
    ASSERT_TRUE(app.RunUntil([&] { return f.mgr() != nullptr; }, 20));
    app.Seconds(1);

    f.Comment("1. drag the broken stand: it zooms in to the old rim");
    f.Drag({0.3f, 1.0f}, {1.8f, 0.2f});
    // Turnable needs both an enabled collider and a screw still open to turning, so a press made
    // after this wait takes hold.
    ASSERT_TRUE(app.RunUntil([&] { return RepairFixture::Turnable(f.screw("basketry", 0)); }, 4));

    f.Comment("2. unscrew the four old screws counter-clockwise (the second is tried clockwise first)");
    for (int i = 0; i < 4; ++i) {
        RepairBasketballScrew* s = f.screw("basketry", i);
        // The screws become turnable one after another: the finished one falls for 1.5 s and the
        // wrench takes 0.5 s to reach the next, well within the 4 s.
        ASSERT_TRUE(app.RunUntil([&] { return RepairFixture::Turnable(s); }, 4)) << i;
        if (i == 1) {
            // Turning lifts or sinks the screw's parent, so the height is read there.
            const float y = s->transform()->parent()->position().y;
            f.Turn(s, -1, 1);
            EXPECT_FLOAT_EQ(s->transform()->parent()->position().y, y)
                << "a clockwise turn moved an outgoing screw";
        }
        // Turn gives up after 8 rounds, so a screw that never finishes returns 8 and fails here.
        // Six rounds are 72 moves of 30 degrees.
        EXPECT_LE(f.Turn(s, +1), 6.0f) << i;
        EXPECT_FALSE(s->isrotation()) << i;
    }

    f.Comment("3. the old rim slides off; six hammer blows knock out the broken pieces");
    ASSERT_TRUE(app.RunUntil([&] { return f.rack() && f.rack()->ishammer(); }, 6));
    // Blow waits until the point index has risen, so the next press never comes while a blow is
    // under way.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(f.Blow()) << i;

    f.Comment("4. fit the six new boards (the third is let go short of its slot and flies back)");
    ASSERT_TRUE(app.RunUntil([&] { return f.Active("scrabble"); }, 3));
    // The boards must have finished dropping in, since the drags below start from their resting
    // places.
    app.Seconds(1.6);
    for (int i = 0; i < 6; ++i) {
        auto* board = f.Any("board" + std::to_string(i))->GetComponent<RepairBasketballBoard>();
        const Vec2 slot = board->_target->transform()->position();
        if (i == 2) {
            const Vec3 rest = board->self();
            // Let go 1.6 units above the slot, beyond the 1 unit within which a board snaps.
            // Snapping happens during the drag, so the board still being active below shows that
            // the path stayed out of reach as well.
            f.Drag(rest, slot + Vec2{0, 1.6f});
            // The flight back must be over before the same board is picked up again from its rest.
            app.Seconds(0.6);
            EXPECT_TRUE(board->isactive());
            EXPECT_LT(Vec3::Distance(board->transform()->position(), rest), 0.01f);
        }
        f.Drag(board->self(), slot);
        EXPECT_FALSE(board->isactive()) << i;
        app.Seconds(0.6);
    }
    // Six and not seven: the drop that fell short did not count.
    EXPECT_EQ(f.mgr()->board(), 6);

    f.Comment("5. sand the five rough spots (the first one twice)");
    ASSERT_TRUE(app.RunUntil([&] { return f.Active("polishing"); }, 3));
    GameObject* polishing = f.Any("polishing");
    f.Rub(f.Any("sandBlock"), SpotsOf(polishing, {0, 1, 0, 2, 3, 4}));
    // Six stops on five distinct spots give 5, because the second visit to spot 0 adds nothing.
    EXPECT_EQ(f.Any("sandBlock")->GetComponent<RepairBasketballPolishing>()->point, 5);

    f.Comment("6. paint the five spots");
    ASSERT_TRUE(app.RunUntil([&] { return f.Active("dye"); }, 4));
    GameObject* dye = f.Any("dye");
    f.Rub(f.Any("brush"), SpotsOf(dye, {0, 1, 2, 3, 4}));

    f.Comment("7. carry the new basket to its mount under the board");
    ASSERT_TRUE(app.RunUntil([&] { return f.Active("complete"); }, 4));
    app.Seconds(0.7);
    GameObject* basket = f.Any("baskets");
    f.Drag(basket->transform()->position(), f.Any("mount")->transform()->position(), 10, 3);
    EXPECT_FALSE(basket->GetComponent<RepairBasketballBaskets>()->isactive());

    f.Comment("8. screw the new rim on: four screws clockwise");
    ASSERT_TRUE(app.RunUntil([&] { return RepairFixture::Turnable(f.screw("newBasketry", 0)); }, 6));
    for (int i = 0; i < 4; ++i) {
        RepairBasketballScrew* s = f.screw("newBasketry", i);
        ASSERT_TRUE(app.RunUntil([&] { return RepairFixture::Turnable(s); }, 4)) << i;
        // The other way round from the old rim: incoming screws sink with clockwise turns, under
        // the same limit of six rounds.
        EXPECT_LE(f.Turn(s, -1), 6.0f) << i;
    }

    f.Comment("9. the stand scales back, the role thanks the child, the comic follows 6 s later");
    // The 12 s cover the last screw, the stand scaling back and the 6 s before the comic.
    ASSERT_TRUE(app.RunUntil([&] { return f.gameOvers > 0; }, 12));
    EXPECT_EQ(f.gameOverKey, "Level3");
    // Leaves time for a late tip or log line to arrive before the exact comparisons below.
    app.Seconds(2);
    const std::vector<std::string> tips = {"Sad2 篮球1", "HappyFinish1 篮球2"};
    EXPECT_EQ(f.roleTips, tips);
    // The whole session has to stay quiet: a log line of a level other than Debug fails it, with
    // its text as the message.
    for (const LogLine& l : app.Logs())
        if (l.level != LogLevel::Debug) ADD_FAILURE() << l.text;
    // Reached only if no ASSERT in this body ended the test early, so a session that broke off
    // writes no script; a failed EXPECT does not prevent it.
    if (const char* file = std::getenv("LH_WRITE_SCRIPT")) std::ofstream(file) << f.Script();
}

}  // namespace
}  // namespace lh::test
