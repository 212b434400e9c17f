#pragma once
// The settings store's file: whether a database that opened holds this program's settings table, and
// setting a damaged or foreign store aside so a fresh one can take its place.
#include <string>

struct sqlite3;

namespace lh::PrefsFile {

// The settings table "prefs", when the file has one, must be ours: a table (not a view or an index) with
// a "key" column that alone is the primary key, a "type" and a "value" column, and no other column that
// an insert of those three could not leave out. Returns what is wrong, or empty when the table is ours or
// absent (a new store). Only reads. A failure to read the schema leaves its code in *rc (else SQLITE_OK).
std::string ForeignSchema(sqlite3* db, int* rc);

// Renames the store file (and its WAL and shared-memory files) to FILE.broken-YYYYMMDD-HHMMSS (a number
// added when that exists); returns the new name, or "(removed)" when it could only be deleted.
std::string MoveAside(const std::string& file);

}  // namespace lh::PrefsFile
