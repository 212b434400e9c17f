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

    // What the window system said; takes effect at the next Settle, so a window that is hidden and shown
    // again within one poll (as X11 does while a window is first placed) never pauses.
    void SetFocused(bool focused) { focused_ = focused; }
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    // Pauses or resumes when the window went to the background or came back.
    void Settle();
    bool Paused() const { return paused_; }

private:
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    float savedScale_ = 1;
};

}  // namespace lh
