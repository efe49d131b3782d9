#include "programs/gridtour/forms/pickers.h"

#include "lib/application/application.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/lists/list_box.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS_EX(TGtPicker, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrTool1)
QZ_DEFINE_CLASS(TFrTool2)

TGtPicker::TGtPicker(TComponent* owner) : TGtForm(owner) {
    SetBorderStyle(bsNone);
    SetClientWidth(202);
    SetKeyPreview(true);
    CForm()->SetStyle(fmsToolWindow);
    CForm()->SetRegisterOptions(reoNone);
    CForm()->SetStayOnTop(true);
}

void TGtPicker::Build(const String& listName, const String& title, std::initializer_list<TItem> items) {
    NewGtLabel(this, "LaTitle", title, {6, 4, 196, 24});
    FList = new TQzListBox(this);
    FList->SetName(listName);
    FList->SetParent(this);
    FList->SetBounds(4, 28, 194, 40 * Integer(items.size()) + 8);
    for (const TItem& item : items) {
        TQzStateItem* entry = FList->Items()->Add();
        entry->SetValue(item.Value);
        TQzMemoryLabel description(String(), false, -1);
        description.SetLabel("User", item.Label);
        entry->SetDescriptionId(&description);
    }
    SetClientHeight(FList->Top() + FList->Height() + 4);
}

void TGtPicker::DoCreate() {
    SetModalResult(mrCancel);
    if (const TQzCApplication* application = GetCApplication()) {
        const String current = StoredFileName(*application->PkgSetup());
        // A file name that no item names leaves the list without a selection.
        for (Integer i = 0; i < FList->Items()->Count(); ++i)
            if (FList->Items()->Items(i)->Value() == current) FList->SetValue(Variant(current));
    }
    FList->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    FList->OnValidate = FList->OnClick;
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_ESCAPE) CForm()->CloseForm(mrOk);
    };
    OnCloseQuery = [this](TObject*, bool& canClose) { CheckClose(canClose); };
    TGtForm::DoCreate();
}

void TGtPicker::CheckClose(bool&) {
    TQzCApplication* application = GetCApplication();
    if (ModalResult() != mrOk || VarIsNull(FList->Value()) || !application) return;
    StoreFileName(*application->PkgSetup(), FList->Value().AsString());
    application->PkgSetup()->SaveFile();
}

TFrTool1::TFrTool1(TComponent* owner) : TGtPicker(owner) {
    SetName("FrTool1");
    Build("LBConfig", "Schemes", {{"Display1", "Colorful Mode", 155}, {"Display2", "Gray Mode", 156}});
}

String TFrTool1::StoredFileName(const TQzPkgSetup& setup) const { return setup.DisplayFileName(); }
void TFrTool1::StoreFileName(TQzPkgSetup& setup, const String& fileName) const { setup.SetDisplayFileName(fileName); }

TFrTool2::TFrTool2(TComponent* owner) : TGtPicker(owner) {
    SetName("FrTool2");
    Build("LBLang", "Languages",
          {{"English", "English", 9},
           {"Spanish", "Spanish", 10},
           {"French", "French", 11},
           {"German", "German", 12},
           {"Italian", "Italian", 13}});
}

String TFrTool2::StoredFileName(const TQzPkgSetup& setup) const { return setup.LanguageFileName(); }
void TFrTool2::StoreFileName(TQzPkgSetup& setup, const String& fileName) const { setup.SetLanguageFileName(fileName); }
