// Script "host" lines are delivered as the host delivers its callbacks: to the object the host addresses
// for the method, or to the object a "host OBJECT.METHOD" line names, and to no other object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

std::vector<std::string>* g_calls = nullptr;

// Exposes the methods it is given and notes "OBJECT.METHOD" of every call it takes.
class Receiver : public Behaviour {
public:
    void Expose(const std::vector<std::string>& methods) {
        for (const std::string& m : methods)
            ExposeMethod(
                m, [this, m](const std::string&) { g_calls->push_back(gameObject()->name() + "." + m); });
    }
};

SceneRegistrar callbackScene("HostCallbackTestScene", [] {
    GameObject::Create("WatchVideoContinue")->AddComponent<Receiver>()->Expose({"AfterVideoBasketBall"});
    GameObject::Create("Other")->AddComponent<Receiver>()->Expose({"AfterVideoBasketBall", "Custom"});
    GameObject::Create("Panel")->AddComponent<Receiver>()->Expose({"Custom"});
});

TEST(HostCallbackScript, ReachesOnlyTheObjectTheHostAddresses) {
    std::vector<std::string> calls;
    g_calls = &calls;
    test::TestApp::Config cfg;
    cfg.script =
        "0.1 host AfterVideoBasketBall\n"        // the host's table: WatchVideoContinue
        "0.2 host Other.AfterVideoBasketBall\n"  // named in the line
        "0.3 host Panel.AfterVideoBasketBall\n"  // Panel lacks it: nobody else gets it
        "0.4 host Custom\n"                      // not a callback of the host: nobody gets it
        "0.5 host Missing.Custom\n"
        "0.6 host HideNative\n";  // the host's table: the advert service
    test::TestApp app(cfg);
    app.Start("HostCallbackTestScene");
    app.Seconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"WatchVideoContinue.AfterVideoBasketBall",
                                               "Other.AfterVideoBasketBall"}));
    EXPECT_TRUE(app.HasLog("host callback AfterVideoBasketBall: Panel has no method of that name"));
    EXPECT_TRUE(app.HasLog("host callback Custom: the host calls back no method of that name"));
    EXPECT_TRUE(app.HasLog("host callback Custom: no active object named Missing"));
    EXPECT_EQ(dynamic_cast<RecordingHost&>(Host::Current()).Count("HideAllAds"), 1);
    g_calls = nullptr;
}

}  // namespace
}  // namespace lh
