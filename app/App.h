#pragma once
// The program: options, the window or headless runner, and the hooks that tie the layers together.
#include <string>
#include <vector>

#include "platform/automation/Runner.h"

namespace lh {

// Runs the program with command-line arguments (without the program name); returns the exit code.
int RunApp(const std::vector<std::string>& args);

// Fills the runner's hooks with the app's start-up (long-lived services, host, prefs).
void InstallAppHooks(Runner& runner);

// The scene the program opens when --start-scene is not given.
std::string DefaultFirstScene();

}  // namespace lh
