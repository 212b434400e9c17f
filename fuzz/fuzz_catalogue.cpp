// Fuzz target: the more-games catalogue as the panels read it: a list of entries, or an empty list with
// a logged reason; entries whose package is not a package name are left out. A crash, an exception out
// of the reader or an entry with a bad package is a fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fuzz/FuzzAssetFile.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "shell/ads/DesktopHost.h"
#include "shell/panels/UIMoreGameConfig.h"

namespace {

const std::filesystem::path& ResourceFile() {
    static const std::filesystem::path file =
        lh::fuzz::MakeAssetFile("catalogue", "Config/Test/SpreadUIConfig.json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(ResourceFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const lh::SpreadUINode& n : lh::UIMoreGameConfig::Read("Config/Test/SpreadUIConfig"))
        if (!lh::DesktopHost::IsPackageName(n.Packname)) std::abort();
    return 0;
}
