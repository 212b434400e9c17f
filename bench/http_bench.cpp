// The per-frame cost of polling HTTP requests in flight: a local server trickles a long answer, and every
// Http::Poll is timed while 1 or 8 requests are running. Reports the median and the slowest poll.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Http.h"

namespace lh {
namespace {

// Answers each connection with headers promising 1 MB, then sends a few bytes every 5 ms.
class TrickleServer {
public:
    TrickleServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        accept_ = std::thread([this] {
            while (!stop_) {
                int c = accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                clients_.emplace_back([this, c] {
                    char buf[4096];
                    (void)!read(c, buf, sizeof buf);
                    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
                    (void)!write(c, head.data(), head.size());
                    while (!stop_ && write(c, "abcd", 4) == 4)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    close(c);
                });
            }
        });
    }
    ~TrickleServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        accept_.join();
        for (auto& t : clients_) t.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accept_;
    std::vector<std::thread> clients_;
};

void BM_HttpPollInFlight(benchmark::State& state) {
    TrickleServer server;
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int i = 0; i < state.range(0); ++i) reqs.push_back(Http::Get(server.Url(), 60, 2 << 20));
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
    std::sort(ns.begin(), ns.end());
    state.counters["median_us"] = ns[ns.size() / 2] / 1000.0;
    state.counters["max_us"] = ns.back() / 1000.0;
    state.counters["still_running"] = running;
}
BENCHMARK(BM_HttpPollInFlight)->Arg(1)->Arg(8)->Iterations(1000);

}  // namespace
}  // namespace lh

BENCHMARK_MAIN();
