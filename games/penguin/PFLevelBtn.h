#pragma once
// A button of the penguin level-select panel: shows its level number in the armature's slot "0", and,
// once unlocked ("PFLevelBtn" + index at 2 or 3), its stars; the first showing after an unlock plays
// the unlock animation.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class Button;

class PFLevelBtn : public Behaviour {
public:
    // Scene settings.
    int LevelIndex = 1;  // 1 .. 15

    static std::string Key(int index) { return "PFLevelBtn" + std::to_string(index); }
    int star() const { return _star; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _index = 0;
    int _star = 1;
    Ref<Armature> _btnDB;
    Ref<Button> _btn;
    int _listener = 0;
};

}  // namespace lh
