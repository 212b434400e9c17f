/*
 * Works out a UI rectangle from its parent's rectangle and keeps the transform's local position in
 * step with it. Setters share one order: Sync() folds moves made directly on the transform into
 * anchored_, the field changes, then Write() places the transform again and records that place in
 * written_. No size is stored: size() and ParentRect() climb the parents until a root canvas,
 * whose size comes from the screen, or a parent without a rectangle, which counts as empty.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Camera.h"
#include "platform/scene/ComponentCast.h"
#include "platform/ui/Canvas.h"

namespace lh {

void RectTransform::OnAttach() {
    // Both start from the current position, so the first Sync() sees no move and that position
    // becomes the offset from the anchors.
    written_ = transform()->localPosition();
    anchored_ = written_;
}

// A canvas nested under another canvas is not a root and is laid out like any other rectangle.
bool RectTransform::IsRoot() const {
    if (!Canvas::On(gameObject())) return false;
    Transform* p = transform()->parent();
    return !p || !Canvas::Of(p->gameObject());
}

Rect RectTransform::ParentRect() const {
    Transform* p = transform()->parent();
    if (!p) return {};
    auto* prt = FindComponent<RectTransform>(p->gameObject());
    return prt ? prt->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    if (IsRoot()) {
        auto* c = Canvas::On(gameObject());
        float s = c->ScaleFactor();
        // Canvas units, not pixels: a 1920 x 1080 screen at scale 1.5 gives 1280 x 720.
        return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    }
    return SizeWithin(ParentRect());
}

Vec2 RectTransform::SizeWithin(const Rect& p) const {
    // With a parent 400 wide, anchors 0 and 1 and a delta of -20 give 380; equal anchors leave
    // just the delta.
    return {p.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            p.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::LocalFromAnchors(const Rect& p) const {
    Vec2 amin{p.x + p.w * anchorMin_.x, p.y + p.h * anchorMin_.y};
    Vec2 amax{p.x + p.w * anchorMax_.x, p.y + p.h * anchorMax_.y};
    // For a parent from x = -200 to 200, anchors 0.25 and 0.75 lie at -100 and 100; pivot 0 picks
    // -100, so an offset of 10 gives -90.
    Vec2 ref{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
    return ref + anchored_;
}

void RectTransform::Sync() {
    Vec2 cur = transform()->localPosition();
    if (cur != written_) {
        // Written at 30 but found at 50, the object was moved by 20, so the offset grows by 20.
        anchored_ += cur - written_;
        written_ = cur;
    }
}

void RectTransform::Write() {
    if (IsRoot()) return;
    WriteWithin(ParentRect());
}

void RectTransform::WriteWithin(const Rect& parent) {
    Vec2 pos = LocalFromAnchors(parent);
    Vec3 cur = transform()->localPosition();
    // Layout owns x and y only; z keeps whatever value the transform has.
    if (Vec2(cur) != pos) transform()->SetLocalPosition({pos.x, pos.y, cur.z});
    written_ = pos;
}

void RectTransform::Apply() {
    if (IsRoot()) return;
    Sync();
    Write();
}

Rect RectTransform::ApplyWithin(const Rect& parent) {
    Sync();
    WriteWithin(parent);
    Vec2 s = SizeWithin(parent);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 cur = transform()->localPosition();
    // Counts a move that Sync() has not taken in yet, without changing any field.
    return anchored_ + (cur - written_);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Sync();
    anchored_ = p;
    Write();
}

void RectTransform::SetAnchorMin(Vec2 a) {
    Sync();
    anchorMin_ = a;
    Write();
}

void RectTransform::SetAnchorMax(Vec2 a) {
    Sync();
    anchorMax_ = a;
    Write();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Write();
}

void RectTransform::SetPivot(Vec2 p) {
    Sync();
    pivot_ = p;
    Write();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Sync();
    sizeDelta_ = s;
    Write();
}

void RectTransform::SetSize(Vec2 s) {
    Rect p = ParentRect();
    // The inverse of SizeWithin(), true for the parent's present size: under stretched anchors a
    // later change of the parent changes this size too.
    SetSizeDelta({s.x - p.w * (anchorMax_.x - anchorMin_.x), s.y - p.h * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::Stretch() {
    Sync();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = {0, 0};
    anchored_ = {0, 0};
    Write();
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine m = transform()->LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

Vec2 RectTransform::WorldCenter() const {
    Rect r = rect();
    return transform()->LocalToWorld().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space keeps the answer right for rotated and scaled rectangles.
    Vec2 local = transform()->LocalToWorld().Inverse().Apply(world);
    return rect().Contains(local);
}

}  // namespace lh
