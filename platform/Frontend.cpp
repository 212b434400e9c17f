#include "platform/Frontend.h"

namespace lh {

namespace {
// Built on first use, so even static initialisers can register a factory.
FrontendFactory& Factory() {
    static FrontendFactory f;
    return f;
}

class NullFrontend : public Frontend {
public:
    void Poll(InputEvents&, bool&) override {}
    void Render() override {}
    bool SaveScreenshot(const std::string& file, std::string* error) override {
        if (error) *error = "no renderer is built in, so " + file + " cannot be drawn";
        return false;
    }
    bool IsWindow() const override { return false; }
};
}  // namespace

void SetFrontendFactory(FrontendFactory f) {
    Factory() = std::move(f);
}

std::unique_ptr<Frontend> CreateFrontend(const FrontendConfig& cfg, std::string* error) {
    if (Factory()) return Factory()(cfg, error);
    if (!cfg.headless) {
        if (error) *error = "no window renderer is built in";
        return nullptr;
    }
    return std::make_unique<NullFrontend>();
}

}  // namespace lh
