#pragma once
// Sets the run's first language on creation. The first of these that is given decides: the run's --lang
// option, config.json's "language" ("zh" or "en"), the scene's setting, and else the system's language
// (LC_ALL, LC_MESSAGES, LANG: Chinese where it is zh..., English otherwise).
// Later LanguageMgr objects do nothing, so a user's switch holds for the rest of the run.
#include <optional>
#include <string>

#include "platform/scene/Behaviour.h"

namespace lh {

enum class Language { Chinese = 0, English = 1 };

class LanguageMgr : public Behaviour {
public:
    // Scene setting; unset means "as configured, else the system's".
    std::optional<Language> CurrentLanguage;

    // True until the first language of the run has been set.
    static inline bool _isFirstTimeSetLanguage = true;

    // The language of a locale as the environment gives it (the first non-empty of LC_ALL,
    // LC_MESSAGES and LANG; null for an unset variable).
    static Language FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    // The same for this process's environment.
    static Language SystemLanguage();

protected:
    void Awake() override;
};

}  // namespace lh
