#pragma once
// One resource file in an asset folder of a fuzz target's own (in memory where the system offers it),
// made the asset folder of the run and removed when the run ends; each input is written to it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace lh::fuzz {

// `tag` names the folder; `relative` is the file's place in it, e.g. "Config/Catalogue.json".
inline std::filesystem::path MakeAssetFile(const std::string& tag, const std::string& relative) {
    static std::filesystem::path dir;
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    dir = base / ("lh-fuzz-" + tag + "-" + std::to_string(::getpid()));
    const std::filesystem::path file = dir / relative;
    Log::SetStderrEnabled(false);
    std::filesystem::create_directories(file.parent_path());
    Resources::SetAssetDir(dir.string());
    std::atexit([] { std::filesystem::remove_all(dir); });
    return file;
}

}  // namespace lh::fuzz
