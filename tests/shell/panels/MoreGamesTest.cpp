// The catalogue, the hub icons, the list panel and its one-time tip.
#include <gtest/gtest.h>

#include <set>

#include "core/EventTriggerListener.h"
#include "core/MessageCenter.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "platform/base/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "shell/panels/UIMoreGameConfig.h"
#include "shell/panels/UIMoreGameItemMgr.h"
#include "shell/panels/UIMoreGamePanelMgr.h"
#include "tests/shell/panels/PanelsTestSupport.h"

namespace lh {
namespace {

using test::Catalogue;
using test::HostCalls;
using test::TempCatalogue;
using test::TestApp;

// Five entries but four names: the first two share a name and differ in package, which the list
// test needs for its double opening.
const std::string kFive = Catalogue({{"甲", "com.example.a1"},
                                     {"甲", "com.example.a2"},
                                     {"乙", "com.example.b"},
                                     {"丙", "com.example.c"},
                                     {"丁", "com.example.d"}});

TEST(MoreGames, ShippedCataloguesReadWhole) {
    TestApp app;
    for (auto c :
         {UIMoreGameConfig::Config::Oppo, UIMoreGameConfig::Config::Vivo, UIMoreGameConfig::Config::XiaoMi}) {
        const auto list = UIMoreGameConfig::Read(UIMoreGameConfig::PathOf(c));
        // The icon column takes four different apps, and a shorter catalogue would leave it
        // unfilled.
        EXPECT_GE(list.size(), 4u) << UIMoreGameConfig::PathOf(c);
        for (const auto& e : list) EXPECT_FALSE(e.Sprite.empty()) << e.Name;
    }
    // A value outside the enum falls back to the Oppo path.
    EXPECT_EQ(UIMoreGameConfig::PathOf(static_cast<UIMoreGameConfig::Config>(7)),
              "Config/Oppo/SpreadUIConfig");
    EXPECT_FALSE(app.HasLog("JSon解析出错！ConfigManagerByJson/AnalysisJson"));
}

// A catalogue that cannot be read is logged with its file and gives nothing, never an error that ends
// the program; an entry with a package that is no package name is left out.
TEST(MoreGames, BadCataloguesGiveNoEntriesAndBadPackagesAreLeftOut) {
    // The entries field is the number that survive reading, and log is a fragment to look for. In
    // the last case the web address and the empty package are dropped, so one of three remains.
    const struct {
        const char* what;
        std::string json;
        size_t entries;
        const char* log;
    } cases[] = {
        {"malformed", "{\"SpreadUIList\":[{\"Name\":", 0, "Config/XiaoMi/SpreadUIConfig"},
        {"no list", "{\"Other\":[]}", 0, "Config/XiaoMi/SpreadUIConfig"},
        {"bad package", Catalogue({{"好", "com.example.good"}, {"坏", "https://evil.example/x"}, {"空", ""}}),
         1, "\"坏\" has the package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        // Redirects the asset folder until the end of this round, so it must stand before the Read
        // call.
        TempCatalogue cat(c.json);
        const auto list = UIMoreGameConfig::Read("Config/XiaoMi/SpreadUIConfig");
        EXPECT_EQ(list.size(), c.entries);
        bool logged = false;
        // The fragment may sit anywhere in a line, so the log is searched by substring and not by
        // whole message.
        for (const auto& l : app.Logs()) logged |= l.text.find(c.log) != std::string::npos;
        EXPECT_TRUE(logged);
    }
    TestApp app;
    TempCatalogue none("");
    // TempCatalogue always writes a file, so the missing-file case is made by deleting it.
    // AssetDir now names the temporary folder, whose Config directory is its own and not a link,
    // so the shipped catalogue stays untouched.
    std::filesystem::remove(Resources::AssetDir() + "/Config/XiaoMi/SpreadUIConfig.json");
    EXPECT_TRUE(UIMoreGameConfig::Read("Config/XiaoMi/SpreadUIConfig").empty());
    EXPECT_TRUE(
        app.HasLog("JSon解析出错！ConfigManagerByJson/AnalysisJson (Config/XiaoMi/SpreadUIConfig): the "
                   "more-games panels show no apps"));
}

TEST(MoreGames, IconsTakeShuffledEntriesAndFlyInAfterTheCartoon) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(1);
    std::set<std::string> names;
    for (const auto& e : UIMoreGameConfig::Instance()->SpreadUIList()) names.insert(e.Name);
    auto* mgr = GameObject::FindObjectOfType<UIMoreGameItemMgr>();
    ASSERT_TRUE(mgr);
    std::set<std::string> shown;
    // The icons have already taken their entries' names while still hidden; the message below only
    // brings them in.
    for (auto& item : mgr->_items) {
        EXPECT_FALSE(item->activeSelf());
        shown.insert(item->name());
    }
    // The set drops repeats, so equal sizes mean that no app was dealt twice.
    EXPECT_EQ(shown.size(), mgr->_items.size());  // four different apps
    for (const auto& n : shown) EXPECT_TRUE(names.count(n)) << n;

    // Sent by hand here, in place of the cartoon's end.
    MessageCenter::DispatchMessage("ShowMoreGameItem");
    app.Seconds(0.45);
    EXPECT_FALSE(mgr->_items[0]->activeSelf());
    // 0.45 + 0.1 s passes the half-second wait, and the other 1.3 s lets the flights finish. The
    // icons then stand at heights 140, 280, 420 and so on.
    app.Seconds(0.1 + 1.3);
    for (size_t i = 0; i < mgr->_items.size(); ++i) {
        EXPECT_TRUE(mgr->_items[i]->activeSelf());
        EXPECT_NEAR(mgr->_items[i]->GetComponent<RectTransform>()->anchoredPosition().y, 140.0f * (i + 1),
                    0.01f);
    }
    // A click opens the icon's app, once.
    const std::string name = mgr->_items[1]->name();
    // The icon object is matched to its catalogue entry by name, which is how the expected package
    // is found.
    std::string package;
    for (const auto& e : UIMoreGameConfig::Instance()->SpreadUIList())
        if (e.Name == name) package = e.Packname;
    ASSERT_TRUE(app.Click(name));
    app.Frames(1);
    EXPECT_EQ(HostCalls("RateUs", package), 1);
    EXPECT_TRUE(app.HasLog("---------马上玩点击--------  " + package));
}

// On the start screen the apps fly in after the cartoon; on a later visit (no cartoon) they stand in
// their places at once, so the column is never empty.
TEST(MoreGames, TheStartScreensColumnIsFilledOnEveryVisit) {
    // The scene manager is a singleton, so a scene name left by an earlier test could make the
    // first visit look like a later one.
    SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
    TestApp app;
    app.Start("游戏入口");
    app.Frames(1);
    ASSERT_TRUE(app.Click("btnSkip"));
    app.Seconds(2);
    // Visit 0 checks the column after the skipped cartoon and the 2 s of flight. Visit 1 comes
    // just two frames after the reload, too soon for a flight, so full heights there mean the
    // icons were placed directly.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // Looked up again on each visit, because the reload replaces the scene's objects.
        auto* mgr = GameObject::FindObjectOfType<UIMoreGameItemMgr>();
        ASSERT_TRUE(mgr);
        for (size_t i = 0; i < mgr->_items.size(); ++i) {
            EXPECT_TRUE(mgr->_items[i]->activeInHierarchy());
            EXPECT_NEAR(mgr->_items[i]->GetComponent<RectTransform>()->anchoredPosition().y, 140.0f * (i + 1),
                        0.01f);
        }
        SceneManager::LoadScene("游戏入口");
        app.Frames(2);
    }
}

TEST(MoreGames, ACatalogueShorterThanTheRowLeavesTheIconsStill) {
    // Two entries are fewer than the icons in the row, so none is filled, not even the first two.
    TempCatalogue cat(Catalogue({{"甲", "com.example.a"}, {"乙", "com.example.b"}}));
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(1);
    auto* mgr = GameObject::FindObjectOfType<UIMoreGameItemMgr>();
    ASSERT_TRUE(mgr);
    MessageCenter::DispatchMessage("ShowMoreGameItem");
    // Longer than the wait and the flights together (about 1.85 s in the test above), so an icon
    // that was going to move would have done so.
    app.Seconds(2);
    for (size_t i = 0; i < mgr->_items.size(); ++i) {
        GameObject* item = mgr->_items[i].get();
        // The builder's own name is still there and no click listener was added, so the icon was
        // never tied to an app.
        EXPECT_EQ(item->name(), "items" + std::to_string(i));
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->GetComponent<EventTriggerListener>(), nullptr);
    }
    EXPECT_FALSE(app.HasLog("等待0.5秒"));
}

// Five entries widen the container by three rows; a name two entries share opens both.
TEST(MoreGames, ListRowsWidenTheContainerAndASharedNameOpensBoth) {
    TempCatalogue cat(kFive);
    TestApp app;
    Prefs::SetString("FirstOpenMore", "no");  // the tip was seen (any letter case)
    app.Start("PanelsTestScene");
    app.Frames(1);
    GameObject* panel = app.FindAny("moreGamePanel");
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    app.Frames(2);
    auto* list = panel->GetComponent<UIMoreGamePanelMgr>();
    EXPECT_EQ(list->_groupContainer->transform()->childCount(), 5);
    EXPECT_FLOAT_EQ(list->_container->sizeDelta().x, 2 * 450.0f + 3 * 450.0f);
    // The list opens at its start, the first app whole on the screen, also when shown again after a drag
    // to its far end.
    auto firstRowOnScreen = [&] {
        Vec2 c[4];
        Canvas::Of(panel)->UpdateLayout();
        list->_groupContainer->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<RectTransform>()
            ->GetWorldCorners(c);
        return c[0].x >= 0 && c[2].x <= 1920 && c[0].y >= 0 && c[2].y <= 1080;
    };
    EXPECT_TRUE(firstRowOnScreen());
    list->_container->SetAnchoredPosition({-1000, 0});
    app.Frames(1);
    EXPECT_FALSE(firstRowOnScreen());
    panel->SetActive(false);
    app.Frames(1);
    panel->SetActive(true);
    app.Frames(1);
    EXPECT_TRUE(firstRowOnScreen());
    ASSERT_TRUE(app.Click("乙"));  // a row visible without scrolling
    app.Frames(1);
    EXPECT_EQ(HostCalls("RateUs", "com.example.b"), 1);
    list->_container->SetAnchoredPosition({200, 0});  // as a drag to the right would
    ASSERT_TRUE(app.Click("甲"));
    app.Frames(1);
    EXPECT_EQ(HostCalls("RateUs", "com.example.a1"), 1);
    EXPECT_EQ(HostCalls("RateUs", "com.example.a2"), 1);
    EXPECT_EQ(test::Recorder().Count("RateUs"), 3);
}

// The first choice speaks the tip's line and asks for the store page at once (the host's check comes
// first, never a card to wait through), once; a later choice opens the store at once, without the tip.
TEST(MoreGames, TheFirstChoiceSpeaksTheTipAndOpensTheStoreAtOnce) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(1);
    GameObject* panel = app.FindAny("moreGamePanel");
    panel->SetActive(true);
    app.Frames(2);
    const auto& entries = UIMoreGameConfig::Instance()->SpreadUIList();
    const std::string name = entries[1].Name, package = entries[1].Packname;
    ASSERT_TRUE(app.Click(name));
    app.Frames(1);
    EXPECT_EQ(Prefs::GetString("FirstOpenMore", "YES"), "NO");
    EXPECT_TRUE(app.HasLog("MoreOfUsCanvas_OpenApp首次展示"));
    EXPECT_EQ(app.TraceWith({"\"ev\":\"sound\"", "点击这里还有更多好玩的"}).size(), 1u);
    EXPECT_EQ(HostCalls("RateUs", package), 1);
    EXPECT_FALSE(app.Find("goShowOnce"));
    app.Seconds(5);  // no timer and no touch opens anything more
    app.Tap({0, 0});
    app.Frames(2);
    EXPECT_EQ(test::Recorder().Count("RateUs"), 1);
    EXPECT_EQ(app.CountLog("真正跳转到应用市场:" + package), 1);

    ASSERT_TRUE(app.Click(entries[0].Name));
    app.Frames(1);
    EXPECT_EQ(HostCalls("RateUs", entries[0].Packname), 1);
    EXPECT_FALSE(app.Find("goShowOnce"));
    EXPECT_TRUE(app.HasLog("MoreOfUsCanvas_OpenApp不是首次展示,正式跳转" + entries[0].Packname));
}

}  // namespace
}  // namespace lh
