#pragma once
// The desktop host's toast: a short text at the bottom of the window for 2 s. It takes no input.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Text;

class HostToast : public Behaviour {
public:
    static constexpr float kShowSeconds = 2;
    Ref<Text> label;

    // A new toast replaces the one showing.
    void Show(const std::string& text);
    bool IsShowing() const;

protected:
    void Update() override;

private:
    float shownFor_ = 0;
};

}  // namespace lh
