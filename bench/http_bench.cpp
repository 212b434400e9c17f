// The per-frame cost of polling HTTP requests in flight: a local server trickles a long answer, and every
// Http::Poll is timed while 1 or 8 requests are running. Reports the median and the slowest poll.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/net/Http.h"

namespace lh {
namespace {

// Answers each connection with headers promising 1 MB, then sends a few bytes every 5 ms.
void Trickle(int c, const std::atomic<bool>& stopping) {
    char buf[4096];
    (void)!read(c, buf, sizeof buf);
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    (void)!write(c, head.data(), head.size());
    while (!stopping && write(c, "abcd", 4) == 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void BM_HttpPollInFlight(benchmark::State& state) {
    bench::LoopbackServer server(Trickle);
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int i = 0; i < state.range(0); ++i) reqs.push_back(Http::Get(server.Url("/slow"), 60, 2 << 20));
    std::vector<double> ns;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Http::Poll();
        auto t1 = std::chrono::steady_clock::now();
        ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(1000));  // the rest of a frame
        state.ResumeTiming();
    }
    int running = 0;
    for (auto& r : reqs) running += !r->Done();
    Http::Shutdown();
    const bench::Spread spread = bench::SpreadOf(ns);
    state.counters["median_us"] = spread.median / 1000.0;
    state.counters["max_us"] = spread.max / 1000.0;
    state.counters["still_running"] = running;
}
BENCHMARK(BM_HttpPollInFlight)->Arg(1)->Arg(8)->Iterations(1000);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
