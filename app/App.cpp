#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "core/CoreBoot.h"
#include "games/traffic/StopCarManager.h"
#include "hub/HubRunState.h"
#include "hub/LongLivedServices.h"
#include "platform/base/Analytics.h"
#include "platform/base/Log.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "shell/ads/DesktopHost.h"

namespace lh {

std::string DefaultFirstScene() {
    if (SceneManager::HasScene("游戏入口")) return "游戏入口";
    return "PlatformSample";
}

void InstallAppHooks(Runner& runner) {
    Runner::Hooks h;
    h.startFirstScene = [](const Options& o) {
        std::string first = o.startScene.empty() ? DefaultFirstScene() : o.startScene;
        ResetCoreRunState();
        ResetHubRunState();
        StopCarManager::ResetRunState();
        // The entrance creates the long-lived services itself; any other first scene gets the same
        // ones, from the same list, before it is built.
        if (first != "游戏入口") CreateLongLivedServices();
        SceneManager::StartFirstScene(first);
    };
    h.afterBoot = [](const Options& o) {
        Analytics::Reset();
        // The window has a host that does the work itself (config.json's host.headless switch brings it
        // into headless runs for screenshots); headless runs and tests record host calls.
        HostSettings hostSettings = HostSettings::Load();
        if (!o.headless || hostSettings.headless)
            Host::Install(std::make_unique<DesktopHost>(std::move(hostSettings)));
        else
            Host::Install(std::make_unique<RecordingHost>());
    };
    // Script "host METHOD [TEXT]" lines are callbacks from the host into the game, delivered as the host
    // delivers them: to the object it addresses for that method. "host OBJECT.METHOD" names the object.
    h.host = [](const std::string& method, const std::string* arg) {
        const size_t dot = method.rfind('.');
        if (dot == std::string::npos) {
            DesktopHost::Deliver(method, arg);
            return;
        }
        Host::Callback(method.substr(0, dot), method.substr(dot + 1), arg);
    };
    // Script "pref" lines reach the settings store before the first scene.
    h.pref = [](const std::string& type, const std::string& key, const std::string& value) {
        Prefs::ApplyScriptValue(type, key, value);
    };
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
    if (opts.version) {
        std::printf("littlehelpers %s\n", ProgramVersion());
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
