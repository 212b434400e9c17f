#include "shell/ads/HostActivity.h"

#include "platform/scene/Host.h"

namespace lh {

// A field that was never fetched still reaches the current host: a call is never lost.
void HostActivity::Call(const std::string& method) const {
    Host::Current().Call(method);
}

void HostActivity::Call(const std::string& method, const std::string& text) const {
    Host::Current().Call(method, text);
}

bool HostActivity::TakeBack() const {
    return Host::Current().TakeBack();
}

bool HostActivity::CallBack(const std::string& objectName, const std::string& method,
                            const std::string* text) {
    return Host::Callback(objectName, method, text);
}

}  // namespace lh
