#pragma once
// Sets the run's first language on creation, from its scene setting (or the run's --lang option).
// Later LanguageMgr objects do nothing, so a user's switch holds for the rest of the run.
#include "platform/Behaviour.h"

namespace lh {

enum class Language { Chinese = 0, English = 1 };

class LanguageMgr : public Behaviour {
public:
    // Scene setting.
    Language CurrentLanguage = Language::Chinese;

    // True until the first language of the run has been set.
    static inline bool _isFirstTimeSetLanguage = true;

protected:
    void Awake() override;
};

}  // namespace lh
