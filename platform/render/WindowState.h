#pragma once
// What the window remembers between runs: its size and place while neither full screen nor maximised,
// and whether it was full screen or maximised. A small JSON file in the data folder, written atomically.
#include <optional>
#include <string>

namespace lh {

struct WindowState {
    int x = 0, y = 0;  // client area's top-left on the desktop
    int w = 0, h = 0;  // client area's size
    bool fullscreen = false;
    bool maximised = false;

    // The file's state; nullopt when there is none. A file that cannot be read as a window state (bad
    // JSON, missing fields, sizes out of range) gives a warning and nullopt, so the window opens at its
    // default size.
    static std::optional<WindowState> Load(const std::string& file);
    // False with a warning when it cannot be written (the old file is then kept).
    bool Save(const std::string& file) const;
    // The state as text and back (nullopt with a reason on bad text).
    std::string ToText() const;
    static std::optional<WindowState> FromText(const std::string& text, std::string* why);
};

}  // namespace lh
