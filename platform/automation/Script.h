#pragma once
// Input scripts: one event a line, "TIME EVENT ARGS"; '#' starts a comment; names with spaces in quotes.
//   0    pref int CurLevel 7         1.5 down world 0.5 2.0     1.6 move screen 100 200
//   1.7  up world 0.5 3.0            2.0 tap world 4.5 -2.5     3.0 click "确定按钮"
//   3.5  touch down 0 1.0 2.0 2      4.0 key back               5.0 host AfterVideoBasketBall [TEXT]
#include <functional>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace lh {

struct ScriptEvent {
    enum class Kind { Pref, Down, Move, Up, Tap, Click, Touch, Key, Host };
    double t = 0;
    int line = 0;
    Kind kind = Kind::Down;
    bool world = true;  // point given in world units (else screen pixels)
    Vec2 point;
    std::string a, b, c;  // pref: type, key, value; click: name; host: method, arg; touch: phase
    bool hasArg = false;  // host: an argument was given
    int finger = 0, taps = 0;
    Key key = Key::None;
};

struct ScriptParseResult {
    bool ok = true;
    int errorLine = 0;
    std::string error;  // "line N: ..."
};

ScriptParseResult ParseScript(const std::string& text, std::vector<ScriptEvent>& out);
// Splits a line into words; double quotes group words. Returns false on an unclosed quote.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words);

// Plays a parsed script: each event is applied in the first frame that starts at or after its time.
class ScriptPlayer {
public:
    using HostHandler = std::function<void(const std::string& method, const std::string* arg)>;
    using PrefHandler =
        std::function<void(const std::string& type, const std::string& key, const std::string& v)>;

    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Applies "pref" events at time 0 (before the first scene).
    void ApplyPrefs(const PrefHandler& prefs);
    // Adds this frame's input events; host events go to the handler.
    void Collect(double now, InputEvents& ev, const HostHandler& host);
    bool Finished() const { return next_ >= events_.size() && !pendingUp_; }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool pendingUp_ = false;
    Vec2 pendingUpPos_;
};

// The screen point of a world point (or of a pixel point) through the main camera.
Vec2 ScriptPointToScreen(const ScriptEvent& e);
// Centre of an active object in screen pixels: UI rectangles or world objects (set by the UI layer).
using ObjectScreenLocator = std::function<bool(const std::string& name, Vec2& screen)>;
void SetObjectScreenLocator(ObjectScreenLocator fn);
bool LocateObjectOnScreen(const std::string& name, Vec2& screen);

}  // namespace lh
