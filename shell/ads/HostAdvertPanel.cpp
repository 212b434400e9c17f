/*
 * Takes house adverts in turn from a catalogue and shows one as a card where it covers nothing
 * that must stay clear. Load selects an entry, Show fills the card but leaves it inactive, and
 * Tick, driven from outside the card, later places and activates it. The indices loaded_ and
 * shown_ point into entries_, with -1 for none, so the list must not change once they are in use.
 */
#include "shell/ads/HostAdvertPanel.h"

#include "core/LanguageLocalization.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "platform/base/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ads/AdvertPlace.h"

namespace lh {

// The read is marked done before it is tried, so a failed one is not repeated and a later
// catalogue name has no effect. With three entries, successive calls load 0, 1, 2 and then 0
// again; with none, loaded_ stays -1 and Show returns without waiting.
void HostAdvertPanel::Load(const std::string& catalogue) {
    if (!read_) {
        read_ = true;
        std::string path = "Config/" + catalogue + "/SpreadUIConfig";
        auto text = Resources::LoadText(path);
        auto json = text ? Json::Parse(*text) : std::nullopt;
        if (json && json->is_object() && json->contains("SpreadUIList") &&
            (*json)["SpreadUIList"].is_array()) {
            for (const auto& e : (*json)["SpreadUIList"]) {
                Entry entry{
                    Json::Get<std::string>(e, "Name", ""), Json::Get<std::string>(e, "GlobalName", ""),
                    Json::Get<std::string>(e, "Packname", ""), Json::Get<std::string>(e, "Sprite", "")};
                if (!entry.name.empty()) entries_.push_back(std::move(entry));
            }
        }
        if (entries_.empty()) Log::Warning("host advert: no apps in " + path);
    }
    if (entries_.empty()) return;
    loaded_ = next_;
    next_ = (next_ + 1) % static_cast<int>(entries_.size());
}

void HostAdvertPanel::Show(const std::string& catalogue) {
    if (loaded_ < 0) Load(catalogue);
    if (loaded_ < 0) return;
    shown_ = loaded_;
    // Using up the loaded advert makes a later Show without a Load move on to the next app.
    loaded_ = -1;
    const Entry& e = entries_[static_cast<size_t>(shown_)];
    if (Image* i = icon.get()) i->LoadSprite("Sprite/" + e.sprite);
    if (Text* t = title.get()) t->SetText(LanguageLocalization::IsChinese ? e.name : e.globalName);
    shownFor_ = 0;
    waitedFor_ = 0;
    waiting_ = true;
    gameObject()->SetActive(false);
}

void HostAdvertPanel::Hide() {
    waiting_ = false;
    gameObject()->SetActive(false);
}

bool HostAdvertPanel::PlaceClearOf(const std::vector<ScreenBox>& keepClear) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Transform* parent = transform()->parent();
    auto* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt || !prt) return false;
    // The card's box at each place, worked out from the overlay's own box, so a waiting (inactive)
    // card is measured as it would stand.
    const ScreenBox screen = BoxOf(prt);
    const Vec2 canvasSize = prt->size();
    // Screen units per canvas unit. For a canvas 1000 wide on a screen box 500 wide starting at 0,
    // k is 0.5: a card 300 wide with anchor 1 and offset -20 starts at 500 + (-20 - 300) * 0.5 =
    // 340 and ends at 490. The sum takes the pivot to equal the anchor, so both are set together
    // below.
    const float k = canvasSize.x > 0 ? (screen.x1 - screen.x0) / canvasSize.x : 1.0f;
    const Vec2 size = rt->sizeDelta();
    for (const AdvertPlaceAt& p : AdvertPlaces()) {
        const float x0 =
            screen.x0 + p.anchor.x * (screen.x1 - screen.x0) + (p.offset.x - p.anchor.x * size.x) * k;
        const float y0 =
            screen.y0 + p.anchor.y * (screen.y1 - screen.y0) + (p.offset.y - p.anchor.y * size.y) * k;
        const ScreenBox card{x0, y0, x0 + size.x * k, y0 + size.y * k};
        if (card.OverlapsAny(keepClear)) continue;
        rt->SetAnchors(p.anchor, p.anchor);
        rt->SetPivot(p.anchor);
        rt->SetAnchoredPosition(p.offset);
        return true;
    }
    return false;
}

bool HostAdvertPanel::IsShowing() const {
    return gameObject()->activeInHierarchy();
}

// Still gives the last advert after the card has hidden; null until a Show has found an entry.
const HostAdvertPanel::Entry* HostAdvertPanel::Shown() const {
    return shown_ >= 0 ? &entries_[static_cast<size_t>(shown_)] : nullptr;
}

void HostAdvertPanel::Tick() {
    const float dt = Time::unscaledDeltaTime();
    if (waiting_) {
        waitedFor_ += dt;
        if (waitedFor_ < kSettleSeconds) return;
        // The place is tried before the time limit is checked, so one that clears on the last tick
        // still counts.
        if (PlaceClearOf(AdvertKeepClear(transform()->parent()->gameObject()))) {
            waiting_ = false;
            gameObject()->SetActive(true);
            Log::Debug("host advert: shown");
        } else if (waitedFor_ >= kWaitSeconds) {
            waiting_ = false;
            Log::Debug("host advert: no clear place on the screen; not shown");
        }
        return;
    }
    if (!IsShowing()) return;
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) {
        Hide();
        return;
    }
    // A control that came up under the card: another clear place, or away.
    auto* rt = gameObject()->GetComponent<RectTransform>();
    const auto keepClear = AdvertKeepClear(transform()->parent()->gameObject());
    // The order matters: PlaceClearOf moves the card, so it runs only when the present place is
    // covered.
    if (rt && BoxOf(rt).OverlapsAny(keepClear) && !PlaceClearOf(keepClear)) {
        Log::Debug("host advert: a control came up under the card; it closes");
        Hide();
    }
}

}  // namespace lh
