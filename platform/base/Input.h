#pragma once
// The per-frame input snapshot: primary pointer, touches, keys. Filled by the window (SDL events) or
// by the script player / tests, once per frame in the input phase.
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // pixels since last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class Key {
    None,
    Back,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Enter,
    F11,
    F12,
    Left,
    Right,
    Up,
    Down,
    Count
};
Key KeyFromName(const std::string& name);  // "back", "escape", "a", "f11" ...; Key::None when unknown
const char* KeyName(Key k);

// Raw device events fed to the input system during a frame's poll.
struct InputEvents {
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        Vec2 pos;  // pixels, origin bottom-left
    };
    struct TouchEvent {
        enum Kind { Down, Move, Up } kind;
        int fingerId;
        Vec2 pos;
        int tapCount;  // 0: let the input system count taps
    };
    std::vector<PointerEvent> pointer;
    std::vector<TouchEvent> touches;
    std::vector<Key> keysDown;
    std::vector<Key> keysUp;
};

class Input {
public:
    // Primary pointer (button 0 is the left mouse button or the first finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }

    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static bool GetKeyUp(Key k);

    // Engine side: start a new frame's snapshot from this frame's events.
    static void BeginFrame(const InputEvents& events, double now);
    static void Reset();
    // When true, a held left button also counts as touch 0 (desktop mouse).
    static void SetMouseAsTouch(bool on);
};

}  // namespace lh
