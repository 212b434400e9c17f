#pragma once
// A window that is minimised or has lost the focus is in the background, as a phone app is when another
// one comes to the front: the game stands still (time scale 0) and its sounds are held. When the window
// comes back the game goes on where it was: the time scale it had before (so a game the child had paused
// stays paused, and a time scale the game set meanwhile is kept) and every sound from where it stood.
namespace lh {

class BackgroundPause {
public:
    BackgroundPause() = default;
    ~BackgroundPause();
    BackgroundPause(const BackgroundPause&) = delete;
    BackgroundPause& operator=(const BackgroundPause&) = delete;

    void SetFocused(bool focused);
    void SetMinimised(bool minimised);
    bool Paused() const { return paused_; }

private:
    void Apply();
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    float savedScale_ = 1;
};

}  // namespace lh
