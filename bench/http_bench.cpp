// The per-frame cost of HTTP on the game thread. BM_HttpPollInFlight: a local server trickles a long
// answer, and every Http::Poll is timed while 1 or 8 requests are running. BM_HttpsRequestPolls: one
// request at a time to a local HTTPS server with a certificate of a throw-away authority, each on a fresh
// network service (so each pays a full handshake), polled once a frame until it ends. Both report the
// median and the slowest poll.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/net/Http.h"
#include "tests/platform/net/TestTls.h"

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

void BM_HttpsRequestPolls(benchmark::State& state) {
    testtls::Certificates certs;
    testtls::Server server(certs);
    server.http().Get("/adconfig.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<apps><app><name>littlehelpers</name></app></apps>", "text/xml");
    });
    if (!certs.ok() || !server.Start()) {
        state.SkipWithError("no local HTTPS server (the openssl program is needed)");
        return;
    }
    // The system's authorities and the throw-away one, so that each handshake loads as many as the game's.
    const std::string bundle = certs.caFile + ".bundle";
    {
        std::ofstream out(bundle);
        out << std::ifstream("/etc/ssl/certs/ca-certificates.crt").rdbuf()
            << std::ifstream(certs.caFile).rdbuf();
    }
    Http::SetExtraCaFile(bundle);
    std::vector<double> ns;
    int ok = 0, polls = 0;
    double slowestRequest = 0;
    for (auto _ : state) {
        auto r = Http::Get(server.Url("/adconfig.xml"), 10);
        double wall = 0;
        auto begun = std::chrono::steady_clock::now();
        while (!r->Done() && wall < 10) {
            auto t0 = std::chrono::steady_clock::now();
            Http::Poll();
            auto t1 = std::chrono::steady_clock::now();
            ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
            ++polls;
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(1000));  // the rest of a frame
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            state.ResumeTiming();
        }
        ok += r->Ok();
        slowestRequest = std::max(slowestRequest, wall);
        state.PauseTiming();
        Http::Shutdown();  // the next request starts without a connection or session to reuse
        state.ResumeTiming();
    }
    Http::SetExtraCaFile("");
    const bench::Spread spread = bench::SpreadOf(ns);
    state.counters["median_us"] = spread.median / 1000.0;
    state.counters["p99_us"] = spread.p99 / 1000.0;
    state.counters["max_us"] = spread.max / 1000.0;
    state.counters["polls_per_request"] =
        static_cast<double>(polls) / std::max<double>(1, state.iterations());
    state.counters["slowest_request_ms"] = slowestRequest * 1000;
    state.counters["answered"] = ok;
}
BENCHMARK(BM_HttpsRequestPolls)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
