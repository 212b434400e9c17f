// The message bus over the mix real sessions send: every example script of scripts/ is played headless
// once (the sessions of the scene benchmark), and every message they send is kept in order with the number of
// listeners its name had at that moment. The same sequence is then sent again through a fresh bus holding
// that many listeners per name, against a plain loop that calls the same number of std::function listeners
// for each message, side by side in alternating rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/Sessions.h"
#include "core/MessageCenter.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"

namespace {

using namespace lh;
using Clock = std::chrono::steady_clock;

struct Sent {
    std::string name;
    int listeners = 0;
    bool entity = false;
};

// The messages of every example session, in order, each session in a fresh runner.
std::vector<Sent> Record() {
    std::vector<Sent> out;
    const int id = Trace::AddListener([&](const std::string& line) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || j.value("ev", "") != "msg") return;
        // The trace line is written before the listeners are called: the count is the one they meet.
        Sent s{j.value("name", ""), 0, !j.contains("entity")};
        s.listeners = std::max(0, MessageCenter::ListenerCount(s.name));
        out.push_back(std::move(s));
    });
    for (const bench::Session& s : bench::Sessions()) {
        SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
        Runner runner(bench::SessionOptions(s, "bus-mix-bench", false));
        InstallAppHooks(runner);
        std::string err;
        if (runner.Boot(err) != 0) {
            std::fprintf(stderr, "%s: boot failed: %s\n", s.script, err.c_str());
            continue;
        }
        runner.StartFirstScene();
        while (runner.Step()) {
        }
    }
    Trace::RemoveListener(id);
    return out;
}

struct Counter {
    long sum = 0;
    void OnMsg(const MessageEntity* me) { sum += me && me->Value ? (*me->Value)[0].AsInt() : 1; }
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Fastest of 40 alternating rounds of the sequence through the bus and through plain loops, in ns a
// message; `keep` picks the messages sent.
void Compare(const char* label, const std::vector<Sent>& all, bool (*keep)(const Sent&)) {
    std::vector<const Sent*> seq;
    for (const Sent& s : all)
        if (keep(s)) seq.push_back(&s);
    if (seq.empty()) return;
    MessageCenter::ClearMsgListener();
    std::map<std::string, int> counts;  // the most listeners each name had
    for (const Sent* s : seq) counts[s->name] = std::max(counts[s->name], s->listeners);
    size_t total = 0;
    for (auto& [name, n] : counts) total += static_cast<size_t>(n);
    std::vector<Counter> bus(total + 1), plain(total + 1);
    std::map<std::string, std::vector<std::function<void(const MessageEntity*)>>> fns;
    size_t k = 0;
    for (auto& [name, n] : counts) {
        auto& list = fns[name];
        for (int i = 0; i < n; ++i, ++k) {
            MessageCenter::AddMsgListener(name, Listen(&bus[k], &Counter::OnMsg));
            list.emplace_back([p = &plain[k]](const MessageEntity* m) { p->OnMsg(m); });
        }
    }
    // The plain side finds its listeners by a pointer made beforehand: only the calls are left.
    std::vector<const std::vector<std::function<void(const MessageEntity*)>>*> lists;
    for (const Sent* s : seq) lists.push_back(&fns[s->name]);
    MessageEntity me({}, 1);
    double bestBus = 1e30, bestLoop = 1e30;
    const int repeat = std::max(1, static_cast<int>(200000 / seq.size()));
    for (int round = 0; round < 40; ++round) {
        auto t0 = Clock::now();
        for (int r = 0; r < repeat; ++r)
            for (const Sent* s : seq) MessageCenter::DispatchMessage(s->name, s->entity ? &me : nullptr);
        auto t1 = Clock::now();
        for (int r = 0; r < repeat; ++r)
            for (size_t i = 0; i < seq.size(); ++i) {
                const MessageEntity* e = seq[i]->entity ? &me : nullptr;
                for (const auto& f : *lists[i]) f(e);
            }
        auto t2 = Clock::now();
        bestBus = std::min(bestBus, Ms(t1 - t0));
        bestLoop = std::min(bestLoop, Ms(t2 - t1));
    }
    long sums = 0;
    for (auto& c : bus) sums += c.sum;
    for (auto& c : plain) sums += c.sum;
    MessageCenter::ClearMsgListener();
    const double n = static_cast<double>(seq.size()) * repeat;
    std::printf("%-34s %6zu messages: bus %6.1f ns, plain loop %6.1f ns a message: %.2fx  (%ld)\n", label,
                seq.size(), bestBus * 1e6 / n, bestLoop * 1e6 / n, bestBus / bestLoop, sums % 10);
}

}  // namespace

int main() {
    Log::SetStderrEnabled(false);
    const std::vector<Sent> sent = Record();
    std::map<std::string, int> names;
    std::map<int, int> byListeners;
    size_t switches = 0;
    for (size_t i = 0; i < sent.size(); ++i) {
        ++names[sent[i].name];
        ++byListeners[std::min(sent[i].listeners, 5)];
        if (i > 0 && sent[i].name != sent[i - 1].name) ++switches;
    }
    double seconds = 0;
    for (const bench::Session& s : bench::Sessions()) seconds += s.seconds;
    std::printf(
        "%zu example sessions, %.0f s of play: %zu messages, %zu names, the name changes from one message "
        "to the next %zu times\n",
        bench::Sessions().size(), seconds, sent.size(), names.size(), switches);
    std::printf("listeners at dispatch:");
    for (auto& [n, c] : byListeners) std::printf("  %s%d: %d", n == 5 ? ">=" : "", n, c);
    std::printf("\n");
    Compare("every message", sent, [](const Sent&) { return true; });
    Compare("messages with listeners", sent, [](const Sent& s) { return s.listeners > 0; });
    Compare("messages with one listener", sent, [](const Sent& s) { return s.listeners == 1; });
    return 0;
}
