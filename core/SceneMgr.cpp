/*
 * Hands a scene change to the loading scene in one call.
 */
#include "core/SceneMgr.h"

#include "core/WaitToDoSomething.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/Trace.h"

namespace lh {

void SceneMgr::LoadNextScene(const std::string& sceneName) {
    SceneName = sceneName;
    Trace::Emit("scene", {{"name", sceneName}, {"how", "router"}});
    SceneManager::LoadScene("SceneLoading");
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Reaches across-scenes actions too, which have no owner whose destruction would cancel them.
    WaitToDoSomething::Instance()->StopAllCoroutines();
}

}  // namespace lh
