#include "programs/controltour/pages/wd_scroll_box_simple_da.h"

#include "lib/application/application_services.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/button.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_focus_image.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/db_rich_edit.h"
#include "lib/data_aware/list_data_sources.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/lists/list_box.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/splitter.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/controltour/builder/biolife_table.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrScrollBoxSimple1da)
QZ_DEFINE_CLASS(TFrScrollBoxSimple2da)

namespace {

constexpr char SpeciesField[] = "Species No";
// "Species No" is typed and shown as a signed number.
constexpr char SpeciesMask[] = ">-&";
constexpr Integer SearchFieldIndex = 0;
constexpr Integer ButtonsHeight = 40;
constexpr Integer FieldsEditLeft = 100;
constexpr Integer FieldsMinWidth = 200;
constexpr Integer NavigatorWidth = 176;
constexpr Integer GraphicTop = 26;

TQzDbEdit* NewFieldEdit(TContPage* page, TWinControl* parent, TDataSource* source, const String& name,
                        const String& field, TQzDataType type, TRect bounds) {
    auto* edit = new TQzDbEdit(page);
    edit->SetName(name);
    edit->SetParent(parent);
    edit->SetBoundsRect(bounds);
    edit->SetDataType(type);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
}

}  // namespace

TTable* MakeBiolifeTable(TComponent* owner) {
    auto* table = new TTable(owner);
    table->SetName("Table1");
    table->SetDatabaseName(SampleDatabaseName);
    table->SetTableName(BiolifeTableName);
    return table;
}

// ---------------------------------------------------------------- record form

TFrScrollBoxSimple1da::TFrScrollBoxSimple1da(TComponent* owner)
    // Small enough that every control shows whole in the page's stack at the
    // program's first size.
    : TContPage(owner, "FrScrollBoxSimple1da", "Biolife", 488, 290) {
    Table1 = MakeBiolifeTable(this);
    DataSource1 = new TDataSource(this);
    DataSource1->SetName("DataSource1");
    DataSource1->SetDataSet(Table1);

    struct TFieldPlace {
        const char* Name;
        const char* Field;
        const char* Caption;
        TQzDataType Type;
    };
    static const TFieldPlace Fields[] = {{"EdSpeciesNo", SpeciesField, "Species No", dtyDouble},
                                         {"EdCategory", "Category", "Category", dtyString},
                                         {"EdCommonName", "Common_Name", "Common name", dtyString},
                                         {"EdSpeciesName", "Species Name", "Species name", dtyString},
                                         {"EdLengthCm", "Length (cm)", "Length (cm)", dtyDouble},
                                         {"EdLengthIn", "Length_In", "Length (in)", dtyDouble}};
    TQzDbEdit** edits[] = {&EdSpeciesNo, &EdCategory, &EdCommonName, &EdSpeciesName, &EdLengthCm, &EdLengthIn};
    // The record's commands run along the bottom; above them the fields and
    // the fish's picture with the navigator share the width, the splitter
    // between them, and the edits and the picture follow it.
    PanelButtons = Add<TQzPanel>(this, "PanelButtons", {0, 0, 488, ButtonsHeight});
    PanelButtons->SetAlign(alBottom);
    PanelFields = Add<TQzPanel>(this, "PanelFields", {0, 0, 300, 250});
    PanelFields->SetAlign(alClient);
    Integer top = 8;
    for (size_t i = 0; i < std::size(Fields); ++i) {
        *edits[i] = NewFieldEdit(this, PanelFields, DataSource1, Fields[i].Name, Fields[i].Field, Fields[i].Type,
                                 {FieldsEditLeft, top, 288, top + 24});
        FollowLanguage(*this, [edit = *edits[i], caption = String(Fields[i].Caption)] {
            edit->ILabel()->SetCaption(UserCaption(-1, caption));
        });
        top += 26;
    }
    EdSpeciesNo->Mask()->SetText(SpeciesMask);
    for (TQzDbEdit* length : {EdLengthCm, EdLengthIn}) length->Mask()->SetDecimals(2);

    RENotes = Add<TQzDbRichEdit>(PanelFields, "RENotes", {8, 182, 288, 246});
    RENotes->SetDataSource(DataSource1);
    RENotes->SetDataField("Notes");
    PanelFields->OnResize = [this](TObject*) {
        const Integer right = PanelFields->Width() - 12;
        for (TQzDbEdit* edit : {EdSpeciesNo, EdCategory, EdCommonName, EdSpeciesName, EdLengthCm, EdLengthIn})
            edit->SetWidth(right - FieldsEditLeft);
        RENotes->SetWidth(right - RENotes->Left());
    };

    PanelGraphic = Add<TQzPanel>(this, "PanelGraphic", {304, 0, 488, 250});
    PanelGraphic->SetAlign(alRight);
    ImGraphic = Add<TQzDbFocusImage>(PanelGraphic, "ImGraphic", {0, GraphicTop, 180, 186});
    ImGraphic->SetDataSource(DataSource1);
    ImGraphic->SetDataField("Graphic");
    Navigator = Add<TQzDbNavigator>(PanelGraphic, "Navigator", {0, 194, NavigatorWidth, 246});
    Navigator->SetDataSource(DataSource1);
    // The picture fills its side below the line its caption takes and above the navigator.
    PanelGraphic->OnResize = [this](TObject*) {
        ImGraphic->SetBounds(0, GraphicTop, PanelGraphic->Width() - 4, Navigator->Top() - 8 - GraphicTop);
    };
    Splitter1 = Add<TQzSplitter>(this, "Splitter1", {300, 0, 304, 250});
    Splitter1->SetAlign(alRight);
    // The edits keep room for a few characters; the picture side for the navigator.
    Splitter1->SetMinSizeSlave(FieldsMinWidth);
    Splitter1->SetMinSizeMain(NavigatorWidth + 4);

    SBSearch = Add<TQzSpeedButton>(PanelButtons, "SBSearch", {278, 8, 376, 34});
    CaptionByUserLabel(*SBSearch, "&Search", 561);
    SBSearch->OnClick = [this](TObject*) { SBSearchClick(); };

    // While a fish is edited they post or cancel the change and the form
    // stays; otherwise they close it with their result.
    BtOk = AddRecordButton("BtOk", "Update record", dbaPost, {8, 6, 136, 36});
    CloseWith(BtOk, mrOk);
    BtCancel = AddRecordButton("BtCancel", "Cancel changes", dbaCancel, {142, 6, 272, 36});
    // The button says what it does: asking again would only repeat it.
    BtCancel->SetConfirmCancel(false);
    CloseWith(BtCancel, mrCancel);
    BtClose = Add<TQzBitBtn>(PanelButtons, "BtClose", {382, 6, 480, 36});
    BtClose->SetKind(bkiClose);
    CloseWith(BtClose, mrCancel);

    OnNextCForm = [this](TObject*, TQzCForm* closed) { CFormNextCForm(closed); };
}

TQzDbBitBtn* TFrScrollBoxSimple1da::AddRecordButton(const String& name, const String& caption, TQzDbAction action,
                                                    TRect bounds) {
    auto* button = Add<TQzDbBitBtn>(PanelButtons, name, bounds);
    // A button takes both looks as it first goes inactive, which setting its
    // action does: from no action, the inactive look is given first.
    button->SetDbAction(dbaNone);
    button->SetCaption(caption);
    // While nothing is edited: the "System" labels of OK and Cancel, in
    // English where the language has none.
    const bool post = action == dbaPost;
    button->SetInaCaption(post ? "Ok" : "Cancel");
    TQzMemoryLabel inactive(String(), false, -1);
    inactive.SetLabel("System", post ? 3 : 4);
    if (!inactive.GetCaption().empty()) button->SetInaCaptionId(&inactive);
    button->SetInaState(InactiveState::istEnabled);
    button->SetDbAction(action);
    button->SetDataSource(DataSource1);
    return button;
}

void TFrScrollBoxSimple1da::DoCreate() {
    TContPage::DoCreate();
    // However the form closes, a fish being changed is not dropped unasked:
    // the companion asks before it cancels the change, and a No keeps the
    // form open with the change in it.
    if (auto* sources = dynamic_cast<TQzListDataSources*>(CForm()->DataSources()))
        sources->Add()->SetDataSource(DataSource1);
    CForm()->SetConfirmCancel(true);
    Table1->Open();
    // The notes take their caption and their placeholder from the field as
    // the table opens: the field is named in the language shown, and the
    // caption is given again after it.
    FollowLanguage(*this, [this] {
        const String notes = UserCaption(-1, "Notes");
        if (TField* field = Table1->FindField("Notes")) field->SetDisplayLabel(notes);
        RENotes->ILabel()->SetCaption(notes);
    });
}

Variant TFrScrollBoxSimple1da::CurrentSpecies() const {
    if (!Table1->Active() || Table1->IsEmpty()) return Null();
    return Table1->FieldByName(SpeciesField)->Value();
}

void TFrScrollBoxSimple1da::SBSearchClick() {
    if (TQzWindowsLists* lists = CForm()->GetWindowsLists()) {
        CForm()->SetReturnValue(CurrentSpecies());
        lists->ShowForm(-1, nullptr, TFrScrollBoxSimple2da::StaticClass(), true, SearchFieldIndex, bttSelect);
        return;
    }
    // A fresh search each time: the one closed before is gone with its close.
    TCustomForm* search = nullptr;
    ShowModalForm(this, search, TFrScrollBoxSimple2da::StaticClass(), ceoPriorWindow);
}

void TFrScrollBoxSimple1da::CFormNextCForm(TQzCForm* closed) {
    if (!closed || !closed->Form() || closed->Form()->ModalResult() != mrOk || VarIsNull(closed->ReturnValue())) return;
    Table1->FindKey({closed->ReturnValue()});
}

// ---------------------------------------------------------------- search form

TFrScrollBoxSimple2da::TFrScrollBoxSimple2da(TComponent* owner)
    // Short enough that its buttons show whole in the page's stack at the
    // program's first size.
    : TContPage(owner, "FrScrollBoxSimple2da", "Biolife (Search)", 300, 286, fmsSizeable) {
    Table1 = MakeBiolifeTable(this);
    LB = Add<TQzListBox>(this, "LB", {8, 8, 292, 200});
    LB->SetDataType(dtyDouble);
    // Each fish on two lines: its number above its name.
    LB->SetMinItemHeight(32);
    EdSpeciesNo = Add<TQzEdit>(this, "EdSpeciesNo", {8, 210, 150, 234});
    EdSpeciesNo->SetDataType(dtyDouble);
    EdSpeciesNo->Mask()->SetText(SpeciesMask);
    BtOk = Add<TQzBitBtn>(this, "BtOk", {8, 246, 146, 278});
    // The search stores nothing: its data-aware OK, with no record of its
    // own being edited, keeps the plain OK look.
    BtOk->SetKind(bkiOK);
    BtCancel = Add<TQzBitBtn>(this, "BtCancel", {154, 246, 292, 278});
    BtCancel->SetKind(bkiCancel);
    CloseWith(BtOk, mrOk, [this] { ApplyChoice(); });
    CloseWith(BtCancel, mrCancel);

    LB->OnValidate = [this](TObject*) { LBValidate(); };
    LB->OnDblClick = [this](TObject*) { LBDblClick(); };
    EdSpeciesNo->OnChange = [this](TObject*) { EdSpeciesNoChange(); };
    OnPrevCForm = [this](TObject*, TQzCForm* below) {
        if (below) SelectSpecies(below->ReturnValue());
    };
}

void TFrScrollBoxSimple2da::DoCreate() {
    TContPage::DoCreate();
    Table1->Open();
    {
        // The record form's fish is chosen even when the list stops short.
        TScopeExit selectOwners([this] {
            if (auto* records = As<TFrScrollBoxSimple1da>(Owner())) SelectSpecies(records->CurrentSpecies());
        });
        FillList();
    }
}

void TFrScrollBoxSimple2da::FillList() {
    TQzStateItems& items = *LB->Items();
    items.BeginUpdate();
    TScopeExit endUpdate([&] { items.EndUpdate(); });
    for (Table1->First(); !Table1->Eof(); Table1->Next()) {
        const String species = Table1->FieldByName(SpeciesField)->AsString();
        TQzStateItem* item = items.Add();
        item->SetValue(species);
        item->SetDescription(species + "\r" + Table1->FieldByName("Species Name")->AsString());
    }
}

void TFrScrollBoxSimple2da::SelectSpecies(const Variant& value) {
    if (!VarIsNull(value)) LB->SetValue(value);
}

void TFrScrollBoxSimple2da::LBValidate() { EdSpeciesNo->SetValue(LB->Value()); }

void TFrScrollBoxSimple2da::EdSpeciesNoChange() {
    CForm()->LockChecks();
    TScopeExit unlock([this] { CForm()->UnlockChecks(); });
    EdSpeciesNo->ApplyText();
    LB->SetValue(EdSpeciesNo->Value());
}

void TFrScrollBoxSimple2da::ApplyChoice() {
    const Variant chosen = LB->Value();
    auto* records = As<TFrScrollBoxSimple1da>(Owner());
    if (records && !VarIsNull(chosen)) {
        records->Table1->FindKey({chosen});
        return;
    }
    CForm()->SetReturnValue(chosen);
}

void TFrScrollBoxSimple2da::LBDblClick() {
    ApplyChoice();
    CForm()->CloseForm(mrOk);
}
