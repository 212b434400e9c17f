#pragma once
// The character game's level logic: numbers the levels, sizes the page, draws which cells hold the odd
// character, builds the page cell by cell, counts finds and chances and decides win and loss. The
// screen around the page (ModificationsUI and its helpers) calls back into it.
//
// Start order: the manager's start-up runs first and then starts the UI's (ModificationsUI::StartUp),
// whatever order the engine starts the two behaviours in; the UI's own Start waits for it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class ModificationsUI;
class Sprite;

class ModificationsManager : public Behaviour {
public:
    static ModificationsManager* Instance() { return _instance.get(); }

    // Scene settings.
    bool IsLevel = false;                        // short mode: three 10 s levels, no writing grid
    Ref<GameObject> _tips;                       // hint hand of level 1 (ModificationsHand)
    Ref<GameObject> _reciprocal;                 // the 3-2-1 countdown (ModificationsReciprocal)
    std::array<Ref<GameObject>, 4> _fontParent;  // page layouts for 15, 18, 20 and 24 cells
    Prefab _fontItem;                            // one cell
    std::shared_ptr<Sprite> _redCircle;          // ring round a missed odd cell after a loss
    std::shared_ptr<Sprite> TianZi;              // writing-grid background of a cell

    // Begins the next level (the UI calls it at scene start and after the next-level button).
    void Tips();
    // Clears the page and starts the countdown (the child closed the hint panel).
    void Reciprocal();
    // Builds the page (the countdown reached "go").
    void NextLevel();
    // Shakes the board and tells the UI: false restores every chance, true is a wrong tap.
    void Chance(bool b);
    // An odd cell was found.
    void AddFont();
    // The level is lost (by the clock, or no chance left); acts once per scene.
    void Fail();

    // State, for the screen and for checks.
    bool startedUp() const { return _startedUp; }
    int levelIndex() const { return _levelIndex; }
    int maxLevel() const { return _maxLevel; }
    int errorFont() const { return _errorFont; }
    int fontCount() const { return _fontCount; }
    int time() const { return _time; }
    int badCount() const { return _badCount; }
    int errorFontCount() const { return _errorFontCount; }
    int oddSet() const { return _ranA; }
    bool canStillLose() const { return _isFail; }
    bool building() const { return _istime; }
    const std::vector<int>& numList() const { return _numList; }
    const std::vector<Ref<GameObject>>& fontList() const { return _fontList; }

protected:
    void Awake() override;
    void Start() override;

private:
    void StartUp();
    void ShowLayout(int index, int cells);
    Transform* LayoutFor(int cells) const;
    Routine BuildPage(int cells);
    Routine RevealMissed();
    void DestroyTips();
    void FreezePage();
    void ReportLevel(bool start);
    std::string LevelName() const;
    std::string FontPath(int set) const;

    Ref<GameObject> _curItem;
    std::vector<Ref<GameObject>> _fontList;
    std::vector<int> _numList;
    Ref<ModificationsUI> _ui;
    int _levelIndex = 0;
    int _maxLevel = 0;
    std::array<std::string, 2> _fonts;
    std::array<std::shared_ptr<Sprite>, 2> _pictures;  // this level's odd and filler pictures
    int _errorFont = 0;
    int _fontCount = 15;
    int _time = 0;
    int _x = 1;
    int _ranA = 0, _ranB = 1;
    bool _isFail = true;
    int _errorFontCount = 0;
    bool _istime = false;
    int _badCount = 0;
    bool _startedUp = false;
    bool _won = false;
    static inline Ref<ModificationsManager> _instance;
};

}  // namespace lh
