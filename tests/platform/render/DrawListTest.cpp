// The draw list's UI part, collected from the canvases alone (as pointer raycasts do), matches the one a
// walk of the whole hierarchy collects: the same root canvases in the same order and the same drawables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFactory.h"

namespace lh {
namespace {

// The UI part of a list as names: "canvas order: drawable drawable ..." per root canvas.
std::vector<std::string> UiOf(const DrawList& list) {
    std::vector<std::string> out;
    for (const auto& g : list.canvases()) {
        std::string s = g.canvas->gameObject()->name() + " " + std::to_string(g.order) + ":";
        for (int i = g.begin; i < g.end; ++i)
            s += " " + list.ui()[static_cast<size_t>(i)].component->gameObject()->name();
        out.push_back(s);
    }
    return out;
}

void ExpectSameUi(const char* when) {
    DrawList full, uiOnly;
    full.Build();
    uiOnly.Build(false);
    EXPECT_EQ(UiOf(uiOnly), UiOf(full)) << when;
    EXPECT_TRUE(uiOnly.world().empty()) << when;
}

TEST(DrawListTest, CanvasesAloneGiveTheUiAWholeWalkGives) {
    Engine engine;
    // World objects with canvases at several depths among them, ties of sorting order, a canvas inside
    // a canvas, a disabled one, one on an inactive object, and one kept across loads.
    GameObject* world = GameObject::Create("World");
    world->AddComponent<SpriteRenderer>();
    GameObject* deep = GameObject::Create("Deep", GameObject::Create("Mid", world->transform())->transform());
    Canvas* c1 = UIFactory::CreateCanvas("C1", {1920, 1080}, 0, 2);
    c1->transform()->SetParent(deep->transform());
    UIFactory::CreateImage("C1a", c1->transform(), "", {0, 0}, {10, 10});
    Canvas* c2 = UIFactory::CreateCanvas("C2", {1920, 1080}, 0, 0);
    UIFactory::CreateImage("C2a", c2->transform(), "", {0, 0}, {10, 10});
    GameObject* inner = UIFactory::CreateObject("Inner", c2->transform(), {0, 0}, {50, 50});
    inner->AddComponent<Canvas>()->SetSortingOrder(-5);
    UIFactory::CreateImage("Innera", inner->transform(), "", {0, 0}, {10, 10});
    Canvas* c3 = UIFactory::CreateCanvas("C3", {1920, 1080}, 0, 2);
    UIFactory::CreateImage("C3a", c3->transform(), "", {0, 0}, {10, 10});
    c3->transform()->SetParent(world->transform());
    Canvas* off = UIFactory::CreateCanvas("Off", {1920, 1080}, 0, 1);
    UIFactory::CreateImage("Offa", off->transform(), "", {0, 0}, {10, 10});
    off->SetEnabled(false);
    Canvas* hidden = UIFactory::CreateCanvas("Hidden", {1920, 1080}, 0, 1);
    UIFactory::CreateImage("Hiddena", hidden->transform(), "", {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    Canvas* kept = UIFactory::CreateCanvas("Kept", {1920, 1080}, 0, 0);
    UIFactory::CreateImage("Kepta", kept->transform(), "", {0, 0}, {10, 10});
    DontDestroyOnLoad(kept->gameObject());
    Canvas* late = UIFactory::CreateCanvas("Late", {1920, 1080}, 0, 0);
    UIFactory::CreateImage("Latea", late->transform(), "", {0, 0}, {10, 10});

    ExpectSameUi("as built");
    {
        DrawList l;
        l.Build(false);
        EXPECT_EQ(UiOf(l), (std::vector<std::string>{"C2 0: C2a Innera", "Late 0: Latea", "Kept 0: Kepta",
                                                     "C1 2: C1a", "C3 2: C3a"}));
    }

    // Changes of order, of the tree and of the flags the walk looks at.
    deep->transform()->SetAsFirstSibling();
    c3->transform()->SetAsFirstSibling();
    ExpectSameUi("siblings reordered");
    c1->transform()->SetParent(c2->transform());
    off->SetEnabled(true);
    hidden->gameObject()->SetActive(true);
    world->SetActive(false);
    ExpectSameUi("reparented and switched");
    inner->transform()->SetParent(nullptr);
    Destroy(late->gameObject());
    engine.Frame(1.0 / 60);
    ExpectSameUi("a nested canvas made a root, one destroyed");
}

}  // namespace
}  // namespace lh
