#pragma once
// What a killed run of the game must leave in its data folder. Keeps what the folder held after the
// last check (every settings value, the penguin progress file) and compares it, with the saves the run
// reported done in its trace, against what the folder holds now.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lh::test {

class SaveCheck {
public:
    // The text of the trace's log line of a save that is done.
    static constexpr const char* kSavedNeedle = "\"text\":\"saved ";

    explicit SaveCheck(std::string dataDir);

    struct Round {
        int reported = 0;   // saves the run reported done
        int inFlight = 0;   // 1 when a save cut off by the kill had reached the file, else 0
        int tempFiles = 0;  // temporary files found (a cut-off progress write)
        std::vector<std::string> problems;
    };
    // Checks the folder after a run whose whole trace lines are `trace`; then remembers what it holds.
    Round AfterRun(const std::vector<std::string>& trace);

    int FilesChecked() const { return 2; }  // the settings store and the penguin progress file
    static int TempFiles(const std::string& dir);

private:
    // Every row of the store as text ("3", "0.4", "NO"); nullopt with a problem when it does not open.
    std::optional<std::map<std::string, std::string>> ReadStore(std::vector<std::string>& problems) const;
    void CheckPenguinFile(int reportedStars, bool reportedSave, Round& r);

    std::string dir_;
    std::map<std::string, std::string> values_;  // the store after the last check
    std::optional<std::string> penguin_;         // the progress file after the last check
};

}  // namespace lh::test
