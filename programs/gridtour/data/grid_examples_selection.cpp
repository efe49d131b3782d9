/*
 * Copies selected invoices into an in-memory grid by moving the invoice table to each bookmark in
 * turn and reading its fields there. The table's controls are off and the target grid is in an
 * update meanwhile. Both are undone on leaving, also after an exception, with the grid's update
 * ended first.
 */
#include "lib/data_aware/db_grid.h"
#include "lib/grid/memory_grid.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/grid_examples_module.h"

void TFrExDbGridDM::CopySelection(TQzDbGrid* selection, TQzGrid* grid) {
    TTable* invoices = FTaInvoicing1;
    invoices->DisableControls();
    const TBookmark position = invoices->GetBookmark();
    // The position is restored before the controls come back, so they do not follow the walk
    // through the bookmarks.
    TScopeExit backToPosition([invoices, position] {
        invoices->GotoBookmark(position);
        invoices->EnableControls();
    });
    grid->BeginGridUpdate();
    TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
    const TQzBookmarkList& bookmarks = *selection->SelectedBookmarks();
    for (Integer i = 0; i < bookmarks.Count(); ++i) {
        invoices->GotoBookmark(bookmarks.Items(i));
        TQzGridNode* node = grid->Root()->AddChild();
        node->SetValue(0, Variant(invoices->FieldByName("Code")->AsInteger()));
        node->SetValue(1, invoices->FieldByName("DateI")->AsVariant());
        node->SetValue(2, Variant(invoices->FieldByName("CustName")->AsString()));
        node->SetValue(4, Variant(invoices->FieldByName("Total")->AsFloat()));
        node->SetValue(5, Variant(invoices->FieldByName("Payment")->AsInteger()));
    }
}
