/*
 * Forks and execs the game, gathers its trace into one growing buffer, and lets a test wait for
 * lines in it, kill the child and collect its ending. Start comes first; after that, waiting and
 * the final wait both pull new bytes through the same reader, and the line splitter works on what
 * has been gathered. The raw wait status is shared: negative means the child has not been reaped,
 * and whichever method reaps it stores the status for the others.
 */
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

namespace lh::test {

std::string GameProcess::Binary() {
    if (const char* b = std::getenv("LH_GAME_BINARY"); b && *b) return b;
#ifdef LH_GAME_BINARY_PATH
    return LH_GAME_BINARY_PATH;
#else
    return "littlehelpers";
#endif
}

GameProcess::GameProcess(Options o) : o_(std::move(o)) {}

GameProcess::~GameProcess() {
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    if (pipe_ >= 0) ::close(pipe_);
}

bool GameProcess::Start() {
    // A trace through a pipe is not a file, so a file-size limit on the child does not cut it short.
    const bool piped = o_.traceFile.empty();
    std::vector<std::string> args = {Binary(),     "--headless",
                                     "--seed",     "3",
                                     "--lang",     "zh",
                                     "--data-dir", o_.dataDir,
                                     "--seconds",  std::to_string(o_.seconds),
                                     "--trace",    piped ? "-" : o_.traceFile};
    int fds[2] = {-1, -1};
    if (piped && ::pipe(fds) != 0) return false;
    if (!o_.script.empty()) args.insert(args.end(), {"--script", o_.script});
    if (!o_.startScene.empty()) args.insert(args.end(), {"--start-scene", o_.startScene});
    // A trace left by an earlier run on the same path would otherwise be read and counted as this
    // run's.
    if (!o_.traceFile.empty()) ::unlink(o_.traceFile.c_str());
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        int out = ::open(o_.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(out);
        }
        // Done after the log redirection, so standard output carries the trace while standard
        // error stays in the log.
        if (piped) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
        }
        // Runs once the log and pipe are open, so a limit or a change of user set here does not
        // affect opening them, yet it carries over the exec into the game.
        if (o_.inChild) o_.inChild();
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The sanitizers' settings of the test command, unless the caller set its own.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 0);
        ::setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent must drop its copy of the write end, or reading would never reach end of file
    // after the child exits.
    if (piped) {
        ::close(fds[1]);
        pipe_ = fds[0];
        ::fcntl(pipe_, F_SETFL, O_NONBLOCK);
    }
    return true;
}

void GameProcess::ReadMore() {
    if (pipe_ >= 0) {
        char buf[65536];
        ssize_t n;
        while ((n = ::read(pipe_, buf, sizeof buf)) > 0) text_.append(buf, static_cast<size_t>(n));
        // Zero is end of file; a negative result, such as an empty non-blocking pipe, keeps the
        // pipe open for the next call.
        if (n == 0) {
            ::close(pipe_);
            pipe_ = -1;
        }
        return;
    }
    if (o_.traceFile.empty()) return;
    std::ifstream in(o_.traceFile, std::ios::binary);
    if (!in) return;
    // The buffer's size doubles as the file offset, so each call appends only bytes not yet read.
    in.seekg(static_cast<std::streamoff>(text_.size()));
    std::ostringstream more;
    more << in.rdbuf();
    text_ += more.str();
}

bool GameProcess::WaitFor(const std::string& needle, int count, double timeoutSeconds) {
    // The tally carries over between calls with the same needle, so count is a total from the
    // start of the trace: after waiting for 2, asking for 3 needs one more match. A new needle
    // searches the buffer from the beginning.
    if (needle != needle_) {
        needle_ = needle;
        counted_ = 0;
        found_ = 0;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
        ReadMore();
        // Count whole lines only, so a line being written is looked at once it is complete.
        for (size_t nl; (nl = text_.find('\n', counted_)) != std::string::npos; counted_ = nl + 1)
            if (std::string_view(text_).substr(counted_, nl - counted_).find(needle) != std::string::npos)
                ++found_;
        if (found_ >= count) return true;
        int st = 0;
        if (status_ < 0 && ::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
        if (status_ >= 0 || std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool GameProcess::Kill() {
    int st = 0;
    if (status_ >= 0 || ::waitpid(pid_, &st, WNOHANG) == pid_) {
        if (status_ < 0) status_ = st;
        return false;
    }
    ::kill(pid_, SIGKILL);
    return true;
}

int GameProcess::Wait() {
    if (pipe_ >= 0) {
        // Read to the end first: a child that fills the pipe would otherwise never end.
        ::fcntl(pipe_, F_SETFL, 0);
        ReadMore();
    }
    if (status_ < 0) {
        int st = 0;
        while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
        status_ = st;
    }
    ReadMore();
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

std::vector<std::string> GameProcess::Lines() const {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t nl; (nl = text_.find('\n', at)) != std::string::npos; at = nl + 1)
        out.push_back(text_.substr(at, nl - at));
    return out;
}

std::string LogText(const std::string& line) {
    if (line.find("\"ev\":\"log\"") == std::string::npos) return "";
    const std::string key = "\"text\":\"";
    size_t at = line.find(key);
    if (at == std::string::npos) return "";
    std::string out;
    for (size_t i = at + key.size(); i < line.size() && line[i] != '"'; ++i) {
        // An escaped character is taken as it stands without its backslash, so an escaped quote
        // does not end the text.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

}  // namespace lh::test
