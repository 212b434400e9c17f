/*
 * Reads timed input scripts and plays them back. ParseScript turns each line into a ScriptEvent
 * and stops at the first bad one; ScriptPlayer keeps an index into the events and, on each call of
 * Collect, hands out those that have come due. Preferences at time 0 go out separately through
 * ApplyPrefs. World positions and object names become screen points only when their event plays,
 * so they follow the camera of that moment. Collect stops at the first event that is not yet due,
 * which is why ParseScript insists on times in order.
 */
#include "platform/automation/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lh {

namespace {
bool ToDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be used, so "1.5s" is refused. strtod also accepts words such as "inf"
    // and "nan" and turns an overflow into infinity; isfinite refuses those.
    return end && *end == '\0' && std::isfinite(out);
}
bool ToInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it, so an old ERANGE would
    // otherwise spoil a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0' || errno == ERANGE) return false;
    // long has 64 bits on some platforms, where a value can fit it and still be too large for an
    // int.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
// A static inside a function is built on first use, so the locator can be set or asked at any
// point of start-up.
ObjectScreenLocator& Locator() {
    static ObjectScreenLocator fn;
    return fn;
}
}  // namespace

// A quoted part keeps its blanks and joins the text that touches it: a"b c"d is the single word ab
// cd. There are no escapes, so a word cannot contain a double quote. When it returns false, words
// holds only what came before the unclosed part.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    bool inWord = false, inQuote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuote) {
            if (c == '"') {
                inQuote = false;
            } else {
                cur += c;
            }
            continue;
        }
        // Reached only outside quotes: a # there ends the line even in the middle of a word, while
        // a quoted one is kept.
        if (c == '#') break;
        if (c == '"') {
            inQuote = true;
            // Marks a word even if nothing is between the quotes, so "" gives an empty word and
            // not nothing.
            inWord = true;
            continue;
        }
        // A carriage return counts as a blank, so files with CRLF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) {
                words.push_back(cur);
                cur.clear();
                inWord = false;
            }
            continue;
        }
        cur += c;
        inWord = true;
    }
    if (inQuote) return false;
    if (inWord) words.push_back(cur);
    return true;
}

// Events are appended to out, and those read before an error stay there, so out is complete only
// when the result is ok.
ScriptParseResult ParseScript(const std::string& text, std::vector<ScriptEvent>& out) {
    ScriptParseResult res;
    int lineNo = 0;
    size_t pos = 0;
    double lastT = 0;
    auto fail = [&](const std::string& what) {
        res.ok = false;
        res.errorLine = lineNo;
        res.error = "line " + std::to_string(lineNo) + ": " + what;
        return res;
    };
    // The loop still runs when pos equals the size, which reads the text after the last newline;
    // that final line then sets pos past the end to stop it.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::vector<std::string> w;
        if (!SplitScriptWords(line, w)) return fail("a double quote is not closed");
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.t) || e.t < 0) return fail("expected a time in seconds, got '" + w[0] + "'");
        // Equal times are allowed, and such events play in the order of the file.
        if (e.t < lastT) return fail("times must not go backwards");
        lastT = e.t;
        if (w.size() < 2) return fail("expected an event after the time");
        const std::string& ev = w[1];
        // Reads three words starting at index at and requires them to end the line: point(2) needs
        // exactly 5 words, the time, the event, world or screen, X and Y.
        auto point = [&](size_t at) -> bool {
            if (w.size() != at + 3) return false;
            if (w[at] != "world" && w[at] != "screen") return false;
            e.world = w[at] == "world";
            double x, y;
            if (!ToDouble(w[at + 1], x) || !ToDouble(w[at + 2], y)) return false;
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        };
        if (ev == "pref") {
            if (w.size() != 5 || (w[2] != "int" && w[2] != "float" && w[2] != "string"))
                return fail("expected: pref int|float|string KEY VALUE");
            e.kind = ScriptEvent::Kind::Pref;
            e.a = w[2];
            e.b = w[3];
            e.c = w[4];
            // Numbers are parsed here only to check them; the event keeps the text, and the
            // handler receives it as text.
            double d;
            int n;
            if (e.a == "int" && !ToInt(e.c, n)) return fail("expected a whole number for pref int");
            if (e.a == "float" && !ToDouble(e.c, d)) return fail("expected a number for pref float");
        } else if (ev == "down" || ev == "move" || ev == "up" || ev == "tap") {
            e.kind = ev == "down"   ? ScriptEvent::Kind::Down
                     : ev == "move" ? ScriptEvent::Kind::Move
                     : ev == "up"   ? ScriptEvent::Kind::Up
                                    : ScriptEvent::Kind::Tap;
            if (!point(2)) return fail("expected: " + ev + " world X Y (or screen PX PY)");
        } else if (ev == "click") {
            if (w.size() != 3) return fail("expected: click NAME");
            e.kind = ScriptEvent::Kind::Click;
            e.a = w[2];
        } else if (ev == "touch") {
            if (w.size() < 6 || (w[2] != "down" && w[2] != "move" && w[2] != "up"))
                return fail("expected: touch down|move|up FINGER X Y [TAPS]");
            e.kind = ScriptEvent::Kind::Touch;
            e.c = w[2];
            double x, y;
            if (!ToInt(w[3], e.finger) || !ToDouble(w[4], x) || !ToDouble(w[5], y))
                return fail("expected: touch down|move|up FINGER X Y [TAPS]");
            e.point = {static_cast<float>(x), static_cast<float>(y)};
            // The tap count is optional: with six words the event keeps its default, and a seventh
            // replaces it.
            if (w.size() == 7 && !ToInt(w[6], e.taps)) return fail("expected a tap count");
            if (w.size() > 7) return fail("too many words for touch");
        } else if (ev == "key") {
            if (w.size() != 3) return fail("expected: key NAME");
            e.kind = ScriptEvent::Kind::Key;
            e.key = KeyFromName(w[2]);
            if (e.key == Key::None) return fail("unknown key '" + w[2] + "'");
        } else if (ev == "host") {
            if (w.size() < 3 || w.size() > 4) return fail("expected: host METHOD [TEXT]");
            e.kind = ScriptEvent::Kind::Host;
            e.a = w[2];
            if (w.size() == 4) {
                e.b = w[3];
                // Tells an empty text from none: host NAME "" makes Collect pass a pointer to an
                // empty string, while host NAME passes null.
                e.hasArg = true;
            }
        } else {
            return fail("unknown event '" + ev +
                        "' (expected pref, down, move, up, tap, click, touch, key or host)");
        }
        out.push_back(std::move(e));
    }
    return res;
}

void SetObjectScreenLocator(ObjectScreenLocator fn) {
    Locator() = std::move(fn);
}

bool LocateObjectOnScreen(const std::string& name, Vec2& screen) {
    // The installed locator is asked first. Without one, or when it does not know the name, the
    // object is looked up and its world position projected through the main camera.
    if (Locator() && Locator()(name, screen)) return true;
    GameObject* g = GameObject::Find(name);
    if (!g) return false;
    screen = Camera::main().WorldToScreenPoint(g->transform()->position());
    return true;
}

Vec2 ScriptPointToScreen(const ScriptEvent& e) {
    return e.world ? Camera::main().WorldToScreenPoint({e.point.x, e.point.y, 0}) : e.point;
}

void ScriptPlayer::ApplyPrefs(const PrefHandler& prefs) {
    // This does not advance next_, so Collect meets the same events again and passes over them
    // silently.
    for (auto& e : events_)
        if (e.kind == ScriptEvent::Kind::Pref && e.t <= 0 && prefs) prefs(e.a, e.b, e.c);
}

void ScriptPlayer::Collect(double now, InputEvents& ev, const HostHandler& host) {
    using PE = InputEvents::PointerEvent;
    // The release held back from the last press goes in ahead of this frame's events, so one press
    // ends before another begins.
    if (pendingUp_) {
        ev.pointer.push_back({PE::Up, pendingUpPos_});
        pendingUp_ = false;
    }
    // The slack lets an event at 1 play on the frame whose summed steps end a hair below 1.
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
        // The index moves on before the switch, so the early returns below do not play the same
        // event twice.
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Pref:
                if (e.t > 0)
                    Log::Warning("script line " + std::to_string(e.line) + ": pref after time 0 is ignored");
                break;
            case ScriptEvent::Kind::Down:
                ev.pointer.push_back({PE::Down, ScriptPointToScreen(e)});
                break;
            case ScriptEvent::Kind::Move:
                ev.pointer.push_back({PE::Move, ScriptPointToScreen(e)});
                break;
            case ScriptEvent::Kind::Up:
                ev.pointer.push_back({PE::Up, ScriptPointToScreen(e)});
                break;
            case ScriptEvent::Kind::Tap:
                ev.pointer.push_back({PE::Down, ScriptPointToScreen(e)});
                // A press and its release fall in different frames. Two taps at the same time take
                // three: down, then up and down, then up.
                pendingUp_ = true;
                pendingUpPos_ = ScriptPointToScreen(e);
                return;  // the up comes next frame; later events wait for it
            case ScriptEvent::Kind::Click: {
                Vec2 p;
                // The name is looked up when the click plays, so it hits the object where it is
                // now. A missing object costs a warning, and the events after it still play.
                if (!LocateObjectOnScreen(e.a, p)) {
                    Log::Warning("script line " + std::to_string(e.line) + ": no active object named " + e.a);
                    break;
                }
                ev.pointer.push_back({PE::Down, p});
                pendingUp_ = true;
                // The release uses the remembered point, so it lands where the press did even if
                // the object has moved by then.
                pendingUpPos_ = p;
                return;
            }
            case ScriptEvent::Kind::Touch: {
                using TE = InputEvents::TouchEvent;
                TE::Kind k = e.c == "down" ? TE::Down : e.c == "move" ? TE::Move : TE::Up;
                // Touch lines have no world or screen word; their X and Y are taken as world
                // coordinates.
                Vec2 p = Camera::main().WorldToScreenPoint({e.point.x, e.point.y, 0});
                ev.touches.push_back({k, e.finger, p, e.taps});
                break;
            }
            case ScriptEvent::Kind::Key:
                ev.keysDown.push_back(e.key);
                ev.keysUp.push_back(e.key);  // pressed for this frame
                break;
            case ScriptEvent::Kind::Host:
                // The callback runs at once, in its place among the events and before the caller
                // has the frame's collected input. The text pointer refers to the event stored in
                // the player.
                if (host) host(e.a, e.hasArg ? &e.b : nullptr);
                break;
        }
    }
}

}  // namespace lh
