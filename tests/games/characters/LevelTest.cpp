// The level rule, the saved progress (good and damaged), the draw of the odd cells and the short mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "platform/scene/SceneManager.h"
#include "tests/games/characters/CharactersFixture.h"

namespace lh::test {
namespace {

struct Level {
    int level, cells, odd, seconds;
};

void ExpectLevel(const CharactersFixture& f, const Level& l) {
    SCOPED_TRACE(l.level);
    EXPECT_EQ(f.mgr()->levelIndex(), l.level);
    EXPECT_EQ(f.mgr()->fontCount(), l.cells);
    EXPECT_EQ(f.mgr()->errorFont(), l.odd);
    EXPECT_EQ(f.mgr()->time(), l.seconds);
    EXPECT_EQ(Prefs::GetInt("ModiLevelIndex"), l.level);
    EXPECT_EQ(Prefs::GetInt("ModiErrorFont"), l.odd);
}

TEST(CharactersLevel, ANewPlayerWalksTheLevelTable) {
    CharactersFixture f;
    EXPECT_TRUE(f.app().HasLog("总关卡：38"));
    EXPECT_TRUE(f.app().HasLog("当前关卡：1"));
    const Level table[] = {{1, 15, 1, 7},  {2, 15, 2, 7},   {3, 15, 3, 7},  {4, 15, 4, 9},   {5, 18, 1, 11},
                           {6, 18, 2, 7},  {7, 18, 3, 7},   {8, 18, 4, 9},  {9, 18, 5, 11},  {10, 20, 1, 7},
                           {11, 20, 2, 7}, {14, 20, 5, 11}, {15, 24, 1, 7}, {19, 24, 5, 11}, {20, 24, 6, 7},
                           {21, 24, 7, 7}, {38, 24, 24, 7}};
    int at = 1;
    for (const Level& l : table) {
        while (at < l.level) {
            f.mgr()->Tips();
            ++at;
        }
        ExpectLevel(f, l);
    }
    // Layouts are shown as they are needed and never hidden again.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.mgr()->_fontParent[static_cast<size_t>(i)]->activeSelf()) << i;
}

TEST(CharactersLevel, ResumesTheSavedLevelWithTheTimeOfTheCountBeforeIt) {
    const struct {
        int storedLevel, storedOdd;
        Level expect;
    } cases[] = {
        {7, 3, {7, 18, 3, 7}}, {5, 1, {5, 18, 1, 7}}, {9, 5, {9, 18, 5, 11}}, {16, 2, {16, 24, 2, 7}}};
    for (const auto& c : cases) {
        CharactersFixture f(c.storedLevel, c.storedOdd);
        ExpectLevel(f, c.expect);
        // The UI is made (and started) before the manager, yet asks for the level only after the
        // manager's start-up has restored it.
        const auto& logs = f.app().Logs();
        auto at = [&](const std::string& text) {
            return std::find_if(logs.begin(), logs.end(), [&](const LogLine& l) { return l.text == text; });
        };
        EXPECT_LT(at("当前关卡：" + std::to_string(c.storedLevel)),
                  at("倒数时间为" + std::to_string(c.expect.seconds)));
    }
}

TEST(CharactersLevel, DamagedProgressIsClampedOrFinishedNeverHangs) {
    const struct {
        int storedLevel, storedOdd;
        int level, odd;  // level -1: the all-done path
        bool warns;
    } cases[] = {
        {-4, -9, 1, 1, true},   // negative level: a new player
        {7, 100, 7, 18, true},  // more odd cells than the page holds
        {7, -5, 7, 1, true},    // a negative count
        {8, 0, 8, 1, true},     // a level without its count
        {999, 3, -1, 0, true},  // past the last level: all done
        {0, 40, 1, 1, false},   // a count without a level: a new player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedLevel << " " << c.storedOdd);
        CharactersFixture f(c.storedLevel, c.storedOdd);
        bool warned = false;
        for (const LogLine& l : f.app().Logs()) warned |= l.level == LogLevel::Warning;
        EXPECT_EQ(warned, c.warns);
        if (c.level < 0) {
            EXPECT_TRUE(f.app().HasLog("完成所有关卡。胜利"));
            f.app().Seconds(4.1);
            EXPECT_EQ(Prefs::GetInt("ModiLevelIndex"), 1);
            EXPECT_EQ(Prefs::GetInt("ModiErrorFont"), 1);
            EXPECT_EQ(f.app().TraceWith({"\"ev\":\"scene\"", "汉字找茬", "direct"}).size(), 1u);
            continue;
        }
        EXPECT_EQ(f.mgr()->levelIndex(), c.level);
        EXPECT_EQ(f.mgr()->errorFont(), c.odd);
        ASSERT_TRUE(f.PlayToPage());
        EXPECT_EQ(static_cast<int>(f.mgr()->numList().size()), c.odd);
        EXPECT_EQ(static_cast<int>(f.Odd().size()), c.odd);
    }
}

TEST(CharactersLevel, OddPlacesAreDistinctAndWithinThePage) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        CharactersFixture f(20, 6, CharactersScene::kMiniGame, seed);  // 24 cells, 6 odd
        ASSERT_TRUE(f.PlayToPage());
        const std::vector<int>& odd = f.mgr()->numList();
        EXPECT_EQ(odd.size(), 6u);
        EXPECT_EQ(std::set<int>(odd.begin(), odd.end()).size(), odd.size());
        for (int p : odd) {
            EXPECT_GE(p, 1);
            EXPECT_LE(p, 24);
            EXPECT_TRUE(f.IsOdd(p - 1));
        }
        EXPECT_EQ(f.Odd().size(), 6u);
        // The odd cells show the hint's picture; the rest the other one of the pair.
        const std::string odd0 = f.mgr()->oddSet() == 0 ? "汉字找茬/字体20" : "汉字找茬/汉字20";
        for (int i = 0; i < 24; ++i) {
            const std::string shown =
                f.Cell(i)->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->sprite()->path();
            EXPECT_EQ(shown == odd0, f.IsOdd(i)) << i;
        }
    }
}

TEST(CharactersLevel, EitherPictureOfThePairCanBeTheOddOne) {
    std::set<int> sets;
    for (uint64_t seed = 1; seed <= 8 && sets.size() < 2; ++seed) {
        CharactersFixture f(3, 3, CharactersScene::kMiniGame, seed);
        sets.insert(f.mgr()->oddSet());
    }
    EXPECT_EQ(sets.size(), 2u);
}

TEST(CharactersLevel, ShortModePlaysThreeLevelsThenResetsAndLoadsTheMiniGame) {
    CharactersFixture f(12, 2, CharactersScene::kLevelGame);
    EXPECT_EQ(f.mgr()->maxLevel(), 3);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(f.PlayToPage());
        EXPECT_EQ(f.mgr()->levelIndex(), level);
        EXPECT_EQ(f.mgr()->fontCount(), 15);
        EXPECT_EQ(f.mgr()->errorFont(), level);
        EXPECT_EQ(f.mgr()->time(), 10);
        EXPECT_EQ(f.clock()->running(), level != 1);
        // No writing grid in the short mode.
        EXPECT_EQ(f.Cell(0)->GetComponent<Image>()->sprite(), nullptr);
        for (int i : f.Odd()) ASSERT_TRUE(f.Tap(i));
        ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("nextBtn") != nullptr; }, 2));
        f.app().Seconds(0.6);
        ASSERT_TRUE(f.app().Click("nextBtn"));
        f.app().Seconds(0.6);
    }
    EXPECT_TRUE(f.app().HasLog("完成所有关卡。胜利"));
    EXPECT_EQ(Prefs::GetInt("ModiLevelIndex"), 12);  // not reset before the 4 s are up
    f.app().Seconds(4.1);
    EXPECT_EQ(Prefs::GetInt("ModiLevelIndex"), 1);
    EXPECT_EQ(Prefs::GetInt("ModiErrorFont"), 1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), CharactersScene::kMiniGame);
    EXPECT_EQ(f.mgr()->levelIndex(), 1);
}

}  // namespace
}  // namespace lh::test
