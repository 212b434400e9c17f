#include "platform/base/DataDir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"

namespace lh {

namespace fs = std::filesystem;

namespace {
std::string& Dir() {
    static std::string d;
    return d;
}
}  // namespace

std::string DataDir::Default() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/littlehelpers";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/littlehelpers";
    return "./littlehelpers-data";
}

bool DataDir::Set(const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        if (error) *error = "cannot create the data folder " + dir + (ec ? ": " + ec.message() : "");
        return false;
    }
    // A folder that only reads (a read-only mount, taken permissions) still holds what was saved: the
    // game plays on it, the settings store reads it and keeps changes for the run.
    if (access(dir.c_str(), W_OK) != 0)
        Log::Warning("the data folder " + dir + " cannot be written; nothing is saved in this run");
    Dir() = dir;
    return true;
}

const std::string& DataDir::Get() {
    if (Dir().empty()) Dir() = Default();
    return Dir();
}

std::string DataDir::File(const std::string& name) {
    std::string d = Get();
    if (!d.empty() && d.back() != '/') d += '/';
    if (!name.empty() && name.front() == '/') return d + name.substr(1);
    return d + name;
}

}  // namespace lh
