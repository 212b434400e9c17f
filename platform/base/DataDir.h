#pragma once
// The data folder: settings store, progress files and event files live here.
#include <string>

namespace lh {

class DataDir {
public:
    // The default: $XDG_DATA_HOME/littlehelpers, or ~/.local/share/littlehelpers.
    static std::string Default();
    // Sets and creates the folder; false with a message when it cannot be created. A folder that exists
    // but cannot be written is used with a warning (what it holds is still read).
    static bool Set(const std::string& dir, std::string* error);
    static const std::string& Get();
    // A file inside the data folder.
    static std::string File(const std::string& name);
};

}  // namespace lh
