#include "tests/reliability/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/automation/Script.h"
#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Host.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/ads/DesktopHost.h"
#include "tests/support/TestApp.h"

namespace lh::test {

namespace {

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

long Monkey::ResidentKb() {
    return AppGauges::ResidentKb();
}
long Monkey::PeakResidentKb() {
    return AppGauges::PeakResidentKb();
}
long Monkey::LiveHeapKb() {
    return AppGauges::LiveHeapKb();
}

Monkey::Monkey(Config cfg) : cfg_(cfg), rng_(cfg.seed) {}

void Monkey::Mark() {
    report_.rssKbAtMark.push_back(ResidentKb());
    report_.heapKbAtMark.push_back(LiveHeapKb());
}

// One boot of the app. Alone, it plays until the time is used up, the game is stuck, or it sits in a
// dead end. On a journey it plays the whole time and leaves a stuck state, a dead end or a long stay
// through the router.
class Monkey::Session {
public:
    Session(Monkey& m, const std::string& scene, const Journey* journey = nullptr)
        : m_(m), r_(m.report_), journey_(journey) {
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
        r_.keptAtEnd = AppGauges::KeptRootNames();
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
            if (journey_) Follow();
            if (i % 30 == 29 || i + 1 == n) Collect();
        }
    }

    // On a journey, after every frame: arrivals in a scene (with the gauges then, before the new
    // scene's first start pass) and the hourly marks.
    void Follow() {
        const std::string& scene = SceneManager::GetActiveSceneName();
        if (scene != arrivedIn_) {
            // Only a routed change leaves nothing of the scene before: a direct load (a replay, a
            // story's exit straight into its mini-game) lets that scene's delayed actions fall due
            // (and be skipped, their owner gone), so those arrivals are not compared.
            const bool routed = arrivedIn_ == "SceneLoading";
            arrivedIn_ = scene;
            arrivedAt_ = now_;
            r_.visits[scene]++;
            if (routed) {
                MonkeyReport::Arrivals& a = r_.arrivals[scene];
                a.latest = AppGauges::Read(now_);
                if (++a.count == 1) a.first = a.latest;
                if (a.count <= 2) a.second = a.latest;
            }
        }
        if (now_ + 1e-9 >= nextMark_) {
            nextMark_ += journey_->markEvery;
            r_.marks.push_back(AppGauges::Read(now_));
            r_.rssKbAtMark.push_back(r_.marks.back().rssKb);
            r_.heapKbAtMark.push_back(r_.marks.back().heapKb);
            if (journey_->onMark) journey_->onMark(r_.marks.back());
        }
    }

    // A routed change as the app's own back and exit buttons make one: time runs again, and the
    // router shows the loading scene and then the scene with the least time so far.
    void Route() {
        const std::string& here = SceneManager::GetActiveSceneName();
        const std::string* next = nullptr;
        for (const std::string& s : journey_->scenes) {
            if (s == here) continue;
            if (!next || r_.secondsPerScene[s] < r_.secondsPerScene[*next]) next = &s;
        }
        if (!next) return;
        Time::SetTimeScale(1);
        SingletonNormal<SceneMgr>::Instance()->LoadNextScene(*next);
        r_.routedChanges++;
        arrivedAt_ = now_;
        deadEndSince_ = -1;
        lastActivity_ = now_;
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
        if (auto* recording = dynamic_cast<RecordingHost*>(&Host::Current())) recording->Clear();
        const std::string& scene = SceneManager::GetActiveSceneName();
        if (scene != lastScene_) {
            lastScene_ = scene;
            lastActivity_ = now_;
            if (scene != "SceneLoading") deadEndSince_ = -1;
        }
        const bool deadEnd = deadEndSince_ >= 0 && now_ - deadEndSince_ >= m_.cfg_.deadEndSeconds;
        const bool stuck = !deadEnd && now_ - lastActivity_ >= m_.cfg_.stuckSeconds;
        if (stuck) {
            std::ostringstream s;
            s << scene << " at " << now_ << " s (app seed " << seed_ << ")";
            r_.stuck.push_back(s.str());
        }
        if (!journey_) {
            over_ = over_ || deadEnd || stuck;
        } else if (deadEnd || stuck ||
                   (scene != "SceneLoading" && now_ - arrivedAt_ >= journey_->stayLimit)) {
            Route();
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
    const Journey* journey_;
    std::string arrivedIn_;  // journeys: the scene of the latest arrival, and when it was
    double arrivedAt_ = 0;
    double nextMark_ = 0;
    std::unique_ptr<TestApp> app_;
    uint64_t seed_ = 0;
    double now_ = 0;
    double lastActivity_ = 0;
    double deadEndSince_ = -1;
    std::string lastScene_;
    bool over_ = false;
};

void Monkey::RunOneSession(const Journey& journey) {
    Session s(*this, journey.entrance, &journey);
    s.Play(journey.seconds);
}

void Monkey::Run(const std::string& scene, double seconds) {
    double left = seconds;
    while (left > 1e-6) {
        Session s(*this, scene);
        left -= std::max(s.Play(left), 1.0 / 60.0);
    }
}

}  // namespace lh::test
