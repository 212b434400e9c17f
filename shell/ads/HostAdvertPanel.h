#pragma once
// The desktop host's advert: a house advert for one app of the more-games catalogue, as a card at the
// bottom of the window. It pauses nothing, closes at once on its close button and by itself after 5 s.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace lh {

class Image;
class Text;

class HostAdvertPanel : public Behaviour {
public:
    static constexpr float kShowSeconds = 5;
    struct Entry {
        std::string name, globalName, packname, sprite;
    };

    // Built by the overlay.
    Ref<Image> icon;
    Ref<Text> title;

    // Reads the catalogue (once) and takes its next app as the loaded advert.
    void Load(const std::string& catalogue);
    // Shows the loaded advert (loading one first when none is).
    void Show(const std::string& catalogue);
    void Hide();
    bool IsShowing() const;
    bool HasLoaded() const { return loaded_ >= 0; }
    const Entry* Shown() const;

protected:
    void Update() override;

private:
    std::vector<Entry> entries_;
    bool read_ = false;
    int next_ = 0;
    int loaded_ = -1;
    int shown_ = -1;
    float shownFor_ = 0;
};

}  // namespace lh
