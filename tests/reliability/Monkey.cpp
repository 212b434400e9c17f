#include "tests/reliability/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/automation/Script.h"
#include "platform/host/Host.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "shell/ads/DesktopHost.h"
#include "tests/support/TestApp.h"

// Live heap bytes, when the program runs under a sanitizer that counts them.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace lh::test {

namespace {

long ProcStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}

// Trace events that show the game took input or moved on by itself: anything but log lines, music,
// and armature events (idle animations repeat on their own).
bool IsActivity(const std::string& line) {
    for (const char* ev : {"\"ev\":\"msg\"", "\"ev\":\"host\"", "\"ev\":\"pref\"", "\"ev\":\"timescale\"",
                           "\"ev\":\"analytics\"", "\"ev\":\"scene\"", "\"ev\":\"orientation\""})
        if (line.find(ev) != std::string::npos) return true;
    return line.find("\"ev\":\"sound\"") != std::string::npos &&
           line.find("\"channel\":\"bgm\"") == std::string::npos;
}

// The router's error for a scene that is not built yet: a listed dead end, counted there.
bool IsDeadEndError(const std::string& text) {
    const std::string head = "scene '", tail = "' does not exist; nothing is loaded";
    if (text.rfind(head, 0) != 0 || text.size() < head.size() + tail.size()) return false;
    if (text.compare(text.size() - tail.size(), tail.size(), tail) != 0) return false;
    return !SceneManager::HasScene(text.substr(head.size(), text.size() - head.size() - tail.size()));
}

// The callbacks a host makes into the game, and some it never makes.
const char* const kHostMethods[] = {
    "AfterVideoBasketBall", "FailVideoBasketBall", "ShowLoadFail",      "CloseWatchVideo",
    "HideNative",           "NoSuchCallback",      "AfterVideoPenguin",
};

}  // namespace

void MonkeyReport::Merge(const MonkeyReport& o) {
    simulatedSeconds += o.simulatedSeconds;
    frames += o.frames;
    actions += o.actions;
    for (auto& [k, v] : o.secondsPerScene) secondsPerScene[k] += v;
    for (auto& [k, v] : o.warnings) warnings[k] += v;
    for (auto& [k, v] : o.errors) errors[k] += v;
    stuck.insert(stuck.end(), o.stuck.begin(), o.stuck.end());
    deadEnds.insert(o.deadEnds.begin(), o.deadEnds.end());
    peakRssKb = std::max(peakRssKb, o.peakRssKb);
    rssKbAtMark.insert(rssKbAtMark.end(), o.rssKbAtMark.begin(), o.rssKbAtMark.end());
    heapKbAtMark.insert(heapKbAtMark.end(), o.heapKbAtMark.begin(), o.heapKbAtMark.end());
}

std::string MonkeyReport::Summary() const {
    std::ostringstream s;
    s << "simulated " << simulatedSeconds / 3600.0 << " h, " << frames << " frames, " << actions
      << " actions\n";
    s << "scenes:\n";
    for (auto& [k, v] : secondsPerScene) s << "  " << k << ": " << v << " s\n";
    s << "dead ends (router asked for a scene that is not built):";
    for (auto& d : deadEnds) s << " " << d;
    s << "\nstuck: " << stuck.size() << "\n";
    for (auto& x : stuck) s << "  " << x << "\n";
    s << "errors:\n";
    for (auto& [k, v] : errors) s << "  " << v << " x " << k << "\n";
    s << "warnings:\n";
    for (auto& [k, v] : warnings) s << "  " << v << " x " << k << "\n";
    s << "peak resident memory: " << peakRssKb << " kB; at marks:";
    for (long m : rssKbAtMark) s << " " << m;
    s << " kB\nlive heap at marks:";
    for (long m : heapKbAtMark) s << " " << m;
    s << " kB\n";
    return s.str();
}

long Monkey::ResidentKb() {
    return ProcStatusKb("VmRSS");
}
long Monkey::PeakResidentKb() {
    return ProcStatusKb("VmHWM");
}

Monkey::Monkey(Config cfg) : cfg_(cfg), rng_(cfg.seed) {}

long Monkey::LiveHeapKb() {
    return __sanitizer_get_current_allocated_bytes
               ? static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024)
               : -1;
}

void Monkey::Mark() {
    report_.rssKbAtMark.push_back(ResidentKb());
    report_.heapKbAtMark.push_back(LiveHeapKb());
}

// One boot of the app: plays until the time is used up, the game is stuck, or it sits in a dead end.
class Monkey::Session {
public:
    Session(Monkey& m, const std::string& scene) : m_(m), r_(m.report_) {
        TestApp::Config c;
        seed_ = m.rng_() % 1000000;
        c.seed = seed_;
        app_ = std::make_unique<TestApp>(c);
        app_->Start(scene);
    }

    // Returns the game seconds played.
    double Play(double budget) {
        while (now_ < budget && !over_) Act();
        Collect();
        r_.peakRssKb = std::max(r_.peakRssKb, PeakResidentKb());
        return now_;
    }

private:
    int Pick(int n) { return static_cast<int>(m_.rng_() % static_cast<uint64_t>(n)); }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_.rng_); }
    Vec2 RandomScreen() {
        return {Uniform(0, static_cast<float>(Screen::width())),
                Uniform(0, static_cast<float>(Screen::height()))};
    }

    void Frames(int n) {
        for (int i = 0; i < n && !over_; ++i) {
            const std::string& scene = SceneManager::GetActiveSceneName();
            app_->Frames(1);
            now_ += 1.0 / 60.0;
            r_.frames++;
            r_.simulatedSeconds += 1.0 / 60.0;
            r_.secondsPerScene[scene] += 1.0 / 60.0;
            if (i % 30 == 29 || i + 1 == n) Collect();
        }
    }

    // Reads the trace and log since the last look, then drops them so a long run keeps no history.
    void Collect() {
        for (const std::string& line : app_->TraceLines()) {
            if (IsActivity(line)) lastActivity_ = now_;
            if (line.find("\"ev\":\"scene\"") != std::string::npos &&
                line.find("\"how\":\"router\"") != std::string::npos) {
                auto j = nlohmann::json::parse(line, nullptr, false);
                std::string target = j.is_object() ? j.value("name", "") : "";
                if (!target.empty() && !SceneManager::HasScene(target)) {
                    deadEndSince_ = now_;
                    r_.deadEnds.insert(target);
                }
            }
        }
        for (const LogLine& l : app_->Logs()) {
            if (l.level == LogLevel::Warning) r_.warnings[l.text]++;
            if (l.level == LogLevel::Error && !IsDeadEndError(l.text)) r_.errors[l.text]++;
        }
        app_->ClearCaptures();
        const std::string& scene = SceneManager::GetActiveSceneName();
        if (scene != lastScene_) {
            lastScene_ = scene;
            lastActivity_ = now_;
            if (scene != "SceneLoading") deadEndSince_ = -1;
        }
        if (deadEndSince_ >= 0 && now_ - deadEndSince_ >= m_.cfg_.deadEndSeconds) over_ = true;
        if (!over_ && now_ - lastActivity_ >= m_.cfg_.stuckSeconds) {
            std::ostringstream s;
            s << scene << " at " << now_ << " s (app seed " << seed_ << ")";
            r_.stuck.push_back(s.str());
            over_ = true;
        }
    }

    void Tap(Vec2 p) {
        app_->DownScreen(p);
        Frames(1);
        app_->UpScreen(p);
        Frames(1);
    }

    void Drag(Vec2 a, Vec2 b, int steps) {
        app_->DownScreen(a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            app_->MoveScreen(Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        app_->UpScreen(b);
        Frames(1);
    }

    void ClickButton() {
        std::vector<std::string> names;
        for (Button* b : GameObject::FindObjectsOfType<Button>())
            if (b->IsInteractable()) names.push_back(b->gameObject()->name());
        Vec2 p;
        if (names.empty() ||
            !LocateObjectOnScreen(names[static_cast<size_t>(Pick(static_cast<int>(names.size())))], p))
            return Tap(RandomScreen());
        Tap(p);
    }

    void TapCollider() {
        std::vector<Vec3> at;
        for (Collider2D* c : GameObject::FindObjectsOfType<Collider2D>())
            if (c->enabled()) at.push_back(c->gameObject()->transform()->position());
        if (at.empty()) return Tap(RandomScreen());
        Vec3 w = at[static_cast<size_t>(Pick(static_cast<int>(at.size())))];
        Vec2 p = Camera::main().WorldToScreenPoint(w);
        if (Pick(2) == 0)
            Tap(p);
        else
            Drag(p, RandomScreen(), 5 + Pick(30));
    }

    void Touches(int fingers, int taps) {
        using TE = InputEvents::TouchEvent;
        std::vector<Vec2> at;
        for (int f = 0; f < fingers; ++f) {
            at.push_back(RandomScreen());
            app_->runner().NextInput().touches.push_back({TE::Down, f, at.back(), taps});
        }
        Frames(1);
        int moves = Pick(20);
        for (int i = 0; i < moves; ++i) {
            for (int f = 0; f < fingers; ++f) {
                at[static_cast<size_t>(f)] += Vec2{Uniform(-40, 40), Uniform(-40, 40)};
                app_->runner().NextInput().touches.push_back({TE::Move, f, at[static_cast<size_t>(f)], taps});
            }
            Frames(1);
        }
        for (int f = 0; f < fingers; ++f)
            app_->runner().NextInput().touches.push_back({TE::Up, f, at[static_cast<size_t>(f)], taps});
        Frames(1);
    }

    void HostCallback() {
        const std::string method = kHostMethods[Pick(static_cast<int>(std::size(kHostMethods)))];
        if (Pick(4) == 0) {
            // Straight to an object by name, as "host OBJECT.METHOD" does; it may not be there.
            const char* objects[] = {"WatchVideoContinue", "UI_ShowAd", "NoSuchObject"};
            Host::Callback(objects[Pick(3)], method, nullptr);
        } else {
            DesktopHost::Deliver(method);
        }
        Frames(1);
    }

    void Act() {
        r_.actions++;
        int k = Pick(100);
        if (k < 22) {
            Tap(RandomScreen());
        } else if (k < 42) {
            ClickButton();
        } else if (k < 52) {
            TapCollider();
        } else if (k < 62) {
            Drag(RandomScreen(), RandomScreen(), 3 + Pick(40));
        } else if (k < 67) {
            Vec2 p = RandomScreen();  // double tap: two quick taps at one point
            Tap(p);
            Tap(p);
            Touches(1, 2);
        } else if (k < 72) {
            Vec2 p = RandomScreen();  // long press
            app_->DownScreen(p);
            Frames(60 + Pick(180));
            app_->UpScreen(p);
            Frames(1);
        } else if (k < 78) {
            Touches(2, 1);
        } else if (k < 82) {
            if (m_.cfg_.backKey) app_->Key(Key::Back);
            Frames(1);
        } else if (k < 87) {
            HostCallback();
        } else {
            Frames(10 + Pick(240));  // the child watches
        }
    }

    Monkey& m_;
    MonkeyReport& r_;
    std::unique_ptr<TestApp> app_;
    uint64_t seed_ = 0;
    double now_ = 0;
    double lastActivity_ = 0;
    double deadEndSince_ = -1;
    std::string lastScene_;
    bool over_ = false;
};

void Monkey::Run(const std::string& scene, double seconds) {
    double left = seconds;
    while (left > 1e-6) {
        Session s(*this, scene);
        left -= std::max(s.Play(left), 1.0 / 60.0);
    }
}

}  // namespace lh::test
