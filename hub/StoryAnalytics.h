#pragma once
// Level start and end reports of the story scenes, through the shell's analytics behaviours: each call
// places a short-lived object whose behaviour reports when it starts.
#include <string>

namespace lh {

void ReportStoryStart(const std::string& levelName);
void ReportStoryEnd(const std::string& levelName);

}  // namespace lh
