#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/host/Host.h"

namespace lh {

std::string DefaultFirstScene() {
    if (SceneManager::HasScene("游戏入口")) return "游戏入口";
    return "PlatformSample";
}

void InstallAppHooks(Runner& runner) {
    Runner::Hooks h;
    h.startFirstScene = [](const Options& o) {
        std::string first = o.startScene.empty() ? DefaultFirstScene() : o.startScene;
        SceneManager::StartFirstScene(first);
    };
    h.afterBoot = [](const Options&) {
        Analytics::Reset();
        // Headless runs and tests record host calls; the window's own host replaces this.
        Host::Install(std::make_unique<RecordingHost>());
    };
    // Script "host METHOD [TEXT]" lines are callbacks from the host into the game.
    h.host = [](const std::string& method, const std::string* arg) { Host::Callback("", method, arg); };
    runner.SetHooks(std::move(h));
}

int RunApp(const std::vector<std::string>& args) {
    Options opts;
    std::string error;
    if (ParseOptions(args, opts, error) != 0) {
        std::fprintf(stderr, "littlehelpers: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (opts.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!opts.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "littlehelpers: no display found, so no window can open.\n"
                     "Run it headless instead, for example:\n"
                     "  littlehelpers --headless --seconds 10 --trace -\n");
        return 2;
    }
    if (!opts.startScene.empty() && !SceneManager::HasScene(opts.startScene)) {
        std::fprintf(stderr, "littlehelpers: there is no scene named '%s'\n", opts.startScene.c_str());
        return 2;
    }
    Runner runner(opts);
    InstallAppHooks(runner);
    if (int rc = runner.Boot(error); rc != 0) {
        std::fprintf(stderr, "littlehelpers: %s\n", error.c_str());
        return rc;
    }
    runner.StartFirstScene();
    return runner.Run();
}

}  // namespace lh
