/*
 * Stores the target's name before asking for the loading scene that will need it, then drops the
 * delayed actions, including those scheduled to run across scenes.
 */
#include "core/SceneMgr.h"

#include "core/WaitToDoSomething.h"
#include "platform/base/Trace.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"

namespace lh {

void SceneMgr::LoadNextScene(const std::string& sceneName) {
    SceneName = sceneName;
    Trace::Emit("scene", {{"name", sceneName}, {"how", "router"}});
    SceneManager::LoadScene("SceneLoading");
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    WaitToDoSomething::Instance()->StopAllCoroutines();
}

}  // namespace lh
