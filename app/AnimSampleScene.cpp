// The platform's animation sample: one figure waves endlessly, another idles and jumps every few
// seconds (dust on landing, from its complete event), confetti bursts and sparkles twinkle.
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace lh {

namespace {
// Builds a demo scene of two armatures and three particle effects. The build function creates
// everything and hands the director its references; from Start on, a repeating timer plays Jump,
// and the armature's complete event answers with dust and a return to Idle. The references are
// assigned after AddComponent, so they must be in place before Start runs.
class AnimSampleDirector : public Behaviour {
public:
    Ref<Armature> jumper;
    Ref<ParticleEffect> confetti;
    Ref<ParticleEffect> dust;

    void Start() override {
        if (jumper) {
            jumper->AddCompleteListener([this](const std::string& anim) {
                // Completions of other animations, Idle included, are passed over, so only the end
                // of a jump throws dust and brings Idle back.
                if (anim != "Jump" || !jumper) return;
                Log::Debug("anim sample: landed");
                if (dust) dust->Play();
                jumper->Play("Idle", 0);
            });
            jumper->Play("Idle", 0);
        }
        // Jumps begin at 1, 4, 7 seconds and so on; the confetti below goes at 0.5, 4.5, 8.5.
        InvokeRepeating("jump", 1.0f, 3.0f, [this] {
            if (jumper) jumper->Play("Jump", 1);
        });
        InvokeRepeating("confetti", 0.5f, 4.0f, [this] {
            if (confetti) confetti->Play();
        });
    }
};

Armature* MakeWaver(const std::string& name, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* arm = go->AddComponent<Armature>();
    arm->Load("platform-sample/Waver");
    return arm;
}

ParticleEffect* MakeEffect(const std::string& name, const std::string& preset, Vec3 at, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->LoadPreset(preset);
    fx->SetSortingOrder(order);
    return fx;
}

void BuildAnimSample() {
    Armature* waver = MakeWaver("Waver", {-3, -3.2f, 0});
    waver->Play("Wave", 0);

    Armature* jumper = MakeWaver("Jumper", {3, -3.2f, 0});
    jumper->SetFlipX(true);

    auto* sparkles = MakeEffect("Sparkles", "sparkles", {-2.2f, -0.2f, 0}, 2);
    sparkles->settings.loop = true;
    sparkles->playOnAwake = true;

    auto* director = GameObject::Create("AnimDirector")->AddComponent<AnimSampleDirector>();
    director->jumper = jumper;
    director->confetti = MakeEffect("Confetti", "confetti", {0, -2.5f, 0}, 3);
    // Shares the jumper's x of 3 and sits 0.05 above its y of -3.2, so the dust rises where it
    // lands.
    director->dust = MakeEffect("Dust", "dust", {3, -3.15f, 0}, 1);
}

SceneRegistrar reg("PlatformAnimSample", &BuildAnimSample);
}  // namespace

}  // namespace lh
