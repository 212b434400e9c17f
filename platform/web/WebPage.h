#pragma once
// What the program asks of the page it runs in (web/app.js keeps the page's side): the run's options
// from the page's address, links in a new tab, the data folder's saves into IndexedDB, and the page's
// screens around the game (progress, the first press, the goodbye).
#include <string>
#include <vector>

namespace lh::web {

// The program's arguments from the page's address: "?start-scene=X&seed=3&headless=1" gives
// {"--start-scene", "X", "--seed", "3", "--headless"} (a parameter without a value, or "1" for one that
// takes none, is a switch). A script or trace parameter names a file in the page's packaged folders;
// "no-offline" is the page's own (no service worker) and is left out.
std::vector<std::string> ArgsFromQuery(const std::string& query);
// The page's query string (without "?").
std::string PageQuery();

// Opens an address in a new tab (the game has passed its parental gate first).
bool OpenInNewTab(const std::string& url);

// Before each drawn frame: the canvas takes the page's size again (the game letterboxes inside it), and
// the device is asked to turn when the game's orientation changed.
void FitCanvas(bool portrait);

// After each frame: files the frame changed in the data folder go to IndexedDB now; the trace lines
// written since they changed are held by the page until the store has them.
void FrameEnd();

// The first frame is on the canvas: the page takes away its progress bar and asks for the first press.
void FirstFrameShown();
// True once the first press started the sound (the game waits for it in a window).
bool AudioStarted();
// The run is over: the page shows its goodbye screen (window) or logs the end with the exit code.
void RunEnded(int code, bool goodbye);

}  // namespace lh::web
