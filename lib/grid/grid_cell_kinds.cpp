/*
 * Draws the cell kinds that need more than a line of text: buttons, rich text, progress bars and
 * package images. The methods get the cell's inner rectangle and leave the background to their
 * caller. Rich text goes through one hidden rich edit, kept in the paint state and given the grid
 * as parent just for the length of a drawing. Images with a region take a path of their own, as
 * their shape replaces the rectangular frame. Values that cannot be read as integers end in a zero
 * bar or no image, not in an exception during painting.
 */
#include <cmath>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_button_faces.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_caption_fit.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rich_messages.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

namespace {

constexpr double TwipsPerInch = 1440.0;

// An inch has 1440 twips, so 10 pixels at 96 per inch give 150.
Integer ToTwips(Integer pixels, Integer pixelsPerInch) {
    return static_cast<Integer>(std::nearbyint(pixels / static_cast<double>(pixelsPerInch) * TwipsPerInch));
}

TAlignment MemoAlignment(TQzAlignment alignment) {
    switch (alignment) {
        case aliCenter: return taCenter;
        case aliRight: return taRightJustify;
        case aliLeft: break;
    }
    return taLeftJustify;
}

}  // namespace

void DrawGridButton(TQzCustomGrid* grid, TCanvas& canvas, const TRect& rect, TQzGridButton* button, Integer row,
                    Integer col, Integer areaCode) {
    const Integer size = button->ButtonWidth();
    // A button larger than the rectangle sticks out evenly: a size of 24 in a height of 20 puts
    // the top 2 pixels above it.
    const Integer x = rect.Left + (rect.Width() - size) / 2;
    const Integer y = rect.Top + (rect.Height() - size) / 2;
    const TRect square = Rect(x, y, x + size, y + size);
    const bool pressed = grid->IsGridButtonPressed(areaCode, col, row);
    const bool hot = grid->IsGridButtonHot(areaCode, col, row);
    // Stays null when no look defines a background, and then nothing is filled. An undefined look
    // falls through to the next: a pressed button without a down background may take the hover
    // one, then that of an active filter, then the normal one.
    TQzSetBackGround* background = nullptr;
    if (pressed && button->SetBGDown()->IsDefined()) background = button->SetBGDown();
    else if (hot && button->SetBGOver()->IsDefined()) background = button->SetBGOver();
    else if (TQzSetBackGround* active = grid->ActiveFilterButtonBackGround(areaCode, col)) background = active;
    else if (button->SetBGUp()->IsDefined()) background = button->SetBGUp();
    TQzSetColor* color =
        (pressed || hot) && button->SetColSelBox()->IsDefined() ? button->SetColSelBox() : button->SetColBox();
    TQzMemoryImage* image = button->ImageUp();
    // The same fall-through as for the background, ending at the normal image.
    if (pressed && button->ImageDown()->IsDefined()) image = button->ImageDown();
    else if (hot && button->ImageOver()->IsDefined()) image = button->ImageOver();
    const TQzPenLook pen{color, pesSolid, button->BoxWidth()};
    // An image with a region gives the button its shape, so frame, fill and image are drawn
    // together and the rectangular drawing below is skipped.
    if (TQzPkgImagesImage* resolved = ResolvedImage(image); resolved && resolved->HasRegion()) {
        DrawImageRegionFrame(canvas, square, button->BorderStyle(), &pen, 0, image, image, color, background, pressed);
        return;
    }
    if (background) FillBackGround(canvas, square, background);
    TRect imageRect = square;
    if (button->BorderStyle() == bosSingle) {
        DrawShape(canvas, square, smoOutline, shaRectangle, false, sorDefault, brsClear, clBlack, pesSolid,
                  color->GetColor(), button->BoxWidth());
    } else if (button->BorderStyle() == bos3D) {
        DrawFrame3D(canvas, square, DefaultColor("Dft_3DMLight"), DefaultColor("Dft_3DShadow"), pressed);
        // The image moves one pixel right and down with the sunken frame, which makes the button
        // look pushed in.
        if (pressed) OffsetRect(imageRect, 1, 1);
    }
    TRect drawn;
    DrawMemoryImage(canvas, imageRect, image, drawn, false, 0, 0, false, button->Transparent(), istAll, false);
}

// Without a stream the given text is drawn centred, or from the left when too wide. With one, the
// rich text is loaded into the hidden rich edit and rendered onto the canvas.
void TQzCustomGrid::DrawRichCell(TQzGridPtStruct& pt, TStream* stream, const String& text) {
    TCanvas& canvas = *pt.Canvas;
    const TRect& r = pt.TextRect;
    if (!stream) {
        TRect measured;
        DrawCaptionText(canvas, r, text, measured, pt.SetFont->GetFont(), pt.SetColText->GetColor(), false,
                        AlignmentShowingStart(canvas, r, text, pt.SetFont->GetFont(), aliCenter, false), layCenter,
                        false, false, true, false, 0);
        return;
    }
    TQzGridPaintState& state = PaintState();
    // Made at the first rich cell and used again for later ones. The grid owns it as a component;
    // the paint state just keeps the pointer.
    if (!state.RichEdit()) {
        auto* richEdit = new TRichEdit(this);
        richEdit->SetBounds(-10, -10, 0, 0);
        richEdit->SetVisible(false);
        state.SetRichEdit(richEdit);
    }
    TRichEdit& richEdit = *state.RichEdit();
    // The rich edit renders only with a window; it borrows the grid's for
    // the drawing.
    richEdit.SetParent(this);
    // Guards run in reverse order, so this one acts after the release below, which still needs the
    // window.
    TScopeExit unparent([&] { richEdit.SetParent(nullptr); });
    richEdit.Lines()->Clear();
    // The stream may have been read before, so loading starts from its beginning.
    stream->SetPosition(0);
    richEdit.Lines()->LoadFromStream(*stream);
    const TQzGridInpRichEdit& settings = *pt.Column->InpRichEdit();
    richEdit.SetAlignment(MemoAlignment(settings.Alignment()));
    richEdit.SetWordWrap(settings.WordWrap());
    // Rich text keeps its own colours, so it stands on the row's colour even
    // in a selected row, where the selection's would hide dark text.
    TQzSetBackGround* background = nullptr;
    TQzSetColor* ignored = nullptr;
    // The false asks for the colours of an unselected cell, whatever the cell's real state.
    CellColorSets(pt.Column, pt.Node, false, background, ignored);
    const TColor backColor = background ? background->GetColor() : clWhite;
    richEdit.Perform(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(backColor)));
    canvas.Font()->Assign(pt.SetFont->GetFont());
    canvas.Brush()->SetColor(backColor);
    HDC dc = canvas.Handle();
    const Integer ppiX = GetDeviceCaps(dc, LOGPIXELSX);
    const Integer ppiY = GetDeviceCaps(dc, LOGPIXELSY);
    FORMATRANGE range;
    range.hdc = dc;
    range.hdcTarget = dc;
    // EM_FORMATRANGE takes its rectangles in twips, so the pixels are converted with the canvas's
    // own resolution in each direction.
    range.rc.Left = ToTwips(r.Left, ppiX);
    range.rc.Top = ToTwips(r.Top, ppiY);
    // The width is converted by itself and added, so that rounding of the cell's position cannot
    // change the width the text is wrapped to.
    range.rc.Right = range.rc.Left + ToTwips(r.Width(), ppiX);
    range.rc.Bottom = range.rc.Top + ToTwips(r.Height(), ppiY);
    range.rcPage = range.rc;
    range.chrg.cpMin = 0;
    // From 0 to -1 covers the whole text.
    range.chrg.cpMax = -1;
    // The message with a null range frees what the control cached for formatting. As a guard it
    // also runs when the rendering throws.
    TScopeExit release([&] { richEdit.Perform(EM_FORMATRANGE, 0, 0); });
    // The 1 asks for rendering, not just measuring. The returned position is ignored, so text
    // beyond the rectangle is simply not shown.
    richEdit.Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range));
}

void TQzCustomGrid::DrawCellProgress(TQzCustomGridColumn& column, TCanvas& canvas, const TRect& rect,
                                     const Variant& value) {
    TQzGridProgressLook look;
    // A column without a progress look draws no bar.
    if (!ProgressLookOf(&column, look)) return;
    Integer position = 0;
    try {
        // A null and a value that cannot be converted both count as 0, so the bar is still drawn.
        position = VarIsNull(value) ? 0 : value.AsInteger();
    } catch (const Exception&) {
        position = 0;
    }
    DrawProgressBar(canvas, rect, look, position, RowsCfg()->SetFont()->GetFont());
}

void TQzCustomGrid::DrawCellPkgImage(TQzCustomGridColumn& column, TCanvas& canvas, const TRect& rect,
                                     const Variant& value) {
    Integer id = -1;
    try {
        id = value.AsInteger();
    } catch (const Exception&) {
        // A value that is no integer names no image, and the cell stays empty.
        return;
    }
    const TQzGridInpPkgImage& settings = *column.InpPkgImage();
    TQzMemoryImage* image = PaintState().PkgImage(&column);
    // The paint state keeps one reference per column, so it is pointed at this cell's image before
    // each drawing.
    image->SetImage(settings.PkgName(), id);
    TQzPkgImagesImage* resolved = ResolvedImage(image);
    // An id the package cannot resolve leaves the cell empty.
    if (!resolved) return;
    TRect drawn;
    if (resolved->HasRegion()) {
        // Measures only; the image is then drawn centred by its region. The column's stretch,
        // transparency and state settings apply just to images without a region, below.
        DrawMemoryImage(canvas, rect, image, drawn, false, 0, 0, false, true, istAll, true);
        const Integer x = rect.Left + (rect.Width() - drawn.Width()) / 2;
        const Integer y = rect.Top + (rect.Height() - drawn.Height()) / 2;
        DrawImageRegionFrame(canvas, Rect(x, y, x + drawn.Width(), y + drawn.Height()), bosNone, nullptr, 0, image,
                             image, nullptr, nullptr, false);
        return;
    }
    DrawMemoryImage(canvas, rect, image, drawn, false, 0, 0, settings.Stretch(), settings.Transparent(),
                    settings.ImageState(), false);
}
