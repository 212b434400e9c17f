/*
 * Marks objects as modal panels and keeps a list of the attached markers, while the choice of the
 * front-most one is left to EventSystem. It can also report which interactable controls of a panel
 * reach beyond the screen, by laying out the panel's canvas and testing their corners.
 */
#include "platform/ui/ModalPanel.h"

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace lh {

namespace {
// Never freed: markers that outlive the program's statics may still leave it.
std::vector<ModalPanel*>& AttachedList() {
    static auto* list = new std::vector<ModalPanel*>;
    return *list;
}
}  // namespace

// Copies only the base; attached_ is not taken over, so the copy is listed through its own
// OnAttach.
ModalPanel::ModalPanel(const ModalPanel& other) : Cloneable<ModalPanel, Component>(other) {}

ModalPanel::~ModalPanel() {
    if (!attached_) return;
    auto& list = AttachedList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) {
            list[i] = list.back();
            list.pop_back();
            break;
        }
}

void ModalPanel::OnAttach() {
    // The destructor removes a single entry, so a second listing would leave a dangling pointer
    // behind.
    if (attached_) return;
    attached_ = true;
    AttachedList().push_back(this);
}

ModalPanel* ModalPanel::Mark(GameObject* panel) {
    if (!panel) return nullptr;
    // Marking twice returns the existing marker.
    if (auto* m = panel->GetComponent<ModalPanel>()) return m;
    return panel->AddComponent<ModalPanel>();
}

const std::vector<ModalPanel*>& ModalPanel::Attached() {
    return AttachedList();
}

ModalPanel* ModalPanel::Front() {
    return EventSystem::FrontModal();
}

std::vector<std::string> ModalPanel::ControlsOffScreen() const {
    std::vector<std::string> out;
    GameObject* root = gameObject();
    if (!root->activeInHierarchy()) return out;
    // Laid out first, so that the corners read below fit the current screen size.
    if (Canvas* c = Canvas::Of(root)) c->UpdateLayout();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    constexpr float kSlack = 0.5f;  // rounding of the layout
    for (Selectable* s : root->GetComponentsInChildren<Selectable>(false)) {
        if (!s->IsInteractable()) continue;
        auto* rt = s->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        Vec2 c[4];
        rt->GetWorldCorners(c);
        // One corner outside is enough, and the break lists the control once. On a 1920 wide
        // screen x = 1920.4 passes and 1920.6 is reported.
        for (const Vec2& p : c)
            if (p.x < -kSlack || p.y < -kSlack || p.x > w + kSlack || p.y > h + kSlack) {
                out.push_back(s->gameObject()->name());
                break;
            }
    }
    return out;
}

}  // namespace lh
