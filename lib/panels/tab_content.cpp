// What a tab shows: its image beside its caption, measured for the layout
// and drawn in the colours of its state.
#include "lib/groups/control_text_groups.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/graphics/canvas.h"

namespace {

// Measuring and drawing both start from these options, so the caption is laid out with the same
// width, alignment and angle in both passes.
TQzTextOptions CaptionOptions(const TQzTabsTexts& texts) {
    TQzTextOptions options;
    options.Width = texts.Width();
    options.Alignment = texts.Alignment();
    options.Layout = texts.Layout();
    // Wrapping needs a set width: at 0 the caption is measured without it. DrawContent turns it on
    // again for its own pass.
    options.WordWrap = texts.Width() > 0;
    options.ShowAccelChar = true;
    options.Angle = texts.Angle();
    return options;
}

// The image's cell is its configured size plus 2 pixels on each side, so 16 by 16 gives 20 by 20.
// DrawImage adds the same 4 and takes it off again, so the two must change together. Hidden images
// give an empty cell.
TRect ImageBox(const TQzPageControlImages& images) {
    return images.Visible() ? TRect{0, 0, images.Width() + 4, images.Height() + 4} : TRect{};
}

}  // namespace

// The tab must already belong to a page control, whose images, texts and canvas are used here.
void TQzTabControl::MeasureTab(int& width, int& height) {
    TQzCustomPageControl* control = PageControl();
    const TQzPageControlImages& images = *control->Images();
    const TQzTabsTexts& texts = *LayoutTexts();
    TRect imageRect = ImageBox(images);
    TRect textRect{};
    if (texts.Visible()) {
        const TQzTabsTexts& colors = *ColorTexts();
        // The empty rectangle sets no bounds; this call is made for textRect, which receives the
        // caption's extent.
        DrawCaption(*control->Canvas(), TRect{0, 0, 0, 0}, texts.FontStyle(), textRect, GetDescription(),
                    texts.SetFont(), colors.SetColText(), colors.SetColShadow(), colors.SetColAccelChar(), true,
                    texts.Spacing3D(), true, false, CaptionOptions(texts));
        // Only the size matters to the layout, so the extent is moved to the origin: 5, 3, 45, 17
        // becomes 0, 0, 40, 14.
        textRect = TRect{0, 0, textRect.Width(), textRect.Height()};
    }
    // The total starts empty and the layout call fills it from the two boxes, whereas DrawContent
    // passes in a real block to place them in.
    TRect total{};
    CalcImageTextLayout(images.Layout(), false, total, images.Spacing(), texts.Visible(), images.Visible(), textRect,
                        imageRect);
    width = total.Width();
    height = total.Height();
}

void TQzTabControl::DrawContent(TCanvas& canvas, const TRect& rect) {
    TQzCustomPageControl* control = PageControl();
    const TQzPageControlImages& images = *control->Images();
    const TQzTabsTexts& texts = *LayoutTexts();
    const TQzTabsTexts& colors = *ColorTexts();
    const bool active = Active();

    TRect block = rect;
    TRect imageRect = ImageBox(images);
    TRect textRect{};
    // This call turns both boxes into places inside the block, so it has to come before the image
    // and the caption are drawn.
    CalcImageTextLayout(images.Layout(), true, block, images.Spacing(), texts.Visible(), images.Visible(), textRect,
                        imageRect);
    if (images.Visible()) DrawImage(canvas, imageRect, active);

    // The selected colour set applies only when it is defined; otherwise the active tab keeps the
    // normal text colour.
    TQzSetColor* chosen =
        active && colors.SetColSelected()->IsDefined() ? colors.SetColSelected() : colors.SetColText();
    TQzFontStyle fontStyle = texts.FontStyle();
    TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
    SelectFontStyleColors(fontStyle, textSet, shadowSet, accelSet, control->IsHot(this), colors.SetColShadow(), chosen,
                          colors.SetColLight(), colors.SetColAccelChar(), chosen);

    // A tab that can't be used takes the disabled colours if they are defined and is then drawn as
    // enabled, so that the colour set alone shows its state. Without them, DrawCaption is told
    // that the caption is disabled.
    bool enabled = IsSelectable();
    if (enabled && control->IsAllowed()) {
        // A privilege level of 1 also ends up here: such a tab is selectable, yet IsReadOnly is
        // true even when its ReadOnly is False.
        if (IsReadOnly() && colors.SetColReadOnly()->IsDefined()) textSet = colors.SetColReadOnly();
    } else if (colors.SetColDisabled()->IsDefined()) {
        textSet = colors.SetColDisabled();
        enabled = true;
    } else {
        enabled = false;
    }
    if (!texts.Visible()) return;
    TQzTextOptions options = CaptionOptions(texts);
    // The caption now has a rectangle to wrap in, so wrapping is on even when Width is 0.
    options.WordWrap = true;
    // While designing, an angle of 45 gets the marks at any width, but an angle of 90 only when
    // Width is above 0.
    options.BoxMarks =
        control->ComponentState().Contains(csDesigning) && (texts.Angle() % 90 != 0 || texts.Width() > 0);
    TRect drawn;
    DrawCaption(canvas, textRect, fontStyle, drawn, GetDescription(), texts.SetFont(), textSet, shadowSet, accelSet,
                false, texts.Spacing3D(), enabled, false, options);
}

void TQzTabControl::DrawImage(TCanvas& canvas, const TRect& rect, bool active) {
    if (!FImage->IsDefined()) return;
    const TQzPageControlImages& images = *PageControl()->Images();
    const int w = images.Width() + 4, h = images.Height() + 4;
    // Centres the cell: with a Left of 10, a width of 30 and a 20 pixel cell, left is 15. A
    // narrower rectangle makes the offset negative, and the cell sticks out on both sides.
    const int left = rect.Left + (rect.Width() - w) / 2, top = rect.Top + (rect.Height() - h) / 2;
    TRect box{left, top, left + w, top + h};
    if (active && images.FocusBox())
        DrawFrame3D(canvas, box, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), false);
    // The frame uses the full cell, so the margin comes off only after it, which leaves the
    // configured image size.
    InflateRect(box, -2, -2);
    TRect drawn;
    DrawMemoryImageEx(canvas, box, FImage.get(), drawn, false, images.Height(), images.Width(), images.Stretch(),
                      images.Transparent(), IsSelectable() ? istUp : istDisabled, false,
                      DefaultColor("Dft_TextDisShadow"), DefaultColor("Dft_TextDisLight"));
}
