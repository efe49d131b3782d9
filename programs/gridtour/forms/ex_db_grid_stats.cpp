/*
 * Gives three examples one common form: a grid of twelve monthly figures with their sum and
 * average, by customer, product or year. A derived class supplies a look to the constructor, and
 * its table and drop-down tool through StatsTable and ToolClass. The constructor builds the
 * controls, and DoCreate creates the module and binds the table. The footer does not follow the
 * data by itself: the module computes the totals, and ShowFooterTotals has to run after whatever
 * changes the rows or resets the grid's layout.
 */
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/ex_db_grid_stats.h"

#include "lib/data_aware/db_navigator.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/groups/sets_group.h"
#include "lib/lists/combo_box.h"
#include "lib/controls/speed_button.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/text.h"
#include "programs/gridtour/data/grid_examples_module.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/db_grid_switches.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/module_form.h"
#include "programs/gridtour/forms/tool_customer.h"

QZ_DEFINE_CLASS_EX(TGtStatsExample, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrExDbGrid2)
QZ_DEFINE_CLASS(TFrExDbGrid3)
QZ_DEFINE_CLASS(TFrExDbGrid4)

namespace {

// Ids 1 to 12 belong to the month columns, where the id is the month itself, so the other columns
// are numbered above them.
constexpr Integer DetailsId = 17;
constexpr Integer NameId = 14;
constexpr Integer SumId = 15;
constexpr Integer AverageId = 16;
constexpr Integer DetailsImage = 41;
constexpr Integer DetailsWidth = 56;
constexpr Integer NameWidth = 130;
constexpr Integer NameMinWidth = 90;
constexpr Integer MonthWidth = 60;
constexpr Integer SumWidth = 70;
// Positions in the colour list the constructor fills: 0 is "sc17" and 1 is "sc18". Reordering that
// list would swap the colours of negative and other figures.
constexpr Integer NegativeColor = 0;
constexpr Integer FigureColor = 1;

}  // namespace

// The look is a temporary of the derived constructor, so the font fields are copied into the form:
// CellAttributes reads them long after the look is gone. StatsTable and ToolClass cannot be used
// here, because a virtual call in a base constructor does not reach the derived class.
TGtStatsExample::TGtStatsExample(TComponent* owner, const TGtStatsLook& look)
    : TGtForm(owner), FFontFields(look.FontFields.begin(), look.FontFields.end()), FFont(look.Font) {
    SetUpExampleForm(this, look.Name, look.CaptionLabel, look.Caption);
    CForm()->SetRegisterOptions(reoAllNoPos);
    FSource = NewNamed<TDataSource>(this, look.SourceName);

    FSetsGroup = NewNamed<TQzSetsGroup>(this, "QzSetsGroup1");
    for (const char* color : {"sc17", "sc18"}) FSetsGroup->SetsColor()->Add()->SetColor()->SetName(color);
    for (const char* font : look.Fonts) FSetsGroup->SetsFont()->Add()->SetFont()->SetName(font);

    // Left edge of the next control in the bar. With a year box it moves from 10 to 132 and the
    // fit button takes 132 to 156; without one the same button takes 10 to 34, and the rest
    // follow.
    Integer left = 10;
    if (look.ChoosesYear) {
        // Its caption stands to its left.
        FCBYear = PlaceOn<TQzComboBox>(this, this, "CBYear", {left + 36, 34, left + 116, 56});
        SetGtEditCaption(FCBYear, "Year");
        FCBYear->OnValidate = [this](TObject*) { YearValidate(); };
        left += 122;
    }
    FAdjust = NewGtButton(this, "SBAdjustGrid", "A", -1, {left, 34, left + 24, 58});
    SetFitColumnsHint(FAdjust);
    // A group of its own that allows all buttons up makes this a toggle, whose Down() tells
    // whether the columns are fitted.
    FAdjust->SetGroupIndex(1);
    FAdjust->SetAllowAllUp(true);
    NewGtButton(this, "SBRegenerate", "Regenerate", -1, {left + 28, 34, left + 118, 58})->OnClick = [this](TObject*) {
        Regenerate();
    };
    FNavigator = PlaceOn<TQzDbNavigator>(this, this, "QzDbNavigator1", {left + 124, 34, left + 264, 58});
    FNavigator->SetElementsShow({dnbFirst, dnbPrior, dnbNext, dnbLast, dnbRefresh});
    FNavigator->SetDataSource(FSource);
    // Moving between rows leaves the totals as they are, but a refresh may bring in changed
    // figures.
    FNavigator->OnAfterClick = [this](TObject*, TQzDbNavigatorButton button) {
        if (button == dnbRefresh) ShowFooterTotals();
    };
    auto* state = PlaceOn<TQzDbNavigator>(this, this, "QzDbNavigator2", {left + 268, 34, ExampleWidth - 10, 58});
    state->SetElementsShow({dnbState});
    state->SetDataSource(FSource);

    FGrid = NewExampleDbGrid(this);
    FGrid->SetOptions({gopAlwaysShowSelection, gopRowSelect, gopTracking});
    FGrid->SetSetsGroup(FSetsGroup);
    FGrid->TotalSummary()->SetVisible(true);
    TQzDbGridColumn* details = FGrid->AddColumn(DetailsId, "");
    SetGtColumnCaption(details, "Details");
    // Wide enough for its title in each language, also where the grid
    // fits its columns into its width.
    details->SetWidth(DetailsWidth);
    details->SetMinWidth(DetailsWidth);
    details->SetInplaceType(gitButton);
    details->InpButton()->ImageUp()->SetImage("FixImages", DetailsImage);
    TQzDbGridColumn* name = FGrid->AddColumn(NameId, look.KeyField);
    name->SetWidth(NameWidth);
    // The one column that may shrink when fitted, from 130 to 90. Unfitted, the columns take 56 +
    // 130 + 12 * 60 + 2 * 70 = 1046; fitted, they cannot go below 1006.
    name->SetMinWidth(NameMinWidth);
    name->SetCaption(look.KeyCaption);
    // Every figure column totals in the footer, the row's name does not.
    // Fitted into the grid's width, the figures and their totals keep the
    // width they show whole in: the grid scrolls sideways instead of cutting
    // them.
    for (Integer month = 1; month <= 12; ++month) {
        // The month serves as column id, field name and title at once: the table's fields are
        // named "1" to "12".
        TQzDbGridColumn* figures = FGrid->AddColumn(month, std::to_string(month));
        figures->SetWidth(MonthWidth);
        figures->SetMinWidth(MonthWidth);
        figures->SetCaption(std::to_string(month));
        figures->SetTotalSummary(true);
        FGrid->ShowCents(month);
    }
    for (const auto& [id, field] : {std::pair{SumId, "SUM"}, std::pair{AverageId, "AVG"}}) {
        TQzDbGridColumn* sums = FGrid->AddColumn(id, field);
        sums->SetWidth(SumWidth);
        sums->SetMinWidth(SumWidth);
        SetGtColumnCaption(sums, field);
        sums->SetTotalSummary(true);
        FGrid->ShowCents(id);
    }
    // The figures whole, scrolled sideways, until every column is fitted
    // into view; the grid's new layout forgets the footer totals it was
    // given, which are given again.
    FAdjust->SetDown(false);
    FGrid->SetAdjustGrid(false);
    FAdjust->OnClick = [this](TObject*) {
        FGrid->SetAdjustGrid(FAdjust->Down());
        ShowFooterTotals();
    };
    // The grid's saved layout may have fitted it.
    CForm()->OnLoadRegistry = [this](TObject*) { FAdjust->SetDown(FGrid->AdjustGrid()); };
    FGrid->OnCellAttributes = [this](TObject*, TQzSetsGroup*, TQzDbGridNode*, TQzDbGridColumn* column,
                                     Integer& colIndex, Integer&,
                                     Integer& fontIndex) { CellAttributes(column, colIndex, fontIndex); };
    FGrid->OnClickButton = [this](TObject*, TQzDbGridColumn* column, const TRect& rect) {
        if (column && column->Id() == DetailsId) ShowDetails(rect);
    };
}

// The module comes first, since StatsTable reads from it. The year box exists only where the look
// asks for it, hence the test before filling it.
void TGtStatsExample::DoCreate() {
    FModule = new TFrExDbGridDM(this);
    FModule->OpenLookups();
    TTable* table = StatsTable();
    FSource->SetDataSet(table);
    FGrid->SetDataSource(FSource);
    if (FCBYear) FModule->FillYearItems(FCBYear);
    // Closed first, so that read-only and filtering are set on a closed table and hold from Open
    // on. The year condition itself comes from YearValidate.
    table->Close();
    table->SetReadOnly(true);
    table->SetFiltered(true);
    table->Open();
    ShowFooterTotals();
    TGtForm::DoCreate();
}

// Choosing 1998 gives the filter "Year = 1998". Filtering is already on from DoCreate, so the new
// text takes effect at once, and the footer is then given the totals for the new rows.
void TGtStatsExample::YearValidate() {
    StatsTable()->SetFilter("Year = " + FCBYear->Value().AsString());
    ShowFooterTotals();
}

// Works on the table of the derived class, so each example regenerates its own figures.
void TGtStatsExample::Regenerate() {
    FModule->RegenerateStats(StatsTable());
    ShowFooterTotals();
}

// Columns are found by id, so their order on screen does not matter. The array counts from 0 and
// the ids from 1: January's column 1 takes Months[0] and December's column 12 takes Months[11].
void TGtStatsExample::ShowFooterTotals() {
    const TGtFooterTotals totals = FModule->FooterTotals(StatsTable());
    TQzDbGridColumns* columns = FGrid->GetColumns();
    for (Integer month = 1; month <= 12; ++month)
        columns->ColumnById(month)->SetTotalValue(Variant(totals.Months[static_cast<size_t>(month - 1)]));
    columns->ColumnById(SumId)->SetTotalValue(Variant(totals.Sum));
    columns->ColumnById(AverageId)->SetTotalValue(Variant(totals.Average));
}

// Without rows there is nothing to detail, so no tool opens. Otherwise the derived class's tool
// drops down from the bottom left of the clicked cell's rectangle, which is given relative to the
// grid.
void TGtStatsExample::ShowDetails(const TRect& rect) {
    if (StatsTable()->IsEmpty()) return;
    TCustomForm* tool = nullptr;
    ShowDropDownForm(this, tool, ToolClass(), eclBottomLeft, rect, FGrid);
}

// Changes only the indexes it has a rule for, so a column without a field keeps what the grid
// passed in. A float of -12.5 gets the negative colour and 0 or 12.5 the plain one; a null figure
// is left alone, as AsFloat could not tell it from a real value.
void TGtStatsExample::CellAttributes(const TQzDbGridColumn* column, Integer& colIndex, Integer& fontIndex) const {
    const TField* field = column->Field();
    if (!field) return;
    if (field->DataType() == ftFloat && !field->IsNull()) colIndex = field->AsFloat() < 0 ? NegativeColor : FigureColor;
    // The font goes by field name, whatever the value. An empty list, as in TFrExDbGrid3, leaves
    // the fonts untouched.
    for (const String& fonted : FFontFields)
        if (SameText(fonted, field->FieldName())) fontIndex = FFont;
}

// The font index at the end points into the font list before it, so the customer, SUM and AVG
// cells take "sf08".
TFrExDbGrid2::TFrExDbGrid2(TComponent* owner)
    : TGtStatsExample(owner, {"FrExDbGrid2",
                              "Example 2 (Customers Invoicing)",
                              25,
                              "DSCustomersI",
                              "CustName",
                              "Customer",
                              true,
                              {"sf08"},
                              {"CustName", "SUM", "AVG"},
                              0}) {}

// Looked up through the module at each call, so it is valid only once DoCreate has created the
// module.
TTable* TFrExDbGrid2::StatsTable() const { return Module()->TaCustomersI(); }
TClass TFrExDbGrid2::ToolClass() const { return TFrToolCustomer1::StaticClass(); }

TFrExDbGrid3::TFrExDbGrid3(TComponent* owner)
    : TGtStatsExample(owner, {"FrExDbGrid3",
                              "Example 3 (Products Invoicing)",
                              26,
                              "DSProductsI",
                              "ProdName",
                              "Product",
                              true,
                              {"sf08"},
                              {},
                              0}) {}

TTable* TFrExDbGrid3::StatsTable() const { return Module()->TaProductsI(); }
TClass TFrExDbGrid3::ToolClass() const { return TFrToolCustomer2::StaticClass(); }

// Each row is a year here, so no year box is built and YearValidate is never wired. Font index 1
// picks "sf01", the second font listed, for the Year cells.
TFrExDbGrid4::TFrExDbGrid4(TComponent* owner)
    : TGtStatsExample(owner, {"FrExDbGrid4",
                              "Example 4 (Annual Invoicing)",
                              27,
                              "DSInvoicingI",
                              "Year",
                              "Year",
                              false,
                              {"sf08", "sf01"},
                              {"Year"},
                              1}) {}

TTable* TFrExDbGrid4::StatsTable() const { return Module()->TaInvoicingI(); }
TClass TFrExDbGrid4::ToolClass() const { return TFrToolCustomer3::StaticClass(); }
