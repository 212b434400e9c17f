/*
 * Counts a level's time down and repaints it as four digit texts and a bar cut from its texture.
 * SetMaxPro arms it stopped, SetProgress starts it, and Update drains _curProgress by Speed while
 * _isStart holds. The update after the one that reaches zero stops the clock and, with _isFail
 * set, calls the manager's Fail.
 */
#include "games/characters/MddificationsNorPro.h"

#include <algorithm>
#include <cmath>

#include "games/characters/ModificationsManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

void MddificationsNorPro::Awake() {
    _instance = this;
}

void MddificationsNorPro::Update() {
    if (!_isStart) return;
    if (_curProgress > 0) {
        _curProgress = std::max(_curProgress - Time::deltaTime() * Speed, 0.0f);
        ShowDigits();
        RedrawBar();
    } else {
        _isStart = false;
        if (_isFail)
            if (ModificationsManager* mgr = ModificationsManager::Instance()) mgr->Fail();
    }
}

void MddificationsNorPro::ShowDigits() {
    const double cur = _curProgress;
    const std::string texts[4] = {
        FormatNumber(std::fmod(cur / 0.01, 10.0)), FormatNumber(std::fmod(cur / 0.1, 10.0)),
        FormatNumber(std::fmod(_curProgress, 10.0f)), FormatNumber(std::fmod(_curProgress / 10.0f, 10.0f))};
    for (size_t i = 0; i < 4; ++i)
        if (Text* t = _timeUI[i].get()) t->SetText(texts[i]);
}

void MddificationsNorPro::SetProgress(float progress) {
    Log::Debug("倒数时间为" + FormatNumber(progress));
    Speed = 1;
    _isStart = true;
    _isFail = true;
    MaxProgress = _curProgress = progress;
    ShowDigits();
    RedrawBar();
}

// Leaves _curProgress alone, so a drain runs on from the time left when the level was won.
void MddificationsNorPro::SetPro(bool b) {
    Speed = b ? 2.0f : 1.0f;
    Log::Debug("Speed" + FormatNumber(Speed));
    _isStart = b;
    _isFail = !b;
}

void MddificationsNorPro::SetMaxPro(float max) {
    MaxProgress = _curProgress = max;
    _isStart = false;
    ShowDigits();
    RedrawBar();
}

void MddificationsNorPro::RedrawBar() {
    Image* img = _img.get();
    if (!img || !img->sprite()) return;
    const Vec2 tex = img->sprite()->textureSize();
    // With 4 of 10 seconds left and a 1000-pixel texture w is 400. A result of zero is raised to
    // one pixel below, so that the cut has some width.
    float w = MaxProgress > 0 ? _curProgress * tex.x / MaxProgress : 0;
    if (w <= 0) w = 1;
    w = std::min(w, tex.x);
    // A new cut only when it shows at least a pixel's difference.
    if (std::fabs(w - _barShown) < 0.5f) return;
    _barShown = w;
    img->SetSprite(Sprite::Create(img->sprite(), Rect{0, 0, w, tex.y}, {0.5f, 0.5f}));
    img->SetNativeSize();
}

}  // namespace lh
