/*
 * Runs the shared part of the theme and language pickers, while derived classes supply the items
 * and say where the file name is stored. Build must come before DoCreate, because it makes the
 * list in which DoCreate selects the current file. The selection then stays in the list until
 * FormCloseQuery turns it back into a name and stores it.
 */
#include "programs/controltour/forms/file_picker.h"

#include "lib/application/application.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/lists/list_box.h"
#include "lib/panels/image_form.h"
#include "platform/rtl/files.h"
#include "platform/rtl/text.h"
#include "programs/common/choice_saving.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/forms/skinned_frame.h"

QZ_DEFINE_CLASS_EX(TCtFilePicker, nullptr, nullptr)

namespace {

TQzBitBtn* NewPickerButton(TCtForm& form, TWinControl* parent, const char* name, TQzButtonKind kind, TRect bounds) {
    auto* button = new TQzBitBtn(&form);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBoundsRect(bounds);
    button->SetKind(kind);
    return button;
}

}  // namespace

TCtFilePicker::TCtFilePicker(TComponent* owner) : TCtForm(owner) {
    SetBorderStyle(bsNone);
    CForm->SetRegisterOptions(reoAllNoPos);
    // Sized after the style, whose border would take its room from the client.
    CForm->SetStyle(fmsSizeable);
    SetClientWidth(300);
    // The five languages fit above the buttons.
    SetClientHeight(330);
    CForm->OnActivate = [this](TObject* sender) { CFormActivate(sender); };
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

void TCtFilePicker::Build(const String& listName, std::initializer_list<TItem> items, int firstName) {
    FFirstName = firstName;
    TQzImageForm* frame = AddSkinnedFrame(*this, {"sb0015", true});
    Title = NewCtLabel(frame, "Title", "", -1, {30, 8, 230, 28});
    FList = new TQzListBox(this);
    FList->SetName(listName);
    FList->SetParent(frame);
    // Room for 40 pixels an item: five items give 208, so the list ends at 248, above the buttons
    // that start at 290 in a client 330 high.
    FList->SetBounds(12, 40, 150, 40 * Integer(items.size()) + 8);
    FList->SetDataType(dtyInteger);
    // Each theme or language shows its picture before its name.
    FList->Images()->SetVisible(true);
    // Values count from 0 within this picker, not within ThemeLanguageNames: with firstName 3 the
    // second item has value 1 and shows name 4.
    Integer value = 0;
    for (const TItem& item : items) {
        TQzStateItem* entry = FList->Items()->Add();
        entry->SetValueAsInteger(value);
        entry->SetDescription(ThemeLanguageNames[firstName + value]);
        entry->DescriptionId()->SetLabel("User", item.Label);
        entry->Image()->SetImage("FixImages", item.Image);
        ++value;
    }
    // Takes the same way out as the OK button, so the choice is stored by FormCloseQuery here too.
    FList->OnDblClick = [this](TObject*) { SetModalResult(mrOk); };
    const Integer buttonsTop = ClientHeight() - 40;
    BtnOk = NewPickerButton(*this, frame, "BtnOk", bkiOK,
                            {ClientWidth() - 190, buttonsTop, ClientWidth() - 105, buttonsTop + 28});
    BtnOk->SetModalResult(mrOk);
    BtnOk->SetDefault(true);
    BtnCancel = NewPickerButton(*this, frame, "BtnCancel", bkiCancel,
                                {ClientWidth() - 98, buttonsTop, ClientWidth() - 12, buttonsTop + 28});
    BtnCancel->SetModalResult(mrCancel);
    BtnCancel->SetCancel(true);
}

void TCtFilePicker::DoCreate() {
    if (const TQzCApplication* application = GetCApplication()) {
        // Folder and extension are cut off because ThemeLanguageNames holds bare names, and
        // SameText ignores case.
        const String current = ChangeFileExt(ExtractFileName(StoredFileName(*application->PkgSetup())), "");
        // A name that no item offers leaves the list without a selection.
        for (Integer n = 0; n < FList->Items()->Count(); ++n) {
            if (SameText(current, ThemeLanguageNames[FFirstName + n])) {
                FList->SetValue(Variant(n));
                break;
            }
        }
    }
    TCtForm::DoCreate();
}

// Never refuses the close; it only uses the moment to store the choice. Cancel, an empty selection
// or a missing application leaves the setup package as it was. The name is stored before
// SaveChoice, so that the save sees the new one.
void TCtFilePicker::FormCloseQuery(TObject*, bool&) {
    TQzCApplication* application = GetCApplication();
    if (ModalResult() != mrOk || VarIsNull(FList->Value()) || !application) return;
    StoreFileName(*application->PkgSetup(), ThemeLanguageNames[FFirstName + FList->Value().AsInteger()]);
    SaveChoice(*application->PkgSetup());
}

// The title is filled on activation, since Build leaves it empty.
void TCtFilePicker::CFormActivate(TObject*) { Title->SetValue(Variant(CForm->Caption())); }
