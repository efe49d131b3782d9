/*
 * Shows the customers in an editable grid whose layout, sort order, row image and last record are
 * kept between runs as package variables. The constructor builds grid, columns, lookups and
 * handlers without touching data; DoCreate then applies the stored switches, makes the data
 * module, connects and opens its tables and returns to the stored order and record. City, state
 * and country cells are edited through lookups, whose maintenance button opens another form that
 * can hand a value back to the customer. Sorting works by switching the index of the customers
 * table, so the grid itself reorders no rows.
 */
#include "programs/gridtour/forms/ex_db_grid1.h"

#include "lib/application/application.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/groups/sets_group.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/db_grid_switches.h"
#include "programs/gridtour/forms/grid_switches.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/module_form.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TFrExDbGrid1)

namespace {

// The Id of the Code column in CustomerColumns; the two must stay equal for the cell attributes
// handler to find it.
constexpr Integer CustomerCodeId = 11;
// Serves both as the default when no image is stored and as the value that shows the toggle
// pressed in DoCreate.
constexpr Integer GridOwnRowImage = -2;
constexpr Integer CustomRowImage = 37;
constexpr Integer StandardRowImageHintLabel = 412;
// Ends in a slash because the helpers below append the variable's name directly: "CustomOrder" is
// kept as "General/Example1/CustomOrder".
const String Example1Folder = "General/Example1/";

struct TCustomerOrder {
    Integer Id;
    const char* Ascending;
    const char* Descending;
};

// Each Id here must also be in CustomerColumns, since the constructor enables ordering on the
// result of ColumnById unchecked. Sorting column 12 downwards, for example, selects idxNameDesc.
constexpr TCustomerOrder CustomerOrders[] = {{11, "", "idxCodeDesc"},
                                             {12, "idxName", "idxNameDesc"},
                                             {15, "idxCity", "idxCityDesc"},
                                             {13, "idxState", "idxStateDesc"},
                                             {2, "idxCountry", "idxCountryDesc"}};

// The position is the band number used in CustomerColumns: Zip, with Band 1, stands under
// "Auxiliary Info". Reordering these captions moves columns to other bands.
const char* const CustomerBands[] = {"General Info", "Auxiliary Info", "Notes", "Image"};

struct TCustomerColumn {
    Integer Id;
    const char* Field;
    Integer Band;
    // Wide enough for the sample's texts: fitted into the grid, no column
    // gets narrower.
    Integer Width;
};

// Columns are found by Id, not by position, and the Id of the sorted one is stored as
// "ActiveIndex". Renumbering a column therefore means changing CustomerOrders and the literal Ids
// in the constructor, and makes a stored order point elsewhere.
constexpr TCustomerColumn CustomerColumns[] = {
    {11, "Code", 0, 45},         {12, "Name", 0, 130},  {15, "TaCityName", 0, 80}, {13, "TaStateName", 0, 90},
    {2, "TaCountryName", 0, 95}, {16, "Active", 0, 45}, {14, "Zip", 1, 55},        {9, "Address", 1, 160},
    {3, "Vat", 1, 105},          {0, "Phone", 1, 115},  {1, "Fax", 1, 115},        {7, "Web", 1, 145},
    {6, "Mail", 1, 150},         {4, "Memo", 2, 60},    {5, "Picture", 3, 60}};

TQzPkgVars* Example1Vars() { return GetCApplication() ? GetCApplication()->PkgVars() : nullptr; }

// Without an application there are no variables, and the caller's fallback is returned.
bool ReadExample1Bool(const char* name, bool fallback) {
    const TQzPkgVars* vars = Example1Vars();
    return vars ? vars->ReadBool(Example1Folder + name, fallback) : fallback;
}

Integer ReadExample1Integer(const char* name, Integer fallback) {
    const TQzPkgVars* vars = Example1Vars();
    return vars ? vars->ReadInteger(Example1Folder + name, fallback) : fallback;
}

// Without an application the value is silently dropped, so the handlers can write without
// checking.
void WriteExample1Bool(const char* name, bool value) {
    if (TQzPkgVars* vars = Example1Vars()) vars->WriteBool(Example1Folder + name, value);
}

void WriteExample1Integer(const char* name, Integer value) {
    if (TQzPkgVars* vars = Example1Vars()) vars->WriteInteger(Example1Folder + name, value);
}

}  // namespace

TFrExDbGrid1::TFrExDbGrid1(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExDbGrid1", 24, "Example 1 (Customers)");
    CForm()->SetRegisterOptions(reoAllNoPos);
    FDSCustomers = NewNamed<TDataSource>(this, "DSCustomers");
    FDSCities1 = NewNamed<TDataSource>(this, "DSCities1");
    FDSCountries = NewNamed<TDataSource>(this, "DSCountries");
    FLookupCBGrid1 = NewInplaceLookup("LookupCBGrid1", FDSCities1);
    // One lookup serves both the city and the state column, so the focused column tells which
    // field the button is for. Column 15 means City; any other, or none, means State.
    FLookupCBGrid1->OnButtons = [this](TObject*, TQzEditButton button) {
        const TQzDbGridColumn* focused = FGrid->GetFocusedColumn();
        CodeButton(focused && focused->Id() == 15 ? "City" : "State", button);
    };
    FLookupCBGrid2 = NewInplaceLookup("LookupCBGrid2", FDSCountries);
    FLookupCBGrid2->OnButtons = [this](TObject*, TQzEditButton button) { CodeButton("Country", button); };

    auto* sets = NewExampleSetsGroup(this, {}, {"sf08"}, {});
    FGrid = NewExampleDbGrid(this);
    // The grid's keys for inserting, appending and deleting rows: without
    // them a customer could be deleted neither here nor anywhere on the form.
    FGrid->SetOptions({gopEditing, gopCanAppend, gopCanInsert, gopCanDelete, gopConfirmDelete, gopTracking,
                       gopConfirmCancel, gopEscapeCancel, gopExpandedKeys});
    FGrid->SetSetsGroup(sets);
    FGrid->FitNoNarrower();
    FGrid->Order()->SetVisible(true);
    // The columns and bands of the customers' table form.
    for (const char* caption : CustomerBands) AddGtBand(FGrid->Bands(), caption);
    for (const TCustomerColumn& column : CustomerColumns) {
        TQzDbGridColumn* added = FGrid->AddColumn(column.Id, column.Field, column.Band);
        // Ordering is off for every column at first; the loop over CustomerOrders turns it back on
        // for those that have indexes.
        added->SetOrder(false);
        added->SetWidth(column.Width);
    }
    TQzDbGridColumns* columns = FGrid->GetColumns();
    for (const TCustomerOrder& order : CustomerOrders) columns->ColumnById(order.Id)->SetOrder(true);
    columns->ColumnById(15)->SetInplaceEdit(FLookupCBGrid1);
    columns->ColumnById(13)->SetInplaceEdit(FLookupCBGrid1);
    columns->ColumnById(2)->SetInplaceEdit(FLookupCBGrid2);
    TQzDbGridColumn* active = columns->ColumnById(16);
    active->SetInplaceType(gitCheckBox);
    active->InpCheckBox()->SetValueChecked("1");
    active->InpCheckBox()->SetValueUnChecked("0");
    columns->ColumnById(4)->SetInplaceType(gitMemo);
    columns->ColumnById(5)->SetInplaceType(gitImage);
    FGrid->OnOrderChanged = [this](TObject*, TQzDbGridColumn* column) { OrderChanged(column); };
    FGrid->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzDbGridNode*, TQzDbGridColumn* column, Integer&, Integer&,
                                 Integer& fontIndex) {
        if (column->Id() == CustomerCodeId) fontIndex = 0;
    };
    // A refused close returns early and leaves the stored record as it was. Otherwise the current
    // code is kept, or -1 for an empty table or a customer without a code, which DoCreate takes as
    // nothing to look for.
    OnCloseQuery = [this](TObject*, bool& canClose) {
        canClose = CanCloseForm(CForm(), FGrid);
        if (!canClose) return;
        const TField* code = Customers()->FieldByName("Code");
        WriteExample1Integer("ActiveRecord", Customers()->IsEmpty() || code->IsNull() ? -1 : code->AsInteger());
    };
}

// The lookup stores Code and displays Name. It starts hidden, as it belongs to grid cells rather
// than to a place on the form.
TQzDbLookupComboBox* TFrExDbGrid1::NewInplaceLookup(const String& name, TDataSource* list) {
    auto* lookup = PlaceOn<TQzDbLookupComboBox>(this, this, name, {0, 0, 120, 21});
    lookup->SetVisible(false);
    lookup->ListDisplayFields()->Add()->SetFieldName("Code");
    TQzDbLookupComboBoxListDisplayField* shown = lookup->ListDisplayFields()->Add();
    shown->SetFieldName("Name");
    shown->SetDisplay(true);
    lookup->SetListSource(list);
    lookup->SetListKeyFields("Code");
    lookup->Buttons()->SetButtons({edbRelation, edbMaint});
    return lookup;
}

// Valid only once DoCreate has made FModule; the constructor may use it inside handlers but not
// directly.
TTable* TFrExDbGrid1::Customers() const { return FModule->TaCustomers(); }

void TFrExDbGrid1::DoCreate() {
    AddGridSwitches(this, FGrid, Example1Folder,
                    {{gswHeaders, true},
                     {gswBands, true},
                     {gswIndicator, true},
                     {gswAdjustGrid, true},
                     {gswRowHor, true},
                     {gswRowVer, true},
                     {gswHeaderHor, true},
                     {gswHeaderVer, true}},
                    true, 10, 34);
    const Integer rowImage = ReadExample1Integer("IndicatorIm", GridOwnRowImage);
    TQzSpeedButton* customInd = NewGtToggle(this, "SBCustomInd", "R", 20, {222, 34, 246, 58});
    SetGtHint(customInd, StandardRowImageHintLabel, "Standard row image");
    customInd->SetDown(rowImage == GridOwnRowImage);
    FGrid->Indicator()->RowImage()->SetImage("FixImages", rowImage);
    customInd->OnClick = [this, customInd](TObject*) {
        const Integer image = customInd->Down() ? GridOwnRowImage : CustomRowImage;
        FGrid->Indicator()->RowImage()->SetImage("FixImages", image);
        WriteExample1Integer("IndicatorIm", image);
    };
    TQzSpeedButton* customOrder = NewCustomOrderToggle(this, 21, {248, 34, 272, 58});
    customOrder->OnClick = [this, customOrder](TObject*) {
        ApplyCustomOrder(*FGrid, customOrder->Down());
        WriteExample1Bool("CustomOrder", customOrder->Down());
    };
    customOrder->SetDown(ReadExample1Bool("CustomOrder", false));
    // Runs the handler just assigned, so that the stored setting reaches the grid; the handler has
    // to be in place before this.
    customOrder->Click();

    // Owned by the form, which frees it.
    FModule = new TFrCustomer1DM(this);
    FDSCities1->SetDataSet(FModule->TaCities1());
    FDSCountries->SetDataSet(FModule->TaCountries());
    FDSCustomers->SetDataSet(Customers());
    FGrid->SetDataSource(FDSCustomers);
    for (TTable* list : {FModule->TaCities1(), FModule->TaCities2(), FModule->TaCountries()}) list->Open();
    Customers()->Open();
    RestoreOrder();
    // If the stored customer has since been deleted, Locate finds nothing and the cursor stays
    // where it is.
    if (const Integer code = ReadExample1Integer("ActiveRecord", -1); code >= 0)
        Customers()->Locate("Code", Variant(code), {});
    // Receives what the form opened by CodeButton gives back as it closes.
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { TakeReturnedValue(closed, Customers()); };
    // The companion knows no data source of the form's own module: text
    // typed into a cell and a customer changed but not saved count as
    // pending here, so that closing the form does not drop them. A form its
    // host has let go of (the program is ending) is not asked.
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        query =
            (Parent() || Showing()) && ((FGrid->IsEditorOpen() && FGrid->EditorModified()) || Customers()->Modified());
    };
    TGtForm::DoCreate();
}

// An Id that no longer names a column is ignored. The direction is set before OrderChanged, which
// reads it to choose the index: 15 stored with false gives idxCityDesc.
void TFrExDbGrid1::RestoreOrder() {
    const Integer id = ReadExample1Integer("ActiveIndex", -1);
    TQzDbGridColumn* column = id >= 0 ? FGrid->GetColumns()->ColumnById(id) : nullptr;
    if (!column) return;
    column->SetOrderType(ReadExample1Bool("ActiveIndexO", true) ? gotAscending : gotDescending);
    column->SetOrderAct(true);
    OrderChanged(column);
}

// Any order type but descending counts as ascending. The choice is stored for RestoreOrder, and a
// column missing from CustomerOrders leaves the index unchanged.
void TFrExDbGrid1::OrderChanged(const TQzDbGridColumn* column) {
    if (!column) return;
    const bool ascending = column->OrderType() != gotDescending;
    WriteExample1Integer("ActiveIndex", column->Id());
    WriteExample1Bool("ActiveIndexO", ascending);
    for (const TCustomerOrder& order : CustomerOrders)
        if (order.Id == column->Id()) Customers()->SetIndexName(ascending ? order.Ascending : order.Descending);
}

// Acts on the maintenance button alone. The field's current code goes along as the starting value,
// with 0 standing in for a null city or state, and the field's index tells where the returned
// value belongs. For "State" this opens TFrCities1 with the index of State, not of City.
void TFrExDbGrid1::CodeButton(const String& field, TQzEditButton button) {
    if (button != edbMaint) return;
    TField* code = Customers()->FieldByName(field);
    const bool country = field == "Country";
    if (country) OfferValue(*this, code, -1);
    else CForm()->SetReturnValue(code->IsNull() ? Variant(0) : code->AsVariant());
    OpenGtFormOver(*this, country ? "TFrCountries1" : "TFrCities1", code->Index(), true);
}
