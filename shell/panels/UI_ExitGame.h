#pragma once
// The exit panel on the Back key (never on the loading scene, never twice): it stops time, shows its
// pictures in the run's language and suggests one catalogue app at random; its buttons open that app,
// close the panel or ask the host to end the app. Time stays stopped while the panel is up, whatever
// the buttons do; closing gives back the time scale the panel found, and only when the scale is still
// the one the panel set, so a pause menu, a result panel or a scene that changed it meanwhile keeps its
// own. A scene change closes the panel without touching time: the panel belongs to the scene it was
// opened over. Lives across scene loads; a copy met in a later scene removes itself. Without a panel
// of its own it builds the standard one.
#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "shell/ads/HostActivity.h"
#include "shell/panels/SpreadUINode.h"

namespace lh {

class Button;
class Image;
class UI_More;

class UI_ExitGame : public Singleton<UI_ExitGame> {
public:
    static constexpr const char* kLoadingScene = "SceneLoading";

    // Scene settings.
    Ref<GameObject> objExitUI;
    std::vector<Ref<Image>> _imgs;  // localised by their object names
    Ref<Image> _gameIcon;
    Ref<Button> _btnGo;
    Ref<UI_More> _uiMore;  // added to this object on start when not set
    HostActivity ajc;

    void Show();
    void Close();
    void ExitGame();

    bool IsShown() const;
    // The suggested entry (-1 when the catalogue is empty).
    int index() const { return _index; }
    const std::vector<SpreadUINode>& spreadUIList() const { return _spreadUIList; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FetchList();
    void OnSceneLoaded();

    bool _isFirstCopy = false;
    bool _listFetched = false;
    std::vector<SpreadUINode> _spreadUIList;
    int _index = -1;
    float _timeScaleBefore = 1;
    int _sceneListener = 0;
};

}  // namespace lh
