#pragma once
// The traffic game's coordinator: counts the crossings against the target, runs the story's
// introduction (role tip, tutorial, skip button) and its finish, and in mini-game mode moves on
// through three layouts with a target 5 higher each time. The mini-game shows the story's tutorial
// card and voice the first time it is played in a run, and its traffic waits while the card is up.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class ParticleEffect;
class StopCarUI;

class StopCarManager : public Behaviour {
public:
    // Scene settings.
    bool WhetherLevel = true;              // story level (true) or mini-game (false)
    std::array<Prefab, 3> _levels;         // mini-game layouts; the scene starts with layout 0
    int _maxcar = 5;                       // target number of crossings
    Ref<GameObject> _tips;                 // pulsing hint on the button
    std::vector<Ref<GameObject>> _points;  // the two crossing guides
    Ref<GameObject> _tipsGo;               // tutorial; an armature among its children plays "step"
    Ref<Button> _btnSkip;                  // skips the tutorial
    Ref<ParticleEffect> _ps;               // finish celebration
    std::string levelName = "StopCar";     // analytics name of the level, "/N" added per level

    // The scene object named "Canvas" (found on start); it carries StopCarUI.
    Ref<GameObject> UI;

    static StopCarManager* Instance() { return instance_.get(); }

    void AddCar();
    void Fail();
    void NextLevel();
    void AgainLevel();
    void Tips(bool show);

    // A new run: the mini-game's first visit shows the tutorial again.
    static void ResetRunState() { _miniGameTutorialShown = false; }

    // State, for the scene's diagnostics and tests.
    int car() const { return _car; }
    int maxcar() const { return _maxcar; }
    int levelindex() const { return _levelindex; }
    int round() const { return _round; }
    bool finishScheduled() const { return _finishScheduled; }
    bool failed() const { return _failed; }
    bool trafficHeld() const { return _trafficHeld; }

    static constexpr float kTutorialDelay = 4.5f;
    static constexpr float kFinishDelay = 3;
    static constexpr int kTargetStep = 5;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    StopCarUI* Ui() const;
    void TutorialStep();
    void EndTutorial();
    // Stops (or starts again) the spawners and children of the current layout.
    void HoldTraffic(bool hold);
    void ShowGuides();
    void DestroyGuides();
    void FinishLevel();
    void PulseTips();
    void Report(bool start);

    static inline Ref<StopCarManager> instance_;
    static inline bool _miniGameTutorialShown = false;
    bool _trafficHeld = false;
    int _levelindex = 0;
    int _car = 0;
    int _round = 1;
    bool _finishScheduled = false;
    bool _failed = false;
    bool _ended = false;  // the level's end has been reported
};

}  // namespace lh
