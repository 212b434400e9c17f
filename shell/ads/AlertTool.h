#pragma once
// Short toasts through the host ("ShowAlert" with the text).
#include <string>

#include "core/Singleton.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class AlertTool : public Singleton<AlertTool> {
public:
    HostActivity ajc;

    void Toast(const std::string& content);

protected:
    void Start() override { ajc = HostActivity::Current(); }
};

}  // namespace lh
