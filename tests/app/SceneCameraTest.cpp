// A scene never inherits the camera of the one before it: a portrait game's zoom and a room's colour
// are gone when the next scene is built.
#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

Camera seenByBuilder;

SceneRegistrar zoomed("CameraTestZoomed", [] {
    Camera::main().orthographicSize = 9.6f;
    Camera::main().position = {3, 4, -10};
    Camera::main().backgroundColor = {1, 0, 0, 1};
});
SceneRegistrar plain("CameraTestPlain", [] { seenByBuilder = Camera::main(); });

TEST(SceneCamera, EachSceneStartsFromTheDefaultCamera) {
    test::TestApp::Config cfg;
    cfg.appHooks = false;
    test::TestApp app(cfg);
    app.Start("CameraTestZoomed");
    app.Frames(1);
    EXPECT_FLOAT_EQ(Camera::main().orthographicSize, 9.6f);
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "background load" : "direct load");
        app.Start("CameraTestZoomed");
        seenByBuilder.orthographicSize = 0;
        if (async)
            SceneManager::LoadSceneAsync("CameraTestPlain");
        else
            SceneManager::LoadScene("CameraTestPlain");
        ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "CameraTestPlain"; }, 1));
        const Camera defaults;
        EXPECT_FLOAT_EQ(seenByBuilder.orthographicSize, defaults.orthographicSize);
        EXPECT_EQ(seenByBuilder.position, defaults.position);
        EXPECT_TRUE(seenByBuilder.backgroundColor == defaults.backgroundColor);
    }
}

}  // namespace
}  // namespace lh
