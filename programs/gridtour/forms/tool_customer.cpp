/*
 * Lists the records behind the current row of a statistics example in a small read-only grid. The
 * base window builds the controls; a subclass supplies the columns, picks one of the module's
 * tables and sets the module's filter from the row. DoCreate closes that table, sets it up and
 * opens it again, and the destructor closes it, because the table is the module's and not the
 * window's own. The resize choice is kept per class in the application's package variables.
 */
#include "programs/gridtour/forms/tool_customer.h"

#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_settings.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/shape.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/keys.h"
#include "programs/gridtour/data/grid_examples_module.h"
#include "programs/gridtour/forms/ex_db_grid_stats.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/gt_db_grid.h"

QZ_DEFINE_CLASS_EX(TGtToolWindow, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrToolCustomer1)
QZ_DEFINE_CLASS(TFrToolCustomer2)
QZ_DEFINE_CLASS(TFrToolCustomer3)

namespace {

constexpr Integer ToolWidth = 420;
constexpr Integer ToolHeight = 220;
constexpr Integer ResizeOnLabel = 261;
constexpr Integer ResizeOffLabel = 260;
constexpr Integer ShapeSize = 8;

// Null when there is no application companion; the callers then work without a stored choice.
TQzPkgVars* ToolVars() { return GetCApplication() ? GetCApplication()->PkgVars() : nullptr; }

// Each column at least as wide as its title in the language chosen: some
// languages name the amounts in one long word, which no wrapping shortens.
void WidenToTitles(TQzDbGrid& grid) {
    TQzMeasureCanvas measure;
    TCanvas& canvas = measure.Canvas();
    const TQzGridHeaderCfg& header = *grid.HeaderCfg();
    canvas.Font()->Assign(header.SetFont()->GetFont());
    TQzDbGridColumns* columns = grid.GetColumns();
    for (Integer i = 0; i < columns->Count(); ++i) {
        TQzDbGridColumn* column = columns->GetItem(i);
        // The title is measured as the header shows it: with FirstUpper set it is in proper case,
        // whose width can differ from the plain caption's.
        const String title = header.FirstUpper() ? ProperCase(column->Caption()) : column->Caption();
        // The title's margins, its line and a pixel the text may overhang.
        const Integer needed = canvas.TextWidth(title) + 2 * column->TitleMarginX() + 2;
        // Columns only ever grow here: one 60 wide whose title needs 85 gains 25, and its band
        // gains the same, while one already 100 wide is left alone.
        if (column->Width() >= needed) continue;
        // The band is as wide as its columns.
        if (column->BandIndex() >= 0 && column->BandIndex() < grid.Bands()->Count()) {
            TQzGridBand* band = grid.Bands()->Items(column->BandIndex());
            // This uses the column's old width, so it has to come before the column itself is
            // widened; afterwards the difference would be zero.
            band->SetWidth(band->Width() + needed - column->Width());
        }
        column->SetWidth(needed);
    }
}

// The year of the statistics row: the filtered year when one is chosen,
// and the row's own when the example shows them all.
Integer RowYear(const TTable& row) { return row.FieldByName("Year")->AsInteger(); }

}  // namespace

// Builds the window without a table. Choosing one waits for DoCreate, because a subclass's
// ToolTable cannot be reached while the base class is still being constructed.
TGtToolWindow::TGtToolWindow(TComponent* owner, const char* name, std::initializer_list<TGtToolColumn> columns)
    : TGtForm(owner) {
    SetName(name);
    // The form sees keys before the focused control does, which the Escape handler below relies
    // on.
    SetKeyPreview(true);
    CForm()->SetStyle(fmsSizeToolWin);
    // The drop-down keeps the client size and drops the frame: the
    // controls below are laid out in this client area.
    SetClientWidth(ToolWidth);
    SetClientHeight(ToolHeight);
    CForm()->SetRegisterOptions(reoAllNoPos);
    CForm()->SetPaletteResize(true);
    FSource = NewNamed<TDataSource>(this, "DSTool");
    FLabel = NewGtLabel(this, "QzLabel1", "", {8, 6, ToolWidth - 100, 26});
    FSBResize = NewGtButton(this, "SBResize", "", -1, {ToolWidth - 96, 4, ToolWidth - 8, 26});
    FSBResize->OnClick = [this](TObject*) { ResizeClick(); };
    // Markers in the two bottom corners, 8 pixels square: the right one spans 412 to 420 across
    // and 212 to 220 down. ShowResize shows them only while resizing is allowed.
    FShapes[0] = PlaceOn<TQzShape>(this, this, "ShResize1", {0, ToolHeight - ShapeSize, ShapeSize, ToolHeight});
    FShapes[1] = PlaceOn<TQzShape>(this, this, "ShResize2",
                                   {ToolWidth - ShapeSize, ToolHeight - ShapeSize, ToolWidth, ToolHeight});
    FGrid = PlaceOn<TGtDbGrid>(this, this, "DbGridInvoicing", {8, 30, ToolWidth - 8, ToolHeight - 10});
    FGrid->SetOptions({gopAlwaysShowSelection, gopRowSelect, gopTracking});
    for (const TGtToolColumn& column : columns) {
        TQzDbGridColumn* added = FGrid->AddColumn(column.Id, column.Field);
        if (column.Amount) FGrid->ShowCents(column.Id);
        if (!column.Payments) continue;
        // One hidden combo box is made at the first payment column and shared by any later one.
        // With no such column the pointer stays null, which DoCreate tests before filling it.
        if (!FCBPayments) {
            FCBPayments = PlaceOn<TQzComboBox>(this, this, "CBPayments", {0, 0, 80, 21});
            FCBPayments->SetVisible(false);
        }
        added->SetInplaceEdit(FCBPayments);
    }
    // After the saved layout, whose widths may be those of another language.
    CForm()->OnLoadRegistry = [this](TObject*) { WidenToTitles(*FGrid); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_ESCAPE) return;
        // Escape ends this window only: the example under it never sees it.
        key = 0;
        CForm()->CloseForm(mrOk);
    };
}

TGtToolWindow::~TGtToolWindow() {
    // The table is still null if the window is destroyed before DoCreate has chosen one.
    if (FTable) FTable->Close();
}

void TGtToolWindow::DoCreate() {
    // A choice never stored counts as resizing allowed, the same value the constructor has set for
    // the case without package variables.
    if (const TQzPkgVars* vars = ToolVars()) CForm()->SetPaletteResize(vars->ReadBool(ResizePath(), true));
    ShowResize();
    // The owner has to be a statistics example: it gives both the module with the tables and the
    // row to look behind.
    auto* example = As<TGtStatsExample>(Owner());
    TFrExDbGridDM& module = *example->Module();
    if (FCBPayments) module.FillPaymentItems(FCBPayments);
    FTable = ToolTable(module);
    FSource->SetDataSet(FTable);
    FGrid->SetDataSource(FSource);
    // Closed first, so that read-only and the filter are set on a closed table. FilterOnRow puts
    // the row's values into the module before Open, so the rows are read with the filter already
    // in place.
    FTable->Close();
    FTable->SetReadOnly(true);
    FLabel->SetValue(Variant(FilterOnRow(module, *example->StatsTable())));
    FTable->SetFiltered(true);
    FTable->Open();
    TGtForm::DoCreate();
}

// The class name is part of the path, so each kind of window keeps its own choice, as in
// General/TFrToolCustomer2/Resize.
String TGtToolWindow::ResizePath() const { return "General/" + String(ClassName()) + "/Resize"; }

void TGtToolWindow::ResizeClick() {
    CForm()->SetPaletteResize(!CForm()->PaletteResize());
    // Without package variables the new setting still holds for this window but is not kept.
    if (TQzPkgVars* vars = ToolVars()) vars->WriteBool(ResizePath(), CForm()->PaletteResize());
    ShowResize();
}

void TGtToolWindow::ShowResize() {
    const bool on = CForm()->PaletteResize();
    for (TQzShape* shape : FShapes) shape->SetVisible(on);
    // The caption names what the next click will do, not the present state: "Fixed size" while
    // resizing is on.
    FSBResize->SetCaption(GtUserLabel(on ? ResizeOnLabel : ResizeOffLabel, on ? "Fixed size" : "Resize"));
}

// In these lists the third value marks the payment column, edited through the shared combo box,
// and the fourth marks money shown with its cents.
TFrToolCustomer1::TFrToolCustomer1(TComponent* owner)
    : TGtToolWindow(owner, "FrToolCustomer1",
                    {{13, "Code"},
                     {12, "DateI"},
                     {0, "Payment", true},
                     {14, "SubTotal", false, true},
                     {5, "Total", false, true}}) {}

TTable* TFrToolCustomer1::ToolTable(TFrExDbGridDM& module) const { return module.TaInvoicingTool(); }

String TFrToolCustomer1::FilterOnRow(TFrExDbGridDM& module, const TTable& row) const {
    // Code and year together pick the records; the customer's name only goes to the title.
    module.FilterKey = row.FieldByName("Code")->AsInteger();
    module.FilterYear = RowYear(row);
    return row.FieldByName("CustName")->AsString();
}

TFrToolCustomer2::TFrToolCustomer2(TComponent* owner)
    : TGtToolWindow(owner, "FrToolCustomer2",
                    {{6, "Code"},
                     {5, "Line"},
                     {7, "DateI"},
                     {8, "CustomerName"},
                     {0, "Qty"},
                     {2, "SellPrice", false, true},
                     {4, "Discount"},
                     {3, "ExtPrice", false, true}}) {}

TTable* TFrToolCustomer2::ToolTable(TFrExDbGridDM& module) const { return module.TaInvoicingLTool(); }

String TFrToolCustomer2::FilterOnRow(TFrExDbGridDM& module, const TTable& row) const {
    // This Code is the one on the statistics row, beside ProdName, not the Code column of the grid
    // in this window.
    module.FilterKey = row.FieldByName("Code")->AsInteger();
    module.FilterYear = RowYear(row);
    return row.FieldByName("ProdName")->AsString();
}

TFrToolCustomer3::TFrToolCustomer3(TComponent* owner)
    : TGtToolWindow(owner, "FrToolCustomer3",
                    {{6, "Code"},
                     {5, "DateI"},
                     {8, "Payment", true},
                     {9, "CustomerName"},
                     {1, "SubTotal", false, true},
                     {3, "Total", false, true}}) {}

TTable* TFrToolCustomer3::ToolTable(TFrExDbGridDM& module) const { return module.TaInvoicingTool1(); }

String TFrToolCustomer3::FilterOnRow(TFrExDbGridDM& module, const TTable& row) const {
    // The year itself is the key here, since the window lists a whole year. FilterYear is not
    // touched, and the title shows the year as text.
    module.FilterKey = RowYear(row);
    return std::to_string(module.FilterKey);
}
