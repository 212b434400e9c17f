#pragma once
// The hub's panel of mini-game buttons: each opens its game through the router unless it is locked.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;

class UIMiniGameMgr : public Behaviour {
public:
    // Scene settings.
    Ref<Button> _btnGame1;  // "保护企鹅"
    Ref<Button> _btnGame2;  // "投篮游戏"
    Ref<Button> _btnGame3;  // "汉字找茬"
    bool _btnGame1Lock = false;
    bool _btnGame2Lock = false;
    bool _btnGame3Lock = false;

protected:
    void Start() override;

private:
    void Open(bool locked, const char* scene);
};

}  // namespace lh
