#pragma once
// The settings store: int, float and string values by key, kept in an SQLite file in the data folder
// (settings.db). Reads come from an in-memory copy; every write goes straight through to the file as its
// own transaction and is reported to the trace ("pref" lines). A value read with another type than it was
// stored with gives the default. A store file that is not a database, is damaged, or is a database whose
// settings table is not this program's (missing or foreign columns, a newer file format) is moved aside
// (settings.db.broken-YYYYMMDD-HHMMSS) with one warning and a fresh store is started. A store that
// cannot be written (a full disk, a read-only folder) is still read, with one warning; changes then
// live in memory for the run.
#include <string>

namespace lh {

class Prefs {
public:
    // Opens (or creates) the store file. Without an explicit Open the first use opens
    // DataDir::File("settings.db"). Returns false only when not even a fresh store could be made; the
    // values then live in memory for this run.
    static bool Open(const std::string& file);
    static void Close();
    static bool IsOpen();
    static const std::string& File();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already durable; kept for callers that save explicitly.
    static void Save() {}

    // A "pref TYPE KEY VALUE" line of a script: type is int, float or string. False with a warning when
    // the type is unknown or the value does not read as that type.
    static bool ApplyScriptValue(const std::string& type, const std::string& key, const std::string& value);
};

}  // namespace lh
