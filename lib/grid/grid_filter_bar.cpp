// The filter bar below the rows: the active filters' display text, word
// wrapped, with the close button at its right end.
#include <algorithm>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_filter_settings.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/geometry.h"

namespace {

// The text of a bar without filters still takes one line.
String FilterBarSample(const String& text) { return text.empty() ? String("Hg") : text; }

// Shared by measuring and painting, so that the text wraps at the same places in both. With
// ShowAccelChar off an ampersand in a filter value is drawn as itself.
TQzTextOptions FilterBarTextOptions() {
    TQzTextOptions options;
    options.WordWrap = true;
    options.ShowAccelChar = false;
    return options;
}

}  // namespace

// Stores the text that both GetFilterBarHeight and PaintFilterBar read, so it has to run before
// the bar is measured.
void TQzGridFilter::UpdateFilterText() { FFilterText = Grid()->GetDisplayFilter(); }

// The distance from the bar's edge to its contents. A single border of width 1 gives 3, leaving
// two pixels inside the line; the 3D styles also give 3, and no border gives 2.
Integer TQzGridFilter::Inset() const {
    switch (FStyle) {
        case besSingle: return FBoxWidth + 2;
        case bes3DTop:
        case bes3DBottom: return 3;
        case besNone: break;
    }
    return 2;
}

Integer TQzGridFilter::GetFilterBarHeight(Integer width) const {
    const Integer inset = Inset();
    TCanvas unused;
    TRect measured;
    // Measures with the font, colors and options that painting uses, but on a throwaway canvas.
    // The width is kept at 1 or more: a bar 4 wide with an inset of 3 would otherwise leave -2.
    DrawCaption(unused, TRect{0, 0, std::max<Integer>(width - 2 * inset, 1), 0}, fosNormal, measured,
                FilterBarSample(FFilterText), FSetFont.get(), FSetColText.get(), nullptr, nullptr, true, 0, true, false,
                FilterBarTextOptions());
    // The bar is tall enough for the text and the button, whichever is higher. Text of 13, a
    // button of 17 and an inset of 3 give 17 + 6 = 23.
    return std::max<Integer>(measured.Height(), FCloseButton->Size()) + 2 * inset;
}

// Painting and hit testing both take the button's place from here, so they agree as long as they
// get the same bar rectangle. For a bar of 0, 100, 200, 143 with an inset of 3 and a size of 17,
// the inner area is 3, 103, 197, 140; the top is 103 + (37 - 17) / 2 = 113, which puts the button
// at 180, 113, 197, 130.
TRect TQzGridFilter::CloseButtonRect(const TRect& rect) const {
    const Integer inset = Inset();
    const TRect inner{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
    const Integer size = FCloseButton->Size();
    const Integer top = inner.Top + (inner.Height() - size) / 2;
    return TRect{inner.Right - size, top, inner.Right, top + size};
}

void TQzGridFilter::PaintFilterBar(TCanvas& canvas, const TRect& rect) const {
    // Fills the whole bar, so it has to come before the border, button and text.
    FillBackGround(canvas, rect, FSetBackGround.get());
    switch (FStyle) {
        case besSingle: {
            const TColor box = FSetColBox->GetColor();
            TRect frame = rect;
            // Draws the border as nested one pixel frames, each inside the last. One color for
            // both edges makes them look flat, and a width of 0 draws none.
            for (Integer i = 0; i < FBoxWidth; ++i) {
                DrawFrame3D(canvas, frame, box, box, false);
                InflateRect(frame, -1, -1);
            }
            break;
        }
        case bes3DTop:
        case bes3DBottom:
            // Both 3D styles use the same two colors; only the last argument tells them apart.
            DrawFrame3D(canvas, rect, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), FStyle == bes3DBottom);
            break;
        case besNone: break;
    }
    const TRect button = CloseButtonRect(rect);
    DrawGridButton(Grid(), canvas, button, FCloseButton.get(), -1, -1, FilterBarCloseArea);
    const Integer inset = Inset();
    const TRect text{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
    TRect drawn;
    // Draws the text itself and not the sample, so the "Hg" that gives an empty bar its height
    // never shows.
    DrawCaption(canvas, text, fosNormal, drawn, FFilterText, FSetFont.get(), FSetColText.get(), nullptr, nullptr, false,
                0, true, false, FilterBarTextOptions());
}

// The rectangle must be the one the bar was painted in. Zero means the point is not on the close
// button.
Integer TQzGridFilter::FilterBarHitTest(const TRect& rect, Integer x, Integer y) const {
    return PtInRect(CloseButtonRect(rect), TPoint{x, y}) ? FilterBarCloseArea : 0;
}

// The text is refreshed before the height is taken, because the height depends on how that text
// wraps at this width. A hidden bar takes no room.
Integer TQzCustomGrid::FilterBarHeightFor(Integer width) {
    // The bar shows the filters in force at this layout.
    if (FFilter->Visible()) FFilter->UpdateFilterText();
    return FFilter->IsFilterBarShown() ? FFilter->GetFilterBarHeight(width) : 0;
}

bool TQzCustomGrid::FilterCloseAt(Integer x, Integer y) {
    const TQzGridGeometry& g = Geometry();
    // A height of zero means the layout has no bar, so no point can hit its button.
    if (g.FilterBarHeight <= 0) return false;
    const TRect bar{g.ContentRect.Left, g.FilterBarTop, g.ContentRect.Right, g.FilterBarTop + g.FilterBarHeight};
    return FFilter->FilterBarHitTest(bar, x, y) != 0;
}

Integer TQzCustomGrid::FilterButtonSize() { return FFilter->FilterButton()->Size(); }

TQzGridButton* TQzCustomGrid::FilterButtonLook() { return FFilter->FilterButton(); }

bool TQzCustomGrid::FilterLoading() { return FFilter->Loading(); }

void TQzCustomGrid::PaintFilterBar(TCanvas& canvas, const TRect& rect) { FFilter->PaintFilterBar(canvas, rect); }
