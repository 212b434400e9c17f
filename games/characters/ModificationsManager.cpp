/*
 * Drives the levels: picks the pictures, the cell count and the number of odd cells, builds the
 * page and decides between win and loss. StartUp restores progress, Tips moves on to the next
 * level, Reciprocal clears the old page and starts the countdown, and NextLevel fills the new page
 * through BuildPage; they must run in that order. Taps then arrive as AddFont or Chance, and the
 * clock calls Fail, which leads to RevealMissed. The steps share _levelIndex, _errorFont,
 * _numList, _fontList and _pictures, while _won and _isFail keep a win and a loss from both
 * happening.
 */
#include "games/characters/ModificationsManager.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/VoiceManager.h"
#include "core/WaitToDoSomething.h"
#include "games/characters/MddificationsNorPro.h"
#include "games/characters/ModiPageLayout.h"
#include "games/characters/ModificationsCharacters.h"
#include "games/characters/ModificationsReciprocal.h"
#include "games/characters/ModificationsUI.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/ads/UI_AnalyticsEndLevel.h"
#include "shell/ads/UI_AnalyticsStartLevel.h"

namespace lh {

namespace {
constexpr const char* kLevelKey = "ModiLevelIndex";
constexpr const char* kErrorKey = "ModiErrorFont";
// Indexed like _fontParent; ShowLayout and LayoutFor rely on the two having the same order.
constexpr int kLayoutCells[4] = {15, 18, 20, 24};
const Color kHintGreen{0.62f, 0.93f, 0.55f, 1};

void PlayEffect(const std::string& name) {
    if (AudioManager* am = AudioManager::Instance()) am->PlayEffect(name);
}
void Speak(const std::string& name) {
    if (VoiceManager* vm = VoiceManager::Instance()) vm->PlayVoices(name);
}
Image* PictureOf(GameObject* cell) {
    Transform* t = cell->transform()->childCount() > 0 ? cell->transform()->GetChild(0) : nullptr;
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}
}  // namespace

void ModificationsManager::Awake() {
    _instance = this;
}

void ModificationsManager::Start() {
    StartUp();
    _startedUp = true;
    // The UI's start-up asks for the first level at once, so it must follow the manager's.
    if (ModificationsUI* ui = _ui.get()) ui->StartUp();
}

void ModificationsManager::StartUp() {
    if (AudioManager* am = AudioManager::Instance()) am->PlayBGM("找字BGM");
    if (GameObject* canvas = GameObject::Find("Canvas")) _ui = canvas->GetComponent<ModificationsUI>();
    _fonts = {"汉字找茬/字体", "汉字找茬/汉字"};
    // Each level has two pictures, one per set in _fonts, so 40 files make 20 levels.
    _maxLevel = static_cast<int>(Resources::ListFolder("汉字找茬", {".svg", ".png"}).size()) / 2;
    Log::Debug("总关卡：" + std::to_string(_maxLevel));

    // The store may hold anything (an old build, a hand edit, a damaged file): bound it before any
    // sum, so that a level past the last takes the all-done path and no count can overflow.
    int storedLevel = IsLevel ? 0 : Prefs::GetInt(kLevelKey);
    const int storedCount = IsLevel ? 0 : Prefs::GetInt(kErrorKey);
    if (storedLevel < 0) {
        Log::Warning("stored ModiLevelIndex " + std::to_string(storedLevel) +
                     " is negative; starting at level 1");
        storedLevel = 0;
    } else if (storedLevel > _maxLevel) {
        Log::Warning("stored ModiLevelIndex " + std::to_string(storedLevel) + " is past the last level " +
                     std::to_string(_maxLevel));
        storedLevel = _maxLevel + 1;
    }
    if (IsLevel) {
        _levelIndex = 0;
        _maxLevel = 3;
        _errorFont = 0;
    } else {
        // One less than stored, because Tips raises both values before it uses them: a stored
        // level 7 with 3 odd cells becomes 6 and 2 here, and Tips turns them back into 7 and 3.
        _levelIndex = storedLevel - 1;
        _errorFont = std::clamp(storedCount, -1, 1000) - 1;
    }
    // A resumed level needs its layout now, as Tips changes it only on entering levels 5, 10 and
    // 15. A stored level 6 gives index 5 and so 18 cells; a stored level 5 gives index 4 and
    // leaves the change to Tips.
    if (_levelIndex >= 15)
        ShowLayout(3, 24);
    else if (_levelIndex >= 10)
        ShowLayout(2, 20);
    else if (_levelIndex >= 5)
        ShowLayout(1, 18);
    // A stored level of 0 gives -1 here, so Tips opens level 1 with one odd cell.
    if (_levelIndex < 0) {
        _levelIndex = 0;
        _errorFont = 0;
    } else if (_levelIndex > 0) {
        // The next level needs 1 to (cells) odd characters, or drawing distinct places could not end.
        const int clamped = std::clamp(_errorFont, 0, _fontCount - 1);
        if (clamped != _errorFont)
            Log::Warning("stored ModiErrorFont " + std::to_string(storedCount) + " does not fit " +
                         std::to_string(_fontCount) + " cells; using " + std::to_string(clamped + 1));
        _errorFont = clamped;
    }
    Log::Debug("当前关卡：" + std::to_string(_levelIndex + 1));
}

// Sets _fontCount along with the layout, since NextLevel builds that many cells and LayoutFor
// finds the parent by the same number.
void ModificationsManager::ShowLayout(int index, int cells) {
    if (GameObject* layout = _fontParent[static_cast<size_t>(index)].get()) layout->SetActive(true);
    _fontCount = cells;
}

// Returns null for a count that has no layout; BuildPage then leaves the cell without a parent or
// a place.
Transform* ModificationsManager::LayoutFor(int cells) const {
    for (size_t i = 0; i < 4; ++i)
        if (kLayoutCells[i] == cells) {
            GameObject* layout = _fontParent[i].get();
            return layout ? layout->transform() : nullptr;
        }
    return nullptr;
}

// Joins the set's prefix and the level number, so set 0 at level 7 gives "汉字找茬/字体7".
std::string ModificationsManager::FontPath(int set) const {
    return _fonts[static_cast<size_t>(set)] + std::to_string(_levelIndex);
}

std::string ModificationsManager::LevelName() const {
    return SceneManager::GetActiveSceneName() + "/" + std::to_string(_levelIndex);
}

// Advances to the next level and prepares all that BuildPage will need: time, layout, number of
// odd cells and both pictures. It also saves the progress, and past the last level it resets the
// game instead.
void ModificationsManager::Tips() {
    const int e = _errorFont;
    ++_levelIndex;
    _errorFontCount = 0;
    _errorFont = e + 1;
    _won = false;
    // Chosen by the count before it was raised: with e at 3 the level has four odd cells and 9
    // seconds, with e at 4 five cells and 11 seconds.
    _time = IsLevel ? 10 : (e == 3 ? 9 : (e == 4 ? 11 : 7));
    ModificationsUI* ui = _ui.get();
    if (ui) ui->SetTime(static_cast<float>(_time));
    if (MddificationsNorPro* clock = MddificationsNorPro::Instance())
        clock->SetMaxPro(static_cast<float>(_time));
    if (_levelIndex == 5 || _levelIndex == 10 || _levelIndex == 15) {
        // Level 10 gives 10 / 5 = 2, the layout of 20 cells. A larger page starts again with one
        // odd cell, and this must come before the save below so that the stored count matches.
        ShowLayout(_levelIndex / 5, kLayoutCells[_levelIndex / 5]);
        _errorFont = 1;
    }
    // A level below the stored one does not overwrite the progress.
    if (_levelIndex >= Prefs::GetInt(kLevelKey)) {
        Prefs::SetInt(kErrorKey, _errorFont);
        Prefs::SetInt(kLevelKey, _levelIndex);
    }
    if (_levelIndex > _maxLevel) {
        if (ui) ui->SetTime(0);
        if (MddificationsNorPro* clock = MddificationsNorPro::Instance()) clock->SetPro(false);
        Log::Debug("完成所有关卡。胜利");
        WaitToDoSomething::Instance()->WaitForTimeToDo(4, this, [] {
            // With 1 and 1 stored, the reloaded scene starts at index 0 and count 0, and Tips
            // opens level 1 again.
            Prefs::SetInt(kLevelKey, 1);
            Prefs::SetInt(kErrorKey, 1);
            SceneManager::LoadScene("汉字找茬");
        });
        return;
    }
    do {
        // The upper bound is exclusive, so the loop ends with 0 and 1 in either order, and either
        // set can supply the odd character.
        _ranA = Random::Range(0, 2);
        _ranB = Random::Range(0, 2);
    } while (_ranA == _ranB);
    ReportLevel(true);
    // Both pictures are read now, while the hint panel shows, so that building the page reads none.
    _pictures = {Sprites::Load(FontPath(_ranA)), Sprites::Load(FontPath(_ranB))};
    // Picture 0 is the odd character, which the player is asked to find; picture 1 fills the other
    // cells.
    if (ui) ui->Tips(_pictures[0], _errorFont);
}

void ModificationsManager::Reciprocal() {
    // Stops a BuildPage that is still adding cells, as its loop tests this flag before each one.
    _istime = false;
    // Must be empty before the next draw, which adds to the list until it holds enough positions.
    _numList.clear();
    // NextLevel has to come after this delay, or the new page's cells would be destroyed and
    // dropped from the list as well.
    WaitToDoSomething::Instance()->WaitForTimeToDo(0.5f, this, [this] {
        for (auto& cell : _fontList)
            if (GameObject* go = cell.get()) Destroy(go);
        _fontList.clear();
    });
    if (GameObject* r = _reciprocal.get()) {
        r->SetActive(true);
        if (auto* rec = r->GetComponent<ModificationsReciprocal>()) rec->SetTime(3);
    }
}

void ModificationsManager::NextLevel() {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    // Set before the coroutine starts, since its loop adds no cell while this is false.
    _istime = true;
    StartCoroutine(BuildPage(_fontCount));
}

Routine ModificationsManager::BuildPage(int cells) {
    // Never more odd cells than cells, and at least one: otherwise the draw below would not end.
    const int wanted = std::clamp(_errorFont, 1, std::max(1, cells));
    if (wanted != _errorFont) {
        Log::Warning("odd count " + std::to_string(_errorFont) + " does not fit " + std::to_string(cells) +
                     " cells; using " + std::to_string(wanted));
        _errorFont = wanted;
    }
    // The target that AddFont compares with; fixed before the first cell exists, as cells can be
    // tapped while the page is still filling.
    _badCount = _errorFont;
    do {
        // Positions count from 1, so 15 cells draw from 1 to 15, and a repeated number is drawn
        // again.
        const int n = Random::Range(1, cells + 1);
        if (std::find(_numList.begin(), _numList.end(), n) == _numList.end()) _numList.push_back(n);
    } while (static_cast<int>(_numList.size()) < _errorFont);

    const bool lesson = _levelIndex == 1;
    for (int i = 0; i < cells && _istime; ++i) {
        GameObject* cell = _fontItem.Instantiate();
        if (!cell) break;
        _curItem = cell;
        cell->SetName("fontList" + std::to_string(i));
        auto* img = cell->GetComponent<Image>();
        if (!IsLevel && img) img->SetSprite(TianZi);
        Transform* parent = LayoutFor(cells);
        if (parent) cell->transform()->SetParent(parent, false);
        cell->transform()->SetLocalScale({1, 1, 1});
        if (parent)
            if (auto* layout = parent->gameObject()->GetComponent<ModiPageLayout>()) layout->Place(cell, i);
        _fontList.emplace_back(cell);

        auto* chars = cell->GetComponent<ModificationsCharacters>();
        Image* pic = PictureOf(cell);
        std::shared_ptr<Sprite> font;
        // The loop counts from 0 and the drawn positions from 1.
        if (std::find(_numList.begin(), _numList.end(), i + 1) != _numList.end()) {
            font = _pictures[0];
            if (chars) chars->IsBadGem = true;
            if (lesson) {
                if (GameObject* hand = _tips.get()) {
                    hand->SetActive(true);
                    // As a child of the odd cell the hand sits at its centre and moves with it.
                    hand->transform()->SetParent(cell->transform(), false);
                    hand->transform()->SetLocalPosition({0, 0, 0});
                }
                if (img) img->SetColor({kHintGreen.r, kHintGreen.g, kHintGreen.b, img->alpha()});
            } else {
                // Past the lesson the hand has no more use; DestroyTips does nothing once it is
                // gone.
                DestroyTips();
            }
        } else {
            // In the lesson the fillers do not answer, so the only tap that counts is the right
            // one.
            if (lesson)
                if (auto* btn = cell->GetComponent<Button>()) btn->SetInteractable(false);
            font = _pictures[1];
        }
        if (pic) {
            pic->SetSprite(font);
            pic->SetEnabled(font != nullptr);  // a missing picture leaves the cell empty
            UiTweens::Fade(pic, 1, 0.2f);
            Tween::PunchScale(pic->transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
        }
        if (img) UiTweens::Fade(img, 1, 0.2f);
        // Cells appear one after another: 24 of them take about 1.2 seconds.
        co_await Wait(0.05);
    }
    Chance(false);
    if (ModificationsUI* ui = _ui.get()) ui->SetTime(static_cast<float>(_time));
    // The lesson has no time limit, so its clock is stopped once the page is complete.
    if (_istime && lesson)
        if (MddificationsNorPro* clock = MddificationsNorPro::Instance()) clock->SetPro(false);
}

void ModificationsManager::Chance(bool b) {
    // The sign flips at each call, so the board is pushed the opposite way each time: from 1 it
    // becomes -1 and the punch is -10, -10.
    _x = -_x;
    ModificationsUI* ui = _ui.get();
    if (ui && ui->transform()->childCount() > 0) {
        Transform* board = ui->transform()->GetChild(0);
        Ref<GameObject> ref(board->gameObject());
        const float d = 10.0f * static_cast<float>(_x);
        Tween::PunchPosition(board, {d, d, 0}, 0.5f, 10, 1)->OnComplete([ref] {
            // Brings the board back to its origin, wherever overlapping punches may have left it.
            if (GameObject* g = ref.get()) Tween::LocalMove(g->transform(), {0, 0, 0}, 0.2f);
        });
    }
    if (ui) ui->Chance(b);
}

// Counts a find and, at the last one, settles the win. _won and _isFail must both allow it, so a
// level already won or lost is not won again.
void ModificationsManager::AddFont() {
    ++_errorFontCount;
    if (_errorFontCount == _badCount && !_won && _isFail) {
        _won = true;
        Log::Debug("胜利 计算分数");
        PlayEffect("胜利1");
        // Frozen at once, so that a tap on a filler after the win costs no chance.
        FreezePage();
        ModificationsUI* ui = _ui.get();
        if (ui) ui->SetTime(0);
        if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
        // Gives 1 or 2, and the same number picks both the next panel's variant and the spoken
        // line.
        const int r = Random::Range(1, 3);
        if (ui) ui->SetNextBtn(std::to_string(r));
        Speak("完成" + std::to_string(r));
        ReportLevel(false);
        // The time left drains one second later, at double speed and with the loss turned off.
        WaitToDoSomething::Instance()->WaitForTimeToDo(1, this, [] {
            if (MddificationsNorPro* clock = MddificationsNorPro::Instance()) clock->SetPro(true);
        });
    }
    if (_levelIndex == 1) DestroyTips();
}

void ModificationsManager::Fail() {
    // Testing _won also covers a clock that runs out in the second between the win and
    // SetPro(true).
    if (!_isFail || _won) return;
    _isFail = false;
    PlayEffect("失败");
    Speak("时间到！");
    if (_levelIndex == 1) DestroyTips();
    // Nothing on the page answers taps any more: a late find must not turn the loss into a win.
    FreezePage();
    ReportLevel(false);
    StartCoroutine(RevealMissed());
}

// Goes through the odd cells in the order drawn, enlarges each picture for a moment and rings
// those not found, then asks the UI for the again panel.
Routine ModificationsManager::RevealMissed() {
    // A copy, because Reciprocal can clear the member while this coroutine waits.
    const std::vector<int> positions = _numList;
    for (int p : positions) {
        // A page cut short holds fewer cells than were drawn for, so a position may lie past its
        // end.
        if (p < 1 || p > static_cast<int>(_fontList.size())) continue;
        GameObject* cell = _fontList[static_cast<size_t>(p - 1)].get();
        if (!cell) continue;
        if (auto* btn = cell->GetComponent<Button>()) btn->SetInteractable(false);
        if (Image* pic = PictureOf(cell)) {
            Ref<GameObject> picRef(pic->gameObject());
            Tween::Scale(pic->transform(), Vec3{1.5f, 1.5f, 1.5f}, 0.5f)->OnComplete([picRef] {
                if (GameObject* g = picRef.get()) Tween::Scale(g->transform(), Vec3{1, 1, 1}, 0.5f);
            });
        }
        auto* chars = cell->GetComponent<ModificationsCharacters>();
        // OnClickGem clears the flag on a find, so cells already ringed get no second ring and no
        // wait.
        if (chars && chars->IsBadGem) {
            GameObject* ring = GameObject::Create("redCircle", cell->transform());
            ring->AddComponent<RectTransform>();
            auto* img = ring->AddComponent<Image>();
            img->SetSprite(_redCircle);
            img->SetNativeSize();
            img->SetRaycastTarget(false);
            ring->transform()->SetLocalPosition({0, 0, 0});
            ring->transform()->SetLocalScale({1.4f, 1.4f, 1.4f});
            // One second for each missed cell: with three missed the again panel comes after about
            // three seconds.
            co_await Wait(1);
        }
    }
    if (ModificationsUI* ui = _ui.get()) ui->SetAgainUI();
}

void ModificationsManager::DestroyTips() {
    if (GameObject* hand = _tips.get()) {
        Log::Debug("ssssdiao");
        Destroy(hand);
        // Reset so that later calls, which come from several places, find nothing to destroy. The
        // hand's own OnDestroy takes the dimming mask away.
        _tips.Reset();
    }
}

void ModificationsManager::FreezePage() {
    for (auto& cell : _fontList)
        if (GameObject* go = cell.get())
            if (auto* btn = go->GetComponent<Button>()) btn->SetInteractable(false);
}

// Creates a short-lived child that carries the level's name; a win and a loss send the same end
// report.
void ModificationsManager::ReportLevel(bool start) {
    GameObject* go = GameObject::Create(start ? "AnalyticsStartLevel" : "AnalyticsEndLevel", transform());
    if (start)
        go->AddComponent<UI_AnalyticsStartLevel>()->levelName = LevelName();
    else
        go->AddComponent<UI_AnalyticsEndLevel>()->levelName = LevelName();
    Destroy(go, 1);
}

}  // namespace lh
