#pragma once
// The hub: the desk's telephone rings, the hint finger points at the confirm button, the help board
// shows which story needs help, the role transforms and flies off, and the app routes to that story.
// The four stories come in a random order that is drawn again after every four visits.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;

class GameSelectMgr : public Behaviour {
public:
    // Scene settings.
    Ref<Armature> _deskBone;       // "Idle", "Income", "Income_Flish", "Help"
    Ref<Armature> _helpBoardBone;  // "Appear", "Help1" .. "Help4"; its object starts inactive
    Ref<Armature> _roleBone;       // "Serious", "Transform2"

    // The run's story order (0 .. 3) and how many stories of it have been started.
    static inline std::vector<int> _curLvArr;
    static inline int _playTimes = 0;

    static constexpr const char* kConfirmName = "确定按钮";
    // Where the role flies before the story opens.
    static constexpr Vec3 kFlightTarget{8, 10, 0};

    // The story scene of a story number (1 .. 4; any other number gives the kitchen).
    static std::string SceneOfLevel(int level);

    bool isIncome() const { return _isIncome; }
    bool isClick() const { return _isClick; }
    int curLevel() const { return _curLevel; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnDeskComplete(const std::string& animName);
    void OnHelpBoardComplete(const std::string& animName);
    void OnConfirm();

    bool _isIncome = false;
    int _curLevel = 0;
    bool _isClick = false;
};

}  // namespace lh
