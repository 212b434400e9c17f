/*
 * Maps resource names to files below one asset folder and reads or lists them. The folder is
 * worked out on the first call to Dir and kept until SetAssetDir replaces it. ResolvePath turns a
 * name into a file for LoadText, and ListFolder goes the other way, giving names that ResolvePath
 * takes with the same extensions. A name that is not found gives an empty string or nullopt, and a
 * missing folder an empty list.
 */
#include "platform/base/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lh {

namespace fs = std::filesystem;

namespace {
// The installed program keeps its assets beside it: <prefix>/bin/littlehelpers reads
// <prefix>/share/littlehelpers/assets. A program run from its build folder has none there and reads
// the folder the build wrote.
std::string DefaultDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The first parent_path removes the program's name and the second its folder, so
        // /opt/x/bin/prog leads to /opt/x/share/littlehelpers/assets.
        fs::path installed = exe.parent_path().parent_path() / "share" / "littlehelpers" / "assets";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return LH_DEFAULT_ASSET_DIR;
}

// Returns a reference so that SetAssetDir can assign through it; later lookups use the new folder,
// while paths already resolved stay as they were.
std::string& Dir() {
    static std::string d = DefaultDir();
    return d;
}
}  // namespace

void Resources::SetAssetDir(const std::string& dir) {
    Dir() = dir;
}
const std::string& Resources::AssetDir() {
    return Dir();
}

std::string Resources::ResolvePath(const std::string& path, const std::vector<std::string>& exts) {
    // This looks at the text, not at path parts, so a name like "a..b" is refused too.
    if (path.empty() || path.find("..") != std::string::npos) return "";
    fs::path base = fs::path(Dir()) / path;
    std::error_code ec;
    for (const auto& e : exts) {
        fs::path p = base;
        // Appends to the text without a separator and keeps dots already in the name: "level.1"
        // with ".txt" becomes "level.1.txt".
        p += e;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

std::optional<std::string> ReadWholeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file puts nothing in the stream, and str() then gives an empty string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The order decides between files of the same name: .txt wins over .json. The empty extension
    // comes last and accepts a name that already carries its own.
    std::string f = ResolvePath(path, {".txt", ".json", ""});
    if (f.empty()) return std::nullopt;
    auto text = ReadWholeFile(f);
    // The casts matter where char is signed: the byte 0xEF would otherwise be negative and never
    // match.
    if (text && text->size() >= 3 && static_cast<unsigned char>((*text)[0]) == 0xEF &&
        static_cast<unsigned char>((*text)[1]) == 0xBB && static_cast<unsigned char>((*text)[2]) == 0xBF)
        text->erase(0, 3);
    return text;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder,
                                               const std::vector<std::string>& exts) {
    std::vector<std::string> out;
    if (folder.find("..") != std::string::npos) return out;
    fs::path dir = fs::path(Dir()) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // Looks at this folder alone, not at those below it.
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        for (const auto& e : exts) {
            // The name must be longer than the extension, so a file called just ".png" does not
            // give an empty name.
            if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
                std::string stem = name.substr(0, name.size() - e.size());
                std::string p = folder;
                if (!p.empty() && p.back() != '/') p += '/';
                out.push_back(p + stem);
                break;
            }
        }
    }
    // Directory order is unspecified, and unique removes neighbours only, so the sort must come
    // first. a.png and a.svg then give one "a".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace lh
