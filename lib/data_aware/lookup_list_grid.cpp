// The list a lookup combo box drops down: a data-aware grid over the list
// data set with a column per shown display field, dressed by the lookup's
// DownList settings, as high as DropDownCount rows and placed at the lookup.
// A click on a record's cell or indicator takes that record and closes it.
#include <algorithm>
#include <memory>
#include <vector>

#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/data_aware/lookup_down_list.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/window_types.h"

namespace {

std::vector<TQzDbLookupComboBoxListDisplayField*> ShownListFields(const TQzDbLookupComboBox& lookup) {
    std::vector<TQzDbLookupComboBoxListDisplayField*> shown;
    TQzDbLookupComboBoxListDisplayFields& fields = *lookup.ListDisplayFields();
    for (Integer i = 0; i < fields.Count(); ++i)
        if (fields.Items(i)->Visible() && fields.Items(i)->IsShown()) shown.push_back(fields.Items(i));
    return shown;
}

void AddListColumn(TQzDbGrid& grid, TQzDbLookupComboBoxListDisplayField& item,
                   const TQzDbLookupComboBoxDownList& settings) {
    TQzDbGridColumn* column = grid.GetColumns()->Add();
    column->SetField(item.Field());
    column->InitFromField();
    column->InpImage()->Assign(settings.InpImage());
    column->InpImage()->SetAutoDisplay(true);
    column->InpMemo()->Assign(settings.InpMemo());
    column->InpMemo()->SetAutoDisplay(true);
    column->SetPrivilege(item.Privilege());
    column->SetCaptionId(item.CaptionId());
    if (!item.Caption().empty() && !item.CaptionId()->IsDefined()) column->SetCaption(item.Caption());
    if (!item.Customized()) {
        item.SetWidth(column->Width());
        return;
    }
    const Integer grown = item.Width() - column->Width();
    column->SetWidth(item.Width());
    if (column->BandIndex() >= 0 && column->BandIndex() < grid.Bands()->Count()) {
        TQzGridBand* band = grid.Bands()->Items(column->BandIndex());
        band->SetWidth(band->Width() + grown);
    }
}

void DressListGrid(TQzDbGrid& grid, const TQzDbLookupComboBoxDownList& settings) {
    TQzGridOptions options = grid.Options();
    options.Exclude(gopEditing);
    options.Include(gopAlwaysShowSelection);
    options.Include(gopRowSelect);
    if (settings.Tracking()) options.Include(gopTracking);
    else options.Exclude(gopTracking);
    grid.SetOptions(options);
    grid.SetSequenced(settings.Sequenced());
    grid.SetSyncScrollBars(true);
    grid.SetBevelInner(settings.BevelInner());
    grid.SetBevelOuter(settings.BevelOuter());
    grid.SetBorderWidth(settings.BorderWidth());
    grid.SetSetBackGround(settings.SetBackGround());
    grid.SetSetBGBorder(settings.SetBGBorder());
    grid.SetSetBGCorner(settings.SetBGCorner());
    grid.SetSetColBox(settings.SetColBox());
    grid.HeaderCfg()->Assign(settings.HeaderCfg());
    grid.Indicator()->Assign(settings.Indicator());
    grid.RowsCfg()->Assign(settings.RowsCfg());
    grid.Text()->Assign(settings.Text());
    grid.TextEmpty()->Assign(settings.TextEmpty());
    // The list's column widths are its own: nothing is stored of them.
    grid.OnColumnWidthsChanged = [](TObject*) {};
}

// Sizes the grid to DropDownCount rows and to the width its cells need,
// at least the lookup's (or DownList's) width.
void SizeListGrid(TQzDbGrid& grid, const TQzDbLookupComboBox& lookup, Integer shownFields) {
    const TQzDbLookupComboBoxDownList& settings = *lookup.DownList();
    const bool autoHeight = lookup.Options().Contains(looAutoHeight);
    // The second pass starts from what the first one laid out. A band the
    // first pass cut to the desktop's bound still needs what it needed: its
    // frame may have lost the scroll bar meanwhile, never its columns.
    Integer cells = 0;
    for (int pass = 0; pass < 2; ++pass) {
        grid.LayoutGrid();
        const TQzGridGeometry& g = grid.Geometry();
        Integer width = settings.Width() >= 1 ? settings.Width() : lookup.Width();
        cells = std::max(cells, grid.GetRowsRight() - g.ScrollRect.Left);
        const Integer fixed = g.ScrollRect.Left + grid.Width() - g.ContentRect.Right;
        width = std::min(std::max(width, cells + fixed), DesktopWidth() * 4 / 5);
        const Integer spare = width - fixed - cells;
        if ((shownFields == 1 || spare > 0) && grid.Bands()->Count() > 0) {
            grid.Bands()->Items(0)->SetWidth(width - fixed);
            if (spare > 0 && grid.Columns()->Count() > 0) {
                TQzCustomGridColumn* last = grid.Columns()->Items(grid.Columns()->Count() - 1);
                last->SetWidth(last->Width() + spare);
            }
        }
        const Integer rows = lookup.DropDownCount();
        const Integer outside = grid.Height() - g.RowsRect.Height();
        grid.SetBounds(grid.Left(), grid.Top(), width, grid.GetRowHeight() * rows + outside);
        // The record window holds only as many records as the grid has room
        // for, so the records are counted at full height.
        const Integer records = grid.Root()->Count();
        if (autoHeight && records < rows)
            grid.SetBounds(grid.Left(), grid.Top(), width,
                           grid.GetRowHeight() * std::max<Integer>(1, records) + outside);
    }
}

// A release on a record's cell or indicator takes it; the grid's own
// handling runs first.
void HookListClicks(TQzDbGrid& grid, TQzDbLookupComboBox& lookup) {
    const TWndMethod own = grid.WindowProc();
    grid.SetWindowProc([&grid, &lookup, own](TMessage& message) {
        own(message);
        if (message.Msg != WM_LBUTTONUP) return;
        const TPoint at = LParamToPoint(message.LParam);
        Integer dy = 0, dx = 0, row = -1, col = -1;
        const TQzGridHitArea area = grid.HitTest(at.X, at.Y, dy, dx, row, col);
        if (area == ghaCell || area == ghaIndicator) lookup.ListRecordClicked();
    });
}

}  // namespace

TWinControl* MakeLookupListGrid(TQzDbLookupComboBox& lookup) {
    std::vector<TQzDbLookupComboBoxListDisplayField*> shown = ShownListFields(lookup);
    if (shown.empty()) return nullptr;
    const TQzDbLookupComboBoxDownList& settings = *lookup.DownList();
    auto grid = std::make_unique<TxDbGrid>(&lookup, true);
    grid->SetVisible(false);
    grid->SetBounds(DesktopLeft() + DesktopWidth(), DesktopTop() + DesktopHeight(), lookup.Width(), lookup.Height());
    grid->SetParent(&lookup);
    grid->BeginGridUpdate();
    {
        const TScopeExit endUpdate([&] { grid->EndGridUpdate(); });
        // Customized before the data source comes: a grid whose data set opens
        // inside its own update makes default columns at once, and clearing
        // them there would leave their widths in the band.
        grid->SetColumnsCustomized(true);
        grid->SetDataSource(lookup.ListLink()->DataSource());
        for (TQzDbLookupComboBoxListDisplayField* item : shown) AddListColumn(*grid, *item, settings);
        DressListGrid(*grid, settings);
        lookup.PositionListOnKeys();
        if (grid->GetDataSet() && !grid->GetDataSet()->IsEmpty())
            grid->SelectedBookmarks()->SetCurrentRowSelected(true);
    }
    grid->UpdateState();
    SizeListGrid(*grid, lookup, Integer(shown.size()));
    const TPoint at = PlacePopupAtControl(&lookup, grid->Width(), grid->Height(), settings.ExtSpacing(), true, 0,
                                          settings.ExtLayout());
    if (at.X != grid->Left() || at.Y != grid->Top()) grid->SetBounds(at.X, at.Y, grid->Width(), grid->Height());
    HookListClicks(*grid, lookup);
    return grid.release();
}
