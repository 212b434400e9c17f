#pragma once
// Behaviours: components with hooks called by the engine in frame order, timed routines and
// delayed calls.
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace lh {

class Collider2D;
struct Collision2D;
struct PointerEventData;

using RoutineId = uint64_t;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy (for cloning) keeps the settings but starts its own life: not awoken, not started, and
    // without the original's exposed methods (they call back into the original).
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour& o) {
        if (this != &o) enabled_ = o.enabled_;
        return *this;
    }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Routines: started at once, resumed in the routine pass; stopped when the object is deactivated
    // or destroyed.
    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    int RunningRoutineCount() const;

    // Delayed and repeating calls on scaled time; they go on while the object is inactive and stop
    // only when cancelled or when this behaviour is destroyed.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // A method callable by name from the host or a script (SendMessage).
    void ExposeMethod(const std::string& name, std::function<void(const std::string&)> fn);
    bool CallExposed(const std::string& name, const std::string& arg);

    bool started() const { return started_; }

    // Runs one hook of b. An exception out of it is logged with the behaviour, its object, the hook
    // and the message, and b is disabled: one faulty behaviour or data file cannot end the program.
    // Nothing is paid unless something is thrown.
    template <typename F>
    static void RunHook(Behaviour* b, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            HookFailed(b, hook, e.what());
        } catch (...) {
            HookFailed(b, hook, "unknown exception");
        }
    }
    // Logs the failure and disables b, when the engine still holds it (the hook may have destroyed
    // it at once; null: known to be gone).
    static void HookFailed(Behaviour* b, std::string_view hook, std::string_view what) noexcept;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
    // Pointer on UI controls.
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    virtual void OnPointerEnter(const PointerEventData& /*e*/) {}
    virtual void OnPointerExit(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    // Pointer on world colliders.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

protected:
    void OnActiveChanged(bool activeInHierarchy) override;

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    size_t slot_ = 0;  // place in the engine's behaviour list
    std::map<std::string, std::function<void(const std::string&)>> exposed_;
    void SetEffective(bool on);
};

}  // namespace lh
