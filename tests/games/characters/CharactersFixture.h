#pragma once
// Drives the character game headless: boots a scene with a stored level, closes the hint panel, waits
// for the page and taps cells by their place.
#include <string>
#include <vector>

#include "games/characters/CharactersScene.h"
#include "games/characters/MddificationsNorPro.h"
#include "games/characters/ModificationsCharacters.h"
#include "games/characters/ModificationsManager.h"
#include "games/characters/ModificationsPause.h"
#include "games/characters/ModificationsUI.h"
#include "platform/render/Sprite.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/TestApp.h"

namespace lh::test {

class CharactersFixture {
public:
    // storedLevel / storedOdd: the saved "ModiLevelIndex" / "ModiErrorFont" (0: nothing stored).
    explicit CharactersFixture(int storedLevel = 0, int storedOdd = 0,
                               const std::string& scene = CharactersScene::kMiniGame, uint64_t seed = 1)
        : app_(Config(seed)) {
        if (storedLevel != 0) Prefs::SetInt("ModiLevelIndex", storedLevel);
        if (storedOdd != 0) Prefs::SetInt("ModiErrorFont", storedOdd);
        app_.Start(scene);
        app_.Frames(1);
    }

    TestApp& app() { return app_; }
    ModificationsManager* mgr() const { return ModificationsManager::Instance(); }
    ModificationsUI* ui() const { return GameObject::FindObjectOfType<ModificationsUI>(); }
    MddificationsNorPro* clock() const { return MddificationsNorPro::Instance(); }

    // Waits for the hint panel to answer, closes it and waits until the page stands and its clock runs
    // (the lesson level has no clock).
    bool PlayToPage() {
        GameObject* tips = app_.Find("tips");
        if (!tips || !app_.RunUntil([tips] { return tips->GetComponent<Button>()->interactable(); }, 3))
            return false;
        if (!app_.Click("tips")) return false;
        return app_.RunUntil(
            [this] {
                ModificationsManager* m = mgr();
                return static_cast<int>(m->fontList().size()) == m->fontCount() && m->building() &&
                       (clock()->running() || m->levelIndex() == 1);
            },
            8);
    }

    GameObject* Cell(int index) const {
        const auto& cells = mgr()->fontList();
        return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(index)].get()
                                                                    : nullptr;
    }
    bool IsOdd(int index) const {
        GameObject* c = Cell(index);
        return c && c->GetComponent<ModificationsCharacters>()->IsBadGem;
    }
    // Cells (0-based) holding the odd character and not yet found, and the fillers.
    std::vector<int> Odd() const { return Pick(true); }
    std::vector<int> Fillers() const { return Pick(false); }
    bool Tap(int index) { return app_.Click("fontList" + std::to_string(index)); }

private:
    std::vector<int> Pick(bool odd) const {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(mgr()->fontList().size()); ++i)
            if (IsOdd(i) == odd) out.push_back(i);
        return out;
    }
    static TestApp::Config Config(uint64_t seed) {
        TestApp::Config c;
        c.seed = seed;
        return c;
    }
    TestApp app_;
};

}  // namespace lh::test
