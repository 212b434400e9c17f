#pragma once
// The real game program run headless as a child process, with its trace in a file that the parent
// reads while it runs (the trace writes each line as it happens), so that the parent can kill it with
// SIGKILL at a chosen moment and know exactly which saves it had reported done by then.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace lh::test {

class GameProcess {
public:
    struct Options {
        std::string dataDir;
        std::string script;                 // file, or empty
        std::string startScene;             // empty: the entrance
        double seconds = 60;                // game clock
        std::string traceFile;              // written by the game; empty: through a pipe
        std::string logFile = "/dev/null";  // its standard output and error
        std::function<void()> inChild;      // runs in the child before the program starts
    };

    // The program the tests run: LH_GAME_BINARY when set, else the one built beside the tests.
    static std::string Binary();

    explicit GameProcess(Options o);
    ~GameProcess();  // kills a child still running

    // Starts the program; false when it could not be started.
    bool Start();
    // Waits until the trace holds `count` lines containing `needle` (true), or the program ended or
    // `timeoutSeconds` of wall time passed (false).
    bool WaitFor(const std::string& needle, int count, double timeoutSeconds);
    // SIGKILL now; true when it was still running (the kill landed).
    bool Kill();
    // Waits for the end; the exit code, or 128 + the signal that ended it.
    int Wait();

    // The trace's whole lines so far (a line cut off by the kill is left out).
    std::vector<std::string> Lines() const;

private:
    void ReadMore();
    Options o_;
    pid_t pid_ = -1;
    int status_ = -1;
    std::string text_;    // the trace read so far
    size_t counted_ = 0;  // of text_, the part already searched
    int found_ = 0;
    std::string needle_;
    int pipe_ = -1;  // the read end when the trace comes through a pipe
};

// The text of a log line of the trace ({"ev":"log",...,"text":"..."}), or empty for other lines.
std::string LogText(const std::string& line);

}  // namespace lh::test
