/*
 * Builds sprites as rectangles over a shared picture source, either the whole picture or a cut
 * from another sprite's texture. No pixels are copied; a cut holds the same source.
 */
#include "platform/render/Sprite.h"

#include "platform/render/TextureSource.h"

namespace lh {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<TextureSource> source, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!source) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->rect_ = {0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())};
    s->source_ = std::move(source);
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Sprite>& from, Rect rect, Vec2 pivot) {
    if (!from || !from->source_) return nullptr;
    // The copy carries over source, path and scale, so only rectangle and pivot are replaced.
    auto s = std::make_shared<Sprite>(*from);
    float tw = static_cast<float>(from->source_->width()), th = static_cast<float>(from->source_->height());
    float x0 = mathf::Clamp(rect.x, 0, tw), y0 = mathf::Clamp(rect.y, 0, th);
    // Using x0 and y0 as lower limits keeps sizes from going negative. On a 100 pixel wide
    // texture, x 90 with width 20 becomes width 10.
    float x1 = mathf::Clamp(rect.x + rect.w, x0, tw), y1 = mathf::Clamp(rect.y + rect.h, y0, th);
    s->rect_ = {x0, y0, x1 - x0, y1 - y0};
    s->pivot_ = pivot;
    return s;
}

Vec2 Sprite::textureSize() const {
    if (!source_) return {};
    return {static_cast<float>(source_->width()), static_cast<float>(source_->height())};
}

}  // namespace lh
