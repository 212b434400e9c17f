#pragma once
// Plays the comic of a finished story ("PLAY_GAMEOVER_ANIM", key "Level1" .. "Level4"): asks for an
// advert, creates the story's comic under its own object with random colours and speaks its two lines.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;

class GameEnd : public Behaviour {
public:
    // Scene settings.
    std::vector<Color> colors;           // for the comic's images
    std::vector<Color> BtnColors;        // for the comic's skip button
    std::vector<Prefab> prefAnimations;  // the four comics, in story order

    GameObject* lastComic() const { return _obj.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayGameOverAnim(const MessageEntity* me);

    Ref<GameObject> _obj;
};

}  // namespace lh
