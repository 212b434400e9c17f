#pragma once
// Builders of the shell's panels, for the scenes that place them (the entrance, the hub) and for the
// pop-up templates ("Prefabs/自动弹出游戏推荐Canvas", "Prefabs/自动弹出评分Canvas",
// "Prefabs/自动弹出小游戏点击提示Canvas").
#include <string>

#include "platform/base/Math.h"

namespace lh {

class Button;
class GameObject;
class Image;
class SpreadUI;
class Text;
class Transform;
class UIMoreGameItemMgr;
class UI_ExitGame;

// Sorting order of the panels' canvases (over the scenes' own UI, under the host's overlay).
constexpr int kPanelSortingOrder = 50;
constexpr int kExitSortingOrder = 20000;

// The exit panel "objExitUI" on a canvas under the exit service's object; fills its fields and binds
// its close and exit buttons.
void BuildExitPanel(UI_ExitGame* exit);

// The list of all apps on root (a canvas or a full-screen object): UIMoreGamePanelMgr and
// MoreOfUsCanvas on root, the row container "container" / "groupContainer", "btnBack" and the one-time
// tip "goShowOnce".
void BuildMoreGameList(GameObject* root);
// A canvas "MoreGameCanvas" holding the list as "moreGamePanel" (inactive); returns the panel.
GameObject* BuildMoreGameCanvas();
// The hub icons "items0" .. "items3" in a column of strip (a rectangle anchored at the bottom) and the
// list button "btnMorePanel" above them. `placed`: icons already shown at their places (a visit on
// which the cartoon, and so the fly-in, does not come).
UIMoreGameItemMgr* BuildMoreGameIcons(Transform* strip, GameObject* listPanel, bool placed);

// The settings panel and the small panels it leads to, on a canvas "SpreadUI" with SpreadUI and the
// mask "goMask": "settingsPanel" (toggles "togBGM", "togEffect", "togVoice"; buttons "btnLanguage",
// "btnAbout", "btnContact", "btnLike"), "aboutPanel" (UIAboutUsMgr), "contactPanel" (UI_ContactUs),
// "likePanel" (UI_LikeUs) and "languagePanel" (UI_LanguageMgr). Each starts hidden above the screen.
struct ShellPanels {
    SpreadUI* spread = nullptr;
    GameObject* settings = nullptr;
    GameObject* about = nullptr;
    GameObject* contact = nullptr;
    GameObject* like = nullptr;
    GameObject* language = nullptr;
};
ShellPanels BuildShellPanels();

// Shared pieces.
namespace panelkit {
// A round button: the pad picture with an icon on it, no label.
Button* RoundButton(const std::string& name, Transform* parent, const std::string& pad,
                    const std::string& icon, Vec2 pos, float size);
// A button whose picture has words on it, localised by the button's own name.
Button* WordButton(const std::string& name, Transform* parent, Vec2 pos);
// A picture with words, localised by its own name, at its native size.
Image* WordPicture(const std::string& name, Transform* parent, Vec2 pos);
Image* Mask(const std::string& name, Transform* parent);
Text* Words(const std::string& name, Transform* parent, const std::string& text, int size, Vec2 pos, Vec2 box,
            Color color);
}  // namespace panelkit

}  // namespace lh
