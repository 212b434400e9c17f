// PFUI's tips bar (the shapes of the level still to place, with counts) and new-shape panel.
#include <algorithm>
#include <cstdlib>

#include "games/penguin/PFUI.h"
#include "platform/store/Prefs.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lh {

// The search includes inactive children, so a count can be changed while its label is hidden. A
// null entry gives null, which AddToCount accepts.
Text* PFUI::CountText(GameObject* entry) {
    return entry ? entry->GetComponentInChildren<Text>(true) : nullptr;
}

namespace {
// The label's own text is the stored count: "2" with delta -1 becomes "1". Text without a leading
// number reads as 0, so an empty label goes to "1" on the first add.
void AddToCount(Text* t, int delta) {
    if (!t) return;
    const int n = std::atoi(t->text().c_str()) + delta;
    t->SetText(std::to_string(n));
}
}  // namespace

// Takes the level's shapes in order, repeats included, and NextTips later walks the same list. For
// A, B, A the distinct names are A and B, the counts rise by 2 and 1, and the bar is 2 * 100 + 250
// = 450 wide. Counts are added to what the labels hold and _tipsIndex is not reset, so a second
// call on the same screen would pile up.
void PFUI::SetTipsType(const std::vector<std::string>& types) {
    _tipsTypes = types;
    GameObject* bar = _tipsUI.get();
    if (!bar) return;
    auto* barRect = bar->GetComponent<RectTransform>();
    if (barRect) UiTweens::AnchorMoveY(barRect, -140, 1)->SetEase(Ease::InOutBack);
    std::vector<std::string> distinct;
    for (const std::string& name : types) {
        Transform* entry = bar->transform()->Find(name);
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) {
            distinct.push_back(name);
            if (entry && entry->childCount() > 0) entry->GetChild(0)->gameObject()->SetActive(true);
        }
        if (entry) AddToCount(CountText(entry->gameObject()), 1);
    }
    if (barRect) barRect->SetSize({static_cast<float>(distinct.size()) * 100 + 250, 212});
    // x is the left edge of the next entry. Two entries 100 wide are centred at 150 and 270, with
    // a gap of 20 between them.
    float x = 100;
    for (const std::string& name : distinct) {
        Transform* entry = bar->transform()->Find(name);
        auto* rt = entry ? entry->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const float w = rt->size().x;
        if (Image* img = entry->gameObject()->GetComponent<Image>()) UiTweens::Fade(img, 0.5f, 0.5f);
        rt->SetAnchoredPosition({x + w / 2, 20});
        x += w + 20;
    }
}

// Takes one shape off the bar. The index advances even if the bar or the entry is missing, which
// keeps it in step with the list; once the list is used up, further calls do nothing.
void PFUI::NextTips() {
    GameObject* bar = _tipsUI.get();
    if (_tipsIndex < 0 || static_cast<size_t>(_tipsIndex) >= _tipsTypes.size()) return;
    if (bar)
        if (Transform* entry = bar->transform()->Find(_tipsTypes[static_cast<size_t>(_tipsIndex)]))
            AddToCount(CountText(entry->gameObject()), -1);
    ++_tipsIndex;
    if (static_cast<size_t>(_tipsIndex) == _tipsTypes.size() && bar)
        if (auto* rt = bar->GetComponent<RectTransform>())
            UiTweens::AnchorMoveY(rt, 1000, 1)->SetEase(Ease::InOutBack);  // out of view
}

void PFUI::NextShapeUI(const std::string& shapeName) {
    if (Prefs::GetInt(shapeName, 0) != 0) return;
    // The shape's name is itself the saved key. It is marked as seen before the panel is looked
    // up, so each shape is introduced at most once, even over several runs.
    Prefs::SetInt(shapeName, 1);
    GameObject* panel = _nextShapeUI.get();
    if (!panel) return;
    panel->SetActive(true);
    if (Transform* child = panel->transform()->Find(shapeName)) child->gameObject()->SetActive(true);
}

void PFUI::WireNextShapeClose() {
    GameObject* panel = _nextShapeUI.get();
    if (!panel) return;
    for (Button* btn : panel->GetComponentsInChildren<Button>(true))
        btn->onClick.AddListener([this] {
            GameObject* p = _nextShapeUI.get();
            if (!p) return;
            p->SetActive(false);
            Transform* t = p->transform();
            // The loop stops short of the last child, which stays as it is. The others are hidden
            // so that the next new shape does not appear together with an earlier one.
            for (int i = 0; i + 1 < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
        });
}

}  // namespace lh
