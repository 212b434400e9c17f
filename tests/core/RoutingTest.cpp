// Scene routing through the loading scene, delayed actions across scene changes, and the singletons'
// lifetimes across scene loads and runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/SceneLoadingCtrl.h"
#include "core/SceneMgr.h"
#include "core/Singleton.h"
#include "core/SingletonNormal.h"
#include "core/WaitToDoSomething.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "tests/core/CoreTestSupport.h"

namespace lh {
namespace {

// A long-lived singleton as the shell's services are: the first copy wins.
class KeptService : public Singleton<KeptService> {
public:
    int copy = 0;
    static inline int setUps = 0;

protected:
    void Awake() override {
        if (!KeepFirstCopy()) return;
        ++setUps;
    }
};

void BuildPortrait(int copy) {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    GameObject* go = GameObject::Create("KeptService");
    go->AddComponent<KeptService>()->copy = copy;
}

SceneRegistrar regA("CoreTestA", [] { BuildPortrait(1); });
SceneRegistrar regB("CoreTestB", [] { BuildPortrait(2); });
SceneRegistrar regC("CoreTestC", [] { GameObject::Create("C"); });

SceneMgr& Router() {
    return *SingletonNormal<SceneMgr>::Instance();
}

int64_t FrameOf(const std::string& line) {
    return nlohmann::json::parse(line)["f"].get<int64_t>();
}

class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        Router().SceneName.clear();
        KeptService::setUps = 0;
        app.Start("CoreTestA");
        app.Frames(2);
        app.ClearCaptures();
    }
    test::TestApp app;
};

TEST_F(Routing, RoutedChangeShowsTheLoadingSceneFor100FramesAfterTheLoadIsReady) {
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Router().LoadNextScene("CoreTestC");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);  // before the loading scene shows
    EXPECT_EQ(Router().SceneName, "CoreTestC");

    app.Frames(2);  // the loading scene is built, then starts the background load (ready at that frame's end)
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "SceneLoading");
    auto* ctrl = GameObject::FindObjectOfType<SceneLoadingCtrl>();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->async());
    EXPECT_FLOAT_EQ(ctrl->async()->progress(), 0.9f);
    EXPECT_TRUE(ctrl->_bone->gameObject()->activeSelf());
    app.Frames(100);
    EXPECT_EQ(ctrl->curProgress(), 100);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneLoading");
    app.Frames(1);  // the switch is allowed in the frame after the counted ones
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CoreTestC");

    auto scenes = app.TraceWith({"\"ev\":\"scene\""});
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_NE(scenes[0].find(R"("name":"CoreTestC","how":"router")"), std::string::npos) << scenes[0];
    EXPECT_NE(scenes[1].find(R"("name":"SceneLoading","how":"direct")"), std::string::npos) << scenes[1];
    EXPECT_NE(scenes[2].find(R"("name":"CoreTestC","how":"activate")"), std::string::npos) << scenes[2];
    // Built at the end of frame L; load started and ready in L+1; 100 counted frames; switch in L+102.
    EXPECT_EQ(FrameOf(scenes[2]) - FrameOf(scenes[1]), 102);
}

TEST_F(Routing, RoutingTwiceInARowLoadsTheSecondTarget) {
    Router().LoadNextScene("CoreTestB");
    Router().LoadNextScene("CoreTestC");
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "CoreTestC"; }, 4));
    EXPECT_TRUE(app.TraceWith({R"("name":"CoreTestB","how":"activate")"}).empty());
    EXPECT_EQ(app.TraceWith({R"("name":"SceneLoading","how":"direct")"}).size(), 1u);
}

TEST_F(Routing, LoadingSceneWithoutAStoredTargetOrWithAnUnknownOneStays) {
    for (const char* target : {"", "NoSuchScene"}) {
        SCOPED_TRACE(target);
        Router().SceneName = target;
        SceneManager::LoadScene("SceneLoading");
        app.Seconds(3);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneLoading");
        auto* ctrl = GameObject::FindObjectOfType<SceneLoadingCtrl>();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_FALSE(ctrl->async());
        EXPECT_EQ(ctrl->curProgress(), 0);
    }
}

TEST(LoadingScene, ARunStartedInItWithoutARoutedTargetStaysThere) {
    Router().SceneName = "CoreTestC";  // left over from an earlier run
    test::TestApp app;
    app.Start("SceneLoading");
    app.Seconds(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SceneLoading");
    EXPECT_TRUE(Router().SceneName.empty());
}

TEST_F(Routing, DelayedActionAcrossScenesSurvivesADirectReloadButNotARoutedChange) {
    int ran = 0;
    WaitToDoSomething::Instance()->WaitForTimeToDoAcrossScenes(1, [&] { ++ran; });
    EXPECT_TRUE(app.HasLog("等待1秒"));
    SceneManager::LoadScene("CoreTestA");
    app.Frames(30);
    EXPECT_EQ(ran, 0);
    app.Frames(31);
    EXPECT_EQ(ran, 1);

    WaitToDoSomething::Instance()->WaitForTimeToDoAcrossScenes(1, [&] { ++ran; });
    WaitToDoSomething::Instance()->WaitForTimeToDoAcrossScenes(0.5f, [&] { ++ran; });
    EXPECT_TRUE(app.HasLog("等待0.5秒"));
    Router().LoadNextScene("CoreTestC");
    app.Seconds(4);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CoreTestC");
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(WaitToDoSomething::Instance()->PendingCount(), 0);
}

TEST_F(Routing, DelayedActionOfADestroyedOwnerIsSkipped) {
    int ran = 0;
    GameObject* owner = GameObject::Create("owner");
    WaitToDoSomething::Instance()->WaitForTimeToDo(0.1f, owner, [&] { ++ran; });
    Destroy(owner);
    app.Seconds(0.5);
    EXPECT_EQ(ran, 0);
}

class SceneBehaviour : public Behaviour {};

// A direct reload does not stop the runner, but the scene's objects go with their scene, and so do the
// actions they own (by the object or by one of its behaviours); a kept owner's action still runs.
TEST_F(Routing, DelayedActionOwnedInASceneDoesNotRunAfterADirectReloadOfIt) {
    std::vector<std::string> ran;
    auto* owner = GameObject::Find("KeptService");  // the second copy of this scene was destroyed
    ASSERT_NE(owner, nullptr);
    GameObject* plain = GameObject::Create("plain");
    auto* behaviour = GameObject::Create("withBehaviour")->AddComponent<SceneBehaviour>();
    auto* wait = WaitToDoSomething::Instance();
    wait->WaitForTimeToDo(1, plain, [&] { ran.push_back("object"); });
    wait->WaitForTimeToDo(1, behaviour, [&] { ran.push_back("behaviour"); });
    wait->WaitForTimeToDo(1, owner, [&] { ran.push_back("kept"); });
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
    app.Seconds(1.5);
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
    EXPECT_EQ(wait->PendingCount(), 0);

    wait->WaitForTimeToDo(0.1f, nullptr, [&] { ran.push_back("no owner"); });
    app.Seconds(0.5);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(
        app.HasLog("WaitForTimeToDo: an action without an owner is dropped (services that live "
                   "across scenes use WaitForTimeToDoAcrossScenes)"));
}

TEST_F(Routing, LongLivedSingletonKeepsItsFirstCopyAcrossSceneLoads) {
    EXPECT_EQ(KeptService::Instance()->copy, 1);
    SceneManager::LoadScene("CoreTestB");  // places a second copy
    app.Frames(2);
    EXPECT_EQ(KeptService::Instance()->copy, 1);
    EXPECT_EQ(GameObject::FindObjectsOfType<KeptService>().size(), 1u);
    EXPECT_EQ(KeptService::setUps, 1);
    Router().LoadNextScene("CoreTestC");
    ASSERT_TRUE(app.RunUntil([] { return SceneManager::GetActiveSceneName() == "CoreTestC"; }, 4));
    EXPECT_EQ(KeptService::Instance()->copy, 1);
    EXPECT_TRUE(WaitToDoSomething::Instance()->gameObject()->keptAcrossLoads());
}

// A plain singleton found in the scene or made on a fresh object; a new run starts without one.
class PlainService : public Singleton<PlainService> {};

TEST(Singletons, FoundOrMadeAndDeadInTheNextRun) {
    {
        test::TestApp app(test::Cfg(false));
        EXPECT_FALSE(PlainService::exists());
        PlainService* made = PlainService::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject()->name(), "PlainService");
        EXPECT_EQ(PlainService::Instance(), made);
        EXPECT_TRUE(PlainService::exists());
    }
    test::TestApp next(test::Cfg(false));
    EXPECT_FALSE(PlainService::exists());
    GameObject* placed = GameObject::Create("placed");
    auto* p = placed->AddComponent<PlainService>();
    EXPECT_EQ(PlainService::Instance(), p);
    EXPECT_FALSE(WaitToDoSomething::Exists());
    EXPECT_EQ(WaitToDoSomething::Instance()->gameObject()->name(), "WaitToDoSomething");
}

}  // namespace
}  // namespace lh
