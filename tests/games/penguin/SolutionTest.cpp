// Every layout can be won: its shapes dropped at the positions its data file records survive the
// crossing (the seek-help pictures show the same positions). And none is won for free: with the sun
// called at once, before any shape, the penguin is caught.
#include <gtest/gtest.h>

#include "games/penguin/PFLevelData.h"
#include "tests/games/penguin/PenguinFixture.h"

namespace lh::test {

class SolutionTest : public ::testing::TestWithParam<int> {};

TEST_P(SolutionTest, RecordedDropsKeepThePenguinSafe) {
    const int index = GetParam();
    PenguinFixture f(index);
    std::optional<PFLevelData> data = PFLevelData::Load(index);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->solution.size(), data->shapes.size());
    f.PlaceAll(data->solution);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(f.Count("PFOnStopTime"), 1);
    EXPECT_TRUE(f.RunToEnd()) << "layout " << index + 1 << " was lost";
    EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), index == 14 ? 0 : index + 1);
}

TEST_P(SolutionTest, WithoutShelterThePenguinIsCaught) {
    PenguinFixture f(GetParam());
    ASSERT_TRUE(f.WaitInHand());
    ASSERT_TRUE(f.app().Click("SunlightBtn"));
    EXPECT_FALSE(f.RunToEnd());
    EXPECT_TRUE(f.mgr()->isFail());
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, SolutionTest, ::testing::Range(0, 15),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param + 1);
                         });

}  // namespace lh::test
