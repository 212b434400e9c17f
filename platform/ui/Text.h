#pragma once
// A UI text in its rectangle: the string (Chinese and Latin mixed), font size in canvas pixels,
// colour, alignment, wrapping at the rectangle's width. It is drawn to a texture once per change of
// content or drawn size; colour and alpha changes are free.
#include <string>

#include "platform/render/TextRaster.h"
#include "platform/ui/Graphic.h"

namespace lh {

class Text : public Cloneable<Text, Graphic> {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() { SetRaycastTarget(false); }
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s > 0 ? s : 1; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    // Wrap lines at the rectangle's width (otherwise lines overflow it).
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }

    // The texture the text was last drawn to.
    const TextRaster& raster() const { return raster_; }

    void Draw(DrawContext& dc) override;
    void Describe(TraceFields& out) const override;

private:
    std::string text_;
    int fontSize_ = 28;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool wrap_ = true;
    TextRaster raster_;
};

}  // namespace lh
