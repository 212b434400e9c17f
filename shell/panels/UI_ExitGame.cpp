#include "shell/panels/UI_ExitGame.h"

#include "core/AudioManager.h"
#include "core/LanguageLocalization.h"
#include "platform/base/Input.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/panels/PanelBuilders.h"
#include "shell/panels/UIMoreGameConfig.h"
#include "shell/panels/UI_More.h"

namespace lh {

void UI_ExitGame::Awake() {
    _isFirstCopy = KeepFirstCopy();
    if (!_isFirstCopy) return;
    if (!objExitUI) BuildExitPanel(this);
    Ref<UI_ExitGame> self(this);
    _sceneListener = SceneManager::AddLoadedListener([self](const std::string&, const std::string&) {
        if (self) self->OnSceneLoaded();
    });
}

void UI_ExitGame::OnDestroy() {
    if (_sceneListener) SceneManager::RemoveLoadedListener(_sceneListener);
    _sceneListener = 0;
}

void UI_ExitGame::OnSceneLoaded() {
    GameObject* panel = objExitUI.get();
    if (!panel || !panel->activeSelf()) return;
    // The panel belonged to the scene that is gone. Its own stop, still holding, must not freeze the
    // new scene; any other time scale is the new scene's own.
    panel->SetActive(false);
    if (Time::timeScale() == 0 && _timeScaleBefore != 0) Time::SetTimeScale(_timeScaleBefore);
}

void UI_ExitGame::Start() {
    if (!_isFirstCopy) return;
    ajc = HostActivity::Current();
    if (!_uiMore) _uiMore = gameObject()->AddComponent<UI_More>();
    if (_btnGo)
        _btnGo->onClick.AddListener([this] {
            // The index is read at press time, not when the listener is added, because each
            // opening draws anew; -1 means nothing was suggested.
            if (_index < 0 || _index >= static_cast<int>(_spreadUIList.size())) return;
            if (UI_More* more = _uiMore.get())
                more->GoToApp(_spreadUIList[static_cast<size_t>(_index)].Packname);
        });
}

void UI_ExitGame::Update() {
    if (!_isFirstCopy) return;
    if (!Input::GetKeyDown(Key::Back)) return;
    // A host panel over the game (the parental gate) takes Back first and closes.
    if (HostActivity::Current().TakeBack()) return;
    if (SceneManager::GetActiveSceneName() != kLoadingScene) Show();
}

bool UI_ExitGame::IsShown() const {
    const GameObject* panel = objExitUI.get();
    return panel && panel->activeSelf();
}

void UI_ExitGame::FetchList() {
    // The list is copied on the first opening only, so later openings draw from that same copy,
    // even an empty one.
    if (_listFetched) return;
    _listFetched = true;
    _spreadUIList = UIMoreGameConfig::Instance()->SpreadUIList();
}

void UI_ExitGame::Show() {
    GameObject* panel = objExitUI.get();
    // A second Show on an open panel must stop here: it would save the 0 set below as
    // _timeScaleBefore, and Close would then leave time stopped.
    if (!panel || panel->activeSelf()) return;
    if (Canvas* canvas = Canvas::Of(panel))
        canvas->SetReferenceResolution(
            Screen::orientation() == ScreenOrientation::LandscapeLeft ? Vec2{1920, 1080} : Vec2{1080, 2340});
    for (auto& img : _imgs) {
        if (!img) continue;
        img->SetSprite(LanguageLocalization::GetImg(img->gameObject()->name()));
        if (img->sprite()) img->SetNativeSize();
    }
    // Closing goes back to the time scale found here, so a game paused by its own menu stays paused.
    _timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0);
    AudioManager::Instance()->PlayEffect("按钮");
    panel->SetActive(true);
    FetchList();
    // An empty catalogue suggests nothing: the panel still closes and quits.
    const bool any = !_spreadUIList.empty();
    _index = any ? Random::Range(0, static_cast<int>(_spreadUIList.size())) : -1;
    if (Image* icon = _gameIcon.get()) {
        // Icon and button are hidden when the index is -1, and the list is indexed only when it
        // has an entry.
        icon->gameObject()->SetActive(any);
        if (any) icon->LoadSprite("Sprite/" + _spreadUIList[static_cast<size_t>(_index)].Sprite);
    }
    if (Button* go = _btnGo.get()) go->gameObject()->SetActive(any);
}

void UI_ExitGame::Close() {
    if (IsShown() && Time::timeScale() == 0) Time::SetTimeScale(_timeScaleBefore);
    AudioManager::Instance()->PlayEffect("按钮");
    if (GameObject* panel = objExitUI.get()) panel->SetActive(false);
}

void UI_ExitGame::ExitGame() {
    // Covers a call that comes before Start has filled the handle.
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("ExitGame");
}

}  // namespace lh
