// New boards: a board snaps when the finger is strictly closer than 1 unit to its slot, and a board
// let go elsewhere flies back to where it rested, at half size.
#include <gtest/gtest.h>

#include "tests/games/repair/RepairFixture.h"

namespace lh::test {
namespace {

RepairBasketballBoard* ShowBoards(RepairFixture& f) {
    f.mgr()->SetScrabble();
    f.app().Seconds(2);  // the boards drop in
    return f.Any("board0")->GetComponent<RepairBasketballBoard>();
}

TEST(RepairBoard, SnapsOnlyWhenStrictlyCloserThanOneToItsSlot) {
    const struct {
        float distance;
        bool snaps;
    } cases[] = {{0.99f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        RepairFixture f;
        RepairBasketballBoard* board = ShowBoards(f);
        // A slot at the world origin, so that the pointer's screen round trip is exact.
        board->_target = GameObject::Create("slot");
        f.Down(board->self());
        f.Move({-2, -2});
        f.Move({c.distance, 0});
        EXPECT_EQ(board->isactive(), !c.snaps);
        EXPECT_EQ(f.app().HasLog("音效---------拼上木板"), c.snaps);
        f.Up({c.distance, 0});
        f.app().Seconds(0.7);
        if (c.snaps) {
            EXPECT_LT(Vec3::Distance(board->transform()->position(), {0, 0, 0}), 1e-4f);
            EXPECT_FLOAT_EQ(board->transform()->localScale().x, 1);
            EXPECT_EQ(f.mgr()->board(), 1);
        } else {
            EXPECT_EQ(f.mgr()->board(), 0);
        }
    }
}

TEST(RepairBoard, ALetGoBoardFliesBackToItsRestAtHalfSize) {
    RepairFixture f;
    RepairBasketballBoard* board = ShowBoards(f);
    const Vec3 rest = board->self();
    EXPECT_NEAR(rest.y, -4, 1e-3f);
    // Carried at full size and let go away from the slot, over another board.
    const Vec3 other = f.Any("board5")->GetComponent<RepairBasketballBoard>()->self();
    f.Drag(rest, other, 20, 40);
    EXPECT_FLOAT_EQ(board->transform()->localScale().x, 1) << "carried at full size";
    f.app().Seconds(0.6);
    EXPECT_TRUE(f.app().HasLog("音效---------放开木板"));
    EXPECT_LT(Vec3::Distance(board->transform()->position(), rest), 1e-3f);
    EXPECT_FLOAT_EQ(board->transform()->localScale().x, 0.5f);
    EXPECT_TRUE(board->isactive());
}

}  // namespace
}  // namespace lh::test
