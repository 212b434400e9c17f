#pragma once
// Builders of the shared in-game templates. The scenes that own them call these directly; other scenes
// place them through the template registry ("Prefabs/GameUI", "Prefabs/GameEnd", "Prefabs/GameTips",
// "Prefabs/FingerTips", and the story comics "Prefabs/Comic1" .. "Prefabs/Comic4").
namespace lh {

class GameObject;

// The pause button and pause menu on their own canvas (GameUI).
GameObject* BuildGameUI();
// The comic player (GameEnd) on a canvas above the game, with the four comics and their colours.
GameObject* BuildGameEnd();
// The tip overlay with the role (GameTipsMgr).
GameObject* BuildGameTips();
// The hint finger (Finger_Tips), a world object drawn above the scene.
GameObject* BuildFingerTips();
// Story comic n (1 .. 4): two panels, tinted images and a skip button (Game_Animations).
GameObject* BuildComic(int story);

}  // namespace lh
