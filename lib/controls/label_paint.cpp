// How a label measures itself and paints: background, shape with its
// shadow, image, value colours and the caption with its effect.
#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/groups/control_text_groups.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_label_image.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_text.h"
#include "lib/application/form_companion.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/groups/shape_groups.h"
#include "lib/controls/defined_parts.h"
#include "lib/controls/label_basic.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/bitmap.h"

namespace {

// Labels measure on a canvas of their own: they may have no parent yet.
TCanvas& MeasureCanvas() {
    static TBitmap bitmap;
    if (bitmap.Width() == 0) bitmap.SetSize(1, 1);
    return *bitmap.Canvas();
}

struct TShapeLooks {
    TQzBrushLook Brush;
    TQzPenLook Pen;
    TQzFullShapeLook Shape;
};

TShapeLooks LooksOf(const TQzFullShape& shape) {
    TShapeLooks looks{shape.Brush()->Look(), shape.Pen()->Look(), {}};
    looks.Shape = TQzFullShapeLook{shape.Shape(),
                                   shape.Reflection(),
                                   shape.Orientation(),
                                   shape.BorderStyle(),
                                   shape.BorderWidth(),
                                   shape.Down(),
                                   nullptr,
                                   nullptr};
    return looks;
}

TQzLabelImageLook ImageLookOf(const TQzLabelImage& image) {
    return TQzLabelImageLook{image.Image(), image.Width(), image.Height(), image.Stretch(), image.Transparent()};
}

bool ImageResolves(const TQzLabelImage& image) { return image.Visible() && image.Image()->GetImage() != nullptr; }

void Shrink(TRect& rect, int left, int top, int right, int bottom) {
    rect.Left += left;
    rect.Top += top;
    rect.Right -= right;
    rect.Bottom -= bottom;
}

}  // namespace

bool TQzBasicLabel::IsHoverStyle() const {
    const TQzFontStyle style = FText->FontStyle();
    return style == fosLight || style == fos3DLight || style == fos3DLight1;
}

void TQzBasicLabel::MeasureText(const String& text, TRect& rect) {
    TCanvas& canvas = MeasureCanvas();
    const TRect bounds = BoundsRect();
    TRect area = bounds;
    const int frame = FFocusFrame ? 2 : 0;
    const int shadow = FShadow && FShape->Visible() ? 2 : 0;
    Shrink(area, frame, frame, frame + shadow, frame + shadow);
    const bool wordWrap = FIsCaptionLabel ? FText->Width() > 0 : FText->WordWrap();

    TRect imageRect{};
    const bool imageVisible = ImageResolves(*FImage);
    if (imageVisible) DrawLabelImage(canvas, area, ImageLookOf(*FImage), imageRect, true, true);
    const bool margins = FMarginLeftRight >= 0 && FMarginTopBottom >= 0;
    if (margins) Shrink(area, FMarginLeftRight, FMarginTopBottom, FMarginLeftRight, FMarginTopBottom);

    TRect textRect{};
    const bool textVisible = FText->Visible() && !(text.empty() && FText->Width() <= 0);
    if (textVisible) {
        TQzTextOptions options;
        options.Width = FText->Width();
        options.WordWrap = wordWrap;
        options.ShowAccelChar = FText->ShowAccelChar();
        options.Angle = FText->Angle();
        DrawCaption(canvas, area, FText->FontStyle(), textRect, text, FText->SetFont(), nullptr, nullptr, nullptr, true,
                    FText->Spacing3D(), true, false, options);
    }
    TRect block{0, 0, 0, 0};
    TRect placedText{0, 0, textRect.Width(), textRect.Height()};
    TRect placedImage{0, 0, imageRect.Width(), imageRect.Height()};
    CalcImageTextLayout(FImage->Layout(), false, block, FImage->Spacing(), textVisible, imageVisible, placedText,
                        placedImage);
    int width = block.Width() + 2 * frame + shadow;
    int height = block.Height() + 2 * frame + shadow;
    if (margins) {
        width += 2 * FMarginLeftRight;
        height += 2 * FMarginTopBottom;
    }
    rect = TRect{bounds.Left, bounds.Top, bounds.Left + width, bounds.Top + height};
}

void TQzBasicLabel::AdjustBounds(bool invalidate) {
    if (!FAutoSize || Align() != alNone || !FText) return;
    TRect rect;
    MeasureText(Caption(), rect);
    if (!FIsCaptionLabel && FText->WordWrap()) {
        if (FText->Angle() % 180 == 0) rect.Right = rect.Left + Width();
        else if ((FText->Angle() + 90) % 180 == 0) rect.Bottom = rect.Top + Height();
    }
    rect.Right = std::max(rect.Right, rect.Left + 8);
    rect.Bottom = std::max(rect.Bottom, rect.Top + 15);
    SetBoundsRect(rect);
    if (invalidate) Invalidate();
}

// The state and font style pick the caption's colours; a read-only or
// disabled colour, where defined, stands for the state's, and a defined
// disabled colour is drawn as it is rather than greyed.
TQzBasicLabel::TCaptionLook TQzBasicLabel::SelectCaptionColors() {
    const bool enabled = IsEnabledByPrivilege();
    TCaptionLook look;
    look.Style = FText->FontStyle();
    look.DrawEnabled = enabled;
    SelectFontStyleColors(look.Style, look.TextSet, look.ShadowSet, look.AccelSet, FHot || FSelected,
                          FText->SetColShadow(), FText->SetColSelected(), FText->SetColLight(),
                          FText->SetColAccelChar(), FText->SetColText());
    if (enabled && IsReadOnly() && Defined(FText->SetColReadOnly())) {
        look.TextSet = FText->SetColReadOnly();
    } else if (!enabled && Defined(FText->SetColDisabled())) {
        look.TextSet = FText->SetColDisabled();
        look.DrawEnabled = true;
    }
    return look;
}

// The frame's room is kept whether or not the label has the focus.
void TQzBasicLabel::PaintFocusFrame(TCanvas& canvas, TRect& rect) {
    if (FFocused) canvas.DrawFocusRect(rect);
    Shrink(rect, 2, 2, 2, 2);
}

bool TQzBasicLabel::MeasureLabelImage(TCanvas& canvas, const TRect& rect, bool drawEnabled, TRect& imageRect) {
    if (!ImageResolves(*FImage)) return false;
    DrawLabelImage(canvas, rect, ImageLookOf(*FImage), imageRect, drawEnabled, true);
    return true;
}

// A selected label of a plain style is filled with the selection alone;
// otherwise its background, then the shape with its shadow.
void TQzBasicLabel::PaintLabelBackground(TCanvas& canvas, const TRect& rect, TQzFontStyle style) {
    if ((style == fosNormal || style == fos3D) && FSelected) {
        FillBackGround(canvas, rect, FText->SetBGSelected());
        return;
    }
    if (Defined(FSetBackGround.get())) FillBackGround(canvas, rect, FSetBackGround.get());
    PaintLabelShape(canvas, rect);
}

void TQzBasicLabel::PaintLabelShape(TCanvas& canvas, const TRect& rect) {
    TRect shapeRect = rect;
    const TShapeLooks looks = LooksOf(*FShape);
    TQzFullShapeLook shapeLook = looks.Shape;
    shapeLook.Brush = &looks.Brush;
    shapeLook.Pen = &looks.Pen;
    if (FShape->Visible() && FShadow && (Designing() || IsVisibleByPrivilege()) && !FSelected) {
        Shrink(shapeRect, 0, 0, 2, 2);
        TRect shadowRect = shapeRect;
        OffsetRect(shadowRect, 2, 2);
        DrawFullShapeShadow(canvas, shadowRect, shapeLook);
    }
    if (FShape->Visible()) DrawFullShape(canvas, shapeRect, shapeLook, FShape->Brush()->SetBackGround());
}

TQzTextOptions TQzBasicLabel::LabelCaptionOptions() const {
    TQzTextOptions options;
    options.Width = FText->Width();
    options.Alignment = FTextAlignment;
    options.Layout = FText->Layout();
    options.WordWrap = FIsCaptionLabel ? FText->Width() > 0 : FText->WordWrap();
    options.ShowAccelChar = FText->ShowAccelChar();
    options.Angle = FText->Angle();
    return options;
}

// With margins the image and text share the rectangle inside them; without,
// the caption is measured and both placed by the image's layout.
void TQzBasicLabel::PlaceImageAndCaption(TCanvas& canvas, TRect rect, const TCaptionLook& look, const String& text,
                                         const TQzTextOptions& options, bool imageVisible, TRect& imageRect,
                                         TRect& textRect) {
    const bool textVisible = FText->Visible();
    textRect = TRect{};
    if (FMarginLeftRight >= 0 && FMarginTopBottom >= 0) {
        Shrink(rect, FMarginLeftRight, FMarginTopBottom, FMarginLeftRight, FMarginTopBottom);
        TRect block = rect;
        textRect = TRect{0, 0, 0, 0};
        CalcImageTextLayout(FImage->Layout(), true, block, FImage->Spacing(), textVisible, imageVisible, textRect,
                            imageRect);
        return;
    }
    if (textVisible)
        DrawCaption(canvas, rect, look.Style, textRect, text, FText->SetFont(), nullptr, nullptr, nullptr, true,
                    FText->Spacing3D(), true, false, options);
    PlaceImageAndText(FImage->Layout(), rect, imageRect, FImage->Spacing(), textVisible, imageVisible, textRect);
}

void TQzBasicLabel::PaintLabelImage(TCanvas& canvas, const TRect& imageRect, bool drawEnabled) {
    TRect drawn;
    DrawLabelImage(canvas, imageRect, ImageLookOf(*FImage), drawn, drawEnabled, false);
}

// An unselected number shows whether it is positive or negative by the
// background behind its text and the text's colour.
void TQzBasicLabel::PaintValueColors(TCanvas& canvas, const TRect& textRect, TCaptionLook& look) {
    if (FSelected || !IsNumberDataType(FDataType) || VarIsNull(FValue)) return;
    const bool positive = FValue.AsDouble() >= 0;
    TQzSetBackGround* background = positive ? FText->SetBGPositives() : FText->SetBGNegatives();
    if (Defined(background)) FillBackGround(canvas, textRect, background);
    TQzSetColor* colour = positive ? FText->SetColPositives() : FText->SetColNegatives();
    if (Defined(colour)) look.TextSet = look.AccelSet = colour;
}

// At design time the caption marks its box when it is turned, has margins
// or a fixed width, and, on a form that adjusts to references, the width of
// the characters its mask or field allows.
void TQzBasicLabel::AddDesignCaptionMarks(TQzTextOptions& options) {
    options.BoxMarks =
        FText->Angle() % 90 != 0 || FMarginLeftRight != 0 || FMarginTopBottom != 0 || FText->Width() != 0;
    const TQzCForm* companion = FindCForm(GetParentForm(this));
    if (companion && companion->RefAdjust()) {
        const Integer pictureLength = static_cast<Integer>(FMaskInfo.Picture.size());
        options.WidthMarkChars = pictureLength > 0 ? pictureLength : FMask->Size() > 0 ? FMask->Size() : FFieldSize;
    } else {
        options.WidthMarkChars = -1;
    }
}

void TQzBasicLabel::PaintLabelCaption(TCanvas& canvas, const TRect& textRect, const String& text,
                                      const TCaptionLook& look, TQzTextOptions options) {
    if (Designing()) AddDesignCaptionMarks(options);
    TRect drawn;
    DrawCaption(canvas, textRect, look.Style, drawn, text, FText->SetFont(), look.TextSet, look.ShadowSet,
                look.AccelSet, false, FText->Spacing3D(), look.DrawEnabled, FSelected, options);
}

void TQzBasicLabel::Paint() {
    TCanvas& canvas = *Canvas();
    TCaptionLook look = SelectCaptionColors();
    TRect rect = ClientRect();
    if (FFocusFrame) PaintFocusFrame(canvas, rect);
    TRect imageRect{};
    const bool imageVisible = MeasureLabelImage(canvas, rect, look.DrawEnabled, imageRect);
    PaintLabelBackground(canvas, rect, look.Style);
    const String text = GetCaptionText();
    const TQzTextOptions options = LabelCaptionOptions();
    TRect textRect;
    PlaceImageAndCaption(canvas, rect, look, text, options, imageVisible, imageRect, textRect);
    if (imageVisible) PaintLabelImage(canvas, imageRect, look.DrawEnabled);
    if (Designing()) DrawTextBoxCorners(canvas, textRect, textRect.Width(), FText->Angle(), 3, textRect.Height());
    PaintValueColors(canvas, textRect, look);
    if (FText->Visible()) PaintLabelCaption(canvas, textRect, text, look, options);
}
