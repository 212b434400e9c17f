#pragma once
// Placing the level reports of the analytics service in a scene builder. A level's name says which game
// and which level it is: "GAME/LEVEL" (Name("投篮游戏", 3) is "投篮游戏/3"); a story scene of one level
// uses its scene name.
//
//   AnalyticsLevel::Start(name);               // reports when the scene starts
//   AnalyticsLevel::End(name, victoryPanel);   // reports when the (inactive) panel is first shown
//   AnalyticsLevel::End(name);                 // from finish handling: reports in the next start pass
#include <string>

namespace lh {

class GameObject;
class UI_AnalyticsEndLevel;
class UI_AnalyticsStartLevel;

class AnalyticsLevel {
public:
    static std::string Name(const std::string& game, int level);
    // A UI_AnalyticsStartLevel with `levelName`, on `on` when given, else on a fresh scene object
    // "UI_AnalyticsStartLevel" of the current scene. It reports when its object first starts.
    static UI_AnalyticsStartLevel* Start(const std::string& levelName, GameObject* on = nullptr);
    // The same for the end of a level ("UI_AnalyticsEndLevel").
    static UI_AnalyticsEndLevel* End(const std::string& levelName, GameObject* on = nullptr);
};

}  // namespace lh
