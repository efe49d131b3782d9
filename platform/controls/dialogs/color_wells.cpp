/*
 * Lays out a vector of colours as a grid, working out each cell from an index, the column count
 * and the cell size. WellRect turns an index into a rectangle for painting and WellAt turns a
 * point back into an index for the mouse. Clicks and arrow keys meet in UserSelected, which stores
 * the index before it calls OnSelect; SetItemIndex called from code stays silent.
 */
#include "platform/controls/dialogs/color_wells.h"

#include <algorithm>

#include "platform/graphics/frames.h"

QZ_DEFINE_CLASS(TColorWells)

TColorWells::TColorWells(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TColorWells::SetColors(std::vector<TColor> colors, int columns, int cellWidth, int cellHeight) {
    FColors = std::move(colors);
    // WellAt and WellRect divide by the column count and the cell size, so none of them may be
    // zero.
    FColumns = std::max(1, columns);
    FCellWidth = std::max(8, cellWidth);
    FCellHeight = std::max(8, cellHeight);
    FItemIndex = -1;
    // Rounds up so that a part-filled last row gets its space: 10 colours in 4 columns give (10 +
    // 3) / 4 = 3 rows. With no colours the height still stays at one cell.
    const int rows = (Count() + FColumns - 1) / FColumns;
    SetBounds(Left(), Top(), FColumns * FCellWidth, std::max(1, rows) * FCellHeight);
    Invalidate();
}

void TColorWells::SetWellColor(int index, TColor color) {
    if (index < 0 || index >= Count()) return;
    FColors[index] = color;
    Invalidate();
}

void TColorWells::SetItemIndex(int value) {
    // An index out of range clears the selection instead of leaving the old one.
    if (value < -1 || value >= Count()) value = -1;
    if (value == FItemIndex) return;
    FItemIndex = value;
    Invalidate();
}

int TColorWells::IndexOf(TColor color) const {
    const TColor rgb = ColorToRGB(color);
    for (int i = 0; i < Count(); ++i)
        if (ColorToRGB(FColors[i]) == rgb) return i;
    return -1;
}

TRect TColorWells::WellRect(int index) const {
    const int left = (index % FColumns) * FCellWidth;
    const int top = (index / FColumns) * FCellHeight;
    return TRect{left, top, left + FCellWidth, top + FCellHeight};
}

int TColorWells::WellAt(int x, int y) const {
    // Without the right-hand test a point beyond the last column would count as a well of the next
    // row: with 4 columns of 26, x = 104 gives column 4, which is index 4, the first well of row
    // 1.
    if (x < 0 || y < 0 || x >= FColumns * FCellWidth) return -1;
    const int index = (y / FCellHeight) * FColumns + x / FCellWidth;
    return index < Count() ? index : -1;
}

void TColorWells::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(ClientRect());
    for (int i = 0; i < Count(); ++i) {
        TRect cell = WellRect(i);
        if (i == FItemIndex) {
            canvas->Brush()->SetColor(clWindowText);
            canvas->FrameRect(cell);
            if (Focused()) {
                TRect focus = cell;
                InflateRect(focus, -1, -1);
                canvas->DrawFocusRect(focus);
            }
        }
        TRect well = cell;
        InflateRect(well, -3, -3);
        // BF_ADJUST shrinks the rectangle to the inside of the sunken edge, so the colour fill
        // below does not paint over it.
        DrawEdge(canvas->Handle(), well, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        canvas->Brush()->SetColor(FColors[i]);
        canvas->FillRect(well);
    }
}

void TColorWells::UserSelected(int index) {
    // A click on the well already selected still reaches OnSelect, whereas KeyDown calls this only
    // when the index changes.
    SetItemIndex(index);
    if (OnSelect) OnSelect(this);
}

void TColorWells::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (CanFocus()) SetFocus();
    const int index = WellAt(x, y);
    if (button == mbLeft && index >= 0) UserSelected(index);
    TCustomControl::MouseDown(button, shift, x, y);
}

void TColorWells::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (Count() == 0) return;
    const int current = std::max(0, FItemIndex);
    int target = current;
    switch (key) {
        case VK_LEFT: target = current - 1; break;
        case VK_RIGHT: target = current + 1; break;
        case VK_UP: target = current - FColumns; break;
        case VK_DOWN: target = current + FColumns; break;
        default: return;
    }
    // A zero key counts as handled, even when the move would leave the grid and the selection
    // stays put.
    key = 0;
    if (FItemIndex < 0) target = 0;  // the first arrow only enters the grid
    if (target >= 0 && target < Count() && target != FItemIndex) UserSelected(target);
}

void TColorWells::DoEnter() {
    // Paint draws the focus rectangle only while focused, so gaining or losing the focus needs a
    // repaint.
    Invalidate();
    TCustomControl::DoEnter();
}

void TColorWells::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TColorWells::Dispatch(TMessage& message) {
    // Asks for the arrow keys, which dialog keyboard handling would otherwise use to move between
    // controls.
    if (message.Msg == WM_GETDLGCODE) message.Result = DLGC_WANTARROWS;
    else TCustomControl::Dispatch(message);
}
