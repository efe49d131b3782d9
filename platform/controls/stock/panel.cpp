/*
 * Draws a container from the outside in and keeps its aligned children clear of the edges. Paint
 * passes one rectangle through successive Frame3D calls for outer bevel, border and inner bevel,
 * each leaving it smaller, then fills what remains and writes the caption there. AdjustClientRect
 * adds up the same widths for the children, so a change to either method must be matched in the
 * other. Setters that alter these widths go through Changed, which realigns as well as repaints.
 */
#include "platform/controls/stock/panel.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/gdi_types.h"
#include "platform/windows/windows.h"

namespace {

const bool panelRegistered = [] {
    RegisterClass(TPanel::StaticClass());
    return true;
}();

}  // namespace

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    TPen* pen = canvas->Pen();
    pen->SetWidth(1);
    pen->SetStyle(psSolid);
    // A frame takes two pixels off each dimension, so a 4 by 4 rectangle is empty after two passes
    // and the loop stops there, however large the width.
    for (int i = 0; i < width && !IsRectEmpty(rect); ++i) {
        // Right and bottom are exclusive, so they step back to the last pixel before drawing. A
        // rectangle 0, 0, 10, 10 gets lines at 0 and 9 and leaves the pass as 1, 1, 9, 9.
        --rect.Right;
        --rect.Bottom;
        pen->SetColor(topColor);
        canvas->MoveTo(rect.Left, rect.Bottom);
        canvas->LineTo(rect.Left, rect.Top);
        canvas->LineTo(rect.Right, rect.Top);
        pen->SetColor(bottomColor);
        canvas->LineTo(rect.Right, rect.Bottom);
        // LineTo leaves out its end point; going one past the left edge paints the corner pixel
        // too, in bottomColor.
        canvas->LineTo(rect.Left - 1, rect.Bottom);
        ++rect.Left;
        ++rect.Top;
    }
}

QZ_DEFINE_CLASS(TCustomPanel)

QZ_PUBLISHED(TPanel, TCustomPanel) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(taCenter);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(bvNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bvRaised);
    prop("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).def(1);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bsNone);
    prop("Caption", &T::Caption, &T::SetCaption);
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clBtnFace);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(false);
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    // The set replaces what the base class chose instead of adding to it, so a flag not listed
    // here is off.
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csOpaque,          csDoubleClicks, csReplicatable};
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::Changed() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner) return;
    FBevelInner = value;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    Changed();
}

void TCustomPanel::SetBevelWidth(TBevelWidth value) {
    // Clamping comes before the comparison, so 0 on a panel of width 1 changes nothing and causes
    // no repaint.
    if (value < 1) value = 1;
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    Changed();
}

void TCustomPanel::SetBorderWidth(TBorderWidth value) {
    if (value < 0) value = 0;
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // WS_BORDER is applied in CreateParams, so the window has to be made again.
    RecreateWnd();
}

void TCustomPanel::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    if (FBorderStyle == bsSingle) params.Style |= WS_BORDER;
}

void TCustomPanel::AdjustClientRect(TRect& rect) {
    inherited::AdjustClientRect(rect);
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    // With both bevels 2 wide and a border of 3, each side moves in by 7.
    InflateRect(rect, -inset, -inset);
}

void TCustomPanel::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_TEXTCHANGED: Invalidate(); break;
        default: inherited::Dispatch(message); break;
    }
}

namespace {

void BevelColors(TBevelCut cut, TColor face, TColor& top, TColor& bottom) {
    switch (cut) {
        case bvLowered:
            top = clBtnShadow;
            bottom = clBtnHighlight;
            break;
        case bvRaised:
            top = clBtnHighlight;
            bottom = clBtnShadow;
            break;
        // bvSpace lands here: it takes up the bevel's width but shows only the face colour.
        default: top = bottom = face; break;
    }
}

}  // namespace

void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    TColor top = 0, bottom = 0;
    if (FBevelOuter != bvNone) {
        BevelColors(FBevelOuter, Color(), top, bottom);
        Frame3D(canvas, rect, top, bottom, FBevelWidth);
    }
    Frame3D(canvas, rect, Color(), Color(), FBorderWidth);
    if (FBevelInner != bvNone) {
        BevelColors(FBevelInner, Color(), top, bottom);
        Frame3D(canvas, rect, top, bottom, FBevelWidth);
    }
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    const String caption = Caption();
    if (caption.empty()) return;
    // Indexed by TAlignment, so the order must follow that enum: left, right, centre.
    static constexpr unsigned alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    DrawTextInFont(canvas->Handle(), caption, rect, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | alignments[FAlignment],
                   Font(), Font()->Color());
}
