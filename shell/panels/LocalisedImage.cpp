/*
 * Uses the object's own name as the picture key, and resizes the Image only if a picture was
 * found.
 */
#include "shell/panels/LocalisedImage.h"

#include "core/LanguageLocalization.h"
#include "platform/ui/Image.h"

namespace lh {

void LocalisedImage::Apply() {
    auto* img = gameObject()->GetComponent<Image>();
    if (!img) return;
    img->SetSprite(LanguageLocalization::GetImg(gameObject()->name()));
    if (img->sprite()) img->SetNativeSize();
}

}  // namespace lh
