// What the advert service's start-up fetch costs a frame: a headless run whose UI_ShowAd fetches its
// remote file from a local server that answers slowly (a pause, then the XML a few bytes at a time).
// Every frame of the fetch is timed; the iteration's time is its slowest frame. Baseline: the same run
// with the date passed (no request).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/automation/Runner.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/AppConfig.h"
#include "shell/ads/UI_ShowAd.h"

namespace lh {
namespace {

std::string RemoteFile() {
    std::string xml = "<apps>";
    for (int i = 0; i < 20; ++i)
        xml += "<app><name>App" + std::to_string(i) +
               "</name><platforms><platform name=\"desktop\">show</platform></platforms></app>";
    return xml +
           "<app><name>LittleHelpers</name><platforms><platform name=\"desktop\">show</platform>"
           "</platforms><minigames><platform name=\"desktop\">show</platform></minigames></app></apps>";
}

// Waits 200 ms after the request, then sends the answer 32 bytes every 4 ms.
void ServeSlowly(int c, const std::atomic<bool>& stopping) {
    char buf[4096];
    (void)!read(c, buf, sizeof buf);
    std::string body = RemoteFile();
    std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (size_t at = 0; at < answer.size() && !stopping; at += 32) {
        size_t n = std::min<size_t>(32, answer.size() - at);
        if (write(c, answer.data() + at, n) != static_cast<ssize_t>(n)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
}

SceneRegistrar benchScene("AdsBenchScene", [] {
    BuildScope scope;
    GameObject::Create("UI_ShowAd")->AddComponent<UI_ShowAd>();
});

// One headless run until the start-up routine ends; returns the frame times in milliseconds.
std::vector<double> RunStartUp(const std::string& url, const std::string& date) {
    Options o;
    o.headless = true;
    o.hasSeed = true;
    o.seed = 1;
    o.dataDir = (std::filesystem::temp_directory_path() / "lh-ads-bench").string();
    Runner runner(o);
    std::string error;
    if (runner.Boot(error) != 0) return {};
    AppConfig::LoadText(R"({"delayURL":")" + url + R"(","strDateTime":")" + date +
                        R"(","appName":"LittleHelpers","platformName":"desktop","delayTimeout":10})");
    SceneManager::StartFirstScene("AdsBenchScene");
    UI_ShowAd* ad = UI_ShowAd::Instance();
    std::vector<double> ms;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames until the routine has ended, and 30 more.
    for (int after = 0; after < 30 && std::chrono::steady_clock::now() < deadline;) {
        auto t0 = std::chrono::steady_clock::now();
        runner.Step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (ad->StartUpFinished()) ++after;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of a frame
    }
    AppConfig::Clear();
    return ms;
}

void Report(benchmark::State& state, std::vector<double> all) {
    if (all.empty()) return;
    const bench::Spread spread = bench::SpreadOf(std::move(all));
    state.counters["frames"] = static_cast<double>(spread.count);
    state.counters["median_ms"] = spread.median;
    state.counters["p99_ms"] = spread.p99;
    state.counters["max_ms"] = spread.max;
}

void BM_StartUpFetchFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    bench::LoopbackServer server(ServeSlowly);
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> ms = RunStartUp(server.Url("/ads.xml"), "2999-01-01T00:00:00Z");
        state.SetIterationTime(ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()) / 1000.0);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    Report(state, all);
}
BENCHMARK(BM_StartUpFetchFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartUpWithoutFetchFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> ms = RunStartUp("http://127.0.0.1:9/ads.xml", "2000-01-01T00:00:00Z");
        state.SetIterationTime(ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()) / 1000.0);
        all.insert(all.end(), ms.begin(), ms.end());
    }
    Report(state, all);
}
BENCHMARK(BM_StartUpWithoutFetchFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
