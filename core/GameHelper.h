#pragma once
// Small helpers shared by the games.
#include <vector>

namespace lh {

class GameHelper {
public:
    // A random permutation of 0 .. length-1 (Fisher-Yates from the top, on the program's random
    // source); lengths 0 and 1 draw nothing. A negative length gives an empty array.
    static std::vector<int> RandomTheNum(int length);
};

}  // namespace lh
