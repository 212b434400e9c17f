#pragma once
// The coordinator of the repair story: it switches the objects of each step on and off as the tools
// report their step done, spins the hint arrow over the screw to turn, makes the sparks of finished
// screws, and opens and closes the story with the role's voice tips and the story comic.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class ParticleEffect;

class RepairBasketballManager : public Behaviour {
public:
    // The scene's manager while it lives (empty otherwise).
    static inline Ref<RepairBasketballManager> Instance;

    // Scene settings.
    Prefab _texiao;             // the spark of a finished screw
    Ref<ParticleEffect> _ps;    // the victory celebration
    Ref<GameObject> _tips;      // the hint arrow
    float _rotationspeed = 3;   // degrees a frame
    Ref<GameObject> _rack;      // the stand (RepairBasketballRack)
    Ref<GameObject> _basketry;  // close-up of the old rim
    Ref<GameObject> _scrabble;  // the new boards; first child: the picture that fades at the end
    Ref<GameObject> _polishing;
    Ref<GameObject> _dye;
    Ref<GameObject> _complete;  // RepairBasketballLoadingBaskets: new rim close-up (0), new basket (1)
    Ref<GameObject> _levelEnd;  // activated when the story ends (its level-end report starts)

    void SetBasketry();
    void SetRack();
    void SetScrabble();
    void AddBoard();
    void SetDye();
    void SetComplete();
    void SetVictory();
    void SetTexiao(Vec3 pos);
    void SetTips(float scale, Vec3 pos);
    void SetTips(bool b);
    // Destroys one spark (run by name 1.5 s after it started).
    void DesTexiao(Ref<GameObject> spark);

    Ref<ParticleEffect> texiao1() const { return _texiao1; }
    float rotationZ() const { return _rotationZ; }
    int dyeindex() const { return _dyeindex; }
    int board() const { return _board; }

protected:
    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }

private:
    void Celebrate();
    Ref<ParticleEffect> _texiao1;
    float _rotationZ = 0;
    int _dyeindex = 0;
    int _board = 0;
};

}  // namespace lh
