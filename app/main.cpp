// littlehelpers: the game program, and its automation interface for tests and CI.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return lh::RunApp(args);
}
