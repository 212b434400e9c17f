#pragma once
// The desktop host's rewarded video: a short animated clip with a progress bar and a close button.
// Watched to the end it answers "AfterVideoBasketBall", closed early "FailVideoBasketBall"; then
// "CloseWatchVideo". It runs on real time, so a paused game does not hold it.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;

class HostVideoPanel : public Behaviour {
public:
    static constexpr float kLengthSeconds = 5;

    // Built by the overlay.
    Ref<Image> progressBar;
    std::vector<Ref<GameObject>> actors;  // pictures that hop across the clip
    Ref<GameObject> spinner;
    // Where the answers go (the game's panel).
    std::function<void(const std::string& method)> answer;

    void Play();
    // The close button.
    void CloseEarly();
    bool IsPlaying() const;
    float elapsed() const { return t_; }

protected:
    void Update() override;

private:
    void Finish(const char* outcome);
    void Animate();
    float t_ = 0;
};

}  // namespace lh
