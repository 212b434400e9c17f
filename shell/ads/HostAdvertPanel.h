#pragma once
// The desktop host's advert: a house advert for one app of the more-games catalogue, as a card at an
// edge of the window. It pauses nothing, closes at once on its close button and by itself after 5 s.
// It never covers a control the game offers or what the child has just earned (AdvertFreeArea): asked
// to show, it lets the screen settle, then takes the first of its places that is clear; with none
// clear it waits (a reward comic, say, until it has ended), and gives up after a while. A control that
// comes up under a showing card sends it to another clear place, or away.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;
class Text;
struct ScreenBox;

class HostAdvertPanel : public Behaviour {
public:
    static constexpr float kShowSeconds = 5;
    // A request waits this long for the screen to settle (panels sliding in) before the card shows,
    // and gives up after kWaitSeconds without a clear place.
    static constexpr float kSettleSeconds = 0.6f;
    static constexpr float kWaitSeconds = 60;
    // Side of the card's close button, as large as the games' own large buttons.
    static constexpr float kCloseSize = 200;
    struct Entry {
        std::string name, globalName, packname, sprite;
    };

    // Built by the overlay.
    Ref<Image> icon;
    Ref<Text> title;

    // Reads the catalogue (once) and takes its next app as the loaded advert.
    void Load(const std::string& catalogue);
    // Shows the loaded advert (loading one first when none is) once a clear place is found.
    void Show(const std::string& catalogue);
    void Hide();
    bool IsShowing() const;
    bool IsWaiting() const { return waiting_; }
    // Run by the overlay late in every frame (the card itself is inactive while it waits).
    void Tick();
    bool HasLoaded() const { return loaded_ >= 0; }
    const Entry* Shown() const;

private:
    // Puts the card at the first place clear of `keepClear`; false (card unmoved) when none is.
    bool PlaceClearOf(const std::vector<ScreenBox>& keepClear);

    std::vector<Entry> entries_;
    bool read_ = false;
    int next_ = 0;
    int loaded_ = -1;
    int shown_ = -1;
    float shownFor_ = 0;
    bool waiting_ = false;
    float waitedFor_ = 0;
};

}  // namespace lh
