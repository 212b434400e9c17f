#include "hub/StoryAnalytics.h"

#include "platform/scene/GameObject.h"
#include "shell/ads/UI_AnalyticsEndLevel.h"
#include "shell/ads/UI_AnalyticsStartLevel.h"

namespace lh {

namespace {

template <typename Report>
void Place(const char* objectName, const std::string& levelName) {
    GameObject* go = GameObject::Create(objectName);
    go->AddComponent<Report>()->levelName = levelName;
    // Its Start reports; the object has nothing more to do after that frame.
    Destroy(go, 0.1f);
}

}  // namespace

void ReportStoryStart(const std::string& levelName) {
    Place<UI_AnalyticsStartLevel>("analyticsStartLevel", levelName);
}

void ReportStoryEnd(const std::string& levelName) {
    Place<UI_AnalyticsEndLevel>("analyticsEndLevel", levelName);
}

}  // namespace lh
