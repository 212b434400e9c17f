// What the child sees of the screen: the end panels in front of the tutorial and the new-shape card,
// every level's tips bar beside the timer with its entries inside it, English texts in an English run,
// the timer waiting while a tutorial page or the card is up, the victory panel's retry replaying the
// won level, and the seek-help button from the second failure on.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/penguin/PFLevelData.h"
#include "games/penguin/PFTipsUI.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/games/penguin/PenguinFixture.h"

namespace lh::test {

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f;
    }
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(GameObject* go) {
    Vec2 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2 p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Any letter of the Chinese script (or its full-width punctuation) in UTF-8 text.
bool HasChinese(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0xE0 || b > 0xEF) continue;
        const unsigned cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
    }
    return false;
}

PFTipsUI* Tutorial(PenguinFixture& f) {
    return f.app().FindAny("PFtipsUI")->GetComponent<PFTipsUI>();
}

}  // namespace

TEST(ScreenLayoutTest, EndPanelsComeInFrontOfTheTutorialAndTheCardAndACardPressTurnsNoPage) {
    PenguinFixture f(0, [] { Prefs::DeleteKey("长方形"); });
    ASSERT_TRUE(f.WaitInHand());
    ASSERT_TRUE(Tutorial(f)->isTipsUI());
    ASSERT_TRUE(f.app().Find("nextShapeUI"));
    // The canvas draws its children in order: later is in front.
    auto order = [&](const char* name) { return f.app().FindAny(name)->transform()->GetSiblingIndex(); };
    EXPECT_LT(order("PFtipsUI"), order("nextShapeUI"));
    for (const char* panel : {"nextUI", "againUI"}) {
        EXPECT_LT(order("PFtipsUI"), order(panel)) << panel;
        EXPECT_LT(order("nextShapeUI"), order(panel)) << panel;
    }
    // Closing the card is a press on the card, not a page turn of the tutorial behind it.
    const int page = Tutorial(f)->index();
    ASSERT_TRUE(f.app().Click("closeBtn"));
    f.app().Frames(2);
    EXPECT_EQ(f.app().Find("nextShapeUI"), nullptr);
    EXPECT_EQ(Tutorial(f)->index(), page);
}

TEST(ScreenLayoutTest, EveryLevelsTipsBarHoldsItsEntriesAndCoversNoControlAtTheTop) {
    for (int level = 0; level < PFMgr::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        PenguinFixture f(level);
        ASSERT_TRUE(f.WaitInHand());
        f.app().Seconds(0.2);  // the bar has come down
        GameObject* bar = f.ui()->_tipsUI.get();
        const Box barBox = BoxOf(bar);
        EXPECT_TRUE(barBox.Inside(BoxOf(f.app().FindAny("PFUICanvas"))));
        for (const char* control : {"timeBack", "levelBadge", "exitBtns0", "menuBtn", "SunlightBtn"})
            EXPECT_FALSE(barBox.Meets(BoxOf(f.app().FindAny(control)))) << control;
        std::optional<PFLevelData> data = PFLevelData::Load(level);
        ASSERT_TRUE(data);
        for (const std::string& kind : data->shapes) {
            GameObject* entry = bar->transform()->Find(kind)->gameObject();
            EXPECT_TRUE(BoxOf(entry).Inside(barBox)) << kind;
        }
    }
}

TEST(ScreenLayoutTest, AnEnglishRunShowsNoChineseText) {
    PenguinFixture f(0, {}, "en");
    ASSERT_TRUE(f.WaitInHand());
    for (Text* t : f.app().FindAny("PFUICanvas")->GetComponentsInChildren<Text>(true))
        EXPECT_FALSE(HasChinese(t->text())) << t->gameObject()->name() << ": " << t->text();
}

// Level 1 with its tutorial and the card of a new shape: a child who reads them for half a minute and
// then places the shape at once has placed it at once.
TEST(ScreenLayoutTest, TheTimerWaitsWhileATutorialPageOrTheCardIsUp) {
    {
        PenguinFixture f(0, [] { Prefs::DeleteKey("长方形"); });
        ASSERT_TRUE(f.WaitInHand());
        f.app().Seconds(15);
        ASSERT_TRUE(f.app().Click("closeBtn"));
        f.app().Seconds(15);
        EXPECT_LT(f.mgr()->time(), 0.1f);
        EXPECT_EQ(f.app().Find("timeUI")->GetComponent<Text>()->text(), "0");
        std::optional<PFLevelData> data = PFLevelData::Load(0);
        ASSERT_TRUE(data);
        f.PlaceAll(data->solution);
        ASSERT_TRUE(f.RunToEnd());
        EXPECT_EQ(f.mgr()->star(), 3);
    }
    // Without a tutorial the clock runs from the first shape in hand.
    PenguinFixture f(3);
    ASSERT_TRUE(f.WaitInHand());
    f.app().Seconds(2);
    EXPECT_NEAR(f.mgr()->time(), 2, 0.1);
}

TEST(ScreenLayoutTest, TheVictoryPanelsRetryReplaysTheWonLevelAndCountsNoFailure) {
    PenguinFixture f(4);
    std::optional<PFLevelData> data = PFLevelData::Load(4);
    ASSERT_TRUE(data);
    f.PlaceAll(data->solution);
    ASSERT_TRUE(f.RunToEnd());
    ASSERT_EQ(Prefs::GetInt("PFLevelIndex", -1), 5);
    ASSERT_TRUE(f.app().Click("againBtns1"));
    f.app().Frames(2);
    EXPECT_EQ(f.mgr()->index(), 4);
    EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), 4);
    EXPECT_EQ(PFMgr::FailCount, 0);
    EXPECT_EQ(Prefs::GetInt("PFLevelBtn5", 0), 0);  // the next level opens through the next button
    EXPECT_EQ(f.app().Find("levelUI0")->GetComponent<Text>()->text(), "5");
}

TEST(ScreenLayoutTest, SeekHelpComesFromTheSecondCountedFailureOn) {
    for (const int fails : {0, 1, 2, 5}) {
        PenguinFixture f(3, [fails] { PFMgr::FailCount = fails; });
        ASSERT_TRUE(f.WaitInHand());
        EXPECT_EQ(f.app().Find("seekHelpBtn") != nullptr, fails > 1) << fails;
    }
}

}  // namespace lh::test
