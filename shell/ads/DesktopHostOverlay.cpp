/*
 * Builds the host's own layer of UI, one canvas holding the advert card, the video, the toast and
 * the parental gate, and drives what they need each frame. Create makes the canvas and hands its
 * root to one builder per panel; each builder wires its controls into the panel's component,
 * switches the object off and returns the component, which the overlay keeps. From then on the
 * panels are reached through those fields. Update runs the work queued for later, and LateUpdate
 * ticks the advert card.
 */
#include "shell/ads/DesktopHostOverlay.h"

#include "core/LanguageLocalization.h"
#include "platform/automation/Runner.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/ads/HostAdvertPanel.h"
#include "shell/ads/HostToast.h"
#include "shell/ads/HostVideoPanel.h"
#include "shell/ads/ParentalGate.h"

namespace lh {

namespace {

constexpr Color kInk{0.29f, 0.2f, 0.15f, 1};
constexpr Color kPaper{1, 0.965f, 0.878f, 1};

// Made with zero size because Stretch then fits it to its parent.
GameObject* FullScreen(const std::string& name, Transform* parent) {
    GameObject* go = UIFactory::CreateObject(name, parent, {0, 0}, {0, 0});
    go->GetComponent<RectTransform>()->Stretch();
    return go;
}

Image* Mask(Transform* parent) {
    Image* m = UIFactory::CreateImage("Mask", parent, "UI/Mask", {0, 0}, {0, 0});
    m->rectTransform()->Stretch();
    return m;
}

Button* CloseButton(Transform* parent, Vec2 pos, float size) {
    Button* b = UIFactory::CreateButton("Close", parent, "UI/Button/Close", "", pos, {size, size});
    return b;
}

HostAdvertPanel* BuildAdvert(Transform* root, bool zh) {
    // A card at an edge of the screen, where it covers none of the game's controls (HostAdvertPanel).
    Image* card = UIFactory::CreateImage("HostAdvert", root, "UI/Banner", {0, 0}, {800, 240});
    // Anchor and pivot are both the bottom centre, so the offset of 30 is the gap between the
    // screen's lower edge and the card's. It is also the first entry of AdvertPlaces.
    card->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    card->rectTransform()->SetPivot({0.5f, 0});
    card->rectTransform()->SetAnchoredPosition({0, 30});
    auto* panel = card->gameObject()->AddComponent<HostAdvertPanel>();
    panel->icon = UIFactory::CreateImage("Icon", card->transform(), "", {-290, 0}, {170, 170});
    panel->title = UIFactory::CreateText("Title", card->transform(), "", 48, {-10, 25}, {340, 80}, kInk);
    UIFactory::CreateText("Caption", card->transform(), zh ? "我们的其他好玩游戏" : "More games from us", 28,
                          {-10, -45}, {340, 50}, kInk);
    UIFactory::CreateText("AdMark", card->transform(), zh ? "广告" : "Ad", 24, {-150, 90}, {70, 36}, kInk);
    // As large as the games' own large buttons: a child closes it with one press.
    Button* close = CloseButton(card->transform(), {285, 0}, HostAdvertPanel::kCloseSize);
    // The handler holds a Ref and tests it, so a press that comes when the panel is gone does
    // nothing. The other close buttons do the same.
    Ref<HostAdvertPanel> self(panel);
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    card->gameObject()->SetActive(false);
    return panel;
}

HostVideoPanel* BuildVideo(Transform* root, bool zh) {
    GameObject* go = FullScreen("HostVideo", root);
    ModalPanel::Mark(go);
    UIFactory::CreateImage("Backdrop", go->transform(), "", {0, 0}, {0, 0}, {0.1f, 0.08f, 0.06f, 1})
        ->rectTransform()
        ->Stretch();
    auto* panel = go->AddComponent<HostVideoPanel>();
    Image* screen =
        UIFactory::CreateImage("Screen", go->transform(), "", {0, 30}, {1140, 640}, {0.31f, 0.7f, 0.91f, 1});
    UIFactory::CreateImage("Grass", screen->transform(), "", {0, -260}, {1140, 120},
                           {0.42f, 0.77f, 0.32f, 1});
    panel->spinner = UIFactory::CreateImage("Sun", screen->transform(), "UI/StarFull", {420, 200}, {150, 150})
                         ->gameObject();
    // substr(7) drops the seven characters of "Sprite/" to get the object name: "Sprite/FruitFarm"
    // gives "FruitFarm". A path with another prefix needs another count.
    for (const char* icon : {"Sprite/FruitFarm", "Sprite/DinoPuzzle", "Sprite/TinyRocket"})
        panel->actors.push_back(
            UIFactory::CreateImage(std::string(icon).substr(7), screen->transform(), icon, {0, 0}, {170, 170})
                ->gameObject());
    UIFactory::CreateText("Caption", go->transform(), zh ? "奖励短片" : "Reward video", 44, {0, 400},
                          {800, 70}, Color::white());
    UIFactory::CreateImage("ProgressBack", go->transform(), "UI/ProgressBack", {0, -340}, {1000, 48});
    Image* bar = UIFactory::CreateImage("Progress", go->transform(), "UI/ProgressBar", {0, -340}, {1000, 48});
    // The bar has to be of the Filled type for a fill amount to show; it starts empty.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0);
    panel->progressBar = bar;
    Button* close = CloseButton(go->transform(), {640, 400}, 110);
    Ref<HostVideoPanel> self(panel);
    close->onClick.AddListener([self] {
        if (self) self->CloseEarly();
    });
    go->SetActive(false);
    return panel;
}

HostToast* BuildToast(Transform* root) {
    Image* back =
        UIFactory::CreateImage("HostToast", root, "", {0, 0}, {900, 110}, {0.29f, 0.2f, 0.15f, 0.85f});
    // Keeps the toast's backing from taking presses meant for what lies under it.
    back->SetRaycastTarget(false);
    back->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    back->rectTransform()->SetAnchoredPosition({0, 400});
    auto* toast = back->gameObject()->AddComponent<HostToast>();
    toast->label =
        UIFactory::CreateText("Text", back->transform(), "", 40, {0, 0}, {860, 100}, Color::white());
    back->gameObject()->SetActive(false);
    return toast;
}

ParentalGate* BuildGate(Transform* root, bool zh) {
    GameObject* go = FullScreen("ParentalGate", root);
    ModalPanel::Mark(go);
    Mask(go->transform());
    auto* gate = go->AddComponent<ParentalGate>();
    Image* panel = UIFactory::CreateImage("Panel", go->transform(), "UI/Panel", {0, 0}, {1200, 800});
    UIFactory::CreateText("Title", panel->transform(), zh ? "请家长来帮忙" : "For grown-ups", 64, {0, 300},
                          {900, 90}, kInk);
    gate->questionText =
        UIFactory::CreateText("Question", panel->transform(), "", 56, {0, 160}, {1000, 150}, kInk);
    UIFactory::CreateText("Instruction", panel->transform(),
                          zh ? "请按住正确答案两秒钟" : "Press and hold the right answer for two seconds", 36,
                          {0, 40}, {1000, 60}, kInk);
    // The buttons stand at x = -360, 0 and 360. Each is 320 wide, so 40 stays free between
    // neighbours, and the row spans -520 to 520 inside a panel that reaches from -600 to 600. The
    // index is also the button's slot in answerButtons.
    for (int i = 0; i < 3; ++i) {
        Button* b =
            UIFactory::CreateButton("Answer" + std::to_string(i), panel->transform(), "UI/PillButtonBlue", "",
                                    {-360.0f + 360.0f * static_cast<float>(i), -120}, {320, 150});
        gate->answerButtons[static_cast<size_t>(i)] = b;
    }
    UIFactory::CreateImage("HoldBack", panel->transform(), "UI/ProgressBack", {0, -290}, {700, 40});
    Image* hold = UIFactory::CreateImage("Hold", panel->transform(), "UI/ProgressBar", {0, -290}, {700, 40});
    hold->SetType(Image::Type::Filled);
    hold->SetFillMethod(FillMethod::Horizontal);
    hold->SetFillAmount(0);
    hold->SetRaycastTarget(false);
    gate->holdBar = hold;
    Button* close = CloseButton(panel->transform(), {560, 360}, 120);
    Ref<ParentalGate> self(gate);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    // The gate takes the run's seed, so runs with the same seed start its questions from the same
    // state; without a runner it keeps the state it was made with.
    if (Runner* r = Runner::Current()) gate->Seed(r->options().seed);
    go->SetActive(false);
    return gate;
}

}  // namespace

DesktopHostOverlay* DesktopHostOverlay::Create() {
    // The panels need an engine to live in; callers must expect null, as DesktopHost::Call does.
    if (!Engine::Current()) return nullptr;
    // Read once for the labels written here, which keep this language as long as the overlay
    // lives.
    const bool zh = LanguageLocalization::IsChinese;
    BuildScope scope;
    Canvas* canvas = UIFactory::CreateCanvas("DesktopHostOverlay", {1920, 1080}, 0.5f, kSortingOrder);
    GameObject* root = canvas->gameObject();
    root->GetComponent<RectTransform>()->Stretch();
    // Kept across scene changes, so an open gate or a queued callback outlives the scene that
    // asked for it.
    DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<DesktopHostOverlay>();
    overlay->advert = BuildAdvert(root->transform(), zh);
    overlay->video = BuildVideo(root->transform(), zh);
    overlay->toast = BuildToast(root->transform());
    overlay->gate = BuildGate(root->transform(), zh);
    return overlay;
}

// Called from the root rather than the card, so Tick reaches the card even while its own object is
// switched off.
void DesktopHostOverlay::LateUpdate() {
    // After the game's own updates, so a control that came up this frame is seen before it is drawn.
    if (HostAdvertPanel* a = advert.get()) a->Tick();
}

void DesktopHostOverlay::Update() {
    std::vector<std::function<void()>> due;
    // The queue is emptied before anything runs: a function that queues more work adds to the
    // fresh later_, which waits for the next Update, and does not disturb the loop over `due`.
    due.swap(later_);
    for (auto& fn : due) fn();
}

}  // namespace lh
