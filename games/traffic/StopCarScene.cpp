// The traffic scenes. "StopCar" is the story (level mode): the crossing of TrafficLayouts.cpp with its
// push button, the role and its tips, the tutorial with its skip button, the two crossing guides, the
// finish confetti and comic 2. "test" is the mini-game: the manager holds the current layout (template
// "StopCarLayout0" .. "StopCarLayout2") as its only child; its exit buttons lead back to the hub. It
// has the story's tutorial card too, shown on its first visit in a run.
#include "games/traffic/StopCarManager.h"
#include "games/traffic/StopCarUI.h"
#include "games/traffic/TrafficLayout.h"
#include "games/traffic/TrafficScene.h"
#include "platform/anim/Armature.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {

using world::Obj;

const std::string kArt = "games/traffic/";

void SetupCamera() {
    TrafficScene::SetupLayers();
    Camera::main().Reset();
    Camera::main().orthographicSize = TrafficScene::kOrthographicSize;
}

ParticleEffect* BuildConfetti() {
    GameObject* go = Obj("ps", nullptr, {0, 2});
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->Load("Effects/Confetti");
    fx->SetSortingOrder(70);
    return fx;
}

// The pulsing ring round the button; a press removes it.
GameObject* BuildHint(Vec2 at) {
    GameObject* hint = Obj("tips", nullptr, at);
    auto* sr = hint->AddComponent<SpriteRenderer>();
    sr->LoadSprite(kArt + "HintRing");
    sr->SetSortingOrder(44);
    return hint;
}

// The tutorial "tipsGo" (inactive until 4.5 s after the start) with the armature "tutorial" and the
// skip button "btnSkip" on a canvas of its own above the game's and its pause button (a card up takes
// every press).
GameObject* BuildTutorial(Ref<Button>& skip) {
    Canvas* canvas = UIFactory::CreateCanvas("TutorialCanvas", {1920, 1080}, 0.5f, 55);
    GameObject* tips = UIFactory::CreateObject("tipsGo", canvas->transform(), {0, 0}, {0, 0});
    tips->GetComponent<RectTransform>()->Stretch();
    UIFactory::CreateImage("tutorialMask", tips->transform(), "UI/Mask", {0, 0}, {2400, 1400});
    GameObject* anim = UIFactory::CreateObject("tutorial", tips->transform(), {0, 40}, {900, 560});
    anim->AddComponent<Armature>()->Load(kArt + "Armatures/Tutorial");
    Button* b = UIFactory::CreateButton("btnSkip", tips->transform(), "", "", {-260, 120}, {360, 142});
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
    RectTransform* rt = b->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetAnchoredPosition({-260, 120});
    skip = b;
    ModalPanel::Mark(tips);
    tips->SetActive(false);
    return tips;
}

void BuildStory() {
    SetupCamera();
    const TrafficLayout& layout = StoryLayout();
    TrafficScene::BuildLayout(layout, true, nullptr);
    std::vector<Ref<GameObject>> guides;
    int i = 0;
    for (Vec2 g : layout.guides) {
        GameObject* guide = Obj("points" + std::to_string(i++), nullptr, g);
        auto* sr = guide->AddComponent<SpriteRenderer>();
        sr->LoadSprite(kArt + "Guide");
        sr->SetSortingOrder(-20);
        guide->SetActive(false);
        guides.emplace_back(guide);
    }
    GameObject* hint = BuildHint(layout.light + Vec2{0, 0.1f});
    ParticleEffect* ps = BuildConfetti();
    TrafficScene::BuildCanvas(TrafficScene::kStoryTarget, TrafficScene::kMiniGame, false);
    Ref<Button> skip;
    GameObject* tutorial = BuildTutorial(skip);
    Prefabs::Get("GameTips").Instantiate();
    Prefabs::Get("GameEnd").Instantiate();

    GameObject* mgrObj = Obj("StopCarManager", nullptr, {});
    auto* mgr = mgrObj->AddComponent<StopCarManager>();
    mgr->WhetherLevel = true;
    mgr->_maxcar = TrafficScene::kStoryTarget;
    mgr->_tips = hint;
    mgr->_points = guides;
    mgr->_tipsGo = tutorial;
    mgr->_btnSkip = skip;
    mgr->_ps = ps;
    mgr->levelName = TrafficScene::kStory;
}

void BuildMiniGame() {
    SetupCamera();
    ParticleEffect* ps = BuildConfetti();
    GameObject* hint = BuildHint(MiniGameLayout(0).light + Vec2{0, 0.2f});
    TrafficScene::BuildCanvas(TrafficScene::kMiniGameTarget, TrafficScene::kHub, true);
    Ref<Button> skip;
    GameObject* tutorial = BuildTutorial(skip);
    Prefabs::Get("GameTips").Instantiate();

    GameObject* mgrObj = Obj("StopCarManager", nullptr, {});
    auto* mgr = mgrObj->AddComponent<StopCarManager>();
    mgr->WhetherLevel = false;
    mgr->_tipsGo = tutorial;
    mgr->_btnSkip = skip;
    mgr->_maxcar = TrafficScene::kMiniGameTarget;
    for (int l = 0; l < 3; ++l)
        mgr->_levels[static_cast<size_t>(l)] = Prefabs::Get("StopCarLayout" + std::to_string(l));
    mgr->_tips = hint;
    mgr->_ps = ps;
    mgr->levelName = TrafficScene::kMiniGame;
    // The hint belongs to the first layout's light and goes with it.
    GameObject* first = mgr->_levels[0].Instantiate(mgrObj->transform());
    if (first) hint->transform()->SetParent(first->transform());
}

SceneRegistrar storyScene(TrafficScene::kStory, &BuildStory);
SceneRegistrar miniGameScene(TrafficScene::kMiniGame, &BuildMiniGame);

}  // namespace

}  // namespace lh
