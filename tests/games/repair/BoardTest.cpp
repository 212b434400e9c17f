// New boards: a board snaps when the finger is strictly closer than 1 unit to its slot, and a board
// let go elsewhere flies back to where it rested, at half size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// Boards drop in tilted by 25 degrees one way or the other and straighten the short way.
TEST(RepairBoard, EachBoardStraightensTheShortWayAsItDrops) {
    RepairFixture f;
    f.mgr()->SetScrabble();
    std::vector<Transform*> boards;
    std::vector<float> turned(6, 0.0f), last(6, 0.0f);
    for (int i = 0; i < 6; ++i) {
        boards.push_back(f.Any("board" + std::to_string(i))->transform());
        last[static_cast<size_t>(i)] = boards.back()->rotationZ();
    }
    for (int frame = 0; frame < 120; ++frame) {
        f.app().Frames(1);
        for (size_t i = 0; i < boards.size(); ++i) {
            turned[i] += std::fabs(std::remainder(boards[i]->rotationZ() - last[i], 360.0f));
            last[i] = boards[i]->rotationZ();
        }
    }
    for (size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(turned[i], 25, 0.5f);
        EXPECT_NEAR(std::remainder(boards[i]->rotationZ(), 360.0f), 0, 1e-3f);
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
