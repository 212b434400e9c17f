#pragma once
// The resource store: files of the asset folder named by path without extension.
// Pictures, clips and other kinds have their own loaders on top of ResolvePath.
#include <optional>
#include <string>
#include <vector>

namespace lh {

class Resources {
public:
    static void SetAssetDir(const std::string& dir);
    static const std::string& AssetDir();
    // The full file name for a resource path, trying each extension in order ("" when none exists).
    static std::string ResolvePath(const std::string& path, const std::vector<std::string>& exts);
    // Text resources (.txt, .json): the content with a leading UTF-8 byte-order mark removed.
    static std::optional<std::string> LoadText(const std::string& path);
    // Resource paths (without extension) of the files in a folder with one of the extensions, sorted.
    static std::vector<std::string> ListFolder(const std::string& folder,
                                               const std::vector<std::string>& exts);
};

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& file);

}  // namespace lh
