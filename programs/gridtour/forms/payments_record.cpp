/*
 * Edits the payment types one record at a time and maintains the image package their pictures come
 * from. A record stores only an image number in its Picture field, and the form shows the package
 * image of that number. Select and Delete both open TFrSelImPay as a drop-down, which lists the
 * images of its owner's package and answers with the one clicked. Selecting changes only the
 * record, while adding and deleting change the package and save its file straight away.
 */
#include "programs/gridtour/forms/payments_record.h"

#include "lib/controls/label.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/lists/list_box.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/group_box.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/scope_exit.h"
#include "programs/gridtour/data/master_modules.h"
#include "programs/gridtour/data/unit_table.h"
#include "programs/gridtour/forms/gt_controls.h"

QZ_DEFINE_CLASS(TFrPayments1)
QZ_DEFINE_CLASS(TFrSelImPay)

namespace {

constexpr char PaymentImages[] = "ImPayments";
// The payment pictures' own size, and the rows of the chooser around them.
constexpr Integer PaymentImageSize = 16;
// 16 + 6 = 22, which leaves 6 between the pictures of neighbouring rows.
constexpr Integer ChooserRowHeight = PaymentImageSize + 6;

}  // namespace

TFrPayments1::TFrPayments1(TComponent* owner)
    : TGtRecordForm(owner, {"FrPayments1", "Payment Type", 78, 80, "DSPayments", 480, 250}, "TFrPayments1T") {
    FPkgImages = NewNamed<TQzPkgImages>(this, "PkgImages");
    // The package and its file go by the same name that ShowImage and the chooser use for their
    // lookups. Were they to differ, the stored numbers would be sought in another package.
    FPkgImages->SetPkgName(PaymentImages);
    FPkgImages->SetDefaultExt("pim");
    FPkgImages->SetInitMode(rimFILE);
    FPkgImages->SetFileName(PaymentImages);
    FOpenPictureDialog1 = NewNamed<TOpenPictureDialog>(this, "OpenPictureDialog1");

    auto* box = PlaceOn<TQzGroupBox>(this, this, "GroupBox1", {10, FieldsTop, 440, FieldsTop + 90});
    // Neither has a text of its own: the box frames the picture and its
    // buttons, the label shows only the picture.
    box->Title()->SetCaption(String());
    FLaImage = PlaceOn<TQzLabel>(box, this, "LaImage", {10, 20, 80, 80});
    // Automatic sizing goes off first so that the fixed size holds although the label has no text;
    // the bounds then set again the 70 by 60 of the rectangle above.
    FLaImage->SetAutoSize(false);
    FLaImage->SetBounds(10, 20, 70, 60);
    FLaImage->ClearValue();
    FSBSelImage = NewGtButton(this, "SBSelImage", "&Select Image", -1, {0, 0, 110, 24});
    // Needs no field, unlike the other two buttons, which are kept because the chooser drops down
    // under them.
    auto* newImage = NewGtButton(this, "SBNewImage", "New Image", -1, {0, 0, 110, 24});
    FSBDelImage = NewGtButton(this, "SBDelImage", "Delete Image", -1, {0, 0, 110, 24});
    Integer left = 100;
    // The buttons are moved into the box in a row: left edges 100, 206 and 312, each 100 wide with
    // 6 between. The last ends at 412, inside the box's width of 430.
    for (TQzSpeedButton* button : {FSBSelImage, newImage, FSBDelImage}) {
        button->SetParent(box);
        button->SetBounds(left, 40, 100, 24);
        left += 106;
    }
    FSBSelImage->OnClick = [this](TObject*) { SelImageClick(); };
    newImage->OnClick = [this](TObject*) { NewImageClick(); };
    FSBDelImage->OnClick = [this](TObject*) { DelImageClick(); };
    // The source may report a change before MakeModule has run, and MasterTable would then go
    // through a null module.
    MasterSource()->OnDataChange = [this](TObject*, TField*) {
        if (FModule) ShowRecordImage();
    };
}

// Valid only once MakeModule has set the module.
TTable* TFrPayments1::MasterTable() const { return FModule->TaPayments(); }

void TFrPayments1::MakeModule() {
    FModule = new TFrPayments1DM(this);
    MasterSource()->SetDataSet(FModule->TaPayments());
    FModule->TaPayments()->Open();
    // Opening the table is no change of its data: the first record's
    // picture is shown here.
    ShowRecordImage();
}

void TFrPayments1::ShowRecordImage() {
    TField* picture = MasterTable()->FieldByName("Picture");
    // A null field would read as 0, which could be taken for an image number, so it becomes -1,
    // the same mark for no image that ChooseImage returns.
    ShowImage(picture->IsNull() ? -1 : picture->AsInteger());
}

void TFrPayments1::ShowImage(Integer imageId) { FLaImage->Image()->Image()->SetImage(PaymentImages, imageId); }

Integer TFrPayments1::ChooseImage(TQzSpeedButton* button) {
    TCustomForm* chooser = nullptr;
    // The chooser starts out with mrCancel and turns to mrOk only on a click in its list, so
    // leaving it without a choice ends here with -1.
    if (ShowDropDownFormAt(this, chooser, TFrSelImPay::StaticClass(), eclBottomLeft, button) != mrOk) return -1;
    const Variant chosen = static_cast<TFrSelImPay*>(chooser)->List()->Value();
    // An OK without a value counts as no choice too, so callers need only test for a negative
    // number.
    return VarIsNull(chosen) || VarIsEmpty(chosen) ? -1 : chosen.AsInteger();
}

void TFrPayments1::SelImageClick() {
    const Integer imageId = ChooseImage(FSBSelImage);
    if (imageId < 0) return;
    // The table must be in edit state before a field can be set. Nothing is posted here, so the
    // new picture can still be dropped along with the record's other changes.
    MasterTable()->Edit();
    MasterTable()->FieldByName("Picture")->SetAsInteger(imageId);
    ShowImage(imageId);
}

void TFrPayments1::NewImageClick() {
    FOpenPictureDialog1->SetFilter(GraphicFormatsFilter());
    if (!FOpenPictureDialog1->Execute()) return;
    TQzPkgImagesImages& images = FPkgImages->Images();
    // The entry has to exist before a file can be loaded into it, so it is added first under an
    // unused number and taken out again if the load fails.
    TQzPkgImagesImage* image = images.Add(images.GetFreeId());
    // An image that cannot be read leaves the package as it was.
    bool loaded = false;
    // Runs on leaving the method, also when LoadFromFile throws. It deletes the last entry, which
    // relies on Add having put the new one at the end and on nothing being added since.
    TScopeExit dropUnread([&] {
        if (!loaded) images.Delete(images.GetCount() - 1);
    });
    image->LoadFromFile(FOpenPictureDialog1->FileName());
    // The guard sees this variable by reference and now leaves the image alone. It is set ahead of
    // SaveFile, so an error in saving does not take the loaded image out of the package in memory.
    loaded = true;
    FPkgImages->SaveFile();
}

void TFrPayments1::DelImageClick() {
    const Integer imageId = ChooseImage(FSBDelImage);
    TQzPkgImagesImages& images = FPkgImages->Images();
    // Numbers are not positions, so the entry is searched for: with numbers 3, 5 and 9, choosing 5
    // deletes index 1. A choice of -1 never enters the loop, and nothing is saved.
    for (Integer i = 0; imageId >= 0 && i < images.GetCount(); ++i) {
        if (images.GetItem(i)->Id() != imageId) continue;
        images.Delete(i);
        FPkgImages->SaveFile();
        return;
    }
}

TFrSelImPay::TFrSelImPay(TComponent* owner) : TGtForm(owner) {
    SetName("FrSelImPay");
    SetBorderStyle(bsNone);
    SetBounds(0, 0, 200, 220);
    CForm()->SetStyle(fmsNoBorder);
    FList = PlaceOn<TQzListBox>(this, this, "lb", {2, 2, 198, 218});
    // The item values are image numbers, which ChooseImage reads back as integers.
    FList->SetDataType(dtyInteger);
    // A picture is chosen by its look: its number means nothing to the user.
    FList->SetMinItemHeight(ChooserRowHeight);
    FList->Images()->SetVisible(true);
    FList->Images()->SetWidth(PaymentImageSize);
    FList->Images()->SetHeight(PaymentImageSize);
    FList->Texts()->SetVisible(false);
    // One click both selects the picture and answers the chooser.
    FList->OnClick = [this](TObject*) { SetModalResult(mrOk); };
}

void TFrSelImPay::DoCreate() {
    // Set beforehand, so that closing the chooser without a click counts as no choice.
    SetModalResult(mrCancel);
    // The list is read from the owning form's package each time a chooser is created, so it
    // includes images added since the last one. With another kind of owner it is not filled.
    if (const auto* payments = dynamic_cast<const TFrPayments1*>(Owner())) {
        TQzStateItems* items = FList->Items();
        items->BeginUpdate();
        // Tied to the scope so that the list leaves its update state even if filling it throws.
        TScopeExit endUpdate([items] { items->EndUpdate(); });
        items->Clear();
        const TQzPkgImagesImages& images = payments->PkgImages()->Images();
        for (Integer i = 0; i < images.GetCount(); ++i) {
            TQzStateItem* item = items->Add();
            // The value is what ChooseImage gets back and the image is what the user sees; both
            // must carry the same number.
            item->SetValueAsInteger(images.GetItem(i)->Id());
            item->Image()->SetImage(PaymentImages, images.GetItem(i)->Id());
        }
    }
    TGtForm::DoCreate();
}
