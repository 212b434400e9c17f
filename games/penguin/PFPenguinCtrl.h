#pragma once
// The penguin of a layout: plays the animations the level asks for, and loses the level when a hazard
// drop touches it or when it falls below the play field.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class MessageEntity;

class PFPenguinCtrl : public Behaviour {
public:
    static constexpr float kFallY = -20;

    // Scene settings.
    Prefab _teXiao;  // the splash

    void Fail(bool isDie);
    bool isFail() const { return _isFail; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    void OnPlayPenguinDb(const MessageEntity* me);

    bool _isFail = false;
    Ref<Armature> _penguinDB;
};

}  // namespace lh
