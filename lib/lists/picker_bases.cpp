/*
 * Fills list and combo controls with items made from a source object and draws a preview beside
 * each row's text. FillItems asks the derived class for the source, lets its AddItems rebuild the
 * items and remembers the source in FFilledFrom. Creating the window, changing or losing the
 * package, and a link notification that finds another source all lead there. When a row is drawn,
 * the derived DrawPreview paints first and shrinks the rectangle, and the standard row drawing
 * gets what remains.
 */
#include "lib/lists/picker_bases.h"

#include <algorithm>

#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzCustomListPicker)
QZ_DEFINE_CLASS(TQzCustomComboPicker)

namespace {

// Clears and refills `items` inside one update of the collection.
void RefillPickerItems(TQzStateItems& items, const std::function<void()>& addItems) {
    items.BeginUpdate();
    // The update is closed even when addItems throws, so the collection is not left in updating
    // state.
    const TScopeExit endUpdate([&] { items.EndUpdate(); });
    items.Clear();
    addItems();
}

// Points `field` at `value`, which `watcher` is told of when it goes;
// answers whether it changed.
bool WatchPackage(TComponent& watcher, TComponent*& field, TComponent* value) {
    // The same package again is no change, which spares the callers a refill. Otherwise the old
    // package is released before the new one is watched, so that just one is watched through this
    // field; either may be null.
    if (value == field) return false;
    if (field) field->RemoveFreeNotification(&watcher);
    field = value;
    if (value) value->FreeNotification(&watcher);
    return true;
}

}  // namespace

TRect PickerPreviewRect(const TRect& row, Integer width) {
    // For a row of (0, 0, 100, 18) a width of 0 gives a square of 16, at (1, 1, 17, 17); a width
    // of 30 ends at 31 instead.
    const Integer shown = width > 0 ? width : row.Height() - 2;
    return TRect{row.Left + 1, row.Top + 1, row.Left + 1 + shown, row.Bottom - 1};
}

void FramePickerSwatch(TCanvas& canvas, TRect rect) {
    // Frame3D shrinks the rectangle it is given, so the second call draws just inside the first,
    // with the colours swapped.
    Frame3D(&canvas, rect, clBtnFace, clBtnShadow, 1);
    Frame3D(&canvas, rect, clBtnShadow, clBtnFace, 1);
}

void FramePickerPreview(TCanvas& canvas, const TRect& rect) {
    TRect frame = rect;
    Frame3D(&canvas, frame, clBtnShadow, clBtnShadow, 1);
}

TRect PickerTextRect(const TRect& row, const TRect& preview, Integer gap) {
    TRect text = row;
    // A preview wider than the row leaves an empty text part instead of one with its left edge
    // beyond its right.
    text.Left = std::min<Integer>(preview.Right + gap, row.Right);
    return text;
}

// ---------------------------------------------------------------- list pickers

// Defaults, not changes: taken as changes they would have the list work out
// its enabled state before it has a parent, and leave it disabled.
TQzCustomListPicker::TQzCustomListPicker(TComponent* owner) : TQzCustomListBox(owner) {
    BeginUpdate();
    const TScopeExit endUpdate([this] { EndUpdate(); });
    SetSelectBorder(true);
    SetColItem()->SetName(DefaultSetName);
}

void TQzCustomListPicker::FillItems() {
    TObject* source = ListedSource();
    // Leaves before anything is cleared, so the items and FFilledFrom stay as they were.
    if (!source) return;
    RefillPickerItems(*Items(), [&] { AddItems(*Items(), source); });
    // Kept just to be compared by address in LinkNotify; it is not called through, so it may
    // outlive the source.
    FFilledFrom = source;
    ShowValue();
}

void TQzCustomListPicker::SetOwnPackage(TComponent* value) {
    if (WatchPackage(*this, FOwnPackage, value)) Refill();
}

void TQzCustomListPicker::Notification(TComponent* component, TOperation operation) {
    TQzCustomListBox::Notification(component, operation);
    if (operation != opRemove || component != FOwnPackage) return;
    // The package is going: it is forgotten without being spoken to.
    FOwnPackage = nullptr;
    Refill();
}

void TQzCustomListPicker::Refill() {
    // During destruction the derived class may already be gone, and FillItems needs its
    // ListedSource and AddItems.
    if (!IsUpdating() && !ComponentState().Contains(csDestroying)) FillItems();
}

Integer TQzCustomListPicker::TwoLineHeight() {
    TSize size{0, 0};
    CalcItemExtent("gH", 2, size, Texts()->Angle());
    return size.cy;
}

void TQzCustomListPicker::DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    TRect text = rect;
    if (!DrawPreview(item, text)) return;
    // The guard is set up before the clipping so that its scope covers it. The clipping keeps the
    // standard drawing out of the preview.
    TCanvasGuard guard(*Canvas(), true);
    IntersectClipRect(Canvas()->Handle(), text.Left, text.Top, text.Right, text.Bottom);
    TQzCustomListBox::DrawItem(item, text, state);
}

void TQzCustomListPicker::GetCheckRect(Integer row, TRect& rect) {
    TQzCustomListBox::GetCheckRect(row, rect);
    // Both edges move, so the check mark keeps its size. The row's height is passed on because a
    // square preview is as wide as it is high; the shift has to agree with the room DrawPreview
    // takes.
    const Integer shift = PreviewShift(RowHeight(row));
    rect.Left += shift;
    rect.Right += shift;
}

void TQzCustomListPicker::CreateWnd() {
    TQzCustomListBox::CreateWnd();
    // Calls FillItems rather than Refill, so a new window gets its items even while the control is
    // updating.
    FillItems();
}

void TQzCustomListPicker::LinkLoaded() {
    TQzCustomListBox::LinkLoaded();
    // Creating a missing window runs CreateWnd, which fills the items.
    HandleNeeded();
}

void TQzCustomListPicker::LinkNotify(Integer code, void* data) {
    // Before there is a window nothing needs to be done, as CreateWnd will fill from whatever
    // source is current then. Notifications that leave the source unchanged cost one comparison.
    TQzCustomListBox::LinkNotify(code, data);
    // A switch of the active application is told to every control; a picker
    // that lists that application's package follows it.
    if (HandleAllocated() && ListedSource() != FFilledFrom) Refill();
}

// ---------------------------------------------------------------- combo pickers

TQzCustomComboPicker::TQzCustomComboPicker(TComponent* owner) : TQzCustomComboBox(owner) {
    ApplyDownListDefaults();
    // Assigning OnNotify replaces the handler already there, so it is kept in the new one and
    // called first.
    const TQzLinkNotifyEvent editNotify = Link().OnNotify;
    Link().OnNotify = [this, editNotify](Integer code, void* data) {
        if (editNotify) editNotify(code, data);
        if (HandleAllocated() && ListedSource() != FFilledFrom) Refill();
    };
}

void TQzCustomComboPicker::UsePickerDownList(std::unique_ptr<TQzComboBoxDownList> downList) {
    ReplaceDownList(std::move(downList));
    // The defaults are settings of the down list object, so a replacement needs them again.
    ApplyDownListDefaults();
}

void TQzCustomComboPicker::ApplyDownListDefaults() {
    DownList()->SetSelectBorder(true);
    DownList()->SetAutoWidth(true);
    DownList()->SetColItem()->SetName(DefaultSetName);
}

void TQzCustomComboPicker::FillItems() {
    TObject* source = ListedSource();
    if (!source) return;
    RefillPickerItems(*Items(), [&] { AddItems(*Items(), source); });
    FFilledFrom = source;
    // Without a window there is no edit field to update; CreateWnd calls FillItems again once
    // there is one.
    if (HandleAllocated()) DisplayValue();
}

void TQzCustomComboPicker::SetOwnPackage(TComponent* value) {
    if (WatchPackage(*this, FOwnPackage, value)) Refill();
}

void TQzCustomComboPicker::Notification(TComponent* component, TOperation operation) {
    TQzCustomComboBox::Notification(component, operation);
    if (operation != opRemove || component != FOwnPackage) return;
    // Cleared directly, since WatchPackage would call into the departing package, and before the
    // refill, so that OwnPackage no longer answers it.
    FOwnPackage = nullptr;
    Refill();
}

void TQzCustomComboPicker::Refill() {
    if (!IsUpdating() && !ComponentState().Contains(csDestroying)) FillItems();
}

Integer TQzCustomComboPicker::TwoLineHeight() const {
    // The height is measured with the drop-down texts' own font, angle and wrapping on a separate
    // canvas, so the list need not be open. Hidden texts need no height.
    TQzListBoxTexts* texts = DownList()->Texts();
    if (!texts->Visible()) return 0;
    TQzTextOptions options;
    options.AtOrigin = true;
    options.Width = texts->Width();
    options.WordWrap = texts->WordWrap();
    options.Angle = texts->Angle();
    options.ShowAccelChar = false;
    TQzMeasureCanvas measure;
    TRect textRect{0, 0, 0, 0};
    DrawCaption(measure.Canvas(), TRect{0, 0, 10000, 10000}, texts->FontStyle(), textRect, "gH\ngH", texts->SetFont(),
                nullptr, nullptr, nullptr, true, texts->Spacing3D(), true, false, options);
    // Two pixels are added to the measured height of the two lines.
    return textRect.Height() + 2;
}

void TQzCustomComboPicker::DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    // Rows are painted on the drop-down list's canvas, not the combo's, so without that list there
    // is nothing to draw on.
    TxListBox* list = DropDownList();
    if (!list) return;
    TRect text = rect;
    if (!DrawPreview(*list->Canvas(), item, text)) return;
    TCanvasGuard guard(*list->Canvas(), true);
    IntersectClipRect(list->Canvas()->Handle(), text.Left, text.Top, text.Right, text.Bottom);
    list->DrawStandardItem(item, text, state);
}

void TQzCustomComboPicker::MeasureItemWidth(TQzStateItem* item, Integer height, Integer& width) {
    // The width is passed on by reference: the preview's share goes in first and the base class
    // works on the sum.
    width += DropDownPreviewWidth(height);
    TQzCustomComboBox::MeasureItemWidth(item, height, width);
}

bool TQzCustomComboPicker::HasImage() const { return ShowsEditPreview() || TQzCustomComboBox::HasImage(); }

void TQzCustomComboPicker::DrawImage(TCanvas& canvas, const TRect& rect) {
    // In a rectangle of (0, 0, 60, 20) an EditPreviewWidth of 0 gives a preview from 0 to 20 and
    // leaves 20 to 60 for the edit's own image. When no preview is drawn, that image gets the
    // whole rectangle.
    const Integer width = EditPreviewWidth() > 0 ? EditPreviewWidth() : rect.Height();
    const TRect preview{rect.Left, rect.Top, rect.Left + width, rect.Bottom};
    if (!DrawEditPreview(canvas, preview)) {
        TQzCustomComboBox::DrawImage(canvas, rect);
        return;
    }
    // Framed after the preview is painted, so the frame lies on top of it.
    FramePickerPreview(canvas, preview);
    TRect rest = rect;
    rest.Left = preview.Right;
    TQzCustomComboBox::DrawImage(canvas, rest);
}

void TQzCustomComboPicker::MeasureImage(Integer& width, Integer& height) {
    TQzCustomComboBox::MeasureImage(width, height);
    // The height can only grow here. With an image of 16 by 16, one edit line of 13, a client
    // height of 21 and a square preview, the height stays 16 and the width becomes 16 + 21 = 37.
    height = std::max<Integer>(height, EditLines() <= 0 ? ClientHeight() : GetLineHeight() * EditLines());
    // A square preview is drawn as high as the client area, taller than the
    // one text line the height above may come from.
    if (MeasuresEditPreview()) width += EditPreviewWidth() > 0 ? EditPreviewWidth() : ClientHeight();
}

void TQzCustomComboPicker::CreateWnd() {
    TQzCustomComboBox::CreateWnd();
    // The base class has created the window by now, so FillItems also shows the value.
    FillItems();
}

void TQzCustomComboPicker::AfterLoaded() {
    TQzCustomComboBox::AfterLoaded();
    // As in the list picker, a missing window is created here and filled by CreateWnd.
    HandleNeeded();
}
