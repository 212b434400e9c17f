#pragma once
// Decides whether and when an advert is shown between games, and asks the host to show it. Adverts can be
// switched off in the scene, are spaced by the device clock, and until a configured date obey a remote XML
// file fetched once at start-up, which can also hide the more-games entry. Lives across scene loads; a
// copy met in a later scene removes itself.
//
// App settings (config.json in the data folder overrides the defaults below, key = field name):
//   delayURL, strDateTime, appName, platformName, delayTimeout (seconds).
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class HttpRequest;

class UI_ShowAd : public Singleton<UI_ShowAd> {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = Clock::time_point;

    // Scene and app settings.
    std::string strDateTime = "2020-01-01T00:00:00Z";  // the remote file is consulted until then
    std::string delayURL = "https://ads.example.com/littlehelpers/adconfig.xml";
    std::string appName = "littlehelpers";
    std::string platformName = "huawei";
    bool isShowNative = true;
    // Remote switches.
    bool isShowInterstitial = true;
    Ref<GameObject> miniGame;
    bool isShowMiniGame = true;
    HostActivity ajc;
    TimePoint lastTimeInterval = TimePoint::min();
    // Time-out of the remote file's request.
    double delayTimeout = 1500;

    // The only advert request of the games; the argument has no effect.
    void LoadNShow(bool _nextAdDelay);
    void Invoke_ShowNativeAd();
    // Shows an advert unless one was shown less than `seconds` ago; `isDelay` has no effect.
    void ShowNativeInterval(bool isDelay, float seconds);
    void LoadNative();
    void ShowNative();
    void HideNative();

    // Whether the start-up routine has ended (by any road).
    bool StartUpFinished() const { return _startUpFinished; }

    // The device clock: the platform's (virtual in headless runs); tests may put in their own, nullptr
    // restores the platform's.
    static void SetDeviceClock(std::function<TimePoint()> clock);
    static TimePoint Now();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartUp();
    // Applies the remote file's switches; false when the routine has to end at this point.
    bool ReadRemoteSwitches(const std::string& body);
    void ApplyAppConfig();

    bool _isFirstCopy = false;
    bool _startUpFinished = false;
    std::shared_ptr<HttpRequest> _request;
    static inline std::function<TimePoint()> _deviceClock;
};

}  // namespace lh
