// The grid's filter drop-down list: made at every opening from the column's
// entries, placed under the column's title as a popup that never takes
// activation, fed the grid's mouse while open, and freed when its choice is
// applied. Its items carry the entry's position, never the entry's text, so a
// cell that reads like a fixed entry is still a value.
#include "lib/grid/grid_filter_drop_down.h"

#include <algorithm>

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_settings.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// A list of more entries scrolls, ten rows at a time.
constexpr Integer FilterListMaxRows = 10;
// The list is never narrower than a scroll bar and this much room for text.
constexpr Integer FilterListMinTextWidth = 102;
// The library's drawn scroll bars answer this non-client hit code.
constexpr LRESULT DrawnScrollBarHit = 200;

TPoint MessagePoint(const TMessage& message) { return LParamToPoint(message.LParam); }

}  // namespace

TQzGridFilterDropDown::TQzGridFilterDropDown(TQzCustomGrid& grid) : FGrid(grid) {}

TQzGridFilterDropDown::~TQzGridFilterDropDown() = default;

TQzCustomGridColumn* TQzGridFilterDropDown::Column() const { return FList ? FGrid.ColumnById(FColumnId) : nullptr; }

void TQzGridFilterDropDown::Configure(TxListBox& list) const {
    TQzGridFilterList* look = FGrid.Filter()->FilterList();
    list.HideLabel();
    list.SetBevelOuter(look->BorderStyle());
    list.SetSetBackGround(look->SetBackGround());
    list.Texts()->SetSetColText(look->SetColText());
    list.Texts()->SetSetColSelected(look->SetColSelected());
    list.Texts()->SetSetBGSelected(look->SetBGSelected());
    list.SetColBox()->SetDefaultSet(FindDefaultSetColor("Dft_ColMDark"));
    list.SetSyncScrollBars(true);
    list.SetMarginLeftRight(1);
    list.SetMarginTopBottom(1);
    list.SetSorted(false);
}

void TQzGridFilterDropDown::Show(TQzCustomGridColumn& column, const TRect& cell) {
    if (FList) return;
    std::vector<TQzGridFilterEntry> entries = FilterListEntries(FGrid, column);
    auto items = std::make_unique<TQzStateItems>(&FGrid, TQzListBoxItem::StaticClass());
    items->BeginUpdate();
    for (size_t i = 0; i < entries.size(); ++i) {
        TQzStateItem* item = items->Add();
        item->SetValue(std::to_string(i));
        // A value the mask cannot format is shown as it is stored.
        const String& description = entries[i].Description;
        item->SetDescription(description.empty() ? VarToStr(entries[i].Value) : description);
    }
    items->EndUpdate();

    auto list = std::make_unique<TxListBox>(&FGrid, items.get());
    list->SetVisible(false);
    list->SetBounds(DesktopLeft() + DesktopWidth(), DesktopTop() + DesktopHeight(), 0, 0);
    list->BeginUpdate();
    {
        const TScopeExit endUpdate([&] { list->EndUpdate(); });
        Configure(*list);
        list->SetIntegralHeight(true);
        const Integer count = Integer(entries.size());
        list->SetDropDownCount(std::max<Integer>(1, count <= FilterListMaxRows ? count : FilterListMaxRows));
    }
    list->OnValidate = [this](TObject*) { Choose(); };
    list->Rebuild();

    TRect area = cell;
    IntersectRect(area, cell, FGrid.ClientRect());
    const TPoint at = FGrid.ClientToScreen(TPoint{area.Left, area.Bottom});
    const Integer width = std::max<Integer>(area.Width(), GetSystemMetrics(SM_CXHSCROLL) + FilterListMinTextWidth);
    list->SetWidth(width);
    list->Rebuild();
    FItems = std::move(items);
    FEntries = std::move(entries);
    FList = std::move(list);
    FColumnId = column.Id();
    SetWindowPos(FList->Handle(), HWND_TOPMOST, at.X, at.Y, width, FList->Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (FGrid.HandleAllocated()) SetCapture(FGrid.Handle());
    // Its filter button is drawn down while the list is open.
    FGrid.InvalidateTitle(&column);
}

void TQzGridFilterDropDown::Close() {
    if (!FList) return;
    TQzCustomGridColumn* column = Column();
    if (FList->HandleAllocated()) ShowWindow(FList->Handle(), SW_HIDE);
    FList.reset();
    FItems.reset();
    FEntries.clear();
    FColumnId = -1;
    if (column) FGrid.InvalidateTitle(column);
}

void TQzGridFilterDropDown::Choose() {
    if (FMoving || !FList) return;
    if (FList->IsValueNull()) {
        Close();
        return;
    }
    Integer index = -1;
    if (!TryStrToInt(VarToStr(FList->Value()), index) || index < 0 || size_t(index) >= FEntries.size()) return;
    FChosen = FEntries[size_t(index)];
    FChosenColumnId = FColumnId;
    if (FGrid.HandleAllocated()) PostMessage(FGrid.Handle(), MasterMessage(), mmcGridFilter, 0);
}

void TQzGridFilterDropDown::ApplyChoice() {
    Close();
    if (GetCapture() == FGrid.Handle()) ReleaseCapture();
    if (!FChosen) return;
    const TQzGridFilterEntry entry = std::move(*FChosen);
    FChosen.reset();
    // The column may have gone while the choice waited.
    if (TQzCustomGridColumn* column = FGrid.ColumnById(FChosenColumnId)) ApplyFilterEntry(FGrid, *column, entry);
}

void TQzGridFilterDropDown::MoveThrough(Word key) {
    if (!FList) return;
    FMoving = true;
    const TScopeExit done([this] { FMoving = false; });
    FList->Perform(WM_KEYDOWN, key, 0);
}

void TQzGridFilterDropDown::PressOnList(TMessage& message) {
    TxListBox& list = *FList;
    const TPoint screen = FGrid.ClientToScreen(MessagePoint(message));
    const LRESULT hit = list.Perform(WM_NCHITTEST, 0, PointToLParam(screen));
    if (hit == HTHSCROLL || hit == HTVSCROLL || hit == DrawnScrollBarHit) {
        EnableWindow(list.Handle(), true);
        ReleaseCapture();
        list.Perform(WM_NCLBUTTONDOWN, WPARAM(hit), PointToLParam(screen));
        if (FList) SetCapture(FGrid.Handle());
        return;
    }
    const TPoint client = list.ScreenToClient(screen);
    if (PtInRect(list.ClientRect(), client)) list.Perform(WM_LBUTTONDOWN, message.WParam, PointToLParam(client));
    else Close();
}

bool TQzGridFilterDropDown::Route(TMessage& message) {
    if (!FList || FForwarding) return false;
    FForwarding = true;
    const TScopeExit done([this] { FForwarding = false; });
    switch (message.Msg) {
        case WM_MOUSEMOVE: {
            const TPoint client = FList->ScreenToClient(FGrid.ClientToScreen(MessagePoint(message)));
            FList->Perform(WM_MOUSEMOVE, message.WParam, PointToLParam(client));
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            PressOnList(message);
            // A press outside the list closed it and goes on to the grid.
            return FList != nullptr;
        case WM_LBUTTONUP: {
            const TPoint client = FList->ScreenToClient(FGrid.ClientToScreen(MessagePoint(message)));
            FList->Perform(WM_LBUTTONUP, message.WParam, PointToLParam(client));
            if (FList && !FGrid.ComponentState().Contains(csDesigning) && FGrid.HandleAllocated())
                SetCapture(FGrid.Handle());
            return true;
        }
        case CM_EXIT:
            // Leaving the grid drops the list; the grid still hears of it.
            Close();
            return false;
        default: return false;
    }
}

// ---- the grid's side ----

void TQzCustomGrid::ShowFilterList(TQzCustomGridColumn* column) {
    if (!column || (FFilterDropDown && FFilterDropDown->List())) return;
    if (!FFilterDropDown) FFilterDropDown = std::make_unique<TQzGridFilterDropDown>(*this);
    FFilterDropDown->Show(*column, column->GetTitleRect());
}

void TQzCustomGrid::CloseFilterList() {
    if (FFilterDropDown) FFilterDropDown->Close();
}

TxListBox* TQzCustomGrid::FilterListBox() const { return FFilterDropDown ? FFilterDropDown->List() : nullptr; }

TQzCustomGridColumn* TQzCustomGrid::FilterListColumn() const {
    return FFilterDropDown ? FFilterDropDown->Column() : nullptr;
}

void TQzCustomGrid::FilterListChoice() {
    if (FFilterDropDown) FFilterDropDown->Choose();
}

void TQzCustomGrid::FilterListKeyDown(Word& key, TShiftState shift) {
    if (FFilterDropDown) FFilterDropDown->MoveThrough(key);
}

void TQzCustomGrid::FilterChoicePosted() {
    if (FFilterDropDown) FFilterDropDown->ApplyChoice();
}
