/*
 * Small builders shared by the panels, each wrapping a UIFactory call and adding the house rules.
 * Buttons lose their text label, because their meaning is carried by a picture. Pictures with
 * words get a LocalisedImage, which finds its picture by the object's name, so renaming such an
 * object changes what it shows.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "shell/panels/LocalisedImage.h"
#include "shell/panels/PanelBuilders.h"

namespace lh::panelkit {

namespace {

void HideLabel(Button* b) {
    if (Transform* label = b->transform()->Find("Text")) label->gameObject()->SetActive(false);
}

void Localise(Image* img) {
    img->gameObject()->AddComponent<LocalisedImage>();
}

}  // namespace

Button* RoundButton(const std::string& name, Transform* parent, const std::string& pad,
                    const std::string& icon, Vec2 pos, float size) {
    Button* b = UIFactory::CreateButton(name, parent, pad, "", pos, {size, size});
    HideLabel(b);
    // The icon takes 62 % of the pad, so a 150 button carries a 93 icon. It ignores raycasts,
    // which leaves the press to the pad.
    if (!icon.empty())
        UIFactory::CreateImage("icon", b->transform(), icon, {0, 6}, {size * 0.62f, size * 0.62f})
            ->SetRaycastTarget(false);
    return b;
}

Button* WordButton(const std::string& name, Transform* parent, Vec2 pos) {
    // The size is provisional: LocalisedImage switches to the picture's native size once one is
    // found. The same goes for the 800 x 160 in WordPicture.
    Button* b = UIFactory::CreateButton(name, parent, "", "", pos, {360, 142});
    HideLabel(b);
    if (auto* img = b->gameObject()->GetComponent<Image>()) Localise(img);
    return b;
}

Image* WordPicture(const std::string& name, Transform* parent, Vec2 pos) {
    Image* img = UIFactory::CreateImage(name, parent, "", pos, {800, 160});
    // Lets presses reach what lies beneath, such as the exit panel's "play now" button.
    img->SetRaycastTarget(false);
    Localise(img);
    return img;
}

Image* Mask(const std::string& name, Transform* parent) {
    Image* mask = UIFactory::CreateImage(name, parent, "UI/Mask", {0, 0}, {1920, 1080});
    // Replaces the fixed 1920 x 1080, so the mask also covers screens of another shape.
    mask->gameObject()->GetComponent<RectTransform>()->Stretch();
    return mask;
}

Text* Words(const std::string& name, Transform* parent, const std::string& text, int size, Vec2 pos, Vec2 box,
            Color color) {
    Text* t = UIFactory::CreateText(name, parent, text, size, pos, box, color);
    t->SetAlignment(Text::Alignment::MiddleCenter);
    return t;
}

}  // namespace lh::panelkit
