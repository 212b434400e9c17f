#pragma once
// One cell of the character page: answers one tap. The odd character gets its ring, a burst of
// ribbons and counts as found; a filler loses its picture in a burst of pieces and costs a chance.
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class Image;
class Sprite;

class ModificationsCharacters : public Behaviour {
public:
    // Set by the page builder: this cell holds the odd character and has not been found yet.
    bool IsBadGem = false;
    // Scene settings (on the cell template).
    Ref<Image> _redCircle;  // ring drawn by its fill amount when the cell is found
    Ref<Button> _btnGem;

    // The tap (bound to the cell's button at start-up).
    void OnClickGem();

protected:
    void Start() override;

private:
    void Burst(const std::string& templateName, const std::shared_ptr<Sprite>& picture);
};

}  // namespace lh
