/*
 * Builds UI objects in layers: CreateObject() gives an object its rectangle, CreateImage() and
 * CreateText() add a graphic to that, and the button and toggle are put together from those
 * pieces. Apart from CreateObject(), the creators return the main component, from which the caller
 * reaches the object. CreateCanvas() stands apart, as it makes an object without a parent.
 */
#include "platform/ui/UIFactory.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace lh {

Canvas* UIFactory::CreateCanvas(const std::string& name, Vec2 reference, float match, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    auto* c = go->AddComponent<Canvas>();
    c->SetReferenceResolution(reference);
    c->SetMatchWidthOrHeight(match);
    c->SetSortingOrder(sortingOrder);
    // Comes last, so that the layout is worked out from the settings above and not from the
    // defaults.
    c->UpdateLayout();
    return c;
}

GameObject* UIFactory::CreateObject(const std::string& name, Transform* parent, Vec2 anchoredPosition,
                                    Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // The anchors keep their default, both at the parent's centre, so the size delta is the whole
    // size.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return go;
}

Image* UIFactory::CreateImage(const std::string& name, Transform* parent, const std::string& spritePath,
                              Vec2 anchoredPosition, Vec2 size, Color color) {
    GameObject* go = CreateObject(name, parent, anchoredPosition, size);
    auto* img = go->AddComponent<Image>();
    if (!spritePath.empty()) img->LoadSprite(spritePath);
    img->SetColor(color);
    return img;
}

Text* UIFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vec2 anchoredPosition, Vec2 size, Color color) {
    GameObject* go = CreateObject(name, parent, anchoredPosition, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    return t;
}

Button* UIFactory::CreateButton(const std::string& name, Transform* parent, const std::string& spritePath,
                                const std::string& label, Vec2 anchoredPosition, Vec2 size) {
    Image* img = CreateImage(name, parent, spritePath, anchoredPosition, size);
    // The button shares its object with the image, so the image is its default target graphic and
    // takes the state tints.
    auto* b = img->gameObject()->AddComponent<Button>();
    // The font is 40% of the height, cut to a whole number: a height of 100 gives 40.
    // SetFontSize() raises a zero to 1.
    Text* t = CreateText("Text", img->transform(), label, static_cast<int>(size.y * 0.4f), {0, 0}, size,
                         Color::white());
    // Replaces the fixed size just given, so the label follows the button if it is resized later.
    t->rectTransform()->Stretch();
    return b;
}

Toggle* UIFactory::CreateToggle(const std::string& name, Transform* parent, const std::string& boxPath,
                                const std::string& checkPath, const std::string& label, Vec2 anchoredPosition,
                                float boxSize) {
    GameObject* go = CreateObject(name, parent, anchoredPosition, {boxSize, boxSize});
    Image* box = CreateImage("Background", go->transform(), boxPath, {0, 0}, {boxSize, boxSize});
    Image* check = CreateImage("Checkmark", box->transform(), checkPath, {0, 0}, {boxSize, boxSize});
    // The mark covers the box exactly, so without this it would catch the pointer in front of the
    // box.
    check->SetRaycastTarget(false);
    auto* tg = go->AddComponent<Toggle>();
    // The toggle's own object carries no graphic, so the box has to be named as the one to tint.
    tg->SetTargetGraphic(box);
    tg->SetGraphic(check);
    // For a box of 100 the label is 300 wide with its centre at 210, so its left edge is at 60, 10
    // past the box's right edge at 50.
    Text* t = CreateText("Label", go->transform(), label, static_cast<int>(boxSize * 0.45f),
                         {boxSize * 0.6f + boxSize * 1.5f, 0}, {boxSize * 3, boxSize}, Color::black());
    t->SetAlignment(Text::Alignment::MiddleLeft);
    return tg;
}

// The object needs a RectTransform. With anchor (1, 1), an offset of (-20, -10) puts its top-right
// corner 20 left of and 10 below the parent's. As the anchors now coincide, its size becomes the
// size delta alone.
void UIFactory::PinTo(GameObject* go, Vec2 anchor) {
    auto* rt = go->GetComponent<RectTransform>();
    const Vec2 pos = rt->anchoredPosition();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(pos);
}

}  // namespace lh
