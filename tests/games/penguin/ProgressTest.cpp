// The progress file: its exact bytes on a first run, ratings only ever raised, damaged files rebuilt
// without losing a readable star; and the level buttons that read it.
#include <gtest/gtest.h>

#include "games/penguin/PFJsonConfig.h"
#include "games/penguin/PFLevelBtn.h"
#include "platform/anim/Armature.h"
#include "platform/base/DataDir.h"
#include "platform/base/Files.h"
#include "platform/base/Resources.h"
#include "platform/ui/Button.h"
#include "tests/games/penguin/PenguinFixture.h"

namespace lh::test {

namespace {

// Spells the expected text out by hand instead of calling PFJsonConfig::ToText, so a change in the
// writer's key order or spacing shows up as a difference.
std::string FreshText() {
    std::string s = "{\"PFDatas\":[";
    for (int i = 0; i < 15; ++i) {
        if (i > 0) s.append(",");
        s.append("{\"Level\":");
        s.append(std::to_string(i));
        s.append(",\"Star\":1}");
    }
    s.append("]}");
    return s;
}

// Returns the raw bytes, byte order mark included. A file that cannot be read gives "<missing>",
// so a comparison fails with a readable message.
std::string Bytes(const std::string& file) {
    return ReadWholeFile(file).value_or("<missing>");
}

// Each record's Level is its place in the vector, and the vector's length sets the number of
// records, so fourteen ratings make a file that is one record short.
std::string WithStars(const std::vector<int>& stars) {
    PFJson j;
    for (size_t i = 0; i < stars.size(); ++i) j.PFDatas.push_back({static_cast<int>(i), stars[i]});
    return PFJsonConfig::ToText(j);
}

// Instance() makes the store if there is none yet, so a test that needs its own progress file must
// write it before the first call. A failed load gives an empty vector, which equals none of the
// fifteen-entry lists expected below.
std::vector<int> StoredStars() {
    std::vector<int> out;
    for (const PFData& d : PFJsonConfig::Instance()->LoadJson().value_or(PFJson{}).PFDatas)
        out.push_back(d.Star);
    return out;
}

}  // namespace

TEST(ProgressTest, FirstRunWritesFifteenOneStarRecordsBehindAByteOrderMark) {
    TestApp app;
    const std::string file = DataDir::File("PFJsonConfig.Json");
    // Has to come before Instance(), because making the store is what writes the file.
    ASSERT_FALSE(Files::Exists(file));
    PFJsonConfig* store = PFJsonConfig::Instance();
    EXPECT_EQ(store->path(), file);
    // The three bytes are the UTF-8 byte order mark. The whole file is compared, so even a stray
    // trailing newline would fail.
    EXPECT_EQ(Bytes(file), "\xEF\xBB\xBF" + FreshText());
    EXPECT_TRUE(app.HasLog("初始化数据"));
    EXPECT_TRUE(app.HasLog("数据保存成功"));
    // A store made later leaves the file as it is.
    app.ClearCaptures();
    // The frame that follows lets the destruction take effect, so the next Instance() has to make
    // a new store and meets the file already there.
    Destroy(store->gameObject());
    app.Frames(1);
    PFJsonConfig::Instance();
    EXPECT_FALSE(app.HasLog("初始化数据"));
    EXPECT_FALSE(app.HasLog("数据保存成功"));
}

TEST(ProgressTest, RatingsAreOnlyRaisedAndAnEqualOneIsSavedAgain) {
    TestApp app;
    PFJsonConfig* store = PFJsonConfig::Instance();
    // Level index 3 starts at the top rating, so the first two rows of the table are attempts to
    // lower it.
    store->SetJson(3, 3);
    const std::string three = Bytes(store->path());
    struct Case {
        int level, star;
        bool saved;
        int expect;
    };
    // The rows share one store and run in order. Level index 5 still has its first-run star, so
    // {5, 1} is an equal rating and is saved, and {5, 2} then raises it.
    const Case cases[] = {
        {3, 2, false, 3}, {3, 1, false, 3}, {3, 3, true, 3}, {5, 1, true, 1}, {5, 2, true, 2}};
    for (const Case& c : cases) {
        // Drops the log of earlier saves, so HasLog below answers for this one call.
        app.ClearCaptures();
        store->SetJson(c.level, c.star);
        EXPECT_EQ(app.HasLog("数据保存成功"), c.saved) << c.level << ":" << c.star;
        EXPECT_EQ(StoredStars()[static_cast<size_t>(c.level)], c.expect) << c.level << ":" << c.star;
    }
    EXPECT_EQ(StoredStars()[3], 3);
    EXPECT_NE(Bytes(store->path()), three);  // level 5 rose to 2
    // Out of range: refused with a warning, the file untouched.
    const std::string before = Bytes(store->path());
    // Each of the three calls breaks one bound: 15 is one past the last level index, -1 lies
    // before the first, and 4 is above the highest rating.
    store->SetJson(15, 3);
    store->SetJson(-1, 3);
    store->SetJson(2, 4);
    EXPECT_EQ(Bytes(store->path()), before);
    EXPECT_EQ(app.CountLog("保护企鹅: rating 3 for level 15 ignored"), 1);
}

TEST(ProgressTest, DamagedFilesAreRebuiltKeepingEveryReadableRating) {
    // Places 0, 1, 2, 4 and 14 hold more than one star, so a rating lost in a rebuild can be told
    // from the default of 1.
    const std::string good = WithStars({3, 2, 3, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3});
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> expect;
    };
    std::vector<int> ones(15, 1);
    std::vector<int> firstTwo = ones;
    firstTwo[0] = 3;
    firstTwo[1] = 2;
    // Place 14 has 1 star here although good has 3: the fourteen-record file holds nothing for it,
    // so the rebuild adds the default.
    std::vector<int> short14 = {3, 2, 3, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Only place 2 falls back to 1. The ratings after the bad record, at places 4 and 14, must
    // survive.
    std::vector<int> badStar = {3, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3};
    const Case cases[] = {
        {"not JSON", "hello", ones},
        {"cut short in the third record", good.substr(0, good.find("{\"Level\":2") + 12), firstTwo},
        {"fourteen records", WithStars({3, 2, 3, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}), short14},
        {"a rating out of range",
         [&] {
             std::string t = good;
             // The text replaced is 18 characters long, and so is its replacement; only the digit
             // 3 becomes 9.
             t.replace(t.find("\"Level\":2,\"Star\":3"), 18, "\"Level\":2,\"Star\":9");
             return t;
         }(),
         badStar},
        {"no records at all", "{\"PFDatas\":7}", ones},
        // Long runs inside a damaged file: read in one pass, whatever their length.
        {"100,000 spaces inside a record of a cut file",
         [&] {
             // The match is 10 characters long, so + 12 also keeps the comma and the quote that
             // opens the next key. Record 2 is left without a rating and falls back to 1 star.
             std::string t = good.substr(0, good.find("{\"Level\":2") + 12);
             // The spaces go just behind the opening brace of record 1, which is still complete,
             // so its 2 stars must be read.
             t.insert(t.find("{\"Level\":1") + 1, std::string(100000, ' '));
             return t;
         }(),
         firstTwo},
        {"a megabyte of braces", std::string(1 << 20, '{'), ones},
        {"empty", "", ones},
    };
    for (const Case& c : cases) {
        TestApp app;
        const std::string file = DataDir::File("PFJsonConfig.Json");
        // The damaged file must be in place before StoredStars() makes the store.
        ASSERT_TRUE(Files::WriteAtomic(file, c.text, true));
        EXPECT_EQ(StoredStars(), c.expect) << c.what;
        EXPECT_EQ(app.CountLog(
                      "保护企鹅: the progress file PFJsonConfig.Json was damaged; rebuilt it keeping every "
                      "readable rating"),
                  1)
            << c.what;
        bool clean = false;
        // An unreadable file becomes empty text, which counts as damaged, so it cannot pass as
        // clean.
        PFJsonConfig::FromText(Files::ReadText(file).value_or(""), &clean);
        EXPECT_TRUE(clean) << c.what;  // written back whole
    }
    // A whole file is read as it is, without a warning.
    TestApp app;
    ASSERT_TRUE(Files::WriteAtomic(DataDir::File("PFJsonConfig.Json"), good, true));
    EXPECT_EQ(StoredStars()[14], 3);
    EXPECT_EQ(app.Logs().end(), std::find_if(app.Logs().begin(), app.Logs().end(),
                                             [](const LogLine& l) { return l.level == LogLevel::Warning; }));
}

TEST(ProgressTest, LevelButtonsShowTheirStateAndReactOnlyUpToTheFirstLockedLevel) {
    PenguinFixture f(0, [] {
        // The keys count levels from 0 and the buttons from 1, so PFLevelBtn0 belongs to
        // levelBtn1. PFLevelBtn2 is left unset, which keeps the third level locked between
        // unlocked neighbours.
        Prefs::SetInt("PFLevelBtn0", 3);
        Prefs::SetInt("PFLevelBtn1", 2);
        Prefs::SetInt("PFLevelBtn3", 3);
        ASSERT_TRUE(Files::WriteAtomic(DataDir::File("PFJsonConfig.Json"),
                                       WithStars({2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), true));
    });
    ASSERT_TRUE(f.app().Click("menuBtn"));
    f.app().Frames(2);
    auto button = [&](int n) { return f.app().Find("levelBtn" + std::to_string(n)); };
    auto anim = [&](int n) { return button(n)->GetComponentInChildren<Armature>()->CurrentAnimation(); };
    EXPECT_EQ(anim(1), "Static2");
    EXPECT_EQ(anim(2), "Unlock3");
    // The stored 2 becomes 3 as the unlock plays. With 3 a button shows its idle animation, as
    // levelBtn1 does, so the unlock is not played again.
    EXPECT_EQ(Prefs::GetInt("PFLevelBtn1", 0), 3);
    EXPECT_EQ(anim(3), "");
    EXPECT_FALSE(button(3)->GetComponent<Button>()->interactable());
    EXPECT_TRUE(button(2)->GetComponent<Button>()->interactable());
    // The unlock is followed by the idle loop with the stars.
    f.app().Seconds(1.5);
    EXPECT_EQ(anim(2), "Static3");

    // Level 4 is unlocked but level 3 is not: its button does not react.
    ASSERT_TRUE(f.app().Click("levelBtn4"));
    f.app().Frames(2);
    // Still the level the fixture started with: the press on levelBtn4 chose nothing.
    EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), 0);
    ASSERT_TRUE(f.app().Click("levelBtn2"));
    f.app().Frames(2);
    EXPECT_EQ(Prefs::GetInt("PFLevelIndex", -1), 1);
    EXPECT_EQ(f.mgr()->index(), 1);  // the scene was loaded again at once
    EXPECT_TRUE(f.app().TraceWith({"\"scene\"", "保护企鹅", "\"direct\""}).size() >= 1);
}

}  // namespace lh::test
