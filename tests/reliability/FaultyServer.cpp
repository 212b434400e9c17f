/*
 * Runs an HTTP server on a loopback port in its own thread, with one handler for each kind of
 * fault. The constructor returns only once the server is running, so a caller can use Url straight
 * away. The handlers share the stop flag, which ends the slow ones early, the leak counter and the
 * path of a temporary file that the destructor removes.
 */
#include "tests/reliability/FaultyServer.h"

#ifdef LH_HAVE_HTTPLIB
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace lh::test {

using namespace std::chrono_literals;

std::string RemoteFile(const std::string& value) {
    return "<apps><app><name>littlehelpers</name><platforms><platform name=\"desktop\">" + value +
           "</platform></platforms><minigames><platform name=\"desktop\">" + value +
           "</platform></minigames></app></apps>";
}

FaultyServer::FaultyServer()
    : server_(std::make_unique<httplib::Server>()),
      secret_("/tmp/lh-net-secret-" + std::to_string(::getpid()) + ".txt") {
    httplib::Server& s = *server_;
    s.Get("/good",
          [](const httplib::Request&, httplib::Response& res) { res.set_content(RemoteFile(), "text/xml"); });
    s.Get("/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Holds the request by polling the flag every 10 ms; without that check the handler would
    // never return and the destructor's join would wait forever.
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
        while (!stopping_) std::this_thread::sleep_for(10ms);
        res.set_content(RemoteFile(), "text/xml");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // The padding of 10 << 20 = 10485760 spaces follows a complete document, so only the size
        // is unusual.
        res.set_content(RemoteFile() + std::string(10 << 20, ' '), "text/xml");
    });
    s.Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<apps><app><name>littlehelpers</name><platforms><platform name=\"desktop\">hide",
                        "text/xml");
    });
    s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        // The library calls this again for each chunk, with offset counting the bytes already
        // sent. Each call waits 100 x 10 ms, about a second, then sends one byte; stopping cuts
        // the wait short and the next call ends the body.
        res.set_chunked_content_provider("text/xml", [this](size_t offset, httplib::DataSink& sink) {
            const std::string body = RemoteFile();
            if (offset >= body.size() || stopping_) {
                sink.done();
                return true;
            }
            for (int i = 0; i < 100 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
            return sink.write(body.data() + offset, 1);
        });
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/good"); });
    s.Get("/leak", [this](const httplib::Request&, httplib::Response& res) {
        ++leaks_;
        res.set_content("hide", "text/plain");
    });
    // Binding before the thread starts means the port number is known before any request can
    // arrive.
    port_ = s.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!s.is_running()) std::this_thread::sleep_for(1ms);
    s.Get("/entities", [this](const httplib::Request&, httplib::Response& res) {
        // External entities (a local file and an address) and an internal one: none is expanded.
        res.set_content("<?xml version=\"1.0\"?><!DOCTYPE apps [<!ENTITY f SYSTEM \"file://" + secret_ +
                            "\"><!ENTITY u SYSTEM \"" + Url("/leak") +
                            "\"><!ENTITY i \"hide\">]><apps><app><name>littlehelpers</name><platforms>"
                            "<platform name=\"desktop\">&f;</platform><platform name=\"desktop\">&u;"
                            "</platform><platform name=\"desktop\">&i;</platform></platforms></app></apps>",
                        "text/xml");
    });
    // The file, /leak and the internal entity all hold "hide", so expanding any of them would show
    // up as that switch value. The temporary stream closes at the end of this statement, so the
    // text is on disk before the constructor returns.
    std::ofstream(secret_) << "hide";
}

FaultyServer::~FaultyServer() {
    // The flag goes up first so that waiting handlers can finish. The join must come before the
    // members are destroyed, since the handlers use them and destroying a joinable thread
    // terminates the program.
    stopping_ = true;
    server_->stop();
    thread_.join();
    std::remove(secret_.c_str());
}

std::string FaultyServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int ClosedPort() {
    // Binding with port 0, left by the zeroed address, lets the system choose a free port, and
    // getsockname reads it back. The socket never listens and is closed before the number is
    // returned in host byte order.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace lh::test

#endif  // LH_HAVE_HTTPLIB
