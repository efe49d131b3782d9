/*
 * Shows people in a grid over the form that asked for one and hands the chosen person's code back
 * to it. The constructor builds the controls from the caller's column list, and DoCreate attaches
 * the data and the handlers that depend on it. When the form below becomes known, its return value
 * goes to Enter, and the form may take over that form's place and size. OK and a double click both
 * end in ChooseCurrent, while positions are left to LayOut, which runs again on each Resize.
 */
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
constexpr Integer PeopleTableHeight = 320;

}  // namespace

TGtPeopleTableForm::TGtPeopleTableForm(TComponent* owner, const String& name, const String& caption,
                                       const std::vector<TGtPeopleColumn>& columns)
    : TGtForm(owner) {
    SetName(name);
    SetCaption(caption);
    SetBounds(0, 0, PeopleTableWidth, PeopleTableHeight);
    CForm()->SetStyle(fmsNoBorder);
    FSource = NewNamed<TDataSource>(this, "DSTable");
    FTitle = NewGtLabel(this, "LaTitle", caption, {10, 6, PeopleTableWidth - 48, 28});
    FSBClose = NewGtCloseButton(this, {0, 6, 24, 28});
    FSBClose->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };

    auto* grid = new TGtDbGrid(this);
    grid->SetName("dbGrid");
    grid->SetParent(this);
    grid->SetOptions({gopAlwaysShowSelection, gopRowSelect, gopTracking});
    for (const TGtPeopleColumn& entry : columns) {
        TQzDbGridColumn* column = grid->AddColumn(entry.Id, entry.Field);
        column->SetCaption(entry.Caption);
        column->SetWidth(entry.Width);
        // A negative label number keeps the plain caption; from 0 up the caption is also tied to
        // that "User" label.
        if (entry.Label >= 0) {
            TQzMemoryLabel text(String(), false, -1);
            text.SetLabel("User", entry.Label);
            column->SetCaptionId(&text);
        }
    }
    grid->TextEmpty()->SetText("(No record)");
    grid->SetDataSource(FSource);
    grid->OnDblClick = [this](TObject*) { ChooseCurrent(); };

    auto* navigator = new TQzDbNavigator(this);
    navigator->SetName("Navigator");
    navigator->SetParent(this);
    navigator->SetDataSource(FSource);
    FNavigator = navigator;
    // Only the size counts here, as for the close button above; LayOut sets the place.
    TQzBitBtn* ok = NewGtKindButton(this, "BtOk", bkiOK, {0, 0, 86, 30});
    TQzBitBtn* cancel = NewGtKindButton(this, "BtCancel", bkiCancel, {0, 0, 86, 30});
    ok->SetDefault(true);
    // An embedded form is closed through its companion.
    ok->OnClick = [this](TObject*) { ChooseCurrent(); };
    cancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    FBtOk = ok;
    FBtCancel = cancel;
    // Set after the other controls that LayOut moves, because LayOut takes a grid to mean that
    // they all exist. Keep it last, or a Resize during construction could reach a control not made
    // yet.
    FGrid = grid;
    LayOut();
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = CanCloseForm(CForm(), FGrid); };
}

void TGtPeopleTableForm::Resize() {
    TGtForm::Resize();
    LayOut();
}

void TGtPeopleTableForm::LayOut() {
    // The grid takes what the title row and the buttons leave, whatever size
    // the form is given to stand over the form below.
    if (!FGrid) return;
    // At 600 by 320, right is 592: the grid covers 34 to 274 in height, OK spans 412 to 498 and
    // Cancel 506 to 592, both from 280 to 310.
    const Integer right = ClientWidth() - 8, bottom = ClientHeight();
    FTitle->SetBoundsRect({10, 6, right - 40, 28});
    FSBClose->SetBoundsRect({right - 24, 6, right, 28});
    FGrid->SetBounds(10, 34, ClientWidth() - 20, bottom - 80);
    FNavigator->SetBounds(10, bottom - 38, 330, 26);
    FBtOk->SetBoundsRect({right - 180, bottom - 40, right - 94, bottom - 10});
    FBtCancel->SetBoundsRect({right - 86, bottom - 40, right, bottom - 10});
}

void TGtPeopleTableForm::DoCreate() {
    FModule = new TFrUsers1DM(this);
    FSource->SetDataSet(Table());
    // A table's read-only setting can be changed only while it is closed. This method does not
    // open it again itself.
    Table()->Close();
    Table()->SetReadOnly(true);
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) {
        const TGtForm* caller = GtFormOf(below);
        // Without a form of this program below, Enter gets an empty value.
        Enter(caller ? caller->CForm()->ReturnValue() : Variant());
        // Shown on its own over the form it was opened from, it stands where
        // that form does and hides it whole.
        if (caller && !Parent()) {
            // Centring is turned off first, as it would otherwise compete with the position set
            // here. With no parent the form is placed in screen coordinates, hence the conversion
            // of the caller's client origin.
            CForm()->SetCenterOptions(ceoNone);
            const TPoint at = caller->ClientToScreen({0, 0});
            SetBounds(at.X, at.Y, caller->ClientWidth(), caller->ClientHeight());
        }
    };
    // Closing with OK on no row would hand nothing back.
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        // True only for OK on a row with no code; Cancel gives false whatever the row.
        query = ModalResult() == mrOk && Table()->FieldByName("CODE")->IsNull();
    };
    TGtForm::DoCreate();
}

void TGtPeopleTableForm::ChooseCurrent() {
    // Set before closing, so that the code is there when the form below takes over.
    CForm()->SetReturnValue(CurrentCode());
    CForm()->CloseForm(mrOk);
}
