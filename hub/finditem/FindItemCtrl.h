#pragma once
// Story 1, "寻找失物": a dark outline of a lost thing flickers among the outlines and settles on one;
// the child pages through twelve candidates with the switch button and confirms with the other. A
// right answer flies the candidate into its outline, which lights up; a wrong one makes the child
// shake its head. After four finds the scene celebrates and plays story comic 1.
//
// Outlines are the objects tagged "ItemBlack", candidates those tagged "ItemOrigin"; a candidate
// matches an outline of the same name. Both buttons are world objects with a 2D collider and an
// armature with "Click".
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class ParticleEffect;
class Tween;

class FindItemCtrl : public Behaviour {
public:
    // Scene settings.
    Ref<GameObject> _role;         // the child, shown after the opening tip
    Ref<GameObject> _btnWrong;     // switch to the next candidate
    Ref<GameObject> _btnRight;     // confirm the candidate shown
    Ref<Armature> _mirrorBone;     // "Appear", "Static"
    Ref<ParticleEffect> _psShiny;  // played on a found outline

    static constexpr int kWanted = 4;         // outlines to find
    static constexpr int kCandidates = 12;    // candidates the scene holds
    static constexpr float kTipSeconds = 3;   // the opening tip before the first outline
    static constexpr float kFlicker = 0.15f;  // seconds between two outlines of the flicker
    static constexpr float kFlickerSeconds = 2;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kNextSeconds = 3;  // after a find, until the next outline
    static constexpr const char* kConfetti = "彩带特效";
    static constexpr const char* kLevelName = "寻找失物/1";

    // State, for tests and diagnostics.
    const std::vector<int>& blackItemIndex() const { return _blackItemIndex; }
    const std::vector<int>& originIndex() const { return _originIndex; }
    int blackCount() const { return _blackCount; }
    int originCount() const { return _originCount; }
    int step() const { return _step; }
    int count() const { return _count; }
    bool isFinish() const { return _isFinish; }
    GameObject* curBlackItem() const { return _curBlackItem; }
    GameObject* curOriginItem() const { return _curOriginItem; }

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    void PutUpOutline();
    void Flicker();
    void ShowNextCandidate();
    void OnPress(GameObject* hit);
    void FindTheThing();
    void Celebrate();
    void EndStory();
    void ShowButtons(bool show);

    Ref<Armature> _roleBone;
    std::vector<Ref<GameObject>> _blackItems;
    std::vector<int> _blackItemIndex;
    int _blackCount = 0;
    Ref<GameObject> _curBlackItem;
    std::vector<Ref<GameObject>> _originItems;
    std::vector<int> _originIndex;
    int _originCount = 0;
    int _step = 1;
    Ref<GameObject> _curOriginItem;
    int _count = 0;
    bool _isFinish = false;
    std::shared_ptr<Tween> _punch;  // the shown candidate's punch
};

}  // namespace lh
