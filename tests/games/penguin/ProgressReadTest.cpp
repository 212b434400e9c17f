// Reading a whole progress file: records are addressed by their place in the list, whatever their
// "Level" says, and a rating is kept in any form a person would read as that number.
#include <gtest/gtest.h>

#include <string>

#include "games/penguin/PFJsonConfig.h"

namespace lh::test {

namespace {
// Fifteen records, each Level = its place and 1 star, with record `at` replaced by `record`.
std::string FileWith(int at, const std::string& record) {
    std::string s = "{\"PFDatas\":[";
    for (int i = 0; i < 15; ++i) {
        if (i > 0) s += ",";
        s += i == at ? record : "{\"Level\":" + std::to_string(i) + ",\"Star\":1}";
    }
    return s + "]}";
}
}  // namespace

TEST(ProgressReadTest, RecordsCountByPlaceAndRatingsInAnyReadableForm) {
    struct Case {
        const char* record;  // put at place 4
        int star4;           // the rating read for level index 4
        int star9;           // and for level index 9
        bool clean;          // the file needs no rebuilding
    };
    const Case cases[] = {
        {R"({"Level":4,"Star":3})", 3, 1, true},
        {R"({"Level":9,"Star":3})", 3, 1, false},  // its place decides, not its Level
        {R"({"Level":4,"Star":"3"})", 3, 1, true},
        {R"({"Level":4,"Star":2.0})", 2, 1, true},
        {R"({"Level":4,"Star":2.5})", 1, 1, false},
        {R"({"Level":4,"Star":"two"})", 1, 1, false},
        {R"({"Level":4,"Star":" 3 "})", 3, 1, true},
        {R"({"Level":4,"Star":4})", 1, 1, false},
        {R"({"Level":4,"Star":true})", 1, 1, false},
        {R"({"Level":4})", 1, 1, false},
    };
    for (const Case& c : cases) {
        bool clean = !c.clean;
        const PFJson j = PFJsonConfig::FromText(FileWith(4, c.record), &clean);
        ASSERT_EQ(j.PFDatas.size(), 15u) << c.record;
        EXPECT_EQ(j.PFDatas[4].Star, c.star4) << c.record;
        EXPECT_EQ(j.PFDatas[9].Star, c.star9) << c.record;
        EXPECT_EQ(clean, c.clean) << c.record;
        for (int i = 0; i < 15; ++i) EXPECT_EQ(j.PFDatas[static_cast<size_t>(i)].Level, i) << c.record;
    }
}

}  // namespace lh::test
