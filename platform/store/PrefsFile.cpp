/*
 * Checks whether an opened SQLite database can serve as the settings store, and moves a rejected
 * file out of the way. ForeignSchema runs on an open connection and only reads, so a file it turns
 * down is still as it was found. The caller then closes the connection and passes the path to
 * MoveAside, after which a new store can be created under the old name. SQLite failures travel
 * through *rc, complaints about the table through the returned text.
 */
#include "platform/store/PrefsFile.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

namespace lh {

namespace {

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// SQL names compare without regard to case.
bool Is(const std::string& name, const char* want) {
    return sqlite3_stricmp(name.c_str(), want) == 0;
}

}  // namespace

std::string PrefsFile::MoveAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = file + ".broken-" + TimeStamp();
    std::string target = base;
    // Takes the first free name: if base exists, base-2 is tried, then base-3.
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        fs::remove(file, ec);
        target = "(removed)";
    }
    // A -wal left under the old name could be taken for the fresh store's own log, so the side
    // files have to go with the main file.
    for (const char* ext : {"-wal", "-shm"}) {
        if (!fs::exists(file + ext, ec)) continue;
        fs::rename(file + ext, target + ext, ec);
        if (ec) fs::remove(file + ext, ec);
    }
    return target;
}

std::string PrefsFile::ForeignSchema(sqlite3* db, int* rc) {
    sqlite3_stmt* st = nullptr;
    const char* kind = "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE";
    if ((*rc = sqlite3_prepare_v2(db, kind, -1, &st, nullptr)) != SQLITE_OK) return {};
    std::string type;
    if ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        type = t ? t : "";
    }
    sqlite3_finalize(st);
    if (*rc != SQLITE_ROW && *rc != SQLITE_DONE) return {};
    *rc = SQLITE_OK;
    if (type.empty()) return {};  // a new store: the table is made below
    if (type != "table") return "\"prefs\" is a " + type + ", not a table";

    if ((*rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr)) != SQLITE_OK) return {};
    bool key = false, typeCol = false, value = false;
    std::string wrong;
    while ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string name = n ? n : "";
        bool notNull = sqlite3_column_int(st, 3) != 0;
        bool hasDefault = sqlite3_column_type(st, 4) != SQLITE_NULL;
        // table_info numbers primary-key columns from 1 and gives 0 to the others. With PRIMARY
        // KEY(key, type) the type column reports 2, fails its own test below and lands in the last
        // branch as foreign.
        int pk = sqlite3_column_int(st, 5);
        if (Is(name, "key") && pk == 1)
            key = true;
        else if (Is(name, "type") && pk == 0)
            typeCol = true;
        else if (Is(name, "value") && pk == 0)
            value = true;
        else if (pk != 0 || (notNull && !hasDefault))
            wrong = "its column \"" + name + "\" is not ours";
    }
    sqlite3_finalize(st);
    if (*rc != SQLITE_DONE) return {};
    *rc = SQLITE_OK;
    if (!wrong.empty()) return wrong;
    if (!key) return "it has no \"key\" column as its primary key";
    if (!typeCol) return "it has no \"type\" column";
    if (!value) return "it has no \"value\" column";
    return {};
}

}  // namespace lh
