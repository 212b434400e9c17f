// Runs a fuzz target without libFuzzer: every file given on the command line (or every file of the
// folders given), then a number of random mutations of them. With clang, the same targets build with
// -fsanitize=fuzzer instead of this driver.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    int mutations = 2000;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--mutations=", 0) == 0) {
            mutations = std::atoi(a.c_str() + 12);
            continue;
        }
        std::filesystem::path p(a);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(p)) {
            for (auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(p);
        }
        for (auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            seeds.push_back(ss.str());
        }
    }
    if (seeds.empty()) seeds.push_back("");
    for (auto& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    std::mt19937 rng(12345);
    for (int i = 0; i < mutations; ++i) {
        std::string s = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < edits; ++k) {
            switch (rng() % 4) {
                case 0:
                    if (!s.empty()) s[rng() % s.size()] = static_cast<char>(rng() & 0xFF);
                    break;
                case 1:
                    s.insert(s.begin() + static_cast<long>(s.empty() ? 0 : rng() % s.size()),
                             static_cast<char>(rng() & 0xFF));
                    break;
                case 2:
                    if (!s.empty()) s.erase(rng() % s.size(), 1 + rng() % 4);
                    break;
                case 3: {
                    const auto& other = seeds[rng() % seeds.size()];
                    if (!other.empty()) s += other.substr(rng() % other.size(), 16);
                    break;
                }
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::printf("ran %zu seeds and %d mutations\n", seeds.size(), mutations);
    return 0;
}
