#pragma once
// An X server (Xvfb) of one screen size for the length of a test, on a free display number that the
// server picks itself, so parallel tests never share one.
#include <sys/types.h>

#include <string>

namespace lh::test {

class VirtualDisplay {
public:
    VirtualDisplay(int w, int h);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // ":N"; empty when the server did not start (not installed, or no answer within ten seconds).
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace lh::test
