#pragma once
// The thrower: plays its idle, ready and jump-shot animations as the ball is aimed and thrown.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class MessageEntity;

class PlayerCtrl : public Behaviour {
public:
    // Suffix of the level's animation set ("", "2" or "3").
    std::string _animAdd;
    void SetPlayAnimAdd(std::string animAdd) { _animAdd = std::move(animAdd); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerAnim(const MessageEntity* me);
    void OnComplete(const std::string& animName);
    Ref<Armature> _bone;
    int _listener = 0;
};

}  // namespace lh
