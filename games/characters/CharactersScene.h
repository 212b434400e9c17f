#pragma once
// The character game's two scenes (the builders are in CharactersScene.cpp and CharactersUIBuilder.cpp):
// "汉字找茬", the mini-game with the 38 saved levels, and "老师批改作业", the short mode of three
// 10 s levels that then hands over to "汉字找茬".
namespace lh {

class GameObject;
class ModificationsUI;

struct CharactersScene {
    static constexpr const char* kMiniGame = "汉字找茬";
    static constexpr const char* kLevelGame = "老师批改作业";
    // The cell template (one character cell of the page).
    static constexpr const char* kFontItem = "ModiFontItem";
    // Canvas pixels of one cell and the gap between cells.
    static constexpr float kCellSize = 150;
    static constexpr float kCellGap = 22;

    // Builds the canvas "Canvas" with everything around the page (board, clock, chances, teacher,
    // hint panel, countdown, next and again panels, pause, particle templates). isMiniGame picks
    // which scene the again button reloads.
    static ModificationsUI* BuildCanvas(bool isMiniGame);
    // The cell template.
    static GameObject* BuildFontItem();
};

}  // namespace lh
