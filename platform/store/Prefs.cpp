#include "platform/store/Prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/base/DataDir.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/store/PrefsFile.h"

namespace lh {

namespace {

enum ValueType { kInt = 1, kFloat = 2, kString = 3 };
using Value = std::variant<int, float, std::string>;

struct State {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::string file;
    bool tried = false;        // Open ran (successfully or not) since the last Close
    bool warnedWrite = false;  // one warning a run for writes that fail
    std::unordered_map<std::string, Value> cache;
};

State& S() {
    static State s;
    return s;
}

void Finalize() {
    auto& s = S();
    for (sqlite3_stmt** st : {&s.upsert, &s.remove, &s.removeAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Result of opening: ok, a damaged/foreign file (move it aside), or another failure (leave the file alone).
enum class OpenResult { Ok, Damaged, Failed };

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// `schema`: the failure came from reading the file's schema or our table. Our statements are fixed and
// valid, so a plain SQL error there ("no such column", "unsupported file format") means the file holds a
// database that is not this store, and it is set aside like a damaged one. Busy, locked, read-only, I/O
// and full-disk failures have codes of their own and leave the file alone.
OpenResult Fail(int rc, std::string* error, bool schema = false) {
    *error = S().db ? sqlite3_errmsg(S().db) : sqlite3_errstr(rc);
    Finalize();
    if (schema && (rc & 0xff) == SQLITE_ERROR) {
        *error = "not a settings store of this program: " + *error;
        return OpenResult::Damaged;
    }
    if (IsDamage(rc)) return OpenResult::Damaged;
    // Read-only although the file and its folder may be written: the file says it is of a newer
    // format that only reads here, so it is not this program's store.
    if ((rc & 0xff) == SQLITE_READONLY && ::access(S().file.c_str(), W_OK) == 0) {
        std::string dir = S().file.substr(0, S().file.find_last_of('/') + 1);
        if (::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0) {
            *error = "a file format this program cannot write: " + *error;
            return OpenResult::Damaged;
        }
    }
    return OpenResult::Failed;
}

// Reads every row of the settings table into the in-memory copy; an SQLite code other than SQLITE_OK
// leaves the copy empty.
int LoadRows(sqlite3* db) {
    auto& cache = S().cache;
    cache.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kInt:
                cache[key] = static_cast<int>(sqlite3_column_int64(st, 2));
                break;
            case kFloat:
                cache[key] = static_cast<float>(sqlite3_column_double(st, 2));
                break;
            case kString: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                cache[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default:
                break;  // a row this version does not know: ignored
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        cache.clear();
        return rc;
    }
    return SQLITE_OK;
}

OpenResult TryOpen(const std::string& file, std::string* error) {
    auto& s = S();
    int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, error);
    sqlite3_extended_result_codes(s.db, 0);
    sqlite3_busy_timeout(s.db, 50);

    // Read-only checks first, so a file that is set aside is kept exactly as it was found.
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK)
        return Fail(rc, error, true);
    rc = sqlite3_step(st);
    const auto* verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : nullptr;
    bool healthy = verdict && std::string(verdict) == "ok";
    sqlite3_finalize(st);
    if (!healthy) {
        if (rc == SQLITE_ROW || IsDamage(rc)) {
            *error = "the integrity check failed";
            Finalize();
            return OpenResult::Damaged;
        }
        return Fail(rc, error, true);
    }
    std::string foreign = PrefsFile::ForeignSchema(s.db, &rc);
    if (rc != SQLITE_OK) return Fail(rc, error, true);
    if (!foreign.empty()) {
        *error = "its settings table is not this program's: " + foreign;
        Finalize();
        return OpenResult::Damaged;
    }

    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    if ((rc = sqlite3_exec(s.db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return Fail(rc, error);

    if ((rc = LoadRows(s.db)) != SQLITE_OK) return Fail(rc, error, true);
    if ((rc = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                                 -1, &s.upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs", -1, &s.removeAll, nullptr)) != SQLITE_OK)
        return Fail(rc, error, true);
    return OpenResult::Ok;
}

// Reads the values of a store that cannot be written (a full disk, a read-only folder) into the
// in-memory copy, without writing anything: first as a plain read-only open (which needs the WAL's
// side files), then as an immutable file. Leaves no connection open.
bool ReadOnly(const std::string& file) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 0xF];
            uri += hex[c & 0xF];
        } else {
            uri += c;
        }
    }
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2((uri + mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                  nullptr) == SQLITE_OK;
        ok = ok && LoadRows(db) == SQLITE_OK;
        sqlite3_close_v2(db);
        if (ok) return true;
    }
    return false;
}

// Opens the file, moving a damaged one aside first.
bool OpenOrRecover(const std::string& file) {
    std::string err;
    OpenResult r = TryOpen(file, &err);
    if (r == OpenResult::Damaged) {
        std::string moved = PrefsFile::MoveAside(file);
        Log::Warning("settings store " + file + " is damaged (" + err + "); moved aside to " + moved +
                     ", starting a fresh store");
        r = TryOpen(file, &err);
    }
    if (r == OpenResult::Failed && ReadOnly(file)) {
        Log::Warning("settings store " + file + " cannot be written (" + err +
                     "); the saved settings are read, changes are kept only for this run");
        return false;
    }
    if (r != OpenResult::Ok) {
        Log::Warning("settings store " + file + " cannot be opened (" + err +
                     "); settings are kept only for this run");
        S().cache.clear();
        return false;
    }
    return true;
}

void EnsureOpen() {
    if (!S().tried) Prefs::Open(DataDir::File("settings.db"));
}

bool Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool BindAndRun(const std::string& key, const Value& v) {
    sqlite3_stmt* st = S().upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int64(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(st, 2, kFloat);
        sqlite3_bind_double(st, 3, *f);
    } else {
        const auto& str = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, kString);
        sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
    }
    return Run(st);
}

// A write failed: a store damaged while open is moved aside and rebuilt from the in-memory copy.
void WriteFailed(const std::string& what) {
    auto& s = S();
    int rc = sqlite3_errcode(s.db);
    std::string msg = sqlite3_errmsg(s.db);
    if (IsDamage(rc)) {
        auto cache = s.cache;
        std::string file = s.file;
        Finalize();
        std::string moved = PrefsFile::MoveAside(file);
        Log::Warning("settings store " + file + " is damaged (" + msg + "); moved aside to " + moved +
                     ", starting a fresh store");
        std::string err;
        if (TryOpen(file, &err) != OpenResult::Ok) {
            Log::Warning("settings store " + file + " cannot be opened (" + err +
                         "); settings are kept only for this run");
        } else {
            sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
            for (const auto& [k, v] : cache) BindAndRun(k, v);
            sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
        }
        s.cache = std::move(cache);
        return;
    }
    if (!s.warnedWrite) {
        s.warnedWrite = true;
        Log::Warning("settings store: cannot " + what + " (" + msg + ")");
    }
}

void Write(const std::string& key, Value v, const char* type) {
    EnsureOpen();
    auto& s = S();
    s.cache[key] = v;
    if (s.db) {
        if (BindAndRun(key, v)) {
            // The write is in the file now (its transaction committed): say so, so that a run that is
            // cut off later can be checked against what it reported saved.
            std::string text;
            std::visit(
                [&](const auto& x) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                        text = x;
                    else
                        text = FormatNumber(x);
                },
                v);
            Log::Debug("saved " + key + "=" + text);
        } else {
            WriteFailed("write " + key);
        }
    }
    std::visit([&](const auto& x) { Trace::Emit("pref", {{"key", key}, {"type", type}, {"value", x}}); }, v);
}

template <typename T>
const T* Find(const std::string& key) {
    EnsureOpen();
    auto& c = S().cache;
    auto it = c.find(key);
    return it == c.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool Prefs::Open(const std::string& file) {
    Close();
    auto& s = S();
    s.tried = true;
    s.file = file;
    return OpenOrRecover(file);
}

void Prefs::Close() {
    auto& s = S();
    Finalize();
    s.cache.clear();
    s.file.clear();
    s.tried = false;
    s.warnedWrite = false;
}

bool Prefs::IsOpen() {
    return S().db != nullptr;
}
const std::string& Prefs::File() {
    return S().file;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Write(key, value, "int");
}
void Prefs::SetFloat(const std::string& key, float value) {
    Write(key, value, "float");
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value, "string");
}

bool Prefs::HasKey(const std::string& key) {
    EnsureOpen();
    return S().cache.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    EnsureOpen();
    auto& s = S();
    s.cache.erase(key);
    if (s.db) {
        sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (!Run(s.remove)) WriteFailed("delete " + key);
    }
    Trace::Emit("pref", {{"key", key}, {"deleted", true}});
}

void Prefs::DeleteAll() {
    EnsureOpen();
    auto& s = S();
    s.cache.clear();
    if (s.db && !Run(s.removeAll)) WriteFailed("delete all settings");
    Trace::Emit("pref", {{"all", true}, {"deleted", true}});
}

bool Prefs::ApplyScriptValue(const std::string& type, const std::string& key, const std::string& value) {
    const char* b = value.data();
    const char* e = b + value.size();
    if (type == "int") {
        int v = 0;
        auto [p, ec] = std::from_chars(b, e, v);
        if (ec == std::errc() && p == e && !value.empty()) {
            SetInt(key, v);
            return true;
        }
    } else if (type == "float") {
        float v = 0;
        auto [p, ec] = std::from_chars(b, e, v);
        if (ec == std::errc() && p == e && !value.empty()) {
            SetFloat(key, v);
            return true;
        }
    } else if (type == "string") {
        SetString(key, value);
        return true;
    } else {
        Log::Warning("pref " + key + ": unknown type " + type + " (int, float or string)");
        return false;
    }
    Log::Warning("pref " + key + ": " + value + " is not a " + type);
    return false;
}

}  // namespace lh
