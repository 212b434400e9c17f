#pragma once
// Start and stop of the platform's device services (audio, settings store, network) for one run.
#include <string>

namespace lh {

struct BootContext {
    bool headless = true;
    std::string dataDir;
    std::string assetDir;
};

// Returns false with a message when a required service cannot start.
bool PlatformBoot(const BootContext& ctx, std::string* error);
void PlatformShutdown();
// Per frame, after the input poll (network polling and the like).
void PlatformPoll();

}  // namespace lh
