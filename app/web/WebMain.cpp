// littlehelpers in a web page: the same program as the desktop's, its options from the page's address,
// its frames driven by the browser (emscripten_set_main_loop), its host the page itself.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/automation/Options.h"
#include "platform/base/MemoryStats.h"
#include "platform/base/Profiler.h"
#include "platform/base/Trace.h"
#include "platform/render/Fonts.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/web/WebHttp.h"
#include "platform/web/WebPage.h"
#include "shell/ads/DesktopHost.h"

namespace {

using namespace lh;

// The page's folders (packaged by tools/web-build.sh, the data folder mounted by web/app.js).
constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
constexpr const char* kFont = "/fonts/game.ttf";
// A headless run in the page plays as many fixed frames as fit in this much of each browser frame.
constexpr double kHeadlessSliceMs = 12;

struct Page {
    std::unique_ptr<Runner> runner;
    bool firstFrame = false;
    bool ended = false;
};
Page g;

void End() {
    g.ended = true;
    emscripten_cancel_main_loop();
    const bool headless = g.runner->options().headless;
    int code = 0;
    if (g.runner->options().profile) {
        std::fputs(Profiler::Report().c_str(), stdout);
        std::fputs(MemoryStats::Report().c_str(), stdout);
    }
    if (!g.runner->options().traceFile.empty() && !Trace::Flush()) code = 1;
    std::fflush(nullptr);
    // A window's run ends by the game's exit: the page says goodbye instead of closing the tab.
    web::RunEnded(code, !headless);
}

void Frame() {
    if (g.ended) return;
    Runner& r = *g.runner;
    if (r.options().headless) {
        const double start = emscripten_get_now();
        do {
            // The virtual clock never runs ahead of the network: a request in flight holds the frame.
            if (web::HttpMustWait(r.options().netWait)) break;
            const bool more = r.Step();
            if (r.options().profile) MemoryStats::Sample();
            if (!more) {
                web::FrameEnd();
                End();
                return;
            }
            web::FrameEnd();
        } while (emscripten_get_now() - start < kHeadlessSliceMs);
        return;
    }
    // The first frame is drawn at once; then the game waits for the first press, which starts the
    // sound, so nothing it says before that is lost.
    if (g.firstFrame && !web::AudioStarted()) return;
    web::FitCanvas(Screen::height() > Screen::width());
    const bool more = r.Step();
    if (r.options().profile) MemoryStats::Sample();
    web::FrameEnd();
    if (!g.firstFrame) {
        g.firstFrame = true;
        web::FirstFrameShown();
    }
    if (!more) End();
}

int Start(std::vector<std::string> args) {
    bool hasData = false, hasAssets = false;
    for (auto& a : args) {
        hasData = hasData || a == "--data-dir";
        hasAssets = hasAssets || a == "--assets";
    }
    if (!hasData) args.insert(args.end(), {"--data-dir", kData});
    if (!hasAssets) args.insert(args.end(), {"--assets", kAssets});
    Options opts;
    std::string error;
    if (ParseOptions(args, opts, error) != 0) {
        std::fprintf(stderr, "littlehelpers: %s\n", error.c_str());
        return 2;
    }
    if (!opts.startScene.empty() && !SceneManager::HasScene(opts.startScene)) {
        std::fprintf(stderr, "littlehelpers: there is no scene named '%s'\n", opts.startScene.c_str());
        return 2;
    }
    Fonts::SetFile(kFont);
    g.runner = std::make_unique<Runner>(opts);
    InstallAppHooks(*g.runner);
    // The page is the host: after the parental gate, addresses open in a new tab.
    Runner::Hooks hooks = g.runner->hooks();
    auto appAfterBoot = hooks.afterBoot;
    hooks.afterBoot = [appAfterBoot](const Options& o) {
        if (appAfterBoot) appAfterBoot(o);
        if (auto* host = dynamic_cast<DesktopHost*>(&Host::Current()))
            host->SetUrlOpener([](const std::string& url) { return web::OpenInNewTab(url); });
    };
    g.runner->SetHooks(std::move(hooks));
    if (int rc = g.runner->Boot(error); rc != 0) {
        std::fprintf(stderr, "littlehelpers: %s\n", error.c_str());
        return rc;
    }
    g.runner->StartFirstScene();
    return 0;
}

}  // namespace

int main() {
    const int rc = Start(lh::web::ArgsFromQuery(lh::web::PageQuery()));
    if (rc != 0) {
        std::fflush(nullptr);
        lh::web::RunEnded(rc, false);
        return rc;
    }
    // The browser calls Frame once per display frame; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
