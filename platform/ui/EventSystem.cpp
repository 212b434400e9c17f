/*
 * Finds the graphic under the primary pointer and turns button and position changes into events on
 * behaviours. Process asks RaycastTop for the hit and Receiver for the object that handles it, and
 * Send delivers to that object's behaviours. One shared State remembers the pressed and hovered
 * objects between frames, along with the draw list used for hit tests. After Reset clears it for a
 * new run, EnsureInstalled has to hook Process into the current engine again before events flow.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/ComponentCast.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Profiler.h"
#include "platform/automation/Script.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace lh {

namespace {
struct State {
    Engine* engine = nullptr;
    int hook = 0;
    Ref<GameObject> pressed;
    Ref<GameObject> hovered;
    Vec2 pressPos;
    Vec2 lastPos;
    bool lastPosValid = false;
    bool pressTaken = false;
    DrawList list;
    // The draw list is collected once a frame (and again only when something was freed).
    const Engine* listEngine = nullptr;
    int64_t listFrame = -1;
    uint64_t listDestroys = 0;
    int listScreen = -1;
};
State& S() {
    static State s;
    return s;
}

// The object whose behaviours receive the events of a hit graphic.
GameObject* Receiver(Graphic* g) {
    // Climbs to the nearest object with a behaviour, so a hit on a plain label reaches the control
    // above it. With none up to the root canvas, the graphic's own object is returned: it still
    // counts as hovered or pressed, though Send finds nobody there.
    if (!g) return nullptr;
    for (Transform* t = g->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go->GetComponent<Behaviour>()) return go;
        // Only a root canvas ends the climb; it is tested after the behaviours, so its own object
        // may still receive.
        if (go->GetComponent<Canvas>() && !(t->parent() && Canvas::Of(t->parent()->gameObject()))) break;
    }
    return g->gameObject();
}

// Sends one pointer event to the enabled behaviours of the object; one that throws is logged and
// disabled, and the others still get the event.
template <typename F>
void Send(GameObject* go, const char* hook, F&& f) {
    if (!go || !go->activeInHierarchy()) return;
    // Handlers may remove or disable components, so references are gathered first and each is
    // checked again just before its turn.
    std::vector<Ref<Behaviour>> targets;
    for (auto* b : go->GetComponents<Behaviour>()) targets.emplace_back(b);
    for (auto& r : targets)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled())
            Behaviour::RunHook(b, hook, [&f, b] { f(*b); });
}

// Reads the shared state as it stands, so callers update pressed and hovered first when the event
// should show the new values. The delta counts from the last position Process stored.
PointerEventData MakeData(Vec2 pos) {
    auto& s = S();
    PointerEventData e;
    e.position = pos;
    e.pressPosition = s.pressPos;
    e.delta = pos - s.lastPos;
    e.pointerPress = s.pressed;
    e.pointerEnter = s.hovered;
    return e;
}

bool LocateUIObject(const std::string& name, Vec2& screen) {
    GameObject* g = GameObject::Find(name);
    if (!g) return false;
    auto* rt = g->GetComponent<RectTransform>();
    Canvas* c = Canvas::Of(g);
    if (!rt || !c) return false;
    // Lays out first so the centre is current; a root canvas is placed in screen pixels, so the
    // world centre serves as the screen point.
    c->UpdateLayout();
    screen = rt->WorldCenter();
    return true;
}
}  // namespace

void EventSystem::Reset() {
    auto& s = S();
    // With no engine remembered, the next EnsureInstalled hooks in even if a new engine has the
    // same address as the last.
    s.engine = nullptr;
    s.hook = 0;
    s.pressed = nullptr;
    s.hovered = nullptr;
    s.pressTaken = false;
    s.lastPosValid = false;
    s.listEngine = nullptr;
    s.listFrame = -1;
    SetObjectScreenLocator(&LocateUIObject);
}

void EventSystem::EnsureInstalled() {
    auto& s = S();
    Engine* e = Engine::Current();
    // Called for each canvas that attaches; this test keeps it to one hook per engine.
    if (!e || e == s.engine) return;
    s.engine = e;
    s.hook = e->AddHook(Phase::Input, [] {
        ProfileScope prof(ProfSystem::Input);
        Process();
    });
    s.pressed = nullptr;
    s.hovered = nullptr;
    s.lastPosValid = false;
}

Graphic* EventSystem::RaycastTop(Vec2 screen) {
    auto& s = S();
    const Engine* e = Engine::Current();
    if (!e) return nullptr;
    // The entries point at components, so a destroy within the frame forces a rebuild, as does a
    // changed screen.
    if (s.listEngine != e || s.listFrame != e->FrameIndex() || s.listDestroys != e->DestroyGeneration() ||
        s.listScreen != Screen::Version()) {
        s.list.Build(false);  // only the canvases take pointer events
        s.listEngine = e;
        s.listFrame = e->FrameIndex();
        s.listDestroys = e->DestroyGeneration();
        s.listScreen = Screen::Version();
    }
    const auto& groups = s.list.canvases();
    // Groups and their entries are searched from last to first, so what is drawn on top is hit
    // first; end is one past a group's last entry.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        for (int i = g->end - 1; i >= g->begin; --i) {
            auto* gr = ComponentCast<Graphic>(s.list.ui()[static_cast<size_t>(i)].component);
            if (gr && gr->raycastTarget() && gr->Raycast(screen)) return gr;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    return RaycastTop(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return RaycastTop(t.position) != nullptr;
    }
    return false;
}

bool EventSystem::PressTakenByUI() {
    // pressTaken outlasts the press frame while the button is held, hence the second test. The
    // answer counts once Process has run in the frame.
    return S().pressTaken && Input::GetMouseButtonDown(0);
}

GameObject* EventSystem::pressedObject() {
    return S().pressed.get();
}

GameObject* EventSystem::hoveredObject() {
    return S().hovered.get();
}

void EventSystem::Process() {
    auto& s = S();
    Vec2 pos = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0),
         held = Input::GetMouseButton(0);
    // A resting pointer that has not moved keeps its target: no need to look again.
    if (!down && !up && !held && pos == s.lastPos && s.lastPosValid) {
        if (s.hovered && !s.hovered->activeInHierarchy()) {
            GameObject* old = s.hovered.get();
            s.hovered = nullptr;
            PointerEventData e = MakeData(pos);
            Send(old, "OnPointerExit", [&](Behaviour& b) { b.OnPointerExit(e); });
        }
        return;
    }
    Graphic* hit = RaycastTop(pos);
    GameObject* target = Receiver(hit);

    // A pressed or hovered object that went inactive is let go.
    if (s.pressed && !s.pressed->activeInHierarchy()) s.pressed = nullptr;
    if (s.hovered && !s.hovered->activeInHierarchy()) s.hovered = nullptr;

    if (s.hovered.get() != target) {
        GameObject* old = s.hovered.get();
        // Switched before the exit event goes out, so its handlers already see the new object in
        // hoveredObject() and pointerEnter.
        s.hovered = target;
        if (old) {
            PointerEventData e = MakeData(pos);
            Send(old, "OnPointerExit", [&](Behaviour& b) { b.OnPointerExit(e); });
        }
        if (target) {
            PointerEventData e = MakeData(pos);
            Send(target, "OnPointerEnter", [&](Behaviour& b) { b.OnPointerEnter(e); });
        }
    }
    if (down) {
        s.pressTaken = hit != nullptr;
        s.pressPos = pos;
        s.pressed = target;
        if (target) {
            PointerEventData e = MakeData(pos);
            Send(target, "OnPointerDown", [&](Behaviour& b) { b.OnPointerDown(e); });
        }
    } else if (held && s.pressed && pos != s.lastPos) {
        // Drags go to the object that took the press, even when the pointer has left it.
        PointerEventData e = MakeData(pos);
        Send(s.pressed.get(), "OnDrag", [&](Behaviour& b) { b.OnDrag(e); });
    }
    if (up) {
        GameObject* p = s.pressed.get();
        PointerEventData e = MakeData(pos);  // still names the pressed object
        s.pressed = nullptr;
        if (p) {
            Send(p, "OnPointerUp", [&](Behaviour& b) { b.OnPointerUp(e); });
            // Press and release within one frame pass through both branches, so they can click
            // too.
            if (p == target) Send(p, "OnPointerClick", [&](Behaviour& b) { b.OnPointerClick(e); });
        }
    }
    // Left alone in the press frame, so a tap released within it still answers PressTakenByUI.
    if (!down) s.pressTaken = s.pressTaken && held;
    s.lastPos = pos;
    s.lastPosValid = true;
}

}  // namespace lh
