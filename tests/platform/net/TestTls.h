#pragma once
// A throw-away certificate authority and a server certificate for 127.0.0.1, made with the openssl
// program in a fresh temporary folder (removed again at the end), and an HTTPS server on a loopback port
// that presents them. Shared by the network tests and the HTTP benchmark.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace lh::testtls {

// Runs a program with these arguments (no shell), its output discarded; true when it exits with 0.
inline bool RunQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Certificates {
public:
    Certificates() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lh-tls-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) return;
        dir_ = buf.data();
        caFile = dir_ + "/ca.pem";
        certFile = dir_ + "/server.pem";
        keyFile = dir_ + "/server.key";
        const std::string caKey = dir_ + "/ca.key", csr = dir_ + "/server.csr", ext = dir_ + "/server.ext";
        std::ofstream(ext) << "subjectAltName=IP:127.0.0.1\n"
                              "basicConstraints=CA:FALSE\n"
                              "extendedKeyUsage=serverAuth\n";
        ok_ =
            RunQuietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out",
                        caFile, "-days", "2", "-subj", "/CN=Little Helpers test authority", "-addext",
                        "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"}) &&
            RunQuietly({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", keyFile, "-out", csr,
                        "-subj", "/CN=127.0.0.1"}) &&
            RunQuietly({"openssl", "x509", "-req", "-in", csr, "-CA", caFile, "-CAkey", caKey,
                        "-CAcreateserial", "-out", certFile, "-days", "2", "-extfile", ext});
    }
    ~Certificates() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    Certificates(const Certificates&) = delete;
    Certificates& operator=(const Certificates&) = delete;

    // Whether all three files were made (the openssl program is needed).
    bool ok() const { return ok_; }

    std::string caFile, certFile, keyFile;

private:
    std::string dir_;
    bool ok_ = false;
};

// An HTTPS server on 127.0.0.1 at a free port; add handlers before Start.
class Server {
public:
    explicit Server(const Certificates& certs) : server_(certs.certFile.c_str(), certs.keyFile.c_str()) {}
    ~Server() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    httplib::SSLServer& http() { return server_; }
    bool Start() {
        if (!server_.is_valid()) return false;
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace lh::testtls
