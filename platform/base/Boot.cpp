#include "platform/base/Boot.h"

#include "platform/audio/AudioMixer.h"
#include "platform/base/DataDir.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Fonts.h"
#include "platform/render/Sprites.h"
#include "platform/store/AppConfig.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"

namespace lh {

bool PlatformBoot(const BootContext& ctx, std::string* /*error*/) {
    // None of these stops the run: without sound the game plays silently, a bad store starts afresh.
    AppConfig::Load(DataDir::File("config.json"));
    // Progress writes that a crash cut off in an earlier run leave nothing behind.
    if (int n = Files::RemoveStale(DataDir::Get()); n > 0)
        Log::Debug("removed " + std::to_string(n) + " temporary files left by an earlier run");
    Prefs::Open(DataDir::File("settings.db"));
    AudioMixer::Open(ctx.headless);
    Http::Init();
    // Pictures, fonts and UI routing start afresh for every run.
    Sprites::Clear();
    EventSystem::Reset();
    // World objects under a UI control take no pointer events: the UI goes first.
    Physics2D::pointerOverUI = [] { return EventSystem::IsPointerOverUI(); };
    return true;
}

void PlatformShutdown() {
    Http::Shutdown();
    AudioMixer::Close();
    Prefs::Close();
    EventSystem::Reset();
    Sprites::Clear();
    Fonts::Clear();
}

void PlatformPoll() {
    Http::Poll();
}

}  // namespace lh
