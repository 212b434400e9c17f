/*
 * Picks the frontend for a run: a registered factory first, otherwise the headless one or a
 * window, as the config asks.
 */
#include "platform/base/Frontend.h"

#include "platform/render/HeadlessFrontend.h"
#include "platform/render/WindowFrontend.h"

namespace lh {

namespace {
FrontendFactory& Factory() {
    static FrontendFactory f;
    return f;
}

}  // namespace

void SetFrontendFactory(FrontendFactory f) {
    Factory() = std::move(f);
}

std::unique_ptr<Frontend> CreateFrontend(const FrontendConfig& cfg, std::string* error) {
    // The factory's result stands, even a null one.
    if (Factory()) return Factory()(cfg, error);
    if (cfg.headless) return std::make_unique<HeadlessFrontend>();
    return WindowFrontend::Open(cfg, error);
}

}  // namespace lh
