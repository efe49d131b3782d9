/*
 * Two customer and invoice forms are built here around lookup combo boxes that write a chosen code
 * into a field of the master record. The constructors place data sources, labels and lookups with
 * no data behind them; MakeModule later creates the data module, points the sources at its tables
 * and opens them. A side button passes the master field to OfferValue and then opens another form
 * by class name through OpenOver. The second form also gets two rows of toggles, built from one
 * table of switches, that read and change the look of a drop-down list.
 */
#include "programs/gridtour/forms/ex_db_lookup.h"

#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/data_aware/lookup_down_list.h"
#include "lib/foundation/references/set_references.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/invoicing_module.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/db_grid_switches.h"
#include "programs/gridtour/forms/gt_form.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/invoicing_table.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TFrExDbLookup1)
QZ_DEFINE_CLASS(TFrExDbLookup2)

namespace {

constexpr Integer LookupFormWidth = 480;
constexpr Integer LookupFormHeight = 336;

// The code and name of the master record, read-only above the lookups.
void AddMasterLabels(TGtModuleForm* form, std::initializer_list<const char*> fields) {
    // Labels are 140 wide and start 150 apart, so three fields stand at 10, 160 and 310. The third
    // ends at 450, inside the form's width of 480; a fourth would run past the edge.
    Integer left = 10;
    for (const char* field : fields) {
        auto* label = PlaceOn<TQzDbLabel>(form, form, String("La") + field, {left, 72, left + 140, 94});
        label->SetDataSource(form->MasterSource());
        label->SetDataField(field);
        left += 150;
    }
}

// The tools a module form has and these examples do not.
void HideModuleTools(TGtModuleForm* form, TQzDbNavigator* navigator) {
    // The button is looked up by name and used without a check, so the base form must have created
    // it under exactly this name before the constructor body gets here.
    static_cast<TControl*>(form->FindComponent("SBSearch"))->SetVisible(false);
    navigator->SetVisible(false);
}

// A width of 0 leaves the new field's own width alone. The field is returned so that a caller can
// go on to set what only one lookup needs, such as SetCustomized.
TQzDbLookupComboBoxListDisplayField* AddListField(TQzDbLookupComboBox* lookup, const String& field, Integer width,
                                                  bool display = false) {
    TQzDbLookupComboBoxListDisplayField* added = lookup->ListDisplayFields()->Add();
    added->SetFieldName(field);
    if (width > 0) added->SetWidth(width);
    added->SetDisplay(display);
    return added;
}

// One toggle button for one property of a drop-down list. Read gives the button its first state
// and Apply carries out each click, so both must address the same property or the button will show
// the opposite of what the list does.
struct TListSwitch {
    const char* Name;
    const char* Caption;
    // What the letter stands for, in the "User" label of the language.
    Integer HintLabel;
    const char* Hint;
    // Plain function pointers are enough because the lambdas capture nothing, and that also lets
    // the table below be constexpr.
    bool (*Read)(const TQzDbLookupComboBoxDownList& list);
    void (*Apply)(TQzDbLookupComboBoxDownList& list, bool on);
};

// The order here is the order of the buttons from left to right and of their group numbers. With
// six entries the rows use groups 1 to 6 and 11 to 16; an eleventh entry would give the first row
// group 11, which the second row already uses.
constexpr TListSwitch ListSwitches[] = {
    {"SBHeaders", "H", 400, "Column headers",
     [](const TQzDbLookupComboBoxDownList& l) { return l.HeaderCfg()->Visible(); },
     [](TQzDbLookupComboBoxDownList& l, bool on) { l.HeaderCfg()->SetVisible(on); }},
    {"SBIndicator", "I", 402, "Indicator column",
     [](const TQzDbLookupComboBoxDownList& l) { return l.Indicator()->Visible(); },
     [](TQzDbLookupComboBoxDownList& l, bool on) { l.Indicator()->SetVisible(on); }},
    {"SBRowHor", "-", 404, "Horizontal row lines",
     [](const TQzDbLookupComboBoxDownList& l) { return l.RowsCfg()->HorzLines(); },
     [](TQzDbLookupComboBoxDownList& l, bool on) { l.RowsCfg()->SetHorzLines(on); }},
    {"SBRowVer", "|", 405, "Vertical row lines",
     [](const TQzDbLookupComboBoxDownList& l) { return l.RowsCfg()->VertLines(); },
     [](TQzDbLookupComboBoxDownList& l, bool on) { l.RowsCfg()->SetVertLines(on); }},
    {"SBHeaderHor", "=", 406, "Horizontal header lines",
     [](const TQzDbLookupComboBoxDownList& l) { return l.HeaderCfg()->HorzLines(); },
     [](TQzDbLookupComboBoxDownList& l, bool on) { l.HeaderCfg()->SetHorzLines(on); }},
    {"SBHeaderVer", "||", 407, "Vertical header lines",
     [](const TQzDbLookupComboBoxDownList& l) { return l.HeaderCfg()->VertLines(); },
     [](TQzDbLookupComboBoxDownList& l, bool on) { l.HeaderCfg()->SetVertLines(on); }},
};

}  // namespace

// Country and City are each edited by two lookups bound to the same master field and the same list
// source, so a pair differs only in how its list looks.
TFrExDbLookup1::TFrExDbLookup1(TComponent* owner)
    : TGtModuleForm(owner, {"FrExDbLookup1", "Example 1 TQzDbLookupComboBox", 130, 50, "DSCustomers", LookupFormWidth,
                            LookupFormHeight}) {
    CForm()->SetRegisterOptions(reoAllNoPos);
    HideModuleTools(this, FNavigator);
    // Both sources must exist before the lookups are made, since NewCodeLookup takes the pointer's
    // value at the time of the call. They have no data set until MakeModule runs.
    FDSCities1 = NewNamed<TDataSource>(this, "DSCities1");
    FDSCountries = NewNamed<TDataSource>(this, "DSCountries");
    AddMasterLabels(this, {"Code", "Name"});

    FEdCountry = NewCodeLookup("EdCountry", "Country", FDSCountries, 104);
    FEdCountry->SetDropDownCount(4);
    TQzDbLookupComboBoxDownList* list = FEdCountry->DownList();
    list->HeaderCfg()->SetVisible(false);
    list->Indicator()->SetVisible(false);
    list->SetExtLayout(eclBottomRight);
    list->RowsCfg()->SetBGLines1()->SetName("sb57");
    list->RowsCfg()->SetBGLines2()->SetName("sb63");
    NewCodeLookup("EdCity", "City", FDSCities1, 134);
    TQzDbLookupComboBox* city1 = NewCodeLookup("EdCity1", "City", FDSCities1, 164);
    // Item 0 is the "Code" field because NewCodeLookup adds it first; changing the order there
    // would make these settings land on "Name".
    TQzDbLookupComboBoxListDisplayField* code = city1->ListDisplayFields()->Items(0);
    code->SetWidth(60);
    code->SetCustomized(true);
    NewCodeLookup("EdCountry1", "Country", FDSCountries, 194)->SetDropDownCount(4);
}

// `field` serves three times: as the caption, as the master field that is written, and as the
// argument that tells CodeButton which forms to open. Callers space the lookups 30 apart, which
// leaves a gap of 8 below each height of 22.
TQzDbLookupComboBox* TFrExDbLookup1::NewCodeLookup(const String& name, const String& field, TDataSource* list,
                                                   Integer top) {
    auto* lookup = PlaceOn<TQzDbLookupComboBox>(this, this, name, {90, top, 380, top + 22});
    SetGtEditCaption(lookup, field);
    AddListField(lookup, "Code", 0);
    AddListField(lookup, "Name", 0, true);
    // The list side and the data side are separate: rows come from `list` and are matched on its
    // "Code", while the chosen code goes to `field` of the master record.
    lookup->SetListSource(list);
    lookup->SetListKeyFields("Code");
    lookup->SetDataSource(MasterSource());
    lookup->SetDataFields(field);
    lookup->Buttons()->SetButtons({edbRelation, edbMaint});
    // `field` is captured by copy because the handler lives on after this call, when the caller's
    // string is gone.
    lookup->OnButtons = [this, field](TObject*, TQzEditButton button) { CodeButton(field, button); };
    return lookup;
}

// Usable only after MakeModule, as FModule is nil until then.
TTable* TFrExDbLookup1::MasterTable() const { return FModule->TaCustomers(); }

TWinControl* TFrExDbLookup1::CloseFocus() const { return FEdCountry; }

// The sources made in the constructor get their tables first, and only then are the tables opened.
void TFrExDbLookup1::MakeModule() {
    FModule = new TFrCustomer1DM(this);
    MasterSource()->SetDataSet(FModule->TaCustomers());
    FDSCities1->SetDataSet(FModule->TaCities1());
    FDSCountries->SetDataSet(FModule->TaCountries());
    // The lists open before the customers, so their rows are there when the first customer's codes
    // have to be looked up.
    for (TTable* list : {FModule->TaCities1(), FModule->TaCountries()}) list->Open();
    FModule->TaCustomers()->Open();
}

// Any field other than "City" is treated as a country. For "City", edbRelation opens TFrCities1T
// with false as the last argument, and edbMaint opens TFrCities1 with true.
void TFrExDbLookup1::CodeButton(const String& field, TQzEditButton button) {
    if (button != edbRelation && button != edbMaint) return;
    const bool city = field == "City";
    TField* code = MasterTable()->FieldByName(field);
    OfferValue(*this, code, -1);
    if (button == edbRelation) OpenOver(city ? "TFrCities1T" : "TFrCountries1T", code->Index(), false);
    else OpenOver(city ? "TFrCities1" : "TFrCountries1", code->Index(), true);
}

TFrExDbLookup2::TFrExDbLookup2(TComponent* owner)
    : TGtModuleForm(owner, {"FrExDbLookup2", "Example 2 TQzDbLookupComboBox", 123, 122, "DSInvoicing", LookupFormWidth,
                            LookupFormHeight}) {
    CForm()->SetRegisterOptions(reoAllNoPos);
    // MakeModule reads this value back and hands it to the module as Decimals, so it has to be set
    // before the module is made.
    CForm()->SetMaskDecimals(2);
    HideModuleTools(this, FNavigator);
    FDSCustomers = NewNamed<TDataSource>(this, "DSCustomers");
    AddMasterLabels(this, {"Code", "DateI", "Total"});
    FEdCustomer = NewCustomerLookup("EdCustomer", 104, true);
    FEdCustomer->SetDropDownCount(5);
    FEdCustomer->DownList()->SetTracking(true);
    FEdCustomer->DownList()->RowsCfg()->SetBGLines1()->SetName("sb01");
    FEdCustomer->DownList()->RowsCfg()->SetBGLines2()->SetName("sb06");
    NewCustomerLookup("EdCustomer1", 164, false);
}

// `full` puts "Memo" between "Name" and "Picture". "Picture" is therefore item 3 in EdCustomer and
// item 2 in EdCustomer1, which matters to code that reaches the fields by index.
TQzDbLookupComboBox* TFrExDbLookup2::NewCustomerLookup(const String& name, Integer top, bool full) {
    auto* lookup = PlaceOn<TQzDbLookupComboBox>(this, this, name, {90, top, 380, top + 22});
    SetGtEditCaption(lookup, "Customer");
    AddListField(lookup, "Code", 80)->SetCustomized(true);
    AddListField(lookup, "Name", 160, true)->SetCustomized(true);
    if (full) AddListField(lookup, "Memo", 0);
    AddListField(lookup, "Picture", 0);
    lookup->SetListSource(FDSCustomers);
    lookup->SetListKeyFields("Code");
    lookup->SetDataSource(MasterSource());
    lookup->SetDataFields("Customer");
    lookup->Buttons()->SetButtons({edbRelation, edbMaint});
    lookup->OnButtons = [this](TObject*, TQzEditButton button) {
        if (button != edbRelation && button != edbMaint) return;
        TField* customer = MasterTable()->FieldByName("Customer");
        OfferValue(*this, customer, -1);
        // Unlike CodeButton in the first example, both buttons pass false as the last argument
        // here.
        OpenOver(button == edbRelation ? "TFrCustomer1T" : "TFrCustomer1", customer->Index(), false);
    };
    return lookup;
}

// The suffix keeps component names apart: the first row has "SBHeaders", the second "SBHeaders1".
// Buttons are 24 wide and 26 apart, so six of them run from 90 to 244.
void TFrExDbLookup2::AddListSwitches(TQzDbLookupComboBox* lookup, const String& suffix, Integer top) {
    Integer left = 90;
    Integer group = suffix.empty() ? 1 : 11;
    for (const TListSwitch& entry : ListSwitches) {
        TQzSpeedButton* button =
            NewGtToggle(this, entry.Name + suffix, entry.Caption, group++, {left, top, left + 24, top + 24});
        SetGtHint(button, entry.HintLabel, entry.Hint);
        // The state is set before OnClick is assigned, so showing the list's present look does not
        // run Apply.
        button->SetDown(entry.Read(*lookup->DownList()));
        // The function pointer is copied into the handler, while the lookup and button are held as
        // bare pointers; both must live as long as the button can be clicked.
        button->OnClick = [lookup, button, apply = entry.Apply](TObject*) {
            apply(*lookup->DownList(), button->Down());
        };
        left += 26;
    }
}

TTable* TFrExDbLookup2::MasterTable() const { return FModule->TaInvoicing(); }

TWinControl* TFrExDbLookup2::CloseFocus() const { return FEdCustomer; }

void TFrExDbLookup2::MakeModule() {
    FModule = new TFrInvoicing1DM(this);
    // The decimals are handed over before any table is opened, so the module has them from the
    // first record on.
    FModule->Decimals = CForm()->MaskDecimals();
    MasterSource()->SetDataSet(FModule->TaInvoicing());
    FDSCustomers->SetDataSet(FModule->TaCustomers1());
    OpenInvoiceLookups(FModule);
    for (TTable* table : {FModule->TaInvoicing(), FModule->TaInvoicingL()}) {
        // Cached updates are switched on while the table is still closed, so every edit after Open
        // is held in the cache rather than written straight to the table.
        table->SetCachedUpdates(true);
        table->Open();
    }
}

void TFrExDbLookup2::DoCreate() {
    TGtModuleForm::DoCreate();
    // Each button starts from its list's look as the form sets it up.
    AddListSwitches(FEdCustomer, "", 134);
    // Only the first lookup is kept in a member. This one is found by the name the constructor
    // gave it, so the two strings must stay the same.
    AddListSwitches(static_cast<TQzDbLookupComboBox*>(FindComponent("EdCustomer1")), "1", 194);
}
