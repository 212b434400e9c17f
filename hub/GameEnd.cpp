/*
 * Turns the "PLAY_GAMEOVER_ANIM" message into a comic on screen. The message's key is looked up in
 * a table, and the row found there picks both the prefab and the two voice lines. The new comic is
 * then placed under this object and tinted at random. The listener lives from Awake to OnDestroy.
 */
#include "hub/GameEnd.h"

#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "hub/Game_Animations.h"
#include "platform/base/Random.h"
#include "shell/ads/AdvertFreeArea.h"
#include "shell/ads/UI_ShowAd.h"

namespace lh {

namespace {

struct ComicOfLevel {
    const char* key;
    const char* line1;
    const char* line2;
};

// A row's position is also its index in prefAnimations, so both must keep story order: "Level3" is
// row 2 and takes prefAnimations[2]. The lookup loop counts to 4, the number of rows.
constexpr ComicOfLevel kComics[] = {
    {"Level1", "小漫画一1", "小漫画一2"},
    {"Level2", "小漫画二1", "小漫画二2"},
    {"Level3", "小漫画三1", "小漫画三2"},
    {"Level4", "小漫画四1", "小漫画四2"},
};

}  // namespace

void GameEnd::Awake() {
    MessageCenter::AddMsgListener("PLAY_GAMEOVER_ANIM", Listen(this, &GameEnd::OnPlayGameOverAnim));
}

void GameEnd::OnDestroy() {
    MessageCenter::RemoveMsgListener("PLAY_GAMEOVER_ANIM", Listen(this, &GameEnd::OnPlayGameOverAnim));
}

void GameEnd::OnPlayGameOverAnim(const MessageEntity* me) {
    UI_ShowAd::Instance()->LoadNShow(false);
    if (!me) return;
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (me->Key == kComics[i].key) index = i;
    // An unknown key leaves index at -1. That case, a list that is too short and an empty prefab
    // slot all end here, after the advert was asked for but before anything is created.
    if (index < 0 || static_cast<size_t>(index) >= prefAnimations.size() ||
        !prefAnimations[static_cast<size_t>(index)])
        return;

    GameObject* comic = prefAnimations[static_cast<size_t>(index)].Instantiate();
    _obj = comic;
    comic->AddComponent<AdvertFreeArea>();  // the reward: no advert over it
    if (VoiceManager* voices = VoiceManager::Instance())
        voices->PlayVoices(std::vector<std::string>{kComics[index].line1, kComics[index].line2});
    comic->transform()->SetParent(transform(), false);

    const int colorIndex = Random::Range(0, static_cast<int>(colors.size()));
    const int btnIndex = Random::Range(0, static_cast<int>(BtnColors.size()));
    auto* anim = comic->GetComponent<Game_Animations>();
    if (!anim) return;
    if (!colors.empty()) anim->SetColor(colors[static_cast<size_t>(colorIndex)]);
    if (!BtnColors.empty()) anim->SetBtnColor(BtnColors[static_cast<size_t>(btnIndex)]);
}

}  // namespace lh
