// The screen: tutorial pages once per run on three levels, the tips bar's counts and width, the timer
// text, the seek-help button after repeated failures, the new-shape panel once per device, the next
// button, and a layout file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "games/penguin/PFLevelBtn.h"
#include "games/penguin/PFLevelData.h"
#include "games/penguin/PFTipsUI.h"
#include "platform/base/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ads/WatchVideoContinue.h"
#include "tests/games/penguin/PenguinFixture.h"

namespace lh::test {

namespace {
// The lookup includes inactive children, so the count can also be read from an entry whose picture
// is hidden. The kind must name an entry of the bar.
std::string CountOf(PenguinFixture& f, const std::string& kind) {
    GameObject* entry = f.ui()->_tipsUI->transform()->Find(kind)->gameObject();
    return entry->GetComponentInChildren<Text>(true)->text();
}
}  // namespace

TEST(ScreenTest, TutorialRunsOnLevelsZeroFiveAndNineOncePerRun) {
    struct Case {
        int level;
        bool shown;
        // Compared only where shown is true; the other rows leave the loop body before it is read.
        int firstPage;
    };
    for (const Case c :
         {Case{0, true, 1}, Case{5, true, 4}, Case{9, true, 5}, Case{3, false, 0}, Case{14, false, 0}}) {
        PenguinFixture f(c.level);
        ASSERT_TRUE(f.WaitInHand());
        PFTipsUI* tips = f.app().FindAny("PFtipsUI")->GetComponent<PFTipsUI>();
        EXPECT_EQ(tips->isTipsUI(), c.shown) << c.level;
        if (!c.shown) continue;
        EXPECT_EQ(tips->index(), c.firstPage) << c.level;
        // Every press turns a page until the last one closes the tutorial.
        const int pages = tips->maxIndex() - tips->index();
        for (int i = 0; i < pages; ++i) {
            f.app().Tap({-8, 4.8f});
            f.app().Frames(2);
        }
        EXPECT_FALSE(tips->gameObject()->activeSelf()) << c.level;
        // Again in the same run: no tutorial.
        SceneManager::LoadScene(PFScene::kName);
        f.app().Frames(2);
        ASSERT_TRUE(f.WaitInHand());
        // The reload built the scene anew, so the panel has to be looked up again; the old pointer
        // belongs to the scene that is gone.
        tips = f.app().FindAny("PFtipsUI")->GetComponent<PFTipsUI>();
        EXPECT_FALSE(tips->isTipsUI()) << c.level;
    }
    EXPECT_TRUE(PFTipsUI::Tips1 == false);  // the fixture starts every run afresh
}

TEST(ScreenTest, TipsBarCountsEachKindAndSlidesAwayAfterTheLastDrop) {
    PenguinFixture f(3);
    // Set before the first shape is in hand, so the bar counts this sequence: three of the first
    // kind, two of the second and none of the rectangle.
    f.SetSequence({"三角形", "圆形", "三角形", "三角形", "圆形"}, 2);
    ASSERT_TRUE(f.WaitInHand());
    EXPECT_EQ(CountOf(f, "三角形"), "3");
    EXPECT_EQ(CountOf(f, "圆形"), "2");
    // A kind that does not occur keeps its entry with a count of 0; its picture is hidden, as
    // checked further down.
    EXPECT_EQ(CountOf(f, "长方形"), "0");
    auto* bar = f.ui()->_tipsUI->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(bar->size().x, 450);
    EXPECT_FLOAT_EQ(bar->size().y, 212);
    auto* first = f.ui()->_tipsUI->transform()->Find("三角形")->gameObject()->GetComponent<RectTransform>();
    auto* second = f.ui()->_tipsUI->transform()->Find("圆形")->gameObject()->GetComponent<RectTransform>();
    const float w = first->size().x;
    // Entries are placed by their middle, starting 100 from the left with gaps of 20. Two entries
    // 80 wide would stand at 100 + 40 = 140 and 100 + 80 + 20 + 40 = 240.
    EXPECT_FLOAT_EQ(first->anchoredPosition().x, 100 + w / 2);
    EXPECT_FLOAT_EQ(second->anchoredPosition().x, 100 + w + 20 + second->size().x / 2);
    EXPECT_FALSE(f.ui()->_tipsUI->transform()->Find("长方形")->GetChild(0)->gameObject()->activeSelf());
    ASSERT_TRUE(f.PressDrop());
    f.app().Frames(1);
    // The count falls when a shape is dropped, so it shows what is still to come, the shape in
    // hand included.
    EXPECT_EQ(CountOf(f, "三角形"), "2");
    // Side by side, so that no shape lands where the next one is held.
    f.PlaceAll({{-6, 2}, {-3, 2}, {3, 2}, {6, 2}});
    f.app().Seconds(1.1);
    EXPECT_EQ(CountOf(f, "三角形"), "0");
    EXPECT_EQ(CountOf(f, "圆形"), "0");
    // The bar is moved out of the way, not deactivated, so its counts can still be read above.
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, 1000);
}

TEST(ScreenTest, InterleavedSequenceCountsEachKind) {
    PenguinFixture f(3);
    // The two equal kinds are not neighbours, so counting runs of equal shapes would give 1 where
    // 2 is right.
    f.SetSequence({"三角形", "圆形", "三角形"}, 2);
    ASSERT_TRUE(f.WaitInHand());
    EXPECT_EQ(CountOf(f, "三角形"), "2");
    EXPECT_EQ(CountOf(f, "圆形"), "1");
}

TEST(ScreenTest, TimerTextRoundsHalvesToEven) {
    struct Case {
        float t;
        const char* text;
    };
    // 2.5, 3.5 and 19.5 are exact in a float, so they are true ties and go to the even neighbour:
    // 2, 4 and 20. Adding a half and cutting off would turn 2.5 into 3.
    for (const Case c : {Case{0, "0"}, Case{0.4f, "0"}, Case{2.5f, "2"}, Case{3.5f, "4"}, Case{3.6f, "4"},
                         Case{19.5f, "20"}})
        EXPECT_EQ(PFUI::TimeText(c.t), c.text) << c.t;
}

TEST(ScreenTest, AFailureAndARetryBringTheSeekHelpButton) {
    PenguinFixture f(0);
    ASSERT_TRUE(f.WaitInHand());
    // FindAny also returns inactive objects, while Find gives null for them. That is why a hidden
    // button is looked up with FindAny and a visible one with Find.
    EXPECT_FALSE(f.app().FindAny("seekHelpBtn")->activeSelf());
    // Puts the penguin far below the field, which fails the level without a shape being dropped.
    f.penguin()->transform()->SetPosition({0, -25, 0});
    ASSERT_TRUE(f.app().RunUntil([&] { return f.app().Find("againUI") != nullptr; }, 3));
    f.app().Frames(2);
    ASSERT_TRUE(f.app().Click("againBtns0"));
    f.app().Frames(2);
    // One fall is enough to reach 2, because the failure and the retry after it both add to the
    // count.
    EXPECT_EQ(PFMgr::FailCount, 2);
    ASSERT_TRUE(f.WaitInHand());
    EXPECT_TRUE(f.app().Find("seekHelpBtn"));
    // The offer of a video first; a watched video shows the solution of this level.
    ASSERT_TRUE(f.app().Click("seekHelpBtn"));
    f.app().Frames(2);
    // The picture must not open yet; the first press brings only the offer.
    EXPECT_EQ(f.app().Find("seekHelpUI"), nullptr);
    WatchVideoContinue* offer = WatchVideoContinue::Instance();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->_continueUI->activeSelf());
    // The video was watched: the panel closes and tells the game.
    offer->_continueUI->SetActive(false);
    // No video is played here. This message is what sets IsHelp and opens the picture, so the test
    // sends it itself after closing the offer.
    MessageCenter::DispatchMessage("MVContinuePFPenguin");
    f.app().Frames(1);
    EXPECT_TRUE(PFUI::IsHelp);
    ASSERT_TRUE(f.app().Find("seekHelpUI"));
    ASSERT_TRUE(f.app().Click("solution"));
    f.app().Frames(1);
    EXPECT_EQ(f.app().Find("seekHelpUI"), nullptr);
    // While the help holds, the button shows the picture at once.
    ASSERT_TRUE(f.app().Click("seekHelpBtn"));
    f.app().Frames(1);
    EXPECT_TRUE(f.app().Find("seekHelpUI"));
}

TEST(ScreenTest, NewShapePanelIntroducesAKindOncePerDevice) {
    // The key named after the kind records that its card has been shown. Deleting it makes the
    // circle new again.
    PenguinFixture f(3, [] { Prefs::DeleteKey("圆形"); });
    // Two of the same kind: the first must bring the card, the second must not.
    f.SetSequence({"圆形", "圆形"}, 2);
    ASSERT_TRUE(f.WaitInHand());
    ASSERT_TRUE(f.app().Find("nextShapeUI"));
    EXPECT_TRUE(f.app().Find("nextShapeUI")->transform()->Find("圆形")->gameObject()->activeSelf());
    // The mark is stored as soon as the card is up, before it is closed.
    EXPECT_EQ(Prefs::GetInt("圆形", 0), 1);
    ASSERT_TRUE(f.app().Click("closeBtn"));
    f.app().Frames(1);
    EXPECT_EQ(f.app().Find("nextShapeUI"), nullptr);
    // Closing also hides the picture of the kind, so that a later card for another kind does not
    // show both.
    EXPECT_FALSE(f.app().FindAny("nextShapeUI")->transform()->Find("圆形")->gameObject()->activeSelf());
    ASSERT_TRUE(f.PressDrop());
    ASSERT_TRUE(f.WaitInHand());
    EXPECT_EQ(f.app().Find("nextShapeUI"), nullptr);
}

TEST(ScreenTest, NextButtonUnlocksTheNewLevelAndLoadsIt) {
    // The key starts at 3 so that the 2 expected below can only have been written during the test.
    PenguinFixture f(0, [] { Prefs::SetInt("PFLevelBtn1", 3); });
    f.PlaceAll({{0, 2}});
    ASSERT_TRUE(f.RunToEnd());
    // Winning already moves the stored index on; the next button then unlocks that level and loads
    // it.
    EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), 1);
    ASSERT_TRUE(f.app().Click("nextBtn"));
    f.app().Frames(2);
    // 2 is the state in which the level button plays its unlock animation.
    EXPECT_EQ(Prefs::GetInt("PFLevelBtn1", 0), 2);
    EXPECT_EQ(f.mgr()->index(), 1);
    // The badge counts from 1, so index 1 reads "2".
    EXPECT_EQ(f.app().Find("levelUI0")->GetComponent<Text>()->text(), "2");
}

TEST(ScreenTest, ABrokenLayoutFileIsNamedAndTheLevelSelectShown) {
    // A copy of the layouts with level 3's file cut short and level 4's missing.
    const std::string real = Resources::AssetDir();
    const std::string dir = MakeTempDir("lh-penguin-assets");
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/games/penguin/Levels");
    for (int i = 1; i <= 15; ++i) {
        const std::string name = "/games/penguin/Levels/Level" + std::to_string(i) + ".json";
        if (i != 4) fs::copy_file(real + name, dir + name);
    }
    {
        // Read while the real asset directory is still set. Half the text overwrites the copy,
        // leaving JSON that is never closed.
        std::string text = *Resources::LoadText("games/penguin/Levels/Level3");
        std::ofstream(dir + "/games/penguin/Levels/Level3.json", std::ios::trunc)
            << text.substr(0, text.size() / 2);
    }
    Resources::SetAssetDir(dir);
    // Indices count from 0 and files from 1: index 2 loads the cut Level3 and index 3 the missing
    // Level4.
    for (int index : {2, 3}) {
        PenguinFixture f(index);
        // Enough time for a shape to appear if the level had started after all, which gives the
        // zero counts below their meaning.
        f.app().Seconds(5);
        // The closing colon ties the match to the form "file:" that layout errors begin with.
        const std::string name = "games/penguin/Levels/Level" + std::to_string(index + 1) + ".json:";
        EXPECT_TRUE(std::any_of(f.app().Logs().begin(), f.app().Logs().end(), [&](const LogLine& l) {
            return l.level == LogLevel::Error && l.text.find(name) != std::string::npos;
        })) << index;
        EXPECT_TRUE(f.mgr()->levelBroken());
        EXPECT_TRUE(f.app().Find("levelBtns"));
        EXPECT_EQ(f.ShapeCount(), 0);
        EXPECT_EQ(f.Count("PFOnStopTime"), 0);
    }
    Resources::SetAssetDir(real);
}

TEST(ScreenTest, LayoutErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\n \"shapes\": [\"长方形\"],\n \"acidRainTime\": 2,\n \"penguin\": [0, -1]\n",
         "L.json:5: not JSON"},
        {"{\n \"shapes\": [\"星形\"],\n \"acidRainTime\": 2,\n \"penguin\": [0, -1]\n}",
         "L.json:2: unknown shape \"星形\""},
        {"{\n \"shapes\": [],\n \"acidRainTime\": 2\n}", "L.json:1: \"penguin\" is missing"},
        {"{\n \"shapes\": [],\n \"acidRainTime\": -1,\n \"penguin\": [0, -1]\n}",
         "L.json:3: \"acidRainTime\" must be seconds from 0 to 60"},
        {"{\n \"shapes\": [],\n \"acidRainTime\": 1,\n \"penguin\": [0, -1],\n \"platforms\": [{\"pos\": [0, "
         "90], \"size\": [1, 1]}]\n}",
         "L.json:5: \"platforms\" lies outside the play field"},
        {"{\n \"shapes\": [\"圆形\"],\n \"acidRainTime\": 1,\n \"penguin\": [0, -1],\n \"solution\": []\n}",
         "L.json:5: \"solution\" needs one drop position per shape"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message from the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(PFLevelData::Parse(c.text, "L.json", &error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // A number beyond a double's range is refused with the file's name, not thrown out of the reader.
    EXPECT_FALSE(PFLevelData::Parse("{\"shapes\": [], \"acidRainTime\": 1e444, \"penguin\": [0, -1]}",
                                    "L.json", &error));
    // rfind with position 0 finds a match only at the very start, so this checks the beginning of
    // the message and leaves the rest open.
    EXPECT_EQ(error.rfind("L.json:1: not a layout", 0), 0u) << error;
    // Without "platforms" and "solution" the layout is still accepted, so both are optional.
    auto ok = PFLevelData::Parse("{\"shapes\": [\"圆形\"], \"acidRainTime\": 1, \"penguin\": [0, -1]}",
                                 "L.json", &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->shapes, std::vector<std::string>{"圆形"});
}

}  // namespace lh::test
