/*
 * Draws a button's glyph and caption as one block inside the face. The caption goes through
 * DrawCaption twice with the same font, colours and options: the first pass yields its rectangle,
 * the layout step then places that rectangle and the glyph's together, and the second pass draws
 * into the result. Nothing is kept between calls, so the content record must carry the whole
 * state, and its Text and Image must be set because both are dereferenced without a test.
 */
#include "lib/controls/button_content.h"

#include "lib/groups/control_text_groups.h"
#include "lib/drawing/draw_text.h"
#include "lib/groups/image_groups.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/references/set_references.h"

// The scale is passed on as a fraction, numerator and denominator apart, so no rounding builds up
// here: 1/1 scaled by 3/2 and then by 2/3 becomes 6/6.
void ScaleButtonFont(TQzButtonText& text, int m, int d) {
    TQzSetFont* font = text.SetFont();
    if (!font) return;
    font->SetScaleNum(font->ScaleNum() * m);
    font->SetScaleDen(font->ScaleDen() * d);
}

void PaintButtonContent(TCanvas& canvas, TRect area, const TQzButtonContent& content) {
    // A margin of 4 turns an area of 0,0,100,30 into 4,4,96,26; 0 and -1 leave it whole.
    if (content.Margin > 0)
        area = TRect{area.Left + content.Margin, area.Top + content.Margin, area.Right - content.Margin,
                     area.Bottom - content.Margin};
    // All four edges move, so the size stays the same and glyph and caption shift together without
    // a new line break.
    if (content.Pressed) area = TRect{area.Left + 1, area.Top + 1, area.Right + 1, area.Bottom + 1};

    TQzButtonImage& glyphGroup = *content.Image;
    const bool hasGlyph = content.Glyph && glyphGroup.Visible();
    TQzButtonText& text = *content.Text;
    const bool hasText = text.Visible() && !content.Caption.empty();
    if (!hasGlyph && !hasText) return;

    TQzTextOptions options;
    options.Width = text.Width();
    options.Alignment = text.Alignment();
    options.Layout = text.Layout();
    options.WordWrap = true;
    options.ShowAccelChar = true;
    options.Angle = text.Angle();
    options.BoxMarks = content.Designing && (text.Angle() % 90 != 0 || content.Margin >= 0 || text.Width() > 0);

    // Shared by both caption passes: if they chose different styles, the rectangle found by the
    // first would not fit the text drawn by the second.
    auto colours = [&](TQzFontStyle& style, TQzSetColor*& textSet, TQzSetColor*& shadowSet, TQzSetColor*& accelSet) {
        style = text.FontStyle();
        SelectFontStyleColors(style, textSet, shadowSet, accelSet, content.HotText, text.SetColShadow(), nullptr,
                              text.SetColLight(), text.SetColAccelChar(), text.SetColText());
    };
    TRect textRect{0, 0, 0, 0};
    if (hasText) {
        TQzFontStyle style;
        TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
        colours(style, textSet, shadowSet, accelSet);
        DrawCaption(canvas, area, style, textRect, content.Caption, text.SetFont(), textSet, shadowSet, accelSet, true,
                    text.Spacing3D(), true, content.HotText, options);
    }
    // An absent part keeps an empty rectangle, while the two flags tell the layout which parts
    // count.
    TRect imageRect{0, 0, hasGlyph ? glyphGroup.Width() : 0, hasGlyph ? glyphGroup.Height() : 0};
    // Only -1 takes this path; a margin of 0 shrinks nothing but still selects the other layout.
    if (content.Margin == -1) {
        PlaceImageAndText(glyphGroup.Layout(), area, imageRect, glyphGroup.Spacing(), hasText, hasGlyph, textRect);
    } else {
        TRect inside = area;
        CalcImageTextLayout(glyphGroup.Layout(), true, inside, glyphGroup.Spacing(), hasText, hasGlyph, textRect,
                            imageRect);
    }
    if (hasGlyph) {
        TRect drawn;
        DrawMemoryImage(canvas, imageRect, content.Glyph, drawn, content.Hovering && glyphGroup.SelShadow(),
                        glyphGroup.Height(), glyphGroup.Width(), glyphGroup.Stretch(), glyphGroup.Transparent(),
                        content.GlyphState, false);
    }
    if (hasText) {
        TQzFontStyle style;
        TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
        colours(style, textSet, shadowSet, accelSet);
        // A disabled colour of its own draws the caption as enabled; without one it is embossed.
        bool enabled = content.Enabled;
        if (!enabled && text.SetColDisabled()->IsDefined()) {
            textSet = text.SetColDisabled();
            enabled = true;
        }
        TRect drawn;
        DrawCaption(canvas, textRect, style, drawn, content.Caption, text.SetFont(), textSet, shadowSet, accelSet,
                    false, text.Spacing3D(), enabled, content.HotText, options);
    }
}
