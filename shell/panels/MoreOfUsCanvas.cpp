/*
 * Answers the MoreOfUsCanvas_OpenApp message with either a one-time tip or a direct call to the
 * host. The listener lives from Awake to OnDestroy, and a flag stored in Prefs picks the path. The
 * package name arrives as the message's first value and goes on to the tip or to the host.
 */
#include "shell/panels/MoreOfUsCanvas.h"

#include <algorithm>
#include <cctype>

#include "core/MessageCenter.h"
#include "platform/base/Log.h"
#include "platform/store/Prefs.h"
#include "shell/panels/DownTipsForOnce.h"

namespace lh {

void MoreOfUsCanvas::Awake() {
    MessageCenter::AddMsgListener("MoreOfUsCanvas_OpenApp", Listen(this, &MoreOfUsCanvas::OnOpenApp));
}

void MoreOfUsCanvas::Start() {
    ajc = HostActivity::Current();
}

void MoreOfUsCanvas::OnDestroy() {
    MessageCenter::RemoveMsgListener("MoreOfUsCanvas_OpenApp", Listen(this, &MoreOfUsCanvas::OnOpenApp));
}

void MoreOfUsCanvas::OnOpenApp(const MessageEntity* me) {
    if (!me || me->Count() < 1 || !(*me->Value)[0].IsString()) {
        Log::Warning("MoreOfUsCanvas_OpenApp without a package name; nothing opens");
        return;
    }
    const std::string packageName = (*me->Value)[0].AsString();
    std::string first = Prefs::GetString(kFirstOpenKey, "YES");
    // A missing key counts as "YES"; upper-casing lets a stored "yes" match as well.
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    GameObject* tip = _goShowOnce.get();
    if (first == "YES") {
        Log::Warning("MoreOfUsCanvas_OpenApp首次展示");
        Prefs::SetString(kFirstOpenKey, "NO");
        if (tip) {
            // Set before activation, so the tip already holds the package name when it appears.
            if (auto* once = tip->GetComponent<DownTipsForOnce>()) once->packageName = packageName;
            tip->SetActive(true);
        }
    } else {
        Log::Warning("MoreOfUsCanvas_OpenApp不是首次展示,正式跳转" + packageName);
        if (tip) tip->SetActive(false);
        // Listening begins in Awake, so a message can come before Start has filled ajc.
        if (!ajc) ajc = HostActivity::Current();
        ajc.Call("RateUs", packageName);
    }
}

}  // namespace lh
