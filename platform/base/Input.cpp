/*
 * Turns a frame's raw pointer, touch and key events into one shared snapshot that the getters read
 * until the next frame. BeginFrame first ages the old snapshot, then applies pointer events,
 * touches and keys in that order. Down and up flags last one frame, while held flags and positions
 * carry over. Mouse and finger 0 feed each other: a mouse press can create touch 0, and finger 0
 * drives the primary pointer. BeginFrame must therefore run once per frame, before anything reads
 * input.
 */
#include "platform/base/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lh {

namespace {
// An ended touch stays in the list for the rest of its frame so that callers can see the Ended
// phase; the next BeginFrame drops it.
struct TouchState {
    Touch t;
    bool endedThisFrame = false;
};
struct InputState {
    bool down = false, held = false, up = false;
    Vec2 pos;
    std::vector<TouchState> touches;
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{}, keyHeld{}, keyUp{};
    bool mouseAsTouch = true;
    // Tap counting: a press within 0.3 s and 40 px of the previous one counts up.
    double lastTapTime = -10;
    Vec2 lastTapPos;
    int lastTapCount = 0;
    // Set while touch 0 comes from a pointer press, so the touch still moves and ends properly if
    // mouseAsTouch is switched off during the press.
    bool pointerTouchActive = false;
};
InputState& S() {
    static InputState s;
    return s;
}

// Indexed by Key, so the order and length must match the enum; KeyFromName and KeyName read it up
// to Key::Count.
const char* kKeyNames[] = {"none", "back",  "a",     "b",   "c",   "d",    "e",     "f",  "g",
                           "h",    "i",     "j",     "k",   "l",   "m",    "n",     "o",  "p",
                           "q",    "r",     "s",     "t",   "u",   "v",    "w",     "x",  "y",
                           "z",    "space", "enter", "f11", "f12", "left", "right", "up", "down"};

// Time and distance are measured from the previous press, not the first of the series: presses on
// one spot at 1.0, 1.2 and 1.6 s count 1, 2, 1.
int CountTap(InputState& s, Vec2 pos, double now) {
    if (now - s.lastTapTime <= 0.3 && (pos - s.lastTapPos).Magnitude() <= 40)
        ++s.lastTapCount;
    else
        s.lastTapCount = 1;
    s.lastTapTime = now;
    s.lastTapPos = pos;
    return s.lastTapCount;
}

// Skips ended touches, so a finger that lifts and lands again within one frame gets a second entry
// and its finished one stays unchanged.
TouchState* FindTouch(InputState& s, int id) {
    for (auto& t : s.touches)
        if (t.t.fingerId == id && !t.endedThisFrame) return &t;
    return nullptr;
}

void TouchDown(InputState& s, int id, Vec2 pos, int tapCount, double now) {
    TouchState ts;
    ts.t.fingerId = id;
    ts.t.position = pos;
    ts.t.phase = TouchPhase::Began;
    // A count supplied with the event is taken as it is and leaves the tap history alone.
    ts.t.tapCount = tapCount > 0 ? tapCount : CountTap(s, pos, now);
    s.touches.push_back(ts);
}
void TouchMove(InputState& s, int id, Vec2 pos) {
    if (auto* t = FindTouch(s, id)) {
        // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of 10.
        t->t.deltaPosition = t->t.deltaPosition + (pos - t->t.position);
        t->t.position = pos;
        // Began holds for the whole first frame, or a touch that lands and moves at once would
        // hide its start.
        if (t->t.phase != TouchPhase::Began) t->t.phase = TouchPhase::Moved;
    }
}
void TouchUp(InputState& s, int id, Vec2 pos) {
    if (auto* t = FindTouch(s, id)) {
        t->t.deltaPosition = t->t.deltaPosition + (pos - t->t.position);
        t->t.position = pos;
        // Ended replaces even Began, so a touch that lands and lifts within one frame shows only
        // its end.
        t->t.phase = TouchPhase::Ended;
        t->endedThisFrame = true;
    }
}
}  // namespace

Key KeyFromName(const std::string& name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "escape" || n == "esc") return Key::Back;
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        if (n == kKeyNames[i]) return static_cast<Key>(i);
    return Key::None;
}

const char* KeyName(Key k) {
    auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(Key::Count) ? kKeyNames[i] : "none";
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
Vec2 Input::mousePosition() {
    return S().pos;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) return {};
    return s.touches[static_cast<size_t>(index)].t;
}

bool Input::GetKeyDown(Key k) {
    return S().keyDown[static_cast<size_t>(k)];
}
bool Input::GetKey(Key k) {
    return S().keyHeld[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(Key k) {
    return S().keyUp[static_cast<size_t>(k)];
}

void Input::SetMouseAsTouch(bool on) {
    S().mouseAsTouch = on;
}

void Input::Reset() {
    // The mouse setting is configuration, not input state, so it survives the reset.
    bool mat = S().mouseAsTouch;
    S() = InputState{};
    S().mouseAsTouch = mat;
}

void Input::BeginFrame(const InputEvents& ev, double now) {
    auto& s = S();
    // Age last frame's state.
    s.down = false;
    s.up = false;
    // Ended touches go before the others are aged, or they would come back as Stationary.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const TouchState& t) { return t.endedThisFrame; }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.t.phase = TouchPhase::Stationary;
        t.t.deltaPosition = {};
    }
    s.keyDown.fill(false);
    s.keyUp.fill(false);

    for (auto& p : ev.pointer) {
        switch (p.kind) {
            case InputEvents::PointerEvent::Down:
                s.pos = p.pos;
                // A press while the pointer is already held, by the mouse or finger 0, starts
                // nothing new. A press and release within one frame leave down and up both set and
                // held false.
                if (!s.held) {
                    s.down = true;
                    s.held = true;
                    if (s.mouseAsTouch) {
                        TouchDown(s, 0, p.pos, 0, now);
                        s.pointerTouchActive = true;
                    }
                }
                break;
            case InputEvents::PointerEvent::Move:
                s.pos = p.pos;
                if (s.pointerTouchActive) TouchMove(s, 0, p.pos);
                break;
            case InputEvents::PointerEvent::Up:
                s.pos = p.pos;
                if (s.held) {
                    s.held = false;
                    s.up = true;
                    if (s.pointerTouchActive) {
                        TouchUp(s, 0, p.pos);
                        s.pointerTouchActive = false;
                    }
                }
                break;
        }
    }
    for (auto& t : ev.touches) {
        switch (t.kind) {
            case InputEvents::TouchEvent::Down:
                // A repeated Down for a finger still touching is dropped, which keeps one live
                // entry per finger.
                if (!FindTouch(s, t.fingerId)) TouchDown(s, t.fingerId, t.pos, t.tapCount, now);
                // The first finger also drives the primary pointer.
                if (t.fingerId == 0 && !s.held) {
                    s.down = true;
                    s.held = true;
                    s.pos = t.pos;
                }
                break;
            case InputEvents::TouchEvent::Move:
                TouchMove(s, t.fingerId, t.pos);
                if (t.fingerId == 0) s.pos = t.pos;
                break;
            case InputEvents::TouchEvent::Up:
                TouchUp(s, t.fingerId, t.pos);
                if (t.fingerId == 0 && s.held) {
                    s.held = false;
                    s.up = true;
                    s.pos = t.pos;
                }
                break;
        }
    }
    for (Key k : ev.keysDown) {
        auto i = static_cast<size_t>(k);
        // Repeated down events of a held key don't raise keyDown again; likewise keyUp needs a key
        // that was held.
        if (!s.keyHeld[i]) s.keyDown[i] = true;
        s.keyHeld[i] = true;
    }
    for (Key k : ev.keysUp) {
        auto i = static_cast<size_t>(k);
        if (s.keyHeld[i]) s.keyUp[i] = true;
        s.keyHeld[i] = false;
    }
}

}  // namespace lh
