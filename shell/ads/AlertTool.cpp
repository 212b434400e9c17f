/*
 * Passes toast text to the host, fetching the host if Start has not yet.
 */
#include "shell/ads/AlertTool.h"

namespace lh {

void AlertTool::Toast(const std::string& content) {
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("ShowAlert", content);
}

}  // namespace lh
