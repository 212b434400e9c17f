#include "hub/LongLivedServices.h"

#include "core/AudioManager.h"
#include "core/LanguageMgr.h"
#include "core/VoiceManager.h"
#include "platform/scene/GameObject.h"
#include "shell/ads/UI_Analytics.h"
#include "shell/ads/UI_ShowAd.h"
#include "shell/panels/LoadMoreOfUs.h"
#include "shell/panels/UI_ExitGame.h"

namespace lh {

namespace {

struct Service {
    std::string name;
    void (*attach)(GameObject* go);
};

template <typename T>
void Attach(GameObject* go) {
    go->AddComponent<T>();
}

// The one list, in the app's start-up order: the run's language first (so that everything the first
// scene builds afterwards speaks it), then the voice lines and the audio manager, then the shell's
// services: adverts, the exit panel, the timed pop-ups and analytics.
const std::vector<Service>& Services() {
    static const std::vector<Service> list = {
        {"LanguageMgr", &Attach<LanguageMgr>},   {"VoiceManager", &Attach<VoiceManager>},
        {"AudioManager", &Attach<AudioManager>}, {"UI_ShowAd", &Attach<UI_ShowAd>},
        {"UI_ExitGame", &Attach<UI_ExitGame>},   {"LoadMoreOfUs", &Attach<LoadMoreOfUs>},
        {"UI_Analytics", &Attach<UI_Analytics>},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& LongLivedServiceNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Service& s : Services()) out.push_back(s.name);
        return out;
    }();
    return names;
}

std::vector<GameObject*> CreateLongLivedServices() {
    std::vector<GameObject*> made;
    for (const Service& s : Services()) {
        GameObject* go = GameObject::Create(s.name);
        s.attach(go);
        made.push_back(go);
    }
    return made;
}

}  // namespace lh
