// The about panel's web site goes through the desktop host's parental gate, and only web addresses do.
#include <gtest/gtest.h>

#include <memory>

#include "shell/ads/DesktopHost.h"
#include "shell/ads/DesktopHostOverlay.h"
#include "shell/ads/ParentalGate.h"
#include "shell/panels/SpreadUI.h"
#include "tests/shell/panels/PanelsTestSupport.h"

namespace lh {
namespace {

TEST(WebSiteGate, TheSiteWaitsForTheGateAndOnlyWebAddressesAreTaken) {
    test::TestApp app;
    std::vector<std::string> opened;
    auto owned = std::make_unique<DesktopHost>(HostSettings{});
    // Install takes over ownership, so a plain pointer is kept for reaching the overlay. It is
    // used only until another host is installed at the end.
    DesktopHost* host = owned.get();
    // The opener records addresses instead of starting a browser, so an empty list proves that
    // nothing was opened.
    host->SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Host::Install(std::move(owned));
    app.Start("PanelsTestScene");
    app.Frames(2);
    GameObject::FindObjectOfType<SpreadUI>()->Show(app.FindAny("aboutPanel"));
    app.Seconds(0.6);
    ASSERT_TRUE(app.Click("关于我们"));
    app.Frames(2);
    EXPECT_TRUE(host->Overlay()->gate->IsOpen());
    EXPECT_TRUE(opened.empty());
    // The gate is closed here so that the checks in the loop start from a closed gate.
    host->Overlay()->gate->Close();

    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(bad);
        Host::Current().Call("OpenWebSite", bad);
        app.Frames(1);
        EXPECT_FALSE(host->Overlay()->gate->IsOpen());
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(app.HasLog(
        "host: OpenWebSite with \"file:///etc/passwd\", which is not a web address; nothing opens"));
    // The opener holds a reference to the local list, which is destroyed before the app, so the
    // desktop host is replaced while the list still exists.
    Host::Install(std::make_unique<RecordingHost>());
}

}  // namespace
}  // namespace lh
