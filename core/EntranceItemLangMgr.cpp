#include "core/EntranceItemLangMgr.h"

#include "core/LanguageLocalization.h"
#include "core/VoiceManager.h"

namespace lh {

void EntranceItemLangMgr::Start() {
    const bool cn = LanguageLocalization::IsChinese;
    for (auto& go : CNItems)
        if (go) go->SetActive(cn);
    for (auto& go : ENGItems)
        if (go) go->SetActive(!cn);
    // Both languages have their own recordings of the voice lines, so the voice plays in either.
    if (VoiceManager* vm = VoiceManager::Instance()) vm->ChangeVoiceMuteState(false);
}

}  // namespace lh
