/*
 * Checks number formatting, seeded random draws and the parsing of automation scripts by comparing
 * results with fixed expected values. The random tests share one global generator, so each
 * sequence that must repeat starts by seeding it again. The script tests hand whole texts to the
 * parser and look at the events it fills in, or at the line number and message it reports.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/automation/Script.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"

namespace lh {
namespace {

TEST(FormatNumber, ShortestFormThatReadsBack) {
    EXPECT_EQ(FormatNumber(1.0), "1");
    EXPECT_EQ(FormatNumber(2.5), "2.5");
    // A float is written with the digits a float needs; widened to double first, 0.3f would read
    // 0.30000001192092896.
    EXPECT_EQ(FormatNumber(0.3f), "0.3");
    EXPECT_EQ(FormatNumber(1 / 3.0), "0.3333333333333333");
    EXPECT_EQ(FormatNumber(1), "1");
    // Negative zero loses its sign.
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(100.0f), "100");
    // Ties go to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(RoundToEven(2.5), 2);
    EXPECT_EQ(RoundToEven(3.5), 4);
}

TEST(RandomRanges, IntExcludesMaxFloatStaysInsideAndSeedRepeats) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // The values -2, -1, 0, 1 and 2 must all turn up; with 2000 draws, missing one by chance is
    // practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives its lower bound, although the upper one is otherwise excluded.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);

    // Seeds again before drawing, and mixes int and float draws so that both kinds must repeat.
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000) + Random::value());
        return out;
    };
    const auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    const auto other = draw(8);
    EXPECT_NE(other, first);
    // The seed reported is the last one set, so this relies on draw(8) having run last.
    EXPECT_EQ(Random::Seed(), 8u);
}

TEST(ScriptParser, GoodLines) {
    const std::string text =
        "# a comment\n"
        "0     pref int CurLevel 7\n"
        "1.5   down world 0.5 2.0   # trailing comment\n"
        "1.6   move screen 100 200\n"
        "2.0   tap world 4.5 -2.5\n"
        "3.0   click \"确定 按钮\"\n"
        "3.5   touch down 0 1.0 2.0 2\n"
        "4.0   key back\n"
        "5.0   host AfterVideo \"some text\"\n"
        "\n";
    std::vector<ScriptEvent> ev;
    auto res = ParseScript(text, ev);
    ASSERT_TRUE(res.ok) << res.error;
    // Ten lines give eight events: the comment line and the blank one add none.
    ASSERT_EQ(ev.size(), 8u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Pref);
    EXPECT_EQ(ev[0].c, "7");
    EXPECT_EQ(ev[1].line, 3);
    EXPECT_EQ(ev[1].point, Vec2(0.5f, 2.0f));
    EXPECT_FALSE(ev[2].world);
    EXPECT_EQ(ev[4].a, "确定 按钮");
    EXPECT_EQ(ev[5].finger, 0);
    EXPECT_EQ(ev[5].taps, 2);
    EXPECT_EQ(ev[6].key, Key::Back);
    EXPECT_TRUE(ev[7].hasArg);
    EXPECT_EQ(ev[7].b, "some text");
}

TEST(ScriptParser, BadLinesNameTheirLine) {
    const char* bad[] = {
        "x down world 1 2",        // no time
        "-1 down world 1 2",       // negative time
        "1 jump",                  // unknown event
        "1",                       // no event
        "1 down world 1",          // missing coordinate
        "1 down sky 1 2",          // neither world nor screen
        "1 click \"open",          // unclosed quote
        "1 pref int Level seven",  // not a whole number
        "1 pref bool Level 1",     // unknown type
        "1 key nosuchkey",         // unknown key
        "1 touch sideways 0 1 2",  // unknown phase
        "1 host",                  // no method
        "1 down world 1 2 3",      // too many words
    };
    for (const char* line : bad) {
        std::vector<ScriptEvent> ev;
        // The bad line comes third, after an event and a comment, so a parser that skipped
        // comments when counting would report 2.
        const std::string text = "0 key back\n# fine\n" + std::string(line) + "\n2 key back\n";
        auto res = ParseScript(text, ev);
        EXPECT_FALSE(res.ok) << line;
        EXPECT_EQ(res.errorLine, 3) << line;
        // Searching backwards from position 0 can match only there, so this checks that the
        // message starts with the prefix.
        EXPECT_EQ(res.error.rfind("line 3: ", 0), 0u) << res.error;
    }
    std::vector<ScriptEvent> ev;
    auto res = ParseScript("2 key back\n1 key back\n", ev);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.errorLine, 2);  // times must not go backwards
}

}  // namespace
}  // namespace lh
