/*
 * Builds a small borderless window around one list and turns the chosen row into a file name kept
 * in the application's setup package. A derived constructor hands its texts and rows to Build;
 * DoCreate later selects the row that matches the stored name and attaches the handlers;
 * CheckClose writes the choice back as the form closes. Build has to run before DoCreate, which
 * uses the list without testing it for null.
 */
#include "programs/gridtour/forms/pickers.h"

#include "lib/application/application.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/control_groups.h"
#include "lib/lists/list_box.h"
#include "lib/lists/list_box_items.h"
#include "lib/panels/image_form.h"
#include "lib/panels/image_form_header.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS_EX(TGtPicker, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrTool1)
QZ_DEFINE_CLASS(TFrTool2)

namespace {

// The items' pictures are shown at the theme's size.
constexpr Integer PickerImageSize = 32;
constexpr const char* PickerBackGround = "sb08";
// The display package's skin of the pickers' frame.
constexpr Integer PickerSkinImage = 1;

}  // namespace

TGtPicker::TGtPicker(TComponent* owner) : TGtForm(owner) {
    SetKeyPreview(true);
    CForm()->SetStyle(fmsToolWindow);
    CForm()->SetRegisterOptions(reoNone);
    CForm()->SetStayOnTop(true);
    // The skin is the whole window, its title band the title's: the tool
    // window's own caption would stand over it. Set before the window is
    // made, which the tool style would otherwise give a caption.
    SetBorderStyle(bsNone);
    SetClientWidth(202);
}

void TGtPicker::Build(const String& listName, const TTexts& texts, std::initializer_list<TItem> items) {
    NewGtLabel(this, "LaTitle", texts.Title, {6, 4, 196, 24}, texts.TitleLabel);
    FList = new TQzListBox(this);
    FList->SetName(listName);
    FList->SetParent(this);
    // The title above says what the list holds.
    if (auto* caption = dynamic_cast<TQzCustomILabel*>(FList->ILabel())) caption->SetVisible(false);
    FList->SetMinItemHeight(PickerImageSize + 4);
    FList->Images()->SetVisible(true);
    FList->Images()->SetWidth(PickerImageSize);
    FList->Images()->SetHeight(PickerImageSize);
    FList->SetBounds(4, 28, 194, (PickerImageSize + 4) * Integer(items.size()) + 8);
    for (const TItem& item : items) {
        TQzStateItem* entry = FList->Items()->Add();
        // DoCreate compares this string with the stored file name and CheckClose stores it, so it
        // has to be the file name itself, not a display text.
        entry->SetValue(item.Value);
        TQzMemoryLabel description(String(), false, -1);
        description.SetLabel("User", item.Label);
        entry->SetDescriptionId(&description);
        entry->Image()->SetImage("FixImages", item.Image);
    }
    // Two items give a list 36 * 2 + 8 = 80 high, so the bottom text starts at 28 + 80 + 4 = 112
    // and the window is 136 high; five items give 188, 220 and 244.
    const Integer bottom = FList->Top() + FList->Height() + 4;
    NewGtLabel(this, "LaBottom", texts.Bottom, {6, bottom, 196, bottom + 20}, texts.BottomLabel);
    SetClientHeight(bottom + 24);
    // The skinned frame under them all, as the main form's.
    auto* frame = new TQzImageForm(this);
    frame->SetName("QzImageForm1");
    frame->SetParent(this);
    frame->BeginUpdate();
    frame->SetBackGround()->SetName(PickerBackGround);
    frame->Skin()->ImageActivate()->SetImage("User", PickerSkinImage);
    frame->Header()->SetVisible(false);
    // Each SetParent below takes a control out of this form and shifts the indexes, so the loop
    // looks at the first two places and moves the one that is not the frame, until the frame alone
    // is left. The frame must already be a child here, or the last control would stay behind.
    frame->EndUpdate();
    while (ControlCount() > 1) (Controls(0) == frame ? Controls(1) : Controls(0))->SetParent(frame);
}

void TGtPicker::DoCreate() {
    // Cancel is the starting result, so a close that sets no other one makes CheckClose return
    // before storing.
    SetModalResult(mrCancel);
    if (const TQzCApplication* application = GetCApplication()) {
        const String current = StoredFileName(*application->PkgSetup());
        // A file name that no item names leaves the list without a selection.
        for (Integer i = 0; i < FList->Items()->Count(); ++i)
            if (FList->Items()->Items(i)->Value() == current) FList->SetValue(Variant(current));
    }
    // Attached after the stored row is selected above, so that this selection cannot run it and
    // set OK.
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
    // The close is never refused here: without OK, a selected value or an application it goes on
    // with nothing saved.
    if (ModalResult() != mrOk || VarIsNull(FList->Value()) || !application) return;
    StoreFileName(*application->PkgSetup(), FList->Value().AsString());
    application->PkgSetup()->SaveFile();
}

TFrTool1::TFrTool1(TComponent* owner) : TGtPicker(owner) {
    SetName("FrTool1");
    // The first row stores "Display1" and shows "User" label 155 with picture 51.
    Build("LBConfig", {"Schemes", 75, "Select Schemes", 18},
          {{"Display1", "Colorful Mode", 155, 51}, {"Display2", "Gray Mode", 156, 52}});
}

String TFrTool1::StoredFileName(const TQzPkgSetup& setup) const { return setup.DisplayFileName(); }
void TFrTool1::StoreFileName(TQzPkgSetup& setup, const String& fileName) const { setup.SetDisplayFileName(fileName); }

TFrTool2::TFrTool2(TComponent* owner) : TGtPicker(owner) {
    SetName("FrTool2");
    Build("LBLang", {"Languages", 74, "Select Language", 16},
          {{"English", "English", 9, 11},
           {"Spanish", "Spanish", 10, 12},
           {"French", "French", 11, 13},
           {"German", "German", 12, 14},
           {"Italian", "Italian", 13, 15}});
}

String TFrTool2::StoredFileName(const TQzPkgSetup& setup) const { return setup.LanguageFileName(); }
void TFrTool2::StoreFileName(TQzPkgSetup& setup, const String& fileName) const { setup.SetLanguageFileName(fileName); }
