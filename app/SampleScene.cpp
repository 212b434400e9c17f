// A small scene of the platform's own: a few objects, a routine, a pause and a resume.
// It shows the frame loop, routines, time scale and the trace without any game.
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"

namespace lh {

namespace {
class SampleDirector : public Behaviour {
public:
    void Start() override {
        Log::Debug("sample scene started");
        StartCoroutine(Run());
    }

private:
    Routine Run() {
        co_await Wait(0.5);
        Log::Debug("pausing");
        Time::SetTimeScale(0);
        co_await WaitRealtime(0.5);
        Time::SetTimeScale(1);
        Log::Debug("resumed");
        co_await Wait(0.5);
        Log::Debug("sample scene done");
    }
};

class Spinner : public Behaviour {
public:
    float speed = 90;
    void Update() override {
        transform()->SetLocalRotationZ(transform()->localRotationZ() + speed * Time::deltaTime());
    }
};

void BuildSample() {
    GameObject* director = GameObject::Create("Director");
    director->AddComponent<SampleDirector>();
    for (int i = 0; i < 3; ++i) {
        GameObject* s = GameObject::Create("Spinner" + std::to_string(i + 1));
        s->transform()->SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0, 0});
        s->AddComponent<Spinner>()->speed = 45.0f * static_cast<float>(i + 1);
    }
}

SceneRegistrar reg("PlatformSample", &BuildSample);
}  // namespace

}  // namespace lh
