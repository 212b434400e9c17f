/*
 * Checks when a scene change takes effect and what survives it. Two tiny scenes each make one
 * object with a telling name, so looking that name up shows which scene is present. The fixture
 * starts the first scene, keeps one object across loads and adds hooks at two phases that note
 * what exists before the old scene goes and after the new one is built.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace lh {
namespace {

SceneRegistrar regA("CoreTest.A", [] { GameObject::Create("inA"); });
SceneRegistrar regB("CoreTest.B", [] { GameObject::Create("inB"); });

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SceneManager::StartFirstScene("CoreTest.A"));
        kept = GameObject::Create("kept");
        DontDestroyOnLoad(kept);
        // Both flags are written anew in every frame, so a test must read them right after the
        // frame in which the load happens.
        engine.AddHook(Phase::PreDestroy, [this] { beforeDestroys = GameObject::Find("inA") != nullptr; });
        engine.AddHook(Phase::EndOfFrame, [this] { afterLoad = GameObject::Find("inB") != nullptr; });
    }
    Engine engine;
    GameObject* kept = nullptr;
    bool beforeDestroys = false, afterLoad = false;
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    Ref<GameObject> k = kept;
    Ref<GameObject> a = GameObject::Find("inA");
    SceneManager::LoadScene("CoreTest.B");
    // LoadScene only records the request, so the old name still stands until the frame has run.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CoreTest.A");
    engine.Frame();
    EXPECT_TRUE(beforeDestroys);  // the old scene lived through LateUpdate
    EXPECT_TRUE(afterLoad);       // the new one is there before the frame ends
    EXPECT_FALSE(a);
    EXPECT_TRUE(k);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CoreTest.B");
    SceneManager::LoadScene("CoreTest.Missing");  // logs an error, loads nothing
    engine.Frame();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CoreTest.B");
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("CoreTest.B");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0);
    // One frame brings the load to 0.9; the further frames show that it stays there, with the old
    // scene alive, for as long as activation is held back.
    for (int i = 0; i < 5; ++i) {
        engine.Frame();
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_NE(GameObject::Find("inA"), nullptr);
    }
    op->allowSceneActivation = true;
    engine.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
}

}  // namespace
}  // namespace lh
