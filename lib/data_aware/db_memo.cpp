/*
 * Edits a field's text in a memo and paints copies of it for other records. DataChanged() loads
 * the text, or shows the field's label in brackets while a blob waits to be read; UpdateData()
 * writes the text back. Copies are drawn by a separate inner memo.
 */
#include "lib/data_aware/db_memo.h"

#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/properties.h"
#include "platform/controls/stock/memo.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzDbMemo, TQzDbMemoBase) { PublishFieldTextProperties(*this); }

TQzDbMemo::TQzDbMemo(TComponent* owner) : TQzDbMemoBase(owner) {}

TQzDbMemo::~TQzDbMemo() = default;

void TQzDbMemo::ShowText(const String& text) {
    // The flag covers the assignment alone and is cleared even if SetText() throws.
    SetHostLoading(true);
    const TScopeExit loaded([this] { SetHostLoading(false); });
    SetText(text);
}

void TQzDbMemo::DataChanged() {
    TField* field = Field();
    if (!field) {
        SetLoadedText(false);
        ShowText("");
    } else if (!field->IsBlob()) {
        ShowText(PlainFieldText(*field));
        SetLoadedText(true);
    } else if (AutoDisplay() || (DataLink()->Editing() && IsLoadedText())) {
        // Cleared first because LoadMemo() returns at once when the text counts as loaded.
        SetLoadedText(false);
        LoadMemo();
    } else {
        SetLoadedText(false);
        ShowText(BracketedText(field->DisplayLabel()));
    }
    SyncBar();
}

void TQzDbMemo::LoadMemo() {
    TField* field = Field();
    if (IsLoadedText() || !field) return;
    try {
        ShowText(field->AsString());
        SetLoadedText(true);
    } catch (const EInvalidOperation& e) {
        // A failed read shows its message in brackets, and the text stays marked as not loaded, so
        // LoadMemo() can try again.
        ShowText(BracketedText(e.Message()));
    }
}

void TQzDbMemo::UpdateData() {
    DataLink()->UpdateRecord();
    // A text its field refuses stays pending for the next post.
    const TScopeFail pending([this] { DataLink()->Modified(); });
    if (TField* field = Field()) field->SetAsString(Text());
}

// ---------------------------------------------------------------- painting as a copy

String TQzDbMemo::CopyText() const {
    TField* field = Field();
    if (!field) return "";
    if (!field->IsBlob()) return field->DisplayText();
    if (!AutoDisplay()) return BracketedText(field->DisplayLabel());
    return field->AsString();
}

void TQzDbMemo::WndProc(TMessage& message) {
    // The painter announces whether it draws the frame itself; PaintCopy() then leaves out the
    // border and the inset.
    if (message.Msg == MasterMessage() && static_cast<Integer>(message.WParam) == mmcPaintToDCMode)
        FCopyFramedByPainter = message.LParam == 1;
    inherited::WndProc(message);
}

void TQzDbMemo::PaintWindow(HDC dc) {
    if (ControlState().Contains(csPaintCopy) && Field()) PaintCopy(dc);
    else inherited::PaintWindow(dc);
}

// A copy stands for another record: its text is that record's, drawn by a
// memo of its own so that neither the memo's text nor its edit state moves.
void TQzDbMemo::PaintCopy(HDC dc) {
    const int saved = SaveDC(dc);
    // Undoes the shifted origin and the background mode below on each way out, as the device
    // context belongs to the caller.
    const TScopeExit restore([&] { RestoreDC(dc, saved); });
    TRect area = ClientRect();
    if (!FCopyFramedByPainter) {
        PaintNonClient(dc);
        const int inset = Inset();
        TPoint origin;
        GetViewportOrgEx(dc, &origin);
        // Moving the origin lets the inner memo paint at 0, 0 and still land inside the border. A
        // width of 100 with an inset of 2 leaves an area 96 wide.
        SetViewportOrgEx(dc, origin.X + inset, origin.Y + inset, nullptr);
        area = TRect{0, 0, Width() - 2 * inset, Height() - 2 * inset};
    }
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        DrawParentBackGround(canvas, area, TRect{0, 0, 0, 0}, this, false, false, SetBackGround(), Transparent());
        // Detached before the canvas is destroyed, because the canvas does not own this context.
        canvas.SetHandle(nullptr);
    }
    // Made at the first copy and kept for later ones. It has no owner component, so the unique
    // pointer alone frees it.
    if (!FPaintControl) FPaintControl = std::make_unique<TMemo>(nullptr);
    TMemo& painter = *FPaintControl;
    painter.SetBounds(0, 0, area.Width(), area.Height());
    painter.Font()->Assign(Font());
    painter.SetWordWrap(WordWrap());
    painter.SetAlignment(Alignment());
    painter.SetEnabled(Enabled());
    painter.SetText(CopyText());
    SetBkMode(dc, TRANSPARENT);
    painter.Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}
