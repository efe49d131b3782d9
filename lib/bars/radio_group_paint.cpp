// Painting of the radio group: each cell gets its selection fill, its radio
// mark, its image and its description; the group adds the focus rectangle.
#include "lib/bars/radio_group_element.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_marks.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/graphics/canvas.h"

namespace {

// The look keeps a pointer to `pen`, so the caller owns the pen and must keep it alive as long as
// the look is used.
TQzSingleRadioLook RadioGroupMarkLook(TQzGroupRadios& radios, TQzPenLook& pen) {
    TQzSingleRadioLook look;
    look.Style = radios.Style();
    TQzRadioImage& image = *radios.Image();
    look.Image = TQzMarkImageLook{image.Width(), image.Height(), image.Stretch(), image.Transparent()};
    look.UnChecked = image.UnChecked();
    look.Checked = image.Checked();
    look.Disabled = image.Disabled();
    TQzRadioShape& shape = *radios.Shape();
    pen = shape.Pen()->Look();
    look.Shape = TQzMarkShapeLook{shape.Shape(), shape.Orientation(), shape.Reflection(),
                                  shape.Width(), shape.Height(),      shape.BorderStyle(),
                                  &pen};
    look.SetBGUnChecked = shape.SetBGUnChecked();
    look.SetBGChecked = shape.SetBGChecked();
    look.SetBGDisabled = shape.SetBGDisabled();
    return look;
}

// A w x h box centred in rect.
TRect RadioGroupCentred(const TRect& rect, int w, int h) {
    // An odd difference leaves the spare pixel on the right or bottom: 13 wide in 20 gives (20 -
    // 13) / 2 = 3 on the left and 4 on the right.
    const int left = rect.Left + (rect.Width() - w) / 2, top = rect.Top + (rect.Height() - h) / 2;
    return TRect{left, top, left + w, top + h};
}

}  // namespace

void TQzCustomRadioGroup::TElement::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    Invalidate(true);
}

// The fill must come first or it would cover the rest. The mark then cuts its share from `rest`,
// the image cuts from what remains, and the description gets textRect. Coordinates start at 0, 0
// in the element's own cell.
void TQzCustomRadioGroup::TElement::Paint() {
    const bool selected = PaintSelection();
    TRect rest{0, 0, Width(), Height()};
    PaintRadioMark(rest);
    TRect textRect;
    PaintItemImage(rest, textRect);
    PaintDescription(textRect, selected);
}

bool TQzCustomRadioGroup::TElement::PaintSelection() {
    TQzSetBackGround* fill = FGroup->FTexts->SetBGSelected();
    // The fill needs a checked item, a defined background, and either focus in the group or
    // FAlwaysSelected. The result also tells PaintDescription which text colour to take.
    if (!FChecked || !fill->IsDefined() || !(FGroup->FFocused || FGroup->FAlwaysSelected)) return false;
    FillBackGround(*Canvas(), TRect{0, 0, Width(), Height()}, fill);
    return true;
}

void TQzCustomRadioGroup::TElement::PaintRadioMark(TRect& rest) {
    TQzGroupRadios& radios = *FGroup->FRadios;
    TQzPenLook pen;
    const TQzSingleRadioLook look = RadioGroupMarkLook(radios, pen);
    TRect mark{0, 0, 0, 0};
    // This first call serves to get the size of the mark, which the layout needs before the place
    // of the mark is known. The call further down draws it, with false as the fifth argument and
    // the real enabled state.
    DrawRadioMark(*Canvas(), rest, look, mark, true, true, FChecked);
    // A copy goes into the layout, so that `mark` still holds the measured size when the box is
    // centred in the area found.
    TRect markArea = mark;
    TRect textArea;
    TRect cell = rest;
    CalcImageTextLayout(radios.Layout(), true, cell, radios.Spacing(), true, true, textArea, markArea);
    // Tag() is used as the index among the shown items, so it must agree with the group's list. An
    // item looks enabled only if the group allows it too.
    const bool enabled = FGroup->IsAllowed() && FGroup->VisibleItem(Tag())->Enabled();
    DrawRadioMark(*Canvas(), RadioGroupCentred(markArea, mark.Width(), mark.Height()), look, mark, false, enabled,
                  FChecked);
    rest = textArea;
}

void TQzCustomRadioGroup::TElement::PaintItemImage(TRect& rest, TRect& textRect) {
    TQzGroupImages& images = *FGroup->FImages;
    // Hidden images take a 0 by 0 area, but the layout still has to run because it yields textRect
    // for the description.
    TRect imageArea{0, 0, images.Visible() ? images.Width() : 0, images.Visible() ? images.Height() : 0};
    TRect area = rest;
    CalcImageTextLayout(images.Layout(), true, area, images.Spacing(), true, images.Visible(), textRect, imageArea);
    if (!images.Visible()) return;
    TQzRadioGroupItem* item = FGroup->VisibleItem(Tag());
    const bool enabled = FGroup->IsAllowed() && item->Enabled();
    // The image is centred in its area at the set size, in the disabled state if either the group
    // or the item is disabled.
    TRect drawn;
    DrawMemoryImage(*Canvas(), RadioGroupCentred(imageArea, images.Width(), images.Height()), item->Image(), drawn,
                    false, images.Height(), images.Width(), images.Stretch(), images.Transparent(),
                    enabled ? istUp : istDisabled, false);
}

void TQzCustomRadioGroup::TElement::PaintDescription(const TRect& textRect, bool selected) {
    TQzRadioGroupTexts& texts = *FGroup->FTexts;
    if (!texts.Visible()) return;
    TQzFontStyle style = texts.FontStyle();
    TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
    SelectFontStyleColors(style, textSet, shadowSet, accelSet, Hot(), texts.SetColShadow(), texts.SetColText(),
                          texts.SetColLight(), texts.SetColAccelChar(), texts.SetColText());
    // Must follow SelectFontStyleColors, which sets the text colour by style and by whether the
    // mouse is over the item. On a selection fill the text is drawn in the normal style and the
    // selected colour, hot or not.
    if (selected) {
        style = fosNormal;
        textSet = texts.SetColSelected();
    }
    TQzTextOptions options;
    options.Width = texts.Width();
    options.Alignment = texts.Alignment();
    options.Layout = layCenter;
    options.WordWrap = true;
    options.Angle = texts.Angle();
    // Descriptions carry the accelerators that HandleDialogChar answers, so they are drawn as
    // such.
    options.ShowAccelChar = true;
    const bool enabled = FGroup->IsAllowed() && FGroup->VisibleItem(Tag())->Enabled();
    TRect drawn;
    DrawCaption(*Canvas(), textRect, style, drawn, FGroup->VisibleItem(Tag())->Description(), texts.SetFont(), textSet,
                shadowSet, accelSet, false, texts.Spacing3D(), enabled, false, options);
}

void TQzCustomRadioGroup::Paint() {
    // The focus rectangle goes on top of the finished box. Windows draws it by XOR, so a second
    // one at the same place would erase it. ItemRect is in the box's coordinates, unlike the
    // elements' own painting.
    TQzCustomGroupBox::Paint();
    if (!FPaintFocus || FFocusIndex < 0) return;
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->DrawFocusRect(ItemRect(FFocusIndex));
}
