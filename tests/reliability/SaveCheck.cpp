/*
 * Judges a game data folder after a run by comparing it with the saves the run's trace reported.
 * AfterRun replays those reports over the values kept from the previous check, reads the settings
 * store through ReadStore and the progress file through CheckPenguinFile, and collects every
 * mismatch in a Round. What the folder holds then becomes the baseline for the next call, so one
 * SaveCheck has to see the runs of one folder in order. A single unreported save per run is
 * accepted, since a kill can interrupt only one.
 */
#include "tests/reliability/SaveCheck.h"

#include <sqlite3.h>

#include <filesystem>

#include "games/penguin/PFJsonConfig.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "tests/reliability/GameProcess.h"

namespace lh::test {

namespace fs = std::filesystem;

namespace {

// Values a setting can take in these runs, for a write the kill cut off after it reached the store.
bool Plausible(const std::string& key, const std::string& v) {
    if (key == "BGMVolume") return v == "0" || v == "0.4";
    if (key == "EffectVolume" || key == "VoiceVolume") return v == "0" || v == "1";
    // The whole text must be the number: "12x" stops at the x and fails. The empty check is needed
    // because strtol on "" also leaves `end` at the terminator.
    auto inRange = [&](int lo, int hi) {
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        return !v.empty() && *end == 0 && n >= lo && n <= hi;
    };
    if (key == "CurLevel") return inRange(0, 12);
    if (key == "ModiLevelIndex" || key == "ModiErrorFont") return inRange(0, 40);
    // Other keys have no known range, so a changed value in them is a problem only when the key
    // was the last one reported.
    return true;
}

std::vector<int> Ratings(const std::string& text) {
    std::vector<int> out;
    for (const PFData& d : PFJsonConfig::FromText(text).PFDatas) out.push_back(d.Star);
    return out;
}

}  // namespace

SaveCheck::SaveCheck(std::string dataDir) : dir_(std::move(dataDir)) {}

int SaveCheck::TempFiles(const std::string& dir) {
    int n = 0;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries and a count of 0 instead
    // of an exception.
    for (auto& e : fs::directory_iterator(dir, ec))
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

std::optional<std::map<std::string, std::string>> SaveCheck::ReadStore(
    std::vector<std::string>& problems) const {
    const std::string file = dir_ + "/settings.db";
    std::map<std::string, std::string> rows;
    // A missing store is an empty one, not an error: the run may have been killed before it was
    // made. If settings were expected, AfterRun reports each of them as gone.
    if (!fs::exists(file)) return rows;
    sqlite3* db = nullptr;
    // Write access lets SQLite roll back a journal the killed process left behind; without
    // SQLITE_OPEN_CREATE it never makes a new file.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problems.push_back("the settings store does not open: " + std::string(sqlite3_errmsg(db)));
        // SQLite usually hands out a connection even when opening fails, so the message is read
        // from it first and it is closed here too.
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    sqlite3_stmt* st = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        verdict = "it does not run (" + std::to_string(sqlite3_extended_errcode(db)) + " " +
                  sqlite3_errmsg(db) + ")";
    sqlite3_finalize(st);
    // A failed check does not end the read: the rows that can still be read are compared as well.
    if (verdict != "ok") problems.push_back("the settings store fails its integrity check: " + verdict);
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        problems.push_back("the settings store has no settings table: " + std::string(sqlite3_errmsg(db)));
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The type column selects how the value becomes text, so that it can be compared with the
        // text after "=" in the trace. A float kept as the double 0.4000000059604645 is narrowed
        // again before it is formatted.
        switch (sqlite3_column_int(st, 1)) {
            case 1:
                rows[key] = std::to_string(sqlite3_column_int64(st, 2));
                break;
            case 2:
                rows[key] = FormatNumber(static_cast<float>(sqlite3_column_double(st, 2)));
                break;
            default:
                rows[key] = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                break;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return rows;
}

void SaveCheck::CheckPenguinFile(int reportedStars, bool reportedSave, Round& r) {
    const std::string file = dir_ + "/" + PFJsonConfig::kFileName;
    std::optional<std::string> raw = Files::Exists(file) ? Files::ReadText(file) : std::nullopt;
    if (!raw) {
        // Absence is fine only while no earlier check has seen the file and this run reported no
        // save of it.
        if (penguin_ || reportedSave) r.problems.push_back("the penguin progress file is gone");
        return;
    }
    bool clean = false;
    const PFJson read = PFJsonConfig::FromText(*raw, &clean);
    // Writing the parsed data back must give the same bytes, which also catches damage that the
    // parser would tolerate.
    if (!clean || PFJsonConfig::ToText(read) != *raw) {
        r.problems.push_back("the penguin progress file is damaged: " + raw->substr(0, 80));
        return;
    }
    const std::vector<int> now = Ratings(*raw);
    if (penguin_) {
        const std::vector<int> before = Ratings(*penguin_);
        // A level's rating may rise or stay between checks, never fall: 3 before and 2 now is a
        // loss.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] < before[i])
                r.problems.push_back("penguin level " + std::to_string(i) + " lost its rating (" +
                                     std::to_string(before[i]) + " -> " + std::to_string(now[i]) + ")");
    }
    // The stars in the trace are held against the first level's rating only; a higher rating in
    // the file passes.
    if (reportedStars > 0 && now[0] < reportedStars)
        r.problems.push_back("the penguin file lacks the " + std::to_string(reportedStars) +
                             " stars reported saved");
    // On the first check `penguin_` is empty and differs from any text, so an unreported first
    // write counts too.
    if (!reportedSave && penguin_ != raw) r.inFlight++;  // a write done, its report cut off
    penguin_ = raw;
}

SaveCheck::Round SaveCheck::AfterRun(const std::vector<std::string>& trace) {
    Round r;
    // Example: values_ has CurLevel 4 and the trace reports CurLevel=5, then BGMVolume=0. A store
    // holding 6 counts as one save in flight and passes; 40 would be implausible.
    std::map<std::string, std::string> expected = values_;
    std::string lastKey;  // of the last settings save reported done
    int stars = 0, savedStars = 0;
    bool penguinSaved = false, penguinFresh = false;
    for (const std::string& line : trace) {
        const std::string text = LogText(line);
        if (text.rfind("保护企鹅: ", 0) == 0 && text.find(" stars") != std::string::npos)
            stars = std::atoi(text.c_str() + std::string("保护企鹅: ").size());
        if (text == "初始化数据") penguinFresh = true;  // the file's first write comes next: all 1 star
        if (text.rfind("saved ", 0) != 0) continue;
        r.reported++;
        const std::string what = text.substr(6);
        // An equals sign marks a setting: "CurLevel=5" splits into key and value. Without one, the
        // rest of the text is a file name.
        const size_t eq = what.find('=');
        if (eq != std::string::npos) {
            expected[what.substr(0, eq)] = what.substr(eq + 1);
            lastKey = what.substr(0, eq);
            continue;
        }
        lastKey.clear();  // a file save came after it
        if (what == PFJsonConfig::kFileName) {
            penguinSaved = true;
            // The best saved result counts: 3 stars saved and later 2 saved still require 3 in the
            // file.
            if (!penguinFresh) savedStars = std::max(savedStars, stars);
            penguinFresh = false;
        }
    }
    auto now = ReadStore(r.problems);
    // With an unreadable store the old baseline stays, and neither the progress file nor the
    // temporary files are looked at.
    if (!now) return r;
    // Every value holds its last reported save; one write may have reached the store unreported.
    for (const auto& [key, want] : expected) {
        auto it = now->find(key);
        if (it == now->end()) {
            r.problems.push_back("setting " + key + " is gone (reported " + want + ")");
        } else if (it->second != want) {
            r.inFlight++;
            // The write in flight came after the last report: the key reported last can only differ
            // when the game writes it twice in a row (a level out of range put back to 1).
            const bool again = key == "CurLevel" && it->second == "1";
            if (!Plausible(key, it->second) || (key == lastKey && !again))
                r.problems.push_back("setting " + key + " holds " + it->second + ", reported saved " + want);
        }
    }
    for (const auto& [key, v] : *now)
        if (!expected.count(key)) r.inFlight++;  // a first write of the key, its report cut off
    CheckPenguinFile(savedStars, penguinSaved, r);
    r.tempFiles = TempFiles(dir_);
    // Settings and the progress file share this count, because the one kill can have cut off a
    // save in either of them, not in both.
    if (r.inFlight > 1)
        r.problems.push_back(std::to_string(r.inFlight) + " saves in the files were never reported done");
    if (r.tempFiles > 1)
        r.problems.push_back(std::to_string(r.tempFiles) + " temporary files are left in the data folder");
    // The baseline is what the store really holds, not `expected`, so an accepted write in flight
    // is required from the next run on.
    values_ = *now;
    return r;
}

}  // namespace lh::test
