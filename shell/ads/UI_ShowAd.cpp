/*
 * Decides whether adverts may appear and passes load, show and hide requests to the host. Awake
 * applies configured values before Start launches StartUp, which may fetch remote switches;
 * ShowNativeInterval later obeys those switches and a minimum gap between adverts. Dates and gaps
 * both use Now, so a replaced clock governs them together.
 */
#include "shell/ads/UI_ShowAd.h"

#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/net/Http.h"
#include "platform/store/AppConfig.h"
#include "shell/ads/AdRemoteSwitches.h"
#include "shell/ads/DateTimeText.h"

namespace lh {

namespace {

std::string BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// An empty function brings back the device's own time.
void UI_ShowAd::SetDeviceClock(std::function<TimePoint()> clock) {
    _deviceClock = std::move(clock);
}

UI_ShowAd::TimePoint UI_ShowAd::Now() {
    return _deviceClock ? _deviceClock() : Time::DeviceNow();
}

void UI_ShowAd::Awake() {
    _isFirstCopy = KeepFirstCopy();
    if (!_isFirstCopy) return;
    ApplyAppConfig();
    ExposeMethod("HideNative", [this](const std::string&) { HideNative(); });
}

void UI_ShowAd::ApplyAppConfig() {
    const std::pair<const char*, std::string*> texts[] = {{"strDateTime", &strDateTime},
                                                          {"delayURL", &delayURL},
                                                          {"appName", &appName},
                                                          {"platformName", &platformName}};
    // Only keys present in the configuration replace a field; the others keep their value.
    for (const auto& [key, field] : texts)
        if (AppConfig::Has(key)) *field = AppConfig::GetString(key, *field);
    if (AppConfig::Has("delayTimeout")) delayTimeout = AppConfig::GetNumber("delayTimeout", delayTimeout);
}

void UI_ShowAd::Start() {
    if (!_isFirstCopy) return;
    StartCoroutine(StartUp());
}

void UI_ShowAd::OnDestroy() {
    // An unfinished request must not outlive this object.
    if (_request && !_request->Done()) _request->Cancel();
    _request.reset();
}

Routine UI_ShowAd::StartUp() {
    ajc = HostActivity::Current();
    auto until = DateTimeText::Parse(strDateTime);
    if (!until) {
        Log::Warning("strDateTime \"" + strDateTime +
                     "\" is not a date and time; adverts keep their switches");
        _startUpFinished = true;
        co_return;
    }
    // The remote file is asked for only before this date; from then on the switches stay as they
    // are.
    if (*until > Now()) {
        _request = Http::Get(delayURL, delayTimeout);
        co_await Until([this] { return _request->Done(); });
        if (!_request->Ok()) {
            Log::Debug("获取XML错误+isShowInterstitial = false+详情：" + _request->Error());
            // A failed or empty answer turns off the interstitial switch only; isShowMiniGame
            // keeps its value and is still applied below.
            isShowInterstitial = false;
        } else {
            std::string body = _request->Body();
            Log::Debug(body);
            if (body.empty()) {
                isShowInterstitial = false;
                Log::Debug("获取到的xml为空：isShowInterstitial：" + BoolText(isShowInterstitial));
            } else if (!ReadRemoteSwitches(body)) {
                // An incomplete reading leaves the miniGame object untouched. The finished flag is
                // set on this way out too, as on the others, so that code waiting for it can go
                // on.
                _request.reset();
                _startUpFinished = true;
                co_return;
            }
        }
        _request.reset();
    } else {
        Log::Debug("时间戳已经过期");
    }
    if (GameObject* go = miniGame.get()) go->SetActive(isShowMiniGame);
    _startUpFinished = true;
}

bool UI_ShowAd::ReadRemoteSwitches(const std::string& body) {
    AdRemoteSwitches read =
        AdRemoteSwitches::Read(body, appName, platformName, {isShowInterstitial, isShowMiniGame, true});
    isShowInterstitial = read.showInterstitial;
    isShowMiniGame = read.showMiniGame;
    return read.complete;
}

void UI_ShowAd::LoadNShow(bool /*_nextAdDelay*/) {
    LoadNative();
    Invoke("Invoke_ShowNativeAd", 0, [this] { Invoke_ShowNativeAd(); });
}

void UI_ShowAd::Invoke_ShowNativeAd() {
    ShowNativeInterval(false, 40);
}

void UI_ShowAd::ShowNativeInterval(bool /*isDelay*/, float seconds) {
    if (!isShowNative) {
        Log::Debug("已禁止广告");
        return;
    }
    TimePoint now = Now();
    // The minimum value means no advert yet, and testing it first keeps the subtraction from
    // overflowing. With a gap of 40, a request after exactly 40 s is still refused.
    if (lastTimeInterval != TimePoint::min() &&
        std::chrono::duration<double>(now - lastTimeInterval).count() <= seconds)
        return;
    if (isShowInterstitial) {
        Log::Debug("弹插屏");
        ShowNative();
        // Noted only when an advert was requested, so a refused call does not restart the gap.
        lastTimeInterval = now;
    } else {
        Log::Debug("网络时间戳未到");
    }
}

void UI_ShowAd::LoadNative() {
    // The field may not have been fetched yet if this runs before StartUp.
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("LoadMyNativeAd");
}

void UI_ShowAd::ShowNative() {
    if (!isShowNative) {
        Log::Debug("已禁止广告");
        return;
    }
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("ShowMyNativeAd");
}

// Looks at no switch, so adverts can be taken down even when showing them is disabled.
void UI_ShowAd::HideNative() {
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("HideAllAds");
}

}  // namespace lh
