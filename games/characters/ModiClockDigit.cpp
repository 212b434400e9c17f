/*
 * Turns the first character of a text into a digit picture, and swaps the picture when that
 * character changes.
 */
#include "games/characters/ModiClockDigit.h"

#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lh {

void ModiClockDigit::Awake() {
    for (size_t i = 0; i < _pictures.size(); ++i)
        _pictures[i] = Sprites::Load("UI/Digits/" + std::to_string(i));
}

void ModiClockDigit::LateUpdate() {
    Text* text = _text.get();
    Image* digit = _digit.get();
    if (!text || !digit) return;
    const std::string& s = text->text();
    // An empty text counts as 0; a first character that is no digit leaves the last picture
    // standing.
    const char c = s.empty() ? '0' : s[0];
    if (c == _shown || c < '0' || c > '9') return;
    _shown = c;
    digit->SetSprite(_pictures[static_cast<size_t>(c - '0')]);
}

}  // namespace lh
