/*
 * Checks the settings store from the outside: typed reads and writes, the log and trace lines a
 * write leaves, recovery from a file that cannot be used, values given as text, and the file a
 * booted app picks. Prefs is reached through static calls, so the open store is shared state; the
 * fixture gives its tests a new folder each and closes the store before deleting it. Warnings and
 * trace lines flow through a log sink and a trace listener into vectors that the tests count. To
 * prove that a value reached the file, a test closes the store, opens it again and reads the value
 * back.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/base/Trace.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// A database file made by someone else: the statements run on a new file.
void MakeDatabase(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The message stays null on success, which sqlite3_free accepts.
    sqlite3_free(err);
    // Some callers patch bytes of the file right afterwards, so the connection must be gone by
    // then.
    sqlite3_close(db);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::MakeTempDir("lh-prefs");
        file_ = dir_ + "/settings.db";
        Log::SetStderrEnabled(false);
        // The sink and the listener capture this fixture, so both must be removed before it is
        // destroyed. The text arrives as a view and is copied into a string to outlive the call.
        sink_ = Log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Warning) warnings_.emplace_back(t);
        });
        listener_ = Trace::AddListener([this](const std::string& line) { trace_.push_back(line); });
    }
    void TearDown() override {
        // The store has to be closed before its folder is deleted below, and before the next test
        // opens another file.
        Prefs::Close();
        Log::RemoveSink(sink_);
        Trace::RemoveListener(listener_);
        Log::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }
    // Matches on the prefix only, because the rest of the name is chosen when the file is moved.
    // Directory order is unspecified, so callers rely on the count or on a single entry.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().starts_with("settings.db.broken-"))
                out.push_back(e.path().string());
        return out;
    }
    std::string dir_, file_;
    int sink_ = 0, listener_ = 0;
    std::vector<std::string> warnings_;
    std::vector<std::string> trace_;
};

TEST_F(PrefsTest, TypedValuesDefaultsAndDeleteSurviveARestart) {
    ASSERT_TRUE(Prefs::Open(file_));
    // A quote in the key would end the SQL string early if the key were pasted into the statement;
    // reading it back shows it is handled as plain data.
    const std::string hostile = "k'); DROP TABLE prefs; --";
    Prefs::SetInt("CurLevel", 7);
    Prefs::SetFloat("BGMVolume", 0.1f);
    Prefs::SetString("Name", "小明\n\"quoted\"");
    Prefs::SetString(hostile, "still a key");
    Prefs::SetInt("Gone", 1);
    Prefs::DeleteKey("Gone");
    Prefs::SetInt("Twice", 1);
    Prefs::SetString("Twice", "now text");  // the last write decides the type

    // The first pass reads from the store that took the writes. It ends by closing and reopening,
    // so the second pass sees only what the file kept.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "cached" : "after reopening");
        EXPECT_EQ(Prefs::GetInt("CurLevel", -1), 7);
        // Compared exactly: 0.1f has no finite binary form, so a store that rounded it on the way
        // through decimal text could return a neighbouring float.
        EXPECT_EQ(Prefs::GetFloat("BGMVolume", -1), 0.1f);
        EXPECT_EQ(Prefs::GetString("Name"), "小明\n\"quoted\"");
        EXPECT_EQ(Prefs::GetString(hostile), "still a key");
        // Another type than stored gives the default.
        EXPECT_EQ(Prefs::GetFloat("CurLevel", -1), -1);
        EXPECT_EQ(Prefs::GetString("CurLevel", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("BGMVolume", -1), -1);
        EXPECT_EQ(Prefs::GetInt("Twice", -1), -1);
        EXPECT_EQ(Prefs::GetString("Twice"), "now text");
        EXPECT_FALSE(Prefs::HasKey("Gone"));
        EXPECT_EQ(Prefs::GetInt("Gone", 5), 5);
        EXPECT_TRUE(Prefs::HasKey("CurLevel"));
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file_));
    }
    // Neither a read with the wrong type nor a missing key counts as a problem worth a warning.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsTest, EveryWriteReachesTheTrace) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("CurLevel", 7);
    Prefs::SetFloat("Vol", 0.5f);
    Prefs::SetString("Who", "a\"b");
    // Each write is reported saved once it is in the file, then traced.
    std::vector<std::string> saved;
    // Splits the captured lines in two: log events move to `saved`, and what stays in `trace_`
    // should be just the pref events. The listener was added before Open, so the exact counts
    // below also show that opening a new store adds no line.
    std::erase_if(trace_, [&](const std::string& l) {
        if (l.find(R"("ev":"log")") == std::string::npos) return false;
        saved.push_back(l);
        return true;
    });
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_NE(saved[0].find(R"("text":"saved CurLevel=7")"), std::string::npos) << saved[0];
    EXPECT_NE(saved[1].find(R"("text":"saved Vol=0.5")"), std::string::npos) << saved[1];
    // The quote inside the value must come out escaped, so a"b is written as a\"b in the JSON
    // line.
    EXPECT_NE(saved[2].find(R"("text":"saved Who=a\"b")"), std::string::npos) << saved[2];
    ASSERT_EQ(trace_.size(), 3u);
    EXPECT_NE(trace_[0].find(R"("ev":"pref","key":"CurLevel","type":"int","value":7)"), std::string::npos)
        << trace_[0];
    EXPECT_NE(trace_[1].find(R"("key":"Vol","type":"float","value":0.5)"), std::string::npos) << trace_[1];
    EXPECT_NE(trace_[2].find(R"("key":"Who","type":"string","value":"a\"b")"), std::string::npos)
        << trace_[2];
}

// A store that is not a database, a database damaged inside, or a database whose settings table is not
// ours is moved aside with one warning and a fresh store takes over (and keeps what is written from then
// on).
TEST_F(PrefsTest, DamagedStoreIsMovedAsideAndStartedAfresh) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& file);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"not a database",
         [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(5000, 'G'); }},
        {"damaged pages",
         [](const std::string& f) {
             ASSERT_TRUE(Prefs::Open(f));
             // 400 values of 100 bytes come to over 40,000 bytes, so the file spans many pages and
             // the second one is in use.
             for (int i = 0; i < 400; ++i) Prefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
             Prefs::Close();
             // Opening for both reading and writing keeps the existing content; an output-only
             // stream would truncate the file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 + 10);  // inside the second page, past the header
             io << std::string(3000, '\x7f');
         }},
        {"table lacking a column",
         [](const std::string& f) {
             MakeDatabase(f,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
                          "INSERT INTO prefs VALUES('key1', 5);");
         }},
        {"someone else's table of the same name",
         [](const std::string& f) {
             MakeDatabase(f,
                          "CREATE TABLE prefs(id INTEGER PRIMARY KEY, owner TEXT NOT NULL, data BLOB);"
                          "INSERT INTO prefs VALUES(1, 'key1', x'00');");
         }},
        {"the right columns without a unique key",
         [](const std::string& f) {
             MakeDatabase(f,
                          "CREATE TABLE prefs(key TEXT, type INTEGER, value);"
                          "INSERT INTO prefs VALUES('key1', 1, 5);");
         }},
        {"a view in the table's place",
         [](const std::string& f) {
             MakeDatabase(f,
                          "CREATE TABLE t(key TEXT, type INTEGER, value);"
                          "CREATE VIEW prefs AS SELECT * FROM t;");
         }},
        {"a newer file format",
         [](const std::string& f) {
             MakeDatabase(f,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);");
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(44);  // the schema format number, big-endian: 5 is beyond what this SQLite reads
             // The length is given because the bytes start with zeros, where a C string would end.
             io.write("\0\0\0\5", 4);
         }},
        {"a file format this SQLite only reads",
         [](const std::string& f) {
             MakeDatabase(f,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                          "INSERT INTO prefs VALUES('key1', 1, 5);");
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(18);  // the write version: above 2 means read-only for this SQLite
             io.write("\xec", 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves no aside file of an earlier case behind, so the count of one below belongs to
        // this case.
        for (auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        c.damage(file_);
        // Taken after the damage and before Open, as the reference for the byte-for-byte
        // comparison. The warnings are cleared here too, since the damage step may itself have
        // opened a store.
        std::string before = ReadWholeFile(file_).value();
        warnings_.clear();

        EXPECT_TRUE(Prefs::Open(file_));
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("moved aside"), std::string::npos) << warnings_[0];
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadWholeFile(aside[0]).value(), before) << "the damaged file is kept as it was";
        // Several cases put key1 into the old file, so its absence shows that nothing was carried
        // over.
        EXPECT_FALSE(Prefs::HasKey("key1"));

        Prefs::SetInt("CurLevel", 3);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file_));
        EXPECT_EQ(Prefs::GetInt("CurLevel"), 3);
        // Still the one warning from the first Open: the fresh store is accepted when it is opened
        // again.
        EXPECT_EQ(warnings_.size(), 1u);
        Prefs::Close();
    }
}

// Our table beside tables of others is still our store: nothing is set aside and the values stay.
TEST_F(PrefsTest, StoreWithOtherTablesBesideOursIsKept) {
    // The extra `note` column may be null, so a write that does not mention it still succeeds. The
    // row is inserted with type 1, which GetInt reads back as an int.
    MakeDatabase(file_.c_str(),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, note TEXT);"
                 "INSERT INTO prefs(key, type, value) VALUES('CurLevel', 1, 4);"
                 "CREATE TABLE other(a NOT NULL);");
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 4);
    Prefs::SetInt("CurLevel", 5);
    // Reopening shows that the update went into the existing table and not just into memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(Prefs::GetInt("CurLevel"), 5);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PrefsTest, ScriptValuesAreTypedOrRejected) {
    ASSERT_TRUE(Prefs::Open(file_));
    struct Case {
        const char *type, *value;
        bool ok;
    };
    // The text must be a number from end to end, so "7x" fails although it starts with one. Empty
    // text is a valid string but not a valid int, and a type name outside the accepted ones is
    // refused.
    const Case cases[] = {{"int", "7", true},      {"int", "-3", true},   {"float", "2.5", true},
                          {"string", "a b", true}, {"string", "", true},  {"int", "7x", false},
                          {"int", "", false},      {"float", "x", false}, {"bool", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        warnings_.clear();
        // Type and value form the key, so no case can see a key stored by another: int and "-3"
        // give "k_int-3".
        std::string key = std::string("k_") + c.type + c.value;
        EXPECT_EQ(Prefs::ApplyScriptValue(c.type, key, c.value), c.ok);
        // A rejected value must leave no entry behind, not even a default one.
        EXPECT_EQ(Prefs::HasKey(key), c.ok);
        EXPECT_EQ(warnings_.size(), c.ok ? 0u : 1u);
    }
    EXPECT_EQ(Prefs::GetInt("k_int-3"), -3);
    EXPECT_EQ(Prefs::GetFloat("k_float2.5"), 2.5f);
    EXPECT_EQ(Prefs::GetString("k_stringa b"), "a b");
}

// Each boot opens the store of its own data folder.
TEST(PrefsBoot, EachRunUsesItsDataFolder) {
    std::string firstDir;
    {
        // The inner scope ends the first app before the second one boots; the folder name is
        // copied out because it is needed after that.
        test::TestApp app(test::TestApp::Config::PlatformOnly());
        firstDir = app.DataDir();
        EXPECT_EQ(Prefs::File(), app.DataDir() + "/settings.db");
        Prefs::SetInt("CurLevel", 9);
        EXPECT_TRUE(fs::exists(app.DataDir() + "/settings.db"));
    }
    test::TestApp second(test::TestApp::Config::PlatformOnly());
    EXPECT_NE(second.DataDir(), firstDir);
    EXPECT_FALSE(Prefs::HasKey("CurLevel"));
}

}  // namespace
}  // namespace lh
