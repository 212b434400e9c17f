/*
 * Attaches a start or end report to the given game object, or to a new one when none is given,
 * then sets its level name straight after AddComponent and hands the component back, so the caller
 * can still change it.
 */
#include "shell/ads/AnalyticsLevel.h"

#include "platform/scene/GameObject.h"
#include "shell/ads/UI_AnalyticsEndLevel.h"
#include "shell/ads/UI_AnalyticsStartLevel.h"

namespace lh {

std::string AnalyticsLevel::Name(const std::string& game, int level) {
    return game + "/" + std::to_string(level);
}

UI_AnalyticsStartLevel* AnalyticsLevel::Start(const std::string& levelName, GameObject* on) {
    if (!on) on = GameObject::Create("UI_AnalyticsStartLevel");
    auto* report = on->AddComponent<UI_AnalyticsStartLevel>();
    report->levelName = levelName;
    return report;
}

UI_AnalyticsEndLevel* AnalyticsLevel::End(const std::string& levelName, GameObject* on) {
    if (!on) on = GameObject::Create("UI_AnalyticsEndLevel");
    auto* report = on->AddComponent<UI_AnalyticsEndLevel>();
    report->levelName = levelName;
    return report;
}

}  // namespace lh
