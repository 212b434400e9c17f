// The shooting scene's templates: the three balls, the dot of the aiming line, the items dropped
// behind a ball, the basket (hoop, rim pins, backboard, net, clean-shot zones and goal trigger) and
// the four letters.
#include <string>

#include "games/shooting/BallCtrl.h"
#include "games/shooting/BallDropItem.h"
#include "games/shooting/BasketMove.h"
#include "games/shooting/CheckCleanShot.h"
#include "games/shooting/DropItemCtrl.h"
#include "games/shooting/GoalAudioEffect.h"
#include "games/shooting/ShootingScene.h"
#include "games/shooting/ShootingSceneParts.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/WorldFactory.h"

namespace lh {

namespace {

using namespace shooting;
using world::Box;
using world::Circle;
using world::Obj;
using world::Picture;

// Builds one of three ball variants from an index of 0, 1 or 2, which also picks the picture, the
// name and the time bonus. Index 1 gives "Ball2" with picture Ball2; an index above 2 would read
// past the end of kPictures.
GameObject* BuildBall(int index) {
    static const char* const kPictures[] = {"Ball1", "Ball2", "Ball3"};
    GameObject* ball = Obj("Ball" + std::to_string(index + 1));
    ball->SetTag("Ball");
    ball->SetLayer(ShootingScene::BallLayer());
    Picture(ball, kArt + kPictures[index], 30)->SetEnabled(false);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    // With no gravity scale the physics engine does not pull the ball down. BallCtrl gets its own
    // gravity value below, so the two must not both be switched on without retuning the throw.
    rb->SetGravityScale(0);
    rb->SetMass(1);
    rb->SetAngularDrag(0.5f);
    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Circle(ball, ShootingScene::kBallRadius, false)->SetSharedMaterial(kBallMaterial);
    auto* ctrl = ball->AddComponent<BallCtrl>();
    ctrl->_power = ShootingScene::kPower;
    ctrl->Gravity = ShootingScene::kGravity;
    ctrl->_preLine = Prefabs::Get("Dot");
    ctrl->HitAE = "篮球落地";
    // Stays within 0 to 2, the range for which UIBasketBallMgr::ShowAddTime has a picture.
    ctrl->AddTimeIndex = index;
    // Ball1 gets no drops; only Ball2 and Ball3 carry the star and heart templates.
    if (index > 0) {
        auto* drop = ball->AddComponent<BallDropItem>();
        drop->_items = {Prefabs::Get("DropStar"), Prefabs::Get("DropHeart")};
    }
    return ball;
}

GameObject* BuildDot() {
    GameObject* dot = Obj("Dot");
    Picture(dot, kArt + "Dot", 40);
    dot->transform()->SetLocalScale({0.8f, 0.8f, 1});
    return dot;
}

// The picture is a full art path here, because the drops borrow UI art; BuildLetter, in contrast,
// puts kArt in front of its name.
GameObject* BuildDropItem(const std::string& name, const std::string& picture) {
    GameObject* item = Obj(name);
    Picture(item, picture, 25);
    item->transform()->SetLocalScale({0.16f, 0.16f, 1});
    auto* rb = item->AddComponent<Rigidbody2D>();
    rb->SetMass(1);
    rb->SetGravityScale(1);
    item->AddComponent<DropItemCtrl>();
    return item;
}

// Only the root gets a body. It is kinematic, so neither gravity nor a ball's impact moves it, and
// the parts hang under it as children and travel with it.
GameObject* BuildBasket() {
    const int layer = ShootingScene::BasketLayer();
    GameObject* basket = Obj("Basket");
    auto* rb = basket->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    basket->AddComponent<BasketMove>();

    // The scoreboard finds this object by its tag to place the clean-shot and time banners, so the
    // tag has to stay on the board itself.
    GameObject* board = Obj("Backboard", basket, {0.88f, 0.85f});
    board->SetTag("Backboard");
    Picture(board, kArt + "Backboard", 20);
    Box(board, {0.2f, 2.1f}, false)->SetSharedMaterial(kBoardMaterial);

    const float rimX = ShootingScene::kRimHalfWidth;
    // The solid rim is just two small circles, one at each edge of the hoop, which leaves the
    // space between them open for the ball.
    GameObject* pins = Obj("RimPins", basket);
    Circle(pins, 0.07f, false, {-rimX, 0})->SetSharedMaterial(kRimMaterial);
    Circle(pins, 0.07f, false, {rimX, 0})->SetSharedMaterial(kRimMaterial);

    // Both zones sit under one parent so that CheckCleanShot can hold them as a single object. The
    // upper one spans heights 0.35 to 0.55, the lower one -0.35 to -0.15, on either side of the
    // rim line.
    GameObject* zones = Obj("cleanShotGo", basket);
    GameObject* z1 = Obj("CleanShot1", zones, {0, 0.45f});
    z1->SetTag("CleanShot");
    Box(z1, {1.2f, 0.2f}, true);
    GameObject* z2 = Obj("CleanShot2", zones, {0, -0.25f});
    z2->SetTag("CleanShot");
    Box(z2, {0.9f, 0.2f}, true);

    GameObject* rim = Obj("Rim", basket);
    // These triggers share the pins' centres but have radius 0.16 against 0.07, so a ball that
    // touches a solid pin is already inside the trigger around it.
    Circle(rim, 0.16f, true, {-rimX, 0});
    Circle(rim, 0.16f, true, {rimX, 0});
    rim->AddComponent<CheckCleanShot>()->_cleanShotGo = zones;

    // Spans heights -0.625 to -0.475, below the lower clean-shot zone, so a ball falling through
    // the hoop meets both zones before the goal.
    GameObject* goal = Obj("GoalCol", basket, {0, -0.55f});
    Box(goal, {0.8f, 0.15f}, true);

    GameObject* swish = Obj("GoalAudio", basket, {0, -0.4f});
    Box(swish, {1.0f, 0.3f}, true);
    swish->AddComponent<GoalAudioEffect>();

    GameObject* net = Obj("Net", basket, {0, -0.45f});
    Picture(net, kArt + "Net", 34);
    GameObject* hoop = Obj("Hoop", basket, {0, 0});
    Picture(hoop, kArt + "Rim", 35);

    // Runs after the last child is added, since a part created later would miss the basket layer.
    basket->VisitSubtree(true, [layer](const GameObject& g) {
        const_cast<GameObject&>(g).SetLayer(layer);
        return true;
    });
    return basket;
}

// The name is used both for the object and for its picture file, so it must match an art file
// under kArt.
GameObject* BuildLetter(const std::string& name) {
    GameObject* letter = Obj(name);
    letter->SetTag("Letter");
    letter->SetLayer(ShootingScene::BasketLayer());
    Picture(letter, kArt + name, 28);
    Circle(letter, 0.5f, true);
    return letter;
}

// Ball1 is registered before the Dot template that its builder looks up by name, and Ball2 and
// Ball3 before their drops. The builders are therefore handed over as functions and must not run
// until the registrars below exist.
PrefabRegistrar ball1("Ball1", [] { return BuildBall(0); });
PrefabRegistrar ball2("Ball2", [] { return BuildBall(1); });
PrefabRegistrar ball3("Ball3", [] { return BuildBall(2); });
PrefabRegistrar dot("Dot", &BuildDot);
PrefabRegistrar dropStar("DropStar", [] { return BuildDropItem("DropStar", "UI/StarFull"); });
PrefabRegistrar dropHeart("DropHeart", [] { return BuildDropItem("DropHeart", "UI/ChanceFull"); });
PrefabRegistrar basketTemplate("Basket", &BuildBasket);
PrefabRegistrar letterG("LetterG", [] { return BuildLetter("LetterG"); });
PrefabRegistrar letterO("LetterO", [] { return BuildLetter("LetterO"); });
PrefabRegistrar letterA("LetterA", [] { return BuildLetter("LetterA"); });
PrefabRegistrar letterL("LetterL", [] { return BuildLetter("LetterL"); });

}  // namespace
}  // namespace lh
