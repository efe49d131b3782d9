// Painting of the list box: each row that the update region touches gets its
// background (the selection fill or ring), then the owner's drawing or the
// standard one (check mark, image, text), then the focus rectangle.
#include <algorithm>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_marks.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/controls/check_box.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/lists/list_box.h"
#include "platform/graphics/dc.h"

namespace {

// A positive distance grows the copy on each side and a negative one shrinks it: by -3, a width of
// 0 to 100 becomes 3 to 97.
TRect ListRowGrown(const TRect& rect, int by) {
    TRect result = rect;
    InflateRect(result, by, by);
    return result;
}

}  // namespace

// FShowValues picks the source first and the handler runs last. The painter calls this for every
// text it draws, so a handler has to be quick.
String TQzCustomListBox::DisplayText(TQzStateItem* item) {
    String text = FShowValues ? item->Value() : item->Description();
    if (OnDisplayText) OnDisplayText(this, item, text);
    return text;
}

// Collects the flags that Paint, the owner's handler and the standard drawing work from. The
// current row decides the selection in normal and check mode, the state of each item in the other
// two.
TQzOwnerDrawState TQzCustomListBox::RowState(Integer row) const {
    TQzOwnerDrawState state;
    // With no current row FItemIndex is -1 and the maximum gives 0, so the first row carries the
    // focus mark.
    const bool focusMark = (FFocused || (FDropDown && FShowFocus)) && row == std::max<Integer>(FItemIndex, 0);
    switch (FModeSelection) {
        case lmsNormal:
            // In normal mode a drop-down list gets no focus rectangle, only the selection.
            if (focusMark && !FDropDown) state.Include(odsFocused);
            if (row == FItemIndex) state.Include(odsSelected);
            break;
        case lmsCheck:
            if (focusMark) state.Include(odsFocused);
            // In check mode the marks carry the value, so the current row counts as selected only
            // when the selection is to be shown permanently.
            if (FAlwaysShowSelection && row == FItemIndex) state.Include(odsSelected);
            break;
        case lmsMulti:
        case lmsExtended:
            // Several rows can be selected at once here; FItemIndex decides only which one has the
            // focus.
            if (ShownItem(row)->State() == cksChecked) state.Include(odsSelected);
            if (focusMark) state.Include(odsFocused);
            break;
    }
    return state;
}

// The flag alone does not make a row look selected: without FAlwaysShowSelection the look
// disappears when the focus leaves. An owner's handler still receives odsSelected in that case,
// since it is given the raw state.
bool TQzCustomListBox::RowSelected(TQzOwnerDrawState state) const {
    return state.Contains(odsSelected) && (FAlwaysShowSelection || FFocused || (FDropDown && FShowFocus));
}

// Expects the row already shrunk by Paint, and grows it back step by step to place the frame and
// the ring in the margin that was left free.
void TQzCustomListBox::PaintRowBackground(TCanvas& canvas, const TRect& rect, bool selected) {
    const bool itemFrame = FSetColItem->IsDefined();
    const bool plainStyle = FTexts->FontStyle() == fosNormal || FTexts->FontStyle() == fos3D;
    // The control's own background lies under every row already.
    if (!selected || !plainStyle || FSelectBorder) {
        if (itemFrame) {
            const TColor color = FSetColItem->GetColor();
            DrawFrame3D(canvas, ListRowGrown(rect, 1), color, color, false);
        }
        if (selected && FSelectBorder) {
            // The growth undoes the shrinking in Paint. For a row from 0 to 100 with both frame
            // and ring, rect is 3 to 97, the frame lies at 2 to 98 and the ring reaches 0 to 100
            // again. Without the frame the shrink and the growth are both 2.
            const TRect ring = ListRowGrown(rect, itemFrame ? 3 : 2);
            TCanvasGuard guard(canvas, true);
            const TRect inside = ListRowGrown(rect, itemFrame ? 1 : 0);
            // Cutting out the inside leaves a band two pixels wide, so the fill colours the ring
            // and not the row within it.
            ExcludeClipRect(canvas.Handle(), inside.Left, inside.Top, inside.Right, inside.Bottom);
            FillBackGround(canvas, ring, FTexts->SetBGSelected());
        }
        // A selected row in another font style and without the ring also ends here, with no fill;
        // its selection shows only through what the text drawing makes of it.
        return;
    }
    // With an item colour the row was shrunk by 2 and the fill grows by 1, which leaves one pixel
    // free at each edge. Otherwise rect is the whole row.
    FillBackGround(canvas, itemFrame ? ListRowGrown(rect, 1) : rect, FTexts->SetBGSelected());
}

void TQzCustomListBox::Paint() {
    TQzCustomScrollbox::Paint();
    TCanvas& canvas = *Canvas();
    BeforePaint();
    const TRect area = ClientArea(true);
    HDC dc = canvas.Handle();
    // Only an empty list that has the focus takes the other branch; an empty one without it enters
    // the loop and draws no row.
    if (Count() > 0 || !FFocused) {
        for (Integer row = FTopRow; row < Count(); ++row) {
            TRect rect;
            // The first row with no part in the client area ends the painting.
            if (!IntersectRect(rect, ItemRect(row), area)) break;
            // A row outside the clip region is skipped without ending the loop, because a later
            // one may still need painting.
            if (!RectVisible(dc, rect)) continue;
            const TQzOwnerDrawState state = RowState(row);
            // The intersection has cut rect to the client area. The full row is taken again, or a
            // half visible row would have its content centred in the visible part.
            rect = ItemRect(row);
            // The margin is 0 for a bare row, 2 for the ring or the item colour alone and 3 for
            // both. PaintRowBackground and GetCheckRect rely on the same numbers, so change them
            // together.
            const Integer shrink = (FSelectBorder ? 2 : 0) + (FSetColItem->IsDefined() ? (FSelectBorder ? 1 : 2) : 0);
            rect = ListRowGrown(rect, -shrink);
            PaintRowBackground(canvas, rect, RowSelected(state));
            {
                TCanvasGuard guard(canvas, true);
                // Neither the owner's drawing nor the standard one can spill into the ring or a
                // neighbouring row.
                IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
                if (OnDrawItem) OnDrawItem(this, ShownItem(row), rect, state);
                else DrawItem(ShownItem(row), rect, state);
            }
            // Drawn after the item so that its content cannot cover the rectangle.
            if (state.Contains(odsFocused)) {
                canvas.Brush()->SetColor(clWhite);
                canvas.DrawFocusRect(rect);
            }
        }
    } else {
        // There is no item to measure, so the larger of the row height and the sample height
        // stands in for the first row.
        TRect rect{area.Left, area.Top, area.Left + FRowWidth, area.Top + std::max<Integer>(FRowHeight, FSampleHeight)};
        canvas.Brush()->SetColor(clWhite);
        canvas.DrawFocusRect(rect);
    }
    AfterPaint();
}

// Draws the mark and takes its space, with the spacing, off rect, so that the image and the text
// get what is left. The size of the mark comes from a first DrawSingleCheck call, the visible mark
// from a second.
void TQzCustomListBox::DrawCheck(TQzStateItem* item, TRect& rect) {
    if (FModeSelection != lmsCheck) return;
    TQzPenLook pen;
    const TQzSingleCheckLook look = CheckLookOf(*FChecks, pen);
    TRect mark{0, 0, 0, 0};
    DrawSingleCheck(*Canvas(), rect, look, mark, true, true, nullptr, FAllowGrayed, item->State());
    const Integer width = mark.Width(), height = mark.Height();
    // Centres the mark: in a row 20 high a mark of 13 starts 3 below the top.
    const Integer top = rect.Top + (rect.Height() - height) / 2;
    TRect place;
    if (FChecks->Layout() == iclRight) {
        place = TRect{rect.Right - width, top, rect.Right, top + height};
        rect.Right -= width + FChecks->Spacing();
    } else {
        place = TRect{rect.Left, top, rect.Left + width, top + height};
        // With a mark 13 wide and a spacing of 4, content that began at 0 now begins at 17.
        rect.Left += width + FChecks->Spacing();
    }
    DrawSingleCheck(*Canvas(), place, look, mark, false, IsAllowed() && Enabled(), nullptr, FAllowGrayed,
                    item->State());
}

// Works in two passes over the layout: the first places the image box in the untouched rect, the
// second cuts the box and the spacing off the side it occupies.
void TQzCustomListBox::DrawItemImage(TQzStateItem* item, TRect& rect) {
    if (!FImages->Visible()) return;
    const Integer width = FImages->Width(), height = FImages->Height(), spacing = FImages->Spacing();
    const Integer middleX = rect.Left + (rect.Width() - width) / 2, middleY = rect.Top + (rect.Height() - height) / 2;
    TRect box;
    switch (FImages->Layout()) {
        case iclLeft: box = TRect{rect.Left, middleY, rect.Left + width, middleY + height}; break;
        case iclRight: box = TRect{rect.Right - width, middleY, rect.Right, middleY + height}; break;
        case iclTop: box = TRect{middleX, rect.Top, middleX + width, rect.Top + height}; break;
        case iclBottom: box = TRect{middleX, rect.Bottom - height, middleX + width, rect.Bottom}; break;
        case iclOverlay: box = TRect{middleX, middleY, middleX + width, middleY + height}; break;
    }
    TRect drawn;
    DrawMemoryImage(*Canvas(), box, item->Image(), drawn, false, height, width, FImages->Stretch(),
                    FImages->Transparent(), item->Enabled() ? istUp : istDisabled, false);
    switch (FImages->Layout()) {
        case iclLeft: rect.Left = box.Right + spacing; break;
        case iclRight: rect.Right = box.Left - spacing; break;
        case iclTop: rect.Top = box.Bottom + spacing; break;
        case iclBottom: rect.Bottom = box.Top - spacing; break;
        // An overlay takes no space, so the text is drawn over the image.
        case iclOverlay: break;
    }
}

void TQzCustomListBox::DrawItemText(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    if (!FTexts->Visible()) return;
    const bool selected = RowSelected(state);
    TQzFontStyle style = FTexts->FontStyle();
    TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
    // With the ring the row keeps its normal background, so a selected text keeps the normal text
    // colour too.
    SelectFontStyleColors(style, textSet, shadowSet, accelSet, selected, FTexts->SetColShadow(),
                          FSelectBorder ? FTexts->SetColText() : FTexts->SetColSelected(), FTexts->SetColLight(),
                          FTexts->SetColText(), FTexts->SetColText());
    bool enabled = IsAllowed() && item->Enabled();
    // A defined disabled colour replaces the usual disabled look. The caption is therefore passed
    // as enabled, even for an item that is itself disabled, so that this colour is used.
    if (!IsAllowed() && FTexts->SetColDisabled()->IsDefined()) {
        textSet = FTexts->SetColDisabled();
        enabled = true;
    }
    TQzTextOptions options;
    options.Width = FTexts->Width();
    options.Alignment = FTexts->Alignment();
    options.Layout = FTexts->Layout();
    options.WordWrap = FTexts->WordWrap();
    options.Angle = FTexts->Angle();
    options.ShowAccelChar = false;
    TRect textRect;
    DrawCaption(*Canvas(), rect, style, textRect, DisplayText(item), FTexts->SetFont(), textSet, shadowSet, accelSet,
                false, FTexts->Spacing3D(), enabled, selected, options);
}

// Repeats the colour choice of DrawItemText as a plain colour; a change to the rules there belongs
// here as well.
TColor TQzCustomListBox::ItemTextColor(TQzStateItem* item, TQzOwnerDrawState state) {
    TQzFontStyle style = FTexts->FontStyle();
    TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
    SelectFontStyleColors(style, textSet, shadowSet, accelSet, RowSelected(state), FTexts->SetColShadow(),
                          FSelectBorder ? FTexts->SetColText() : FTexts->SetColSelected(), FTexts->SetColLight(),
                          FTexts->SetColText(), FTexts->SetColText());
    // The disabled colour applies to the control as a whole. A disabled item in an allowed control
    // gets the default shadow colour.
    if (!IsAllowed() && FTexts->SetColDisabled()->IsDefined()) textSet = FTexts->SetColDisabled();
    else if (!IsAllowed() || !item->Enabled()) return DefaultColor("Dft_TextDisShadow");
    return textSet ? textSet->GetColor() : DefaultColor("Dft_ColText");
}

// The order matters: the mark and the image each narrow the inner rectangle, and the text fills
// the remainder.
void TQzCustomListBox::DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    TRect inner{rect.Left + FInternalLeftRight, rect.Top + FInternalTopBottom, rect.Right - FInternalLeftRight,
                rect.Bottom - FInternalTopBottom};
    DrawCheck(item, inner);
    DrawItemImage(item, inner);
    DrawItemText(item, inner, state);
}

void TQzCustomListBox::GetCheckRect(Integer row, TRect& rect) {
    TQzPenLook pen;
    const TQzSingleCheckLook look = CheckLookOf(*FChecks, pen);
    TRect mark{0, 0, 0, 0};
    // Called for the size of the mark alone; the position is worked out below.
    DrawSingleCheck(*Canvas(), ItemRect(row), look, mark, true, true, nullptr, FAllowGrayed, cksUnChecked);
    const TRect item = ItemRect(row);
    // Adds the margin of Paint to the inner margin of DrawItem: with an inner margin of 2, the
    // ring and an item colour it is 2 + 2 + 1 = 5.
    const Integer left = item.Left + FInternalLeftRight + (FSelectBorder ? 2 : 0) +
                         (FSetColItem->IsDefined() ? (FSelectBorder ? 1 : 2) : 0);
    const Integer top = item.Top + (item.Height() - mark.Height()) / 2;
    rect = TRect{left, top, left + mark.Width(), top + mark.Height()};
}
