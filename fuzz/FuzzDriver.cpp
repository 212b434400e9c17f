// Runs a fuzz target without libFuzzer: every file given on the command line (or every file of the
// folders given), then a number of random mutations of them. The targets are plain
// LLVMFuzzerTestOneInput entry points, so a clang build with -fsanitize=fuzzer can use them as they are.
//   fuzz_NAME SEEDS... [--mutations=N] [--seed=N] [--crash=FILE]
// After the mutations come large inputs that no 4 KB corpus file reaches: megabytes of one repeated
// byte, deep nesting of brackets, braces and elements, and every seed with a long run of one byte
// spliced in; each keeps the first byte of a seed, since some targets choose their reader by it
// (--large=0 leaves them out).
// When an input crashes the target (an abort, a signal or a sanitizer report), it is written to
// crash-input in the working folder (or to FILE) so it can be replayed with --mutations=0.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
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
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

std::string crashFile = "crash-input";
const std::string* current = nullptr;

// Only async-signal-safe calls: this runs from a signal handler.
void SaveCurrentInput() {
    static volatile sig_atomic_t saved = 0;
    if (saved || !current) return;
    saved = 1;
    int fd = ::open(crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < current->size()) {
        ssize_t n = ::write(fd, current->data() + done, current->size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    const char note[] = "\nfuzz driver: the crashing input is in ";
    (void)!::write(2, note, sizeof note - 1);
    (void)!::write(2, crashFile.c_str(), crashFile.size());
    (void)!::write(2, "\n", 1);
}

void OnSignal(int sig) {
    SaveCurrentInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const std::string& s) {
    current = &s;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    current = nullptr;
}

std::string Repeat(const std::string& unit, size_t bytes) {
    if (unit.empty()) return {};
    std::string out = unit;
    out.reserve(2 * bytes + unit.size());
    while (out.size() < bytes) out += out;  // doubling: a few appends, not a million
    out.resize(bytes - bytes % unit.size());
    return out;
}

// Large inputs: a reader's time and stack must stay linear in its input, and a byte run or nesting
// this deep is where a backtracking or recursive reader breaks.
int RunLarge(const std::vector<std::string>& seeds) {
    constexpr size_t kRun = 1u << 20;  // a megabyte of one byte
    constexpr size_t kSplice = 256u << 10;
    constexpr size_t kDepth = 100000;  // levels of nesting
    std::vector<std::string> prefixes;
    for (const std::string& s : seeds) {
        std::string p = s.substr(0, 1);
        bool known = false;
        for (const std::string& q : prefixes) known = known || q == p;
        if (!known && prefixes.size() < 3) prefixes.push_back(p);
    }
    int runs = 0;
    const std::string units[] = {
        " ",    "\n",          "{", "[", "\"", "<", "0", "9", "-", "a", ",", "\\", std::string(1, '\0'),
        "\xff", "\xe6\xb1\x89"};
    const std::string nests[][2] = {
        {"[", "]"}, {"{\"a\":", "}"}, {"<a>", "</a>"}, {"{\"PFDatas\":[", "]}"}, {"(", ")"}};
    for (const std::string& p : prefixes) {
        for (const std::string& u : units) {
            Run(p + Repeat(u, kRun));
            ++runs;
        }
        for (const auto& n : nests) {
            std::string open = Repeat(n[0], kDepth * n[0].size());
            Run(p + open);
            Run(p + open + Repeat(n[1], kDepth * n[1].size()));
            runs += 2;
        }
    }
    // Each seed (a few) with a long run of spaces or digits after its first bracket, brace or tag.
    size_t spliced = 0;
    for (const std::string& s : seeds) {
        if (spliced++ >= 8) break;
        const size_t at = s.find_first_of("{[<:,=", 1);
        if (at == std::string::npos) continue;
        for (const char* u : {" ", "7", "\t\n"}) {
            Run(s.substr(0, at + 1) + Repeat(u, kSplice) + s.substr(at + 1));
            ++runs;
        }
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    int mutations = 2000;
    unsigned seed = 12345;  // --seed=N: another series of mutations
    bool large = true;      // --large=0: no large inputs
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--mutations=", 0) == 0) {
            mutations = std::atoi(a.c_str() + 12);
            continue;
        }
        if (a.rfind("--seed=", 0) == 0) {
            seed = static_cast<unsigned>(std::strtoul(a.c_str() + 7, nullptr, 10));
            continue;
        }
        if (a.rfind("--large=", 0) == 0) {
            large = a.substr(8) != "0";
            continue;
        }
        if (a.rfind("--crash=", 0) == 0) {
            crashFile = a.substr(8);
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
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCurrentInput);
    for (auto& s : seeds) Run(s);
    std::mt19937 rng(seed);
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
        Run(s);
    }
    const int largeRuns = large ? RunLarge(seeds) : 0;
    std::printf("ran %zu seeds, %d mutations and %d large inputs\n", seeds.size(), mutations, largeRuns);
    return 0;
}
