#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace lh {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A temporary file of an atomic write: ".NAME.tmp-" and six characters from mkstemp.
bool IsTemporary(const std::string& name, const std::string& prefix) {
    const size_t at = name.rfind(".tmp-");
    return name.size() > 12 && name[0] == '.' && at != std::string::npos && at + 11 == name.size() &&
           name.compare(0, prefix.size(), prefix) == 0;
}

// Whether no live writer holds the file (its writer was cut off).
bool Abandoned(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

int Files::RemoveStale(const std::string& folder, const std::string& prefix) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!IsTemporary(name, prefix.empty() ? "." : prefix) || !Abandoned(e.path().string())) continue;
        if (fs::remove(e.path(), ec)) ++removed;
    }
    return removed;
}

bool Files::WriteAtomic(const std::string& file, std::string_view data, bool withBom, std::string* error) {
    namespace fs = std::filesystem;
    fs::path target(file);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // Said before the first step, as "saved FILE" is said after the last: a run cut off between the
    // two may leave the old file and one temporary file, never half of the new one.
    Log::Debug("saving " + target.filename().string());
    std::string tmpName = ".";
    tmpName += target.filename().string();
    tmpName += ".tmp-";
    // A write cut off by a crash leaves its temporary file behind; the next write of the file clears
    // them, so they cannot pile up in the data folder.
    RemoveStale(dir.string(), tmpName);
    tmpName += "XXXXXX";
    std::string tmpl = (dir / tmpName).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file for " + file);
    std::string tmp(name.data());
    // The lock says "being written": another program sharing the folder leaves the file alone until
    // this one has renamed it or died (the lock goes with the process).
    ::flock(fd, LOCK_EX);
    // mkstemp makes the file private; a progress file keeps the usual permissions.
    ::fchmod(fd, 0644);
    bool ok = (!withBom || WriteAll(fd, kBom, 3)) && WriteAll(fd, data.data(), data.size());
    if (!ok) {
        Fail(error, "cannot write " + file);
    } else if (::fsync(fd) != 0) {
        ok = Fail(error, "cannot flush " + file);
    }
    if (::close(fd) != 0 && ok) ok = Fail(error, "cannot close " + file);
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) ok = Fail(error, "cannot replace " + file);
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Log::Debug("saved " + target.filename().string());
    return true;
}

std::optional<std::string> Files::ReadText(const std::string& file) {
    auto text = ReadWholeFile(file);
    if (text) StripBom(*text);
    return text;
}

void Files::StripBom(std::string& text) {
    if (text.compare(0, 3, kBom) == 0) text.erase(0, 3);
}

bool Files::Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

}  // namespace lh
