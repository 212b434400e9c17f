#pragma once
// What the window remembers between runs: its size and place while neither full screen nor maximised,
// whether it was full screen or maximised, and the size the user last gave it in each orientation. A
// small JSON file in the data folder, written atomically.
#include <optional>
#include <string>

namespace lh {

struct WindowSize {
    int w = 0, h = 0;
    bool operator==(const WindowSize&) const = default;
};

struct WindowState {
    int x = 0, y = 0;  // client area's top-left on the desktop
    int w = 0, h = 0;  // client area's size
    bool fullscreen = false;
    bool maximised = false;
    // The client area's size the user last chose by resizing, per orientation of the screen; none where
    // the window has only had the size it is fitted to.
    std::optional<WindowSize> landscape{};
    std::optional<WindowSize> portrait{};

    // The file's state; nullopt when there is none. A file that cannot be read as a window state (bad
    // JSON, missing fields, sizes out of range) gives a warning and nullopt, so the window opens at its
    // default size. A file written before the sizes per orientation were kept has none; its size then
    // counts as the user's for the orientation of its shape (the window opened at it in that orientation).
    static std::optional<WindowState> Load(const std::string& file);
    // False with a warning when it cannot be written (the old file is then kept).
    bool Save(const std::string& file) const;
    // The state as text and back (nullopt with a reason on bad text).
    std::string ToText() const;
    static std::optional<WindowState> FromText(const std::string& text, std::string* why);
};

}  // namespace lh
