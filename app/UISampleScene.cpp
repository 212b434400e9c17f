// The platform's picture and UI sample: SVG sprites in the world (sorting, colour, alpha, flips and a
// tiled ground), and a canvas with an image in each fill method, a button, a disabled button, a
// toggle and texts in Chinese and English.
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {
// Builds a static demo scene in one pass, world sprites first and then the canvas, and leaves its
// motion to two small behaviours that advance by frame time. Sprites go through one helper that
// places, scales, sorts and tints them, while the canvas elements come from UIFactory and hang
// directly under the canvas root. After the build, the only other activity is in the listeners on
// the button and the sound toggle, which keep alive what they need through their captures.
constexpr const char* kDir = "platform-sample/";

class Spin : public Behaviour {
public:
    // Rotation added per second, not per frame: at 40, a frame of 0.1 s turns the object by 4.
    // BuildUISample overrides it for each object it spins.
    float speed = 40;
    void Update() override {
        transform()->SetLocalRotationZ(transform()->localRotationZ() + speed * Time::deltaTime());
    }
};

// Runs the radial fill round and round in the window.
class FillSweep : public Behaviour {
public:
    void Update() override {
        if (auto* img = gameObject()->GetComponent<Image>()) {
            // A quarter of the picture per second, so a full sweep takes four seconds. Past 1 the
            // excess carries over instead of restarting at zero: 0.95 plus a 0.4 s frame gives
            // 1.05, which becomes 0.05. One subtraction is enough as long as a frame stays under
            // four seconds.
            float a = img->fillAmount() + 0.25f * Time::deltaTime();
            img->SetFillAmount(a > 1 ? a - 1 : a);
        }
    }
};

// Returns the renderer so that callers can chain further set-up, such as a flip, or reach the
// object to add a behaviour.
SpriteRenderer* AddSprite(const std::string& name, const std::string& pic, Vec3 pos, float scale, int order,
                          Color color = Color::white()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->LoadSprite(std::string(kDir) + pic);
    sr->SetSortingOrder(order);
    sr->SetColor(color);
    return sr;
}

void BuildUISample() {
    Camera::main().backgroundColor = {0.62f, 0.84f, 0.97f, 1};
    // World: 19.2 x 10.8 units on a landscape screen.
    AddSprite("Sun", "sun", {-7.6f, 3.6f, 0}, 1.0f, -5)->gameObject()->AddComponent<Spin>()->speed = 15;
    AddSprite("Cloud", "cloud", {-5.8f, 3.0f, 0}, 1.1f, 2, {1, 1, 1, 0.85f});
    AddSprite("TreeLeft", "tree", {-7.9f, -3.0f, 0}, 1.2f, 1);
    AddSprite("TreeRight", "tree", {7.9f, -3.0f, 0}, 1.2f, 1)->SetFlipX(true);
    SpriteRenderer* ground = AddSprite("Ground", "grass", {0, -4.9f, 0}, 1.0f, 0);
    ground->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    // The width equals the 19.2 units of the landscape world, so the tiles run from edge to edge.
    ground->SetSize({19.2f, 1.0f});
    const Color starColors[3] = {{1, 1, 1, 1}, {1, 0.6f, 0.6f, 1}, {0.6f, 1, 0.7f, 0.6f}};
    // Each star differs in place, size, tint and speed: x is -7.2, -5.9, -4.6, scale 0.6, 0.8, 1.0
    // and speed 30, 60, 90. The last one is also translucent, with alpha 0.6.
    for (int i = 0; i < 3; ++i) {
        auto* s = AddSprite("Star" + std::to_string(i + 1), "star",
                            {-7.2f + 1.3f * static_cast<float>(i), -3.6f, 0},
                            0.6f + 0.2f * static_cast<float>(i), 3, starColors[i]);
        s->gameObject()->AddComponent<Spin>()->speed = 30.0f * static_cast<float>(i + 1);
    }

    // Canvas over the world.
    Canvas* canvas = UIFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f, 0);
    Transform* root = canvas->transform();
    Image* panel = UIFactory::CreateImage("Panel", root, "", {0, 40}, {1240, 660}, {1, 1, 1, 0.55f});
    // The panel is only a backdrop for the controls, so it is kept out of pointer hits.
    panel->SetRaycastTarget(false);
    Text* title = UIFactory::CreateText("Title", root, "小帮手 Little Helpers：你好，world!", 64, {0, 430},
                                        {1400, 100}, {0.1f, 0.2f, 0.45f, 1});
    title->SetAlignment(Text::Alignment::MiddleCenter);

    // One row per fill demo. The name is also the stem for the objects made beside it, with "Back"
    // and "Label" added, and amount is the starting fill from 0 to 1.
    struct FillDemo {
        const char* name;
        const char* pic;
        FillMethod method;
        int origin;
        float amount;
        const char* label;
    };
    const FillDemo fills[5] = {
        {"FillHorizontal", "bar", FillMethod::Horizontal, 0, 0.7f, "水平 Horizontal"},
        {"FillVertical", "bar", FillMethod::Vertical, 0, 0.55f, "垂直 Vertical"},
        {"FillRadial90", "disc", FillMethod::Radial90, 0, 0.6f, "90°"},
        {"FillRadial180", "disc", FillMethod::Radial180, 0, 0.6f, "180°"},
        {"FillRadial360", "disc", FillMethod::Radial360, 0, 0.65f, "360°"},
    };
    for (int i = 0; i < 5; ++i) {
        // Columns are centred on the canvas: x is -480, -240, 0, 240, 480. Pictures 180 wide leave
        // gaps of 60, and the outermost labels, 230 wide, reach 595, inside the panel's half width
        // of 620.
        float x = -480.0f + 240.0f * static_cast<float>(i);
        // A faint full picture behind each fill shows what is left out.
        UIFactory::CreateImage(std::string(fills[i].name) + "Back", root, std::string(kDir) + fills[i].pic,
                               {x, 170}, {180, 180}, {1, 1, 1, 0.25f})
            ->SetRaycastTarget(false);
        Image* img = UIFactory::CreateImage(fills[i].name, root, std::string(kDir) + fills[i].pic, {x, 170},
                                            {180, 180});
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(fills[i].method);
        img->SetFillOrigin(fills[i].origin);
        img->SetFillAmount(fills[i].amount);
        // Only this one moves, sweeping on from its 0.65; the other four keep the amounts in the
        // table.
        if (fills[i].method == FillMethod::Radial360) img->gameObject()->AddComponent<FillSweep>();
        UIFactory::CreateText(std::string(fills[i].name) + "Label", root, fills[i].label, 30, {x, 50},
                              {230, 50}, {0.15f, 0.15f, 0.15f, 1});
    }

    Button* start = UIFactory::CreateButton("StartButton", root, std::string(kDir) + "button", "开始 Start",
                                            {-300, -130}, {320, 110});
    Text* counter = UIFactory::CreateText("ClickCount", root, "点击 clicks: 0", 34, {-300, -230}, {400, 60},
                                          {0.1f, 0.3f, 0.1f, 1});
    // The click listener outlives this function, so it holds a Ref and checks it on each click
    // rather than keeping the raw pointer.
    Ref<Text> counterRef(counter);
    // The count lives on the heap because a local would be gone by the first click. Copies of the
    // listener share the same number, and the lambda can raise it without being mutable.
    auto clicks = std::make_shared<int>(0);
    start->onClick.AddListener([counterRef, clicks] {
        ++*clicks;
        Log::Debug("sample button clicked");
        if (Text* t = counterRef.get()) t->SetText("点击 clicks: " + std::to_string(*clicks));
    });
    Button* off = UIFactory::CreateButton("DisabledButton", root, std::string(kDir) + "button",
                                          "关闭 Disabled", {120, -130}, {320, 110});
    off->SetInteractable(false);

    Toggle* sound = UIFactory::CreateToggle("SoundToggle", root, std::string(kDir) + "box",
                                            std::string(kDir) + "check", "声音 Sound", {-60, -240}, 80);
    sound->onValueChanged.AddListener([](bool on) { Log::Debug(on ? "sound on" : "sound off"); });
    Toggle* music = UIFactory::CreateToggle("MusicToggle", root, std::string(kDir) + "box",
                                            std::string(kDir) + "check", "音乐 Music", {250, -240}, 80);
    // No listener is attached to this toggle, so switching it writes no log line.
    music->SetIsOn(false);

    Text* corner = UIFactory::CreateText("CornerNote", root, "左下角 bottom-left", 28, {0, 0}, {400, 50},
                                         {0.2f, 0.2f, 0.2f, 1});
    RectTransform* crt = corner->rectTransform();
    // Anchors and pivot all sit at the bottom-left corner, so the position below is the gap
    // between the canvas corner and the text's own corner: 20 across and 16 up. It replaces the
    // zero position given at creation.
    crt->SetAnchors({0, 0}, {0, 0});
    crt->SetPivot({0, 0});
    crt->SetAnchoredPosition({20, 16});
    corner->SetAlignment(Text::Alignment::LowerLeft);
}

// Constructing this object is what makes the scene known by name; the builder is passed as a
// pointer and not called here.
SceneRegistrar reg("PlatformUISample", &BuildUISample);
}  // namespace

}  // namespace lh
