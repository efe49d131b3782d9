#include "programs/gridtour/forms/gt_controls.h"
#include "programs/gridtour/forms/module_form.h"

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/caption_labels.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/record_exchange.h"

QZ_DEFINE_CLASS(TGtModuleForm)

String ModuleLabelText(Integer id, const String& fallback) {
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("User", id);
    const String caption = text.GetCaption();
    return caption.empty() ? fallback : caption;
}

TGtModuleForm::TGtModuleForm(TComponent* owner, const TGtModuleLook& look)
    : TGtForm(owner), FSearchLabel(look.SearchLabel) {
    SetName(look.Name);
    SetCaption(look.Caption);
    // The title names the window too, and the path of open forms with it, in
    // the language of the moment.
    const Integer titleLabel = look.TitleLabel >= 0 ? look.TitleLabel : GtCaptionLabel(look.Caption);
    if (titleLabel >= 0) CForm()->CaptionId()->SetLabel("User", titleLabel);
    SetBounds(0, 0, look.Width, look.Height);
    FMasterSource = NewNamed<TDataSource>(this, look.SourceName);

    const Integer right = look.Width - 8;
    NewGtLabel(this, "LaTitle", look.Caption, {10, 6, right - 284, 28}, titleLabel);
    NewGtCloseButton(this, {right - 24, 6, right, 28})->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
    NewGtButton(this, "SBSearch", "Search", -1, {10, 34, 70, 58})->OnClick = [this](TObject*) { SearchClick(); };
    // Set before the form's load, whose companion set-up chains it.
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = CanCloseForm(CForm(), CloseFocus()); };
    FNavigator = new TQzDbNavigator(this);
    FNavigator->SetName("Navigator");
    FNavigator->SetParent(this);
    // The whole row beside the two buttons: its elements fit one row, and
    // the bar, which grows to hold them, stays clear of the fields below.
    FNavigator->SetBounds(140, 34, right - 140, 24);
    FNavigator->SetDataSource(FMasterSource);

    // Beside the title: the forms fit the main form's scroll box whole, and
    // the captions are whole.
    // As tall as the title row allows: a longer caption takes two lines
    // ("Annuler les modifications").
    FBtOk = NewGtRecordButton(this, "BtOk", "Update record", dbaPost, FMasterSource, {right - 282, 2, right - 174, 32});
    FBtCancel = NewGtRecordButton(this, "BtCancel", "Cancel changes", dbaCancel, FMasterSource,
                                  {right - 172, 2, right - 26, 32});
    // They post and cancel while the master is edited, and close the form
    // otherwise: through its companion, since a button's modal result (and
    // so the companion's OK and Cancel roles, which give one) would reach
    // the main form that hosts this one.
    FBtOk->OnClick = [this](TObject*) {
        CForm()->SetReturnValue(MasterTable()->FieldByName("Code")->AsVariant());
        CForm()->CloseForm(mrOk);
    };
    FBtCancel->OnClick = [this](TObject*) { CForm()->CloseForm(mrCancel); };
}

void TGtModuleForm::DoCreate() {
    MakeModule();
    CForm()->OnPrevCForm = [this](TObject*, TQzCForm* below) { PositionOnValue(GtFormOf(below), MasterTable()); };
    CForm()->OnNextCForm = [this](TObject*, TQzCForm* closed) { TakeReturnedValue(closed, MasterTable()); };
    // The companion knows no data source of the form's own module: an
    // unsaved master counts as pending here, so that no close drops it. A
    // form its host has let go of (the program is ending) is not asked.
    CForm()->OnActiveQueryClose = [this](TObject*, bool& query) {
        query = ((Parent() || Showing()) && MasterTable()->Modified()) || NothingToReturn();
    };
    TGtForm::DoCreate();
}

bool TGtModuleForm::NothingToReturn() const {
    return ModalResult() == mrOk && MasterTable()->FieldByName("Code")->IsNull();
}

void TGtModuleForm::SearchClick() {
    OfferValue(*this, MasterTable()->FieldByName("Code"), FSearchLabel);
    OpenOver("TFrSearch1", -1, true);
}

void TGtModuleForm::OpenOver(const String& formClass, Integer returnField, bool keepFormSize) {
    OpenGtFormOver(*this, formClass, returnField, keepFormSize);
}

void OpenGtFormOver(TGtForm& form, const String& formClass, Integer returnField, bool keepFormSize) {
    TQzScrollBox* scrollBox = TFrDemoMain::FormScrollBox(form.CForm());
    TClass found = GetClass(formClass);
    if (FrDemoMain && scrollBox && found)
        FrDemoMain->OpenFormInList(scrollBox, found, keepFormSize, returnField, bttSelect, form.CForm());
}
