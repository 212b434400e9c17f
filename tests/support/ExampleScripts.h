#pragma once
// The text of an example script in scripts/ of the source folder ("" when it cannot be read).
#include <fstream>
#include <sstream>
#include <string>

namespace lh::test {

inline std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(LH_SOURCE_DIR) + "/scripts/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace lh::test
