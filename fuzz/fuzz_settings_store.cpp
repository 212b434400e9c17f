// Fuzz target: the settings store opened on a file of any content (a damaged or foreign database,
// a half-written page, plain junk) never crashes; it either reads the file or sets it aside, and in
// both cases it then keeps and reads back new values, also after it is opened again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("lh-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const std::string file = (dir / "settings.db").string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    using lh::Prefs;
    if (!Prefs::Open(file)) std::abort();  // a fresh store can always be made in a writable folder
    (void)Prefs::GetInt("CurLevel");
    (void)Prefs::GetFloat("BGMVolume", 1);
    (void)Prefs::GetString("FirstOpenMore");
    Prefs::SetInt("CurLevel", 7);
    Prefs::SetFloat("BGMVolume", 0.5f);
    Prefs::SetString("FirstOpenMore", "yes");
    if (!Prefs::Open(file)) std::abort();
    if (Prefs::GetInt("CurLevel") != 7 || Prefs::GetFloat("BGMVolume") != 0.5f ||
        Prefs::GetString("FirstOpenMore") != "yes")
        std::abort();
    Prefs::Close();
    return 0;
}
