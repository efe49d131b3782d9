/*
 * Builds a form for one customer at a time: three pages of field controls beside a picture and an
 * Active box, bound to the master source. One protected constructor serves both classes, and its
 * `lookups` flag decides whether city, state and country are plain code edits with a name label or
 * lookup combo boxes. The constructor only binds controls to data sources; MakeModule creates the
 * data module, attaches its tables to those sources and opens them. CodeButton serves the side
 * buttons of both variants, taking the form to open from CustomerCodes.
 */
#include "programs/gridtour/forms/customer_record.h"

#include "lib/controls/image_bar.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_check_box.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_memo.h"
#include "lib/data_aware/lookup_combo_box.h"
#include "lib/data_aware/lookup_display_fields.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_sheet.h"
#include "platform/data/data_source.h"
#include "platform/rtl/text.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TFrCustomer1)
QZ_DEFINE_CLASS(TFrCustomer2)

namespace {

constexpr Integer CustomerFormWidth = 480;
constexpr Integer CustomerFormHeight = 336;
constexpr Integer CustomerPagesTop = 126;
// Divides the 480-wide form: the pages run from 10 to 324, and the picture, its bar and the Active
// box start at 334. The right edge of the edits (304) derives from it as well.
constexpr Integer CustomerPagesRight = 324;
// The right of the edits on the pages.
constexpr Integer CustomerEditsRight = CustomerPagesRight - 20;
// The relation and maintenance buttons beside a code.
constexpr Integer SideButtonsWidth = 40;
constexpr Integer CustomerPictureTop = 146;
constexpr Integer CustomerPictureBottom = 250;
constexpr Integer CustomerActiveTop = 300;
// The picture's kind beside the bar's three buttons, in one row.
constexpr Integer CustomerPictureTypeWidth = 50;
// The "User" labels that name a customer's picture and Active flag.
constexpr Integer ImageLabel = 98;
constexpr Integer ActiveLabel = 4;

// A code field of the customer: its edit, the name shown beside it, and the
// forms its side buttons open.
struct TCustomerCode {
    const char* Field;
    const char* NameField;
    const char* TableForm;
    const char* RecordForm;
};

// BuildAddressPage pairs these rows by index with its `lists` array, so a row added or moved here
// needs the same change there. City and State open the same forms but show their names through
// separate fields.
constexpr TCustomerCode CustomerCodes[] = {
    {"City", "TaCityName", "TFrCities1T", "TFrCities1"},
    {"State", "TaStateName", "TFrCities1T", "TFrCities1"},
    {"Country", "TaCountryName", "TFrCountries1T", "TFrCountries1"},
};

// A field found in no row is treated as City, so callers have to pass one of the three names.
const TCustomerCode& CustomerCodeOf(const String& field) {
    for (const TCustomerCode& code : CustomerCodes)
        if (SameText(field, code.Field)) return code;
    return CustomerCodes[0];
}

}  // namespace

TFrCustomer1::TFrCustomer1(TComponent* owner)
    : TFrCustomer1(owner,
                   {"FrCustomer1", "Customers Ex 1", 206, 50, "DsCustomers", CustomerFormWidth, CustomerFormHeight},
                   false) {}

TFrCustomer1::TFrCustomer1(TComponent* owner, const TGtModuleLook& look, bool lookups)
    : TGtRecordForm(owner, look, "TFrCustomer1T") {
    EdCode()->SetRequired(true);
    // The sources have to exist before BuildAddressPage, which hands them to the combo boxes; they
    // get their data sets in MakeModule.
    FDSCities1 = NewNamed<TDataSource>(this, "DSCities1");
    FDSCities2 = NewNamed<TDataSource>(this, "DSCities2");
    FDSCountries = NewNamed<TDataSource>(this, "DSCountries");

    FPageControl =
        PlaceOn<TQzPageControl>(this, this, "PageControl", {10, CustomerPagesTop, CustomerPagesRight, look.Height - 8});
    FPageControl->BeginUpdate();
    BuildAddressPage(NewGtPage(this, FPageControl, 0, "Address"), lookups);
    BuildContactPage(NewGtPage(this, FPageControl, 1, "Contact"));
    BuildNotesPage(NewGtPage(this, FPageControl, 2, "Notes"));
    FPageControl->EndUpdate();
    FPageControl->SetValue(String("0"));

    // Its caption stands above it, below the name; the bar that loads,
    // saves and clears it below it.
    auto* picture = PlaceOn<TQzDbFocusImage>(
        this, this, "FiPicture", {CustomerPagesRight + 10, CustomerPictureTop, look.Width - 10, CustomerPictureBottom});
    picture->SetDataSource(MasterSource());
    picture->SetDataField("Picture");
    SetGtCaption(picture, "Image", ImageLabel);
    // With the picture's bottom at 250 the bar runs from 254 to 280, which leaves 20 pixels above
    // the Active box at 300.
    auto* pictureBar = PlaceOn<TQzImageBar>(
        this, this, "ImageBar",
        {CustomerPagesRight + 10, CustomerPictureBottom + 4, look.Width - 10, CustomerPictureBottom + 30});
    pictureBar->SetTypeWidth(CustomerPictureTypeWidth);
    pictureBar->SetImage(picture);
    // A box whose caption stands beside it.
    auto* active = PlaceOn<TQzDbCheckBox>(
        this, this, "CBActive",
        {CustomerPagesRight + 10, CustomerActiveTop, CustomerPagesRight + 30, CustomerActiveTop + 20});
    active->SetDataSource(MasterSource());
    active->SetDataField("Active");
    SetGtCaption(active, "Active", ActiveLabel);
}

void TFrCustomer1::BuildAddressPage(TQzTabSheet* page, bool lookups) {
    NewFieldEdit("EdAddress", "Address", "Address", {70, 6, CustomerEditsRight, 28}, page);
    NewFieldEdit("EdZip", "Zip", "Zip", {70, 32, 160, 54}, page);
    // In the order of CustomerCodes: City, State, Country.
    TDataSource* lists[] = {FDSCities1, FDSCities2, FDSCountries};
    Integer top = 58;
    for (size_t i = 0; i < std::size(CustomerCodes); ++i) {
        const TCustomerCode& code = CustomerCodes[i];
        // Gives EdCity, EdState and EdCountry in both variants. The rows start at 58, 84 and 110:
        // 22 for the edit and 4 between them.
        const String name = String("Ed") + code.Field;
        // The two side buttons stand right of the edit, inside the page.
        const TRect bounds{70, top, lookups ? CustomerEditsRight - SideButtonsWidth : 130, top + 22};
        TQzEdit* edit = nullptr;
        // The combo box lists names but matches on Code and is bound to the customer's code field.
        // It ends at 264 (304 - 40) to leave room for the side buttons; the plain edit ends at 130
        // and its name label starts at 176 (136 + 40), past the same buttons.
        if (lookups) {
            auto* lookup = PlaceOn<TQzDbLookupComboBox>(page, this, name, bounds);
            lookup->ListDisplayFields()->Add()->SetFieldName("Name");
            lookup->SetListSource(lists[i]);
            lookup->SetListKeyFields("Code");
            lookup->SetDataSource(MasterSource());
            lookup->SetDataFields(code.Field);
            edit = lookup;
        } else {
            edit = NewFieldEdit(name, code.Field, code.Field, bounds, page);
            auto* shown = PlaceOn<TQzDbLabel>(page, this, String("La") + code.NameField,
                                              {136 + SideButtonsWidth, top, CustomerEditsRight, top + 22});
            shown->SetDataSource(MasterSource());
            shown->SetDataField(code.NameField);
        }
        SetGtEditCaption(edit, code.Field);
        edit->Buttons()->SetButtons({edbRelation, edbMaint});
        // The handler outlives this loop, so it captures the field's name by value.
        const String field = code.Field;
        edit->OnButtons = [this, field](TObject*, TQzEditButton button) { CodeButton(field, button); };
        top += 26;
    }
}

void TFrCustomer1::BuildContactPage(TQzTabSheet* page) {
    Integer top = 6;
    // One string gives the control's name, its field and its caption. Five rows 26 apart put the
    // last one at 110 to 132.
    for (const char* field : {"Vat", "Phone", "Fax", "Web", "Mail"}) {
        NewFieldEdit(String("Ed") + field, field, field, {70, top, CustomerEditsRight, top + 22}, page);
        top += 26;
    }
}

void TFrCustomer1::BuildNotesPage(TQzTabSheet* page) {
    auto* notes = PlaceOn<TQzDbMemo>(page, this, "MeNotes", {6, 6, CustomerPagesRight - 24, 150});
    notes->SetDataSource(MasterSource());
    notes->SetDataField("Memo");
}

// Valid only once MakeModule has run, as FModule is null until then.
TTable* TFrCustomer1::MasterTable() const { return FModule->TaCustomers(); }

void TFrCustomer1::MakeModule() {
    FModule = new TFrCustomer1DM(this);
    FDSCities1->SetDataSet(FModule->TaCities1());
    FDSCities2->SetDataSet(FModule->TaCities2());
    FDSCountries->SetDataSet(FModule->TaCountries());
    MasterSource()->SetDataSet(FModule->TaCustomers());
    // Opened before the customers, so that the names shown beside the codes can be found as soon
    // as a customer is read.
    for (TTable* lookup : {FModule->TaCities1(), FModule->TaCities2(), FModule->TaCountries()}) lookup->Open();
    FModule->TaCustomers()->Open();
}

void TFrCustomer1::CodeButton(const String& field, TQzEditButton button) {
    if (button != edbRelation && button != edbMaint) return;
    const TCustomerCode& code = CustomerCodeOf(field);
    TField* codeField = MasterTable()->FieldByName(code.Field);
    OfferValue(*this, codeField, -1);
    // For State, the relation button opens TFrCities1T and the maintenance button TFrCities1; both
    // get the position of the customer's code field.
    if (button == edbRelation) OpenOver(code.TableForm, codeField->Index(), false);
    else OpenOver(code.RecordForm, codeField->Index(), true);
}

TFrCustomer2::TFrCustomer2(TComponent* owner)
    : TFrCustomer1(owner,
                   {"FrCustomer2", "Customers Ex 2", 198, 50, "DsCustomers", CustomerFormWidth, CustomerFormHeight},
                   true) {}
