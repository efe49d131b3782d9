/*
 * Shows the fishes in a grid with picture and formatted-text cells, and edits one of them in a
 * second form. Each form has its own data source, but both sources lead to the one table in the
 * first form's module. The record form therefore opens on the grid's current fish, and moving or
 * posting there acts on the same cursor and rows the grid shows. The constructors leave the
 * sources unconnected, and each DoCreate attaches the table.
 */
#include "programs/gridtour/forms/ex_db_grid6.h"

#include "lib/application/application_services.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_label.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/data_aware/db_rich_edit.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/groups/sets_group.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/example_form.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/module_form.h"

QZ_DEFINE_CLASS(TFrExDbGrid6)
QZ_DEFINE_CLASS(TFrExDbGrid61)

namespace {

// The "User" label of the notes' caption.
constexpr Integer NotesLabel = 35;

// The ids link the columns added in the constructor to the handlers that test for them, so a
// column can be moved without touching the handlers.
constexpr Integer RecordButtonId = 8;
constexpr Integer CommonNameId = 7;

}  // namespace

TFrExDbGrid6::TFrExDbGrid6(TComponent* owner) : TGtForm(owner) {
    SetUpExampleForm(this, "FrExDbGrid6", 255, "Example 6 (RichEdit)");
    CForm()->SetRegisterOptions(reoAllNoPos);
    FDSBiolife = NewNamed<TDataSource>(this, "DSBiolife");
    auto* commonName = PlaceOn<TQzDbLabel>(this, this, "LaCommonName", {10, 34, 300, 58});
    commonName->SetDataSource(FDSBiolife);
    commonName->SetDataField("Common_Name");

    // The one font listed here has index 0, which OnCellAttributes gives to the common name's
    // cells.
    auto* sets = NewExampleSetsGroup(this, {}, {"sf04"}, {});
    FGrid = NewExampleDbGrid(this);
    FGrid->SetOptions({gopAlwaysShowSelection, gopRowSelect, gopTracking});
    FGrid->SetSetsGroup(sets);
    // A minimum height leaves room in each row for the picture and several lines of notes.
    FGrid->RowsCfg()->SetMinHeight(60);
    TQzDbGridColumn* button = FGrid->AddColumn(RecordButtonId, "");
    button->SetCaption("");
    button->SetWidth(24);
    button->SetInplaceType(gitButton);
    // Titled in words, as the fish's record form captions it, not by its field.
    FGrid->AddColumn(2, "Graphic")->SetCaption("Picture");
    FGrid->AddColumn(3, "Notes");
    for (const auto& [id, field] :
         {std::pair{5, "Species No"}, std::pair{4, "Category"}, std::pair{CommonNameId, "Common_Name"},
          std::pair{6, "Species Name"}, std::pair{1, "Length (cm)"}, std::pair{0, "Length_In"}})
        FGrid->AddColumn(id, field);
    FGrid->OnCellAttributes = [](TObject*, TQzSetsGroup*, TQzDbGridNode*, TQzDbGridColumn* column, Integer&, Integer&,
                                 Integer& fontIndex) {
        if (column->Id() == CommonNameId) fontIndex = 0;
    };
    // The column may be null, and clicks in other columns are ignored. No row is passed on: the
    // record form shows whichever fish the table stands on.
    FGrid->OnClickButton = [this](TObject*, TQzDbGridColumn* column, const TRect&) {
        if (column && column->Id() == RecordButtonId) ShowRecord();
    };
}

void TFrExDbGrid6::DoCreate() {
    // Has to exist before ShowRecord can work, because the record form fetches its table through
    // Module().
    FModule = new TFrCustomer1DM(this);
    FDSBiolife->SetDataSet(FModule->TaBiolife());
    FGrid->SetDataSource(FDSBiolife);
    FModule->TaBiolife()->Open();
    // Binding the fields gives the columns their fields' kinds and the grid's
    // wait-for-a-request settings; these two show the picture and the
    // formatted notes in every row at once.
    TQzDbGridColumn* graphic = FGrid->GetColumns()->ColumnById(2);
    graphic->SetInplaceType(gitImage);
    graphic->InpImage()->SetAutoDisplay(true);
    TQzDbGridColumn* notes = FGrid->GetColumns()->ColumnById(3);
    notes->SetInplaceType(gitRichEdit);
    notes->InpRichEdit()->SetAutoDisplay(true);
    TGtForm::DoCreate();
}

// This form is passed along because the record form casts its Owner back to TFrExDbGrid6. The
// pointer is local and the modal result is not looked at, so nothing of the record form is kept
// here.
void TFrExDbGrid6::ShowRecord() {
    TCustomForm* record = nullptr;
    ShowModalForm(this, record, TFrExDbGrid61::StaticClass(), ceoMainWindow);
}

TFrExDbGrid61::TFrExDbGrid61(TComponent* owner) : TGtForm(owner) {
    SetName("FrExDbGrid61");
    SetCaption("Biolife");
    SetBounds(0, 0, 420, 330);
    FDSBiolife = NewNamed<TDataSource>(this, "DSBiolife");
    // Runs down the form as controls are placed. Six edits of 26 each take it from 8 to 164, the
    // caption's gap puts the notes at 180, the navigator follows at 246 and the buttons at 276.
    // They end at 300, within the form's height of 330, so another edit needs a taller form.
    Integer top = 8;
    struct TFishEdit {
        const char* Name;
        const char* Field;
        const char* Caption;
    };
    for (const TFishEdit& entry :
         {TFishEdit{"EdSpeciesNo", "Species No", "Species No"},
          TFishEdit{"EdSpeciesName", "Species Name", "Species Name"},
          TFishEdit{"EdCommonName", "Common_Name", "Common name"}, TFishEdit{"EdCategory", "Category", "Category"},
          TFishEdit{"EdLengthCm", "Length (cm)", "Length (cm)"}, TFishEdit{"EdLengthIn", "Length_In", "Length (in)"}}) {
        auto* edit = PlaceOn<TQzDbEdit>(this, this, entry.Name, {110, top, 400, top + 22});
        SetGtEditCaption(edit, entry.Caption);
        const char* field = entry.Field;
        edit->SetDataSource(FDSBiolife);
        edit->SetDataField(field);
        top += 26;
    }
    // The notes' caption stands above them, below the last edit.
    top += 16;
    auto* notes = PlaceOn<TQzDbRichEdit>(this, this, "ReNotes", {10, top, 410, top + 60});
    notes->SetDataSource(FDSBiolife);
    notes->SetDataField("Notes");
    notes->ILabel()->SetCaption(GtUserLabel(NotesLabel, "Notes"));
    notes->CaptionId()->SetLabel("User", NotesLabel);
    top += 66;
    // The bar in one row, the buttons whole below it.
    auto* navigator = PlaceOn<TQzDbNavigator>(this, this, "Navigator", {10, top, 410, top + 24});
    navigator->SetDataSource(FDSBiolife);
    top += 30;
    // While the fish is edited they post or cancel it; otherwise they close.
    NewGtRecordButton(this, "BtOk", "Update record", dbaPost, FDSBiolife, {166, top, 284, top + 24})->OnClick =
        [this](TObject*) { CForm()->CloseForm(mrOk); };
    NewGtRecordButton(this, "BtCancel", "Cancel changes", dbaCancel, FDSBiolife, {290, top, 410, top + 24})->OnClick =
        [this](TObject*) { CForm()->CloseForm(mrCancel); };
}

// The table is not opened here, since the owner's DoCreate has done so. Creating another module
// instead would give this form a cursor of its own, apart from the grid's current fish.
void TFrExDbGrid61::DoCreate() {
    FDSBiolife->SetDataSet(As<TFrExDbGrid6>(Owner())->Module()->TaBiolife());
    TGtForm::DoCreate();
}
