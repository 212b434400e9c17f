#pragma once
// A local HTTP server for the remote advert file that misbehaves in every way a network can, each on a
// path of its own: /good (the file says "hide" for this app on the desktop channel), /500, /hang (no
// answer until the server stops), /big (10 MB), /malformed, /entities (external entities pointing at a
// local file and at /leak, and an internal one), /drip (one byte a second), /redirect (to /good).
// ClosedPort gives a port on which nothing listens, for a refused connection.
#ifdef LH_HAVE_HTTPLIB
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace lh::test {

// The remote file's text with `value` as every switch of this app on the desktop channel.
std::string RemoteFile(const std::string& value = "hide");

class FaultyServer {
public:
    FaultyServer();
    ~FaultyServer();
    FaultyServer(const FaultyServer&) = delete;
    FaultyServer& operator=(const FaultyServer&) = delete;
    std::string Url(const std::string& path) const;
    // Requests for /leak: an entity that was fetched.
    int Leaks() const { return leaks_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> leaks_{0};
    std::string secret_;
};

int ClosedPort();

}  // namespace lh::test

#endif  // LH_HAVE_HTTPLIB
