/*
 * Sets a title's wording and font size together at start, so both follow one reading of the
 * language flag.
 */
#include "hub/TitleText.h"

#include "core/LanguageLocalization.h"
#include "platform/ui/Text.h"

namespace lh {

void TitleText::Start() {
    auto* text = gameObject()->GetComponent<Text>();
    if (!text) return;
    const bool zh = LanguageLocalization::IsChinese;
    text->SetText(zh ? chinese : english);
    text->SetFontSize(zh ? chineseSize : englishSize);
}

}  // namespace lh
