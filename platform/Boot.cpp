#include "platform/Boot.h"

namespace lh {

bool PlatformBoot(const BootContext& /*ctx*/, std::string* /*error*/) {
    return true;
}

void PlatformShutdown() {}

void PlatformPoll() {}

}  // namespace lh
