/*
 * Runs the program headless for a test: boots a Runner in a temporary folder, loads a scene and
 * moves time on by stepping frames. The pointer, touch and key calls only queue events for the
 * next step, so they take effect once Frames, Seconds or RunUntil runs; Tap, Click and Drag step
 * by themselves. Log and trace lines are collected from before the runner exists until the
 * destructor, and the query methods search those two lists.
 */
#include "tests/support/TestApp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "platform/base/Time.h"
#include "platform/base/Trace.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"

namespace lh::test {

namespace fs = std::filesystem;

// mkdtemp fills in the six X's in place, so it needs a writable copy that ends in a null
// character.
std::string MakeTempDir(const std::string& prefix) {
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    return made ? std::string(made) : tmpl;
}

TestApp::TestApp() {
    Boot(Config{});
}
TestApp::TestApp(Config cfg) {
    Boot(std::move(cfg));
}

void TestApp::Boot(Config cfg) {
    dataDir_ = MakeTempDir();
    Options o;
    o.headless = true;
    o.hasSeed = !cfg.drawSeed;
    o.seed = cfg.seed;
    o.dataDir = dataDir_;
    o.lang = cfg.lang;
    if (!cfg.script.empty()) {
        o.scriptFile = dataDir_ + "/script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the runner is built.
        std::ofstream(o.scriptFile) << cfg.script;
    }
    Log::SetStderrEnabled(false);
    // Registered before the runner is built, so start-up messages are captured too. The text is
    // copied because a string_view does not own it.
    logSink_ = Log::AddSink([this](LogLevel l, std::string_view t) { logs_.push_back({l, std::string(t)}); });
    traceListener_ = Trace::AddListener([this](const std::string& line) { trace_.push_back(line); });
    runner_ = std::make_unique<Runner>(o);
    if (cfg.appHooks) InstallAppHooks(*runner_);
    std::string err;
    int rc = runner_->Boot(err);
    EXPECT_EQ(rc, 0) << err;
}

TestApp::~TestApp() {
    // The runner goes first, while the sink and listener still work and the data folder still
    // exists.
    runner_.reset();
    Log::RemoveSink(logSink_);
    Trace::RemoveListener(traceListener_);
    Log::SetStderrEnabled(true);
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing out of the
    // destructor.
    fs::remove_all(dataDir_, ec);
}

void TestApp::Start(const std::string& scene) {
    Options o = runner_->options();
    // A failed ASSERT leaves only Start; the calling test goes on.
    ASSERT_TRUE(SceneManager::HasScene(scene)) << "no scene " << scene;
    // The runner's hook decides how services come up; the scene name is the test's.
    const_cast<Options&>(runner_->options()).startScene = scene;
    runner_->StartFirstScene();
}

void TestApp::Frames(int n) {
    for (int i = 0; i < n; ++i) runner_->Step();
}

void TestApp::Seconds(double s) {
    // Rounds to the nearest frame at 60 a second: 0.6 gives 36.5, cut to 36, and 0.55 gives 33.
    int n = static_cast<int>(s * 60.0 + 0.5);
    Frames(n);
}

bool TestApp::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    int limit = static_cast<int>(maxSeconds * 60.0);
    // The condition is tested before each step and once more after the last, so a limit of 0 still
    // tests it once.
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        runner_->Step();
    }
    return pred();
}

namespace {
// Converts with the camera as it stands when the event is queued; a later camera move does not
// shift the point.
Vec2 W2S(Vec2 w) {
    return Camera::main().WorldToScreenPoint({w.x, w.y, 0});
}
}  // namespace

void TestApp::DownScreen(Vec2 px) {
    runner_->NextInput().pointer.push_back({InputEvents::PointerEvent::Down, px});
}
void TestApp::MoveScreen(Vec2 px) {
    runner_->NextInput().pointer.push_back({InputEvents::PointerEvent::Move, px});
}
void TestApp::UpScreen(Vec2 px) {
    runner_->NextInput().pointer.push_back({InputEvents::PointerEvent::Up, px});
}
void TestApp::Down(Vec2 w) {
    DownScreen(W2S(w));
}
void TestApp::Move(Vec2 w) {
    MoveScreen(W2S(w));
}
void TestApp::Up(Vec2 w) {
    UpScreen(W2S(w));
}

void TestApp::Tap(Vec2 w) {
    Down(w);
    Frames(1);
    Up(w);
    Frames(1);
}

bool TestApp::Click(const std::string& name) {
    Vec2 p;
    // The point is found once, before the press, so the release lands there even if the press
    // moves the object.
    if (!LocateObjectOnScreen(name, p)) return false;
    DownScreen(p);
    Frames(1);
    UpScreen(p);
    Frames(1);
    return true;
}

void TestApp::Drag(Vec2 from, Vec2 to, int frames) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames the moves land at 1/4, 2/4, 3/4 and the full way, so the pointer is
        // already at the end when it is released.
        Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        Frames(1);
    }
    Up(to);
    Frames(1);
}

void TestApp::Touch(InputEvents::TouchEvent::Kind kind, int finger, Vec2 world, int taps) {
    runner_->NextInput().touches.push_back({kind, finger, W2S(world), taps});
}

void TestApp::Key(lh::Key k) {
    // Press and release are queued for the same frame, so no later step is needed to let the key
    // go.
    runner_->NextInput().keysDown.push_back(k);
    runner_->NextInput().keysUp.push_back(k);
}

GameObject* TestApp::Find(const std::string& name) const {
    return GameObject::Find(name);
}

GameObject* TestApp::FindAny(const std::string& name) const {
    GameObject* found = nullptr;
    GameObject::VisitAll(true, [&](const GameObject& g) {
        if (g.name() == name) found = const_cast<GameObject*>(&g);
        // Turns false at the first match, so with duplicate names the first one visited is
        // returned.
        return found == nullptr;
    });
    return found;
}

bool TestApp::HasLog(const std::string& text) const {
    return CountLog(text) > 0;
}

int TestApp::CountLog(const std::string& text) const {
    int n = 0;
    // The whole text must be equal here, while TraceWith accepts fragments anywhere in a line.
    for (auto& l : logs_)
        if (l.text == text) ++n;
    return n;
}

std::vector<std::string> TestApp::TraceWith(const std::vector<std::string>& fragments) const {
    std::vector<std::string> out;
    for (auto& line : trace_) {
        // Starts true, so an empty fragment list returns every line.
        bool all = true;
        for (auto& f : fragments)
            if (line.find(f) == std::string::npos) all = false;
        if (all) out.push_back(line);
    }
    return out;
}

void TestApp::ClearCaptures() {
    // Only the collected lines go; capturing continues, so a test can count what happens from here
    // on.
    logs_.clear();
    trace_.clear();
}

}  // namespace lh::test
