#pragma once
// Shared by the benchmarks: the spread of a set of timings, and a small HTTP server on a loopback port
// for the benchmarks that fetch over the network.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lh::bench {

struct Spread {
    size_t count = 0;
    double median = 0;
    double p99 = 0;
    double max = 0;
};

// The median, 99th percentile and largest of the samples (all zero when there are none).
inline Spread SpreadOf(std::vector<double> samples) {
    Spread s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.count = samples.size();
    s.median = samples[s.count / 2];
    s.p99 = samples[std::min(s.count - 1, s.count * 99 / 100)];
    s.max = samples.back();
    return s;
}

// Listens on 127.0.0.1 at a free port and serves each connection on its own thread: `serve` gets the
// connection's socket (closed after it returns) and a flag that turns true when the server stops.
class LoopbackServer {
public:
    using Serve = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    explicit LoopbackServer(Serve serve) : serve_(std::move(serve)) {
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
                    serve_(c, stop_);
                    close(c);
                });
            }
        });
    }
    ~LoopbackServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        accept_.join();
        for (auto& t : clients_) t.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    Serve serve_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accept_;
    std::vector<std::thread> clients_;  // touched by the accept thread only, until it has ended
};

}  // namespace lh::bench
