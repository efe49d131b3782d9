#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/people_table_form.h"

#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/data/users_module.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TGtPeopleTableForm)

namespace {

constexpr Integer PeopleTableWidth = 600;
// As tall as the group form, the tallest it is opened over, which it hides whole.
constexpr Integer PeopleTableHeight = 366;

}  // namespace

TGtPeopleTableForm::TGtPeopleTableForm(TComponent* owner, const String& name, const String& caption,
                                       const std::vector<TGtPeopleColumn>& columns)
    : TGtForm(owner) {
    SetName(name);
    SetCaption(caption);
    SetBounds(0, 0, PeopleTableWidth, PeopleTableHeight);
    CForm()->SetStyle(fmsNoBorder);
    FSource = NewNamed<TDataSource>(this, "DSTable");
    const Integer right = PeopleTableWidth - 8;
    FTitle = NewGtLabel(this, "LaTitle", caption, {10, 6, right - 40, 28});
    NewGtCloseButton(this, {right - 24, 6, right, 28})->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };

    FGrid = new TGtDbGrid(this);
    FGrid->SetName("dbGrid");
    FGrid->SetParent(this);
    FGrid->SetBounds(10, 34, PeopleTableWidth - 20, PeopleTableHeight - 80);
    FGrid->SetOptions({gopAlwaysShowSelection, gopRowSelect, gopTracking});
    for (const TGtPeopleColumn& entry : columns) {
        TQzDbGridColumn* column = FGrid->AddColumn(entry.Id, entry.Field);
        column->SetCaption(entry.Caption);
        column->SetWidth(entry.Width);
        if (entry.Label >= 0) {
            TQzMemoryLabel text(String(), false, -1);
            text.SetLabel("User", entry.Label);
            column->SetCaptionId(&text);
        }
    }
    FGrid->TextEmpty()->SetText("(No record)");
    FGrid->SetDataSource(FSource);
    FGrid->OnDblClick = [this](TObject*) { ChooseCurrent(); };

    auto* navigator = new TQzDbNavigator(this);
    navigator->SetName("Navigator");
    navigator->SetParent(this);
    navigator->SetBounds(10, PeopleTableHeight - 38, 330, 26);
    navigator->SetDataSource(FSource);
    TQzBitBtn* ok =
        NewGtKindButton(this, "BtOk", bkiOK, {right - 180, PeopleTableHeight - 40, right - 94, PeopleTableHeight - 10});
    TQzBitBtn* cancel = NewGtKindButton(this, "BtCancel", bkiCancel,
                                        {right - 86, PeopleTableHeight - 40, right, PeopleTableHeight - 10});
    ok->SetDefault(true);
    // An embedded form is closed through its companion.
    ok->OnClick = [this](TObject*) { ChooseCurrent(); };
    cancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = CanCloseForm(CForm(), FGrid); };
}

void TGtPeopleTableForm::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FSource->SetDataSet(Table());
    Table()->Close();
    Table()->SetReadOnly(true);
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) {
        const TGtForm* caller = GtFormOf(below);
        Enter(caller ? caller->CForm()->ReturnValue() : Variant());
        // Shown on its own over the form it was opened from, it stands where
        // that form does and hides it whole.
        if (caller && !Parent()) {
            CForm()->SetCenterOptions(ceoNone);
            const TPoint at = caller->ClientToScreen({0, 0});
            SetBounds(at.X, at.Y, Width(), Height());
        }
    };
    // Closing with OK on no row would hand nothing back.
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        query = ModalResult() == mrOk && Table()->FieldByName("CODE")->IsNull();
    };
    TGtForm::DoCreate();
}

void TGtPeopleTableForm::ChooseCurrent() {
    CForm()->SetReturnValue(CurrentCode());
    CForm()->CloseForm(mrOk);
}
