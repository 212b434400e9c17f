/*
 * Shows the catalogue's apps in rotation. Load reads the list and reserves an entry in loaded_;
 * Show moves it to shown_, fills the card and restarts the timer that Update runs until Hide. Both
 * fields index entries_, with -1 for none.
 */
#include "shell/ads/HostAdvertPanel.h"

#include "core/LanguageLocalization.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/io/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

void HostAdvertPanel::Load(const std::string& catalogue) {
    if (!read_) {
        // Set before reading, so a missing or malformed file is tried and warned about once. Later
        // calls ignore their catalogue argument.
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
    // Three apps load as 0, 1, 2, 0. A second Load before Show replaces the reserved app with the
    // next one.
    loaded_ = next_;
    next_ = (next_ + 1) % static_cast<int>(entries_.size());
}

void HostAdvertPanel::Show(const std::string& catalogue) {
    if (loaded_ < 0) Load(catalogue);
    // Still negative when the catalogue has no apps; the card then stays as it was.
    if (loaded_ < 0) return;
    shown_ = loaded_;
    loaded_ = -1;
    const Entry& e = entries_[static_cast<size_t>(shown_)];
    if (Image* i = icon.get()) i->LoadSprite("Sprite/" + e.sprite);
    if (Text* t = title.get()) t->SetText(LanguageLocalization::IsChinese ? e.name : e.globalName);
    shownFor_ = 0;
    gameObject()->SetActive(true);
}

void HostAdvertPanel::Hide() {
    gameObject()->SetActive(false);
}

bool HostAdvertPanel::IsShowing() const {
    return gameObject()->activeInHierarchy();
}

// Still gives the last app after Hide; null only before the first Show that found one.
const HostAdvertPanel::Entry* HostAdvertPanel::Shown() const {
    return shown_ >= 0 ? &entries_[static_cast<size_t>(shown_)] : nullptr;
}

void HostAdvertPanel::Update() {
    // Unscaled time lets the card close even while the game's time scale is zero.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kShowSeconds) Hide();
}

}  // namespace lh
