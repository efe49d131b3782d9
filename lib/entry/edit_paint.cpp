// The edit's frame in the non-client area, the formatting rectangle the
// window lays its text in, and the client painting: background by state,
// the display text aligned by the mask while the edit is not focused.
#include <algorithm>

#include "lib/groups/control_text_groups.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/entry/edit.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

namespace {

// Lines are drawn as thin filled rectangles. The right and bottom edges are exclusive, so {0, h -
// 1, w, h} covers exactly the last pixel row.
void FillLine(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush()->SetColor(color);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(rect);
}

void FrameBox(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush()->SetColor(color);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FrameRect(rect);
}

}  // namespace

// ---------------------------------------------------------------- frame

TRect TQzCustomEdit::FrameInsets() const {
    // These widths must agree with PaintFrame: PaintNonClient clips away everything inside the
    // insets, so a line drawn wider than its inset would be cut off.
    TRect border{0, 0, 0, 0};
    switch (FBorderStyle) {
        case ebsNone:
            border = TRect{FBorders.Contains(bocLeft) ? 1 : 0, FBorders.Contains(bocTop) ? 1 : 0,
                           FBorders.Contains(bocRight) ? 1 : 0, FBorders.Contains(bocBottom) ? 1 : 0};
            break;
        case ebsSingle:
        case ebs3D: border = TRect{1, 1, 1, 1}; break;
        // Two rows are reserved but PaintFrame fills only h - 2; the last row shows the
        // background.
        case ebsLine: border = TRect{0, 0, 0, 2}; break;
        case ebs3DTopLine:
        case ebs3DBottomLine: border = TRect{0, 0, 0, 3}; break;
    }
    TRect insets{border.Left + FMargin, border.Top + FMargin, border.Right + FMargin, border.Bottom + FMargin};
    // In a grid's cell the single line stands where the cell centres its
    // text, so that the text does not jump when editing starts.
    if (FInplaceOwner) insets.Left = std::max(0, insets.Left + FInplaceTextShift);
    if (FInplaceOwner && !NeedsFormatRect()) {
        // Height 21, insets of 1 above and below and a line height of 14 leave 5 spare pixels: the
        // top inset becomes 3 and the bottom one 4, the odd pixel going below.
        const int spare = Height() - insets.Top - insets.Bottom - LineHeight();
        if (spare > 0) {
            insets.Top += spare / 2;
            insets.Bottom += spare - spare / 2;
        }
    }
    return insets;
}

// The inherited handling runs first; the insets are then taken off the rectangle it left, and what
// remains is the client area.
void TQzCustomEdit::CalcNonClient(TMessage& message) {
    inherited::WndProc(message);
    // With a nonzero WParam the message carries NCCALCSIZE_PARAMS, whose first rectangle is the
    // one to change; otherwise LParam points straight at a rectangle.
    TRect* rect = message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                 : reinterpret_cast<TRect*>(message.LParam);
    if (!rect) return;
    const TRect insets = FrameInsets();
    rect->Left += insets.Left;
    rect->Top += insets.Top;
    // An edit smaller than its insets gets an empty client area instead of an inverted one: width
    // 3 with insets of 2 gives left 2 and right 2, not 1.
    rect->Right = std::max(rect->Left, rect->Right - insets.Right);
    rect->Bottom = std::max(rect->Top, rect->Bottom - insets.Bottom);
}

void TQzCustomEdit::RedrawFrame() {
    // This only queues the repaint. RDW_FRAME needs RDW_INVALIDATE to take effect, and the null
    // rectangle and region stand for the whole window.
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
}

TQzSetBackGround* TQzCustomEdit::EffectiveBackGround() {
    // FLookBackGround, when set, takes precedence over the edit's own background. The pointer is
    // borrowed, so callers must not free it.
    return FLookBackGround ? FLookBackGround : FSetBackGround.get();
}

void TQzCustomEdit::PaintFrame(TCanvas& canvas, const TRect& window) {
    const int w = window.Width(), h = window.Height();
    const TColor box = FSetColBox->GetColor();
    switch (FBorderStyle) {
        case ebsNone:
            if (FBorders.Contains(bocLeft)) FillLine(canvas, TRect{0, 0, 1, h}, box);
            if (FBorders.Contains(bocTop)) FillLine(canvas, TRect{0, 0, w, 1}, box);
            if (FBorders.Contains(bocRight)) FillLine(canvas, TRect{w - 1, 0, w, h}, box);
            if (FBorders.Contains(bocBottom)) FillLine(canvas, TRect{0, h - 1, w, h}, box);
            break;
        case ebsSingle: FrameBox(canvas, TRect{0, 0, w, h}, box); break;
        case ebs3D:
            FillLine(canvas, TRect{0, 0, w, 1}, DefaultColor("Dft_3DShadow"));
            FillLine(canvas, TRect{0, 0, 1, h}, DefaultColor("Dft_3DShadow"));
            // Drawn after the shadow lines, so the light colour takes the shared corners at top
            // right and bottom left.
            FillLine(canvas, TRect{0, h - 1, w, h}, DefaultColor("Dft_3DMLight"));
            FillLine(canvas, TRect{w - 1, 0, w, h}, DefaultColor("Dft_3DMLight"));
            break;
        case ebsLine: FillLine(canvas, TRect{0, h - 2, w, h - 1}, box); break;
        case ebs3DTopLine:
        case ebs3DBottomLine: {
            // Both styles fill the same two rows near the bottom edge; only the order of light and
            // shadow differs.
            const bool top = FBorderStyle == ebs3DTopLine;
            FillLine(canvas, TRect{0, h - 3, w, h - 2}, DefaultColor(top ? "Dft_3DLight" : "Dft_3DShadow"));
            FillLine(canvas, TRect{0, h - 2, w, h - 1}, DefaultColor(top ? "Dft_3DShadow" : "Dft_3DLight"));
            break;
        }
    }
    // Comes last, so that the selection colour covers the border drawn before it.
    if (FSetColSelBox->IsDefined() && (FFocused || FHovered))
        FrameBox(canvas, TRect{0, 0, w, h}, FSetColSelBox->GetColor());
}

void TQzCustomEdit::PaintNonClient(HDC given) {
    if (!HandleAllocated()) return;
    // A context passed in stays the caller's; only one obtained here is released at the end.
    HDC dc = given ? given : GetWindowDC(Handle());
    if (!dc) return;
    TRect window;
    GetWindowRect(Handle(), &window);
    const int w = window.Width(), h = window.Height();
    const TRect insets = FrameInsets();
    const int saved = SaveDC(dc);
    // Takes the client area out of the clipping, so that the background fill cannot wipe it.
    // RestoreDC brings the clipping back, which PaintWindow needs when it paints the client into
    // the same context afterwards.
    ExcludeClipRect(dc, insets.Left, insets.Top, w - insets.Right, h - insets.Bottom);
    TCanvas canvas;
    canvas.SetHandle(dc);
    DrawParentBackGround(canvas, TRect{0, 0, w, h}, TRect{0, 0, 0, 0}, this, true, false, EffectiveBackGround(),
                         FTransparent);
    PaintFrame(canvas, TRect{0, 0, w, h});
    canvas.SetHandle(nullptr);
    RestoreDC(dc, saved);
    if (!given) ReleaseDC(Handle(), dc);
}

// ---------------------------------------------------------------- client

void TQzCustomEdit::SetFormatRectangle() {
    if (!HandleAllocated() || !NeedsFormatRect()) return;
    TRect rect = ClientRect();
    if (HasImage()) {
        Integer width = 0, height = 0;
        MeasureImage(width, height);
        // The same strip PaintImage fills: an image 16 wide takes 19 pixels, one before it and two
        // after.
        rect.Left += width + 1 + 2;
    }
    if (DropButtonShown()) rect.Right -= DropButtonRect().Width();
    if (!FText->WordWrap()) {
        const int line = LineHeight();
        // Centres the single line: client height 20 and line height 14 give top 3 and bottom 17. A
        // line taller than the client starts at 0.
        rect.Top = std::max(0, (rect.Height() - line) / 2);
        rect.Bottom = rect.Top + line;
    }
    // EM_SETRECTNP, unlike EM_SETRECT, does not redraw the window; PaintClient calls this method
    // in the middle of painting.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

void TQzCustomEdit::PaintImage(HDC dc) {
    Integer width = 0, height = 0;
    MeasureImage(width, height);
    const TRect area{0, 0, width + 1 + 2, ClientHeight()};
    TCanvas canvas;
    canvas.SetHandle(dc);
    DrawParentBackGround(canvas, area, TRect{0, 0, 0, 0}, this, false, false, EffectiveBackGround(), FTransparent);
    const TRect image{1, 0, 1 + width, ClientHeight()};
    // A handler replaces the built-in drawing altogether and is given the rectangle, not the
    // canvas.
    if (OnDrawImage) OnDrawImage(this, image);
    else DrawImage(canvas, image);
    canvas.SetHandle(nullptr);
}

void TQzCustomEdit::PaintWindow(HDC dc) {
    if (!PaintingCopy() || !FCopyFrame) {
        PaintClient(dc);
        return;
    }
    // A copy has no non-client area of its own: the frame goes into the same
    // device context and the client follows inside it.
    const int saved = SaveDC(dc);
    PaintNonClient(dc);
    const TRect insets = FrameInsets();
    TPoint origin;
    GetViewportOrgEx(dc, &origin);
    // Adds to the origin already set, so a copy drawn at an offset keeps its place while
    // PaintClient goes on counting from 0,0.
    SetViewportOrgEx(dc, origin.X + insets.Left, origin.Y + insets.Top, nullptr);
    PaintClient(dc);
    RestoreDC(dc, saved);
}

void TQzCustomEdit::PaintClient(HDC dc) {
    SetFormatRectangle();
    const TRect client = ClientRect();
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        DrawParentBackGround(canvas, client, TRect{0, 0, 0, 0}, this, false, false, EffectiveBackGround(),
                             FTransparent);
        canvas.SetHandle(nullptr);
    }
    // A copy is painted as if the edit had no focus, so it shows the display text even during
    // editing.
    const bool editing = FFocused && !PaintingCopy();
    // During editing the image appears only when a format rectangle can keep the text clear of it;
    // without one SetFormatRectangle returns early.
    if (HasImage() && (NeedsFormatRect() || !editing)) PaintImage(dc);
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    if (editing) {
        // The window paints its own editing text, caret and selection.
        inherited::PaintWindow(dc);
        RestoreDC(dc, saved);
        PaintDropButton(dc);
        return;
    }
    String text;
    GetDisplayText(text);
    TRect rect = FormatRect();
    rect.Left += 1;
    rect.Right -= 1;
    unsigned format = DT_NOPREFIX;
    if (FText->WordWrap()) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    // Word-wrapped text, and text for which PaintsOwnText holds, stays left-aligned here whatever
    // FTextAlignment says.
    if (!PaintsOwnText() && !FText->WordWrap()) {
        if (FTextAlignment == taRightJustify) format |= DT_RIGHT;
        else if (FTextAlignment == taCenter) format |= DT_CENTER;
    }
    // Masks by character, not by byte, so a two-byte letter shows as one mask character.
    if (PasswordChar() != 0) text = String(size_t(Utf8CharCount(text)), PasswordChar());
    SelectObject(dc, Font()->Handle());
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    DrawText(dc, text, rect, format);
    RestoreDC(dc, saved);
    PaintDropButton(dc);
}
