// "AdsSample": a small scene of the shell's own to try the host in the window. Its buttons ask for an
// advert between games, open the watch-video continue offer, rate the app, show the privacy page and a
// toast, so the advert card, the rewarded video and the parental gate can be seen without any game.
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/AlertTool.h"
#include "shell/ads/HostActivity.h"
#include "shell/ads/UI_ShowAd.h"
#include "shell/ads/WatchVideoContinue.h"

namespace lh {

namespace {

void BuildAdsSample() {
    BuildScope scope;
    UI_ShowAd::Instance();
    Canvas* canvas = UIFactory::CreateCanvas("SampleCanvas", {1920, 1080}, 0.5f, 0);
    Transform* root = canvas->transform();
    UIFactory::CreateImage("Background", root, "", {0, 0}, {1920, 1080}, {1, 0.965f, 0.878f, 1})
        ->rectTransform()
        ->Stretch();
    UIFactory::CreateText("Heading", root, "Little Helpers: adverts and host", 56, {0, 420}, {1400, 90},
                          {0.29f, 0.2f, 0.15f, 1});
    struct Entry {
        const char* name;
        const char* label;
        void (*act)();
    };
    const Entry entries[] = {
        {"ShowAdvertButton", "Advert", [] { UI_ShowAd::Instance()->LoadNShow(false); }},
        {"ContinueOfferButton", "Video offer",
         [] {
             if (WatchVideoContinue* w = WatchVideoContinue::Instance()) w->SetContinueUI(0, true);
         }},
        {"RateUsButton", "Rate us",
         [] { HostActivity::Current().Call("RateUs", "com.example.littlehelpers"); }},
        {"PrivacyButton", "Privacy", [] { HostActivity::Current().Call("GoToProtocol"); }},
        {"ToastButton", "Toast", [] { AlertTool::Instance()->Toast("Saved! 已保存"); }},
    };
    float x = -700;
    for (const Entry& e : entries) {
        Button* b = UIFactory::CreateButton(e.name, root, "UI/PillButton", e.label, {x, 150}, {320, 130});
        b->onClick.AddListener(e.act);
        x += 350;
    }
    Prefabs::Get("Prefabs/WatchVideoContinue").Instantiate();
}

SceneRegistrar adsSample("AdsSample", &BuildAdsSample);

}  // namespace

}  // namespace lh
