/*
 * Lets the user pick an image package and then an image in it, with one template serving both
 * picker types. Control passes down a chain: the radio group refills the package list, the package
 * goes to the picker, and the picker's value is shown in PkgImage. The constructor only creates
 * the controls; DoCreate copies the picker's settings into the check boxes, attaches the handlers
 * and starts the chain. The package name and the image number are both needed before a picture can
 * be shown.
 */
#pragma once
// The image package picker pages, combo box and list box alike: a package
// chosen by name, or the display package's own user or system images, and
// the chosen image shown in a package image.
#include <type_traits>

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/pkg_image.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/lists/pkg_image_pickers.h"
#include "platform/rtl/scope_exit.h"
#include "programs/controltour/pages/edit_page_kit.h"

// P is the picker control and must offer the members used here, such as ImageSampleBox,
// SetPkgImages and FillItems.
template <class P>
class TCtPkgImagesPage : public TCtEditPage {
public:
    // Settles at compile time whether the picker is a list: a list reaches down to 420 and gets
    // the AutoColumns check, while a combo box ends at 94.
    static constexpr bool IsList = std::is_base_of_v<TQzCustomListBox, P>;

    TCtPkgImagesPage(TComponent* owner, const String& caption, const String& pickerName) : TCtEditPage(owner, caption) {
        CBPackages = Add<TQzComboBox>("CBPackages", {10, 30, 200, 54});
        Picker = Add<P>(pickerName, {10, 70, 300, IsList ? 420 : 94});
        PkgImage = Add<TQzPkgImage>("PkgImage", {460, 250, 630, 420});
        RGIntPackages = Add<TQzRadioGroup>("RGIntPackages", {320, 20, 630, 100});
        RGIntPackages->Title()->SetCaption("Internal Packages");
        for (const char* choice : {"All", "pktUser", "pktSystem"}) {
            // The count already includes the new item, so the values are 0, 1 and 2, the numbers
            // that RGIntPackagesValidate tests.
            TQzRadioGroupItem* item = RGIntPackages->Items()->Add();
            item->SetValueAsInteger(RGIntPackages->Items()->Count() - 1);
            item->SetDescription(choice);
        }
        RGIntPackages->Items()->Items(0)->DescriptionId()->SetLabel("User", 568);
        RGIntPackages->SetValue(Variant(Integer(0)));
        const char* checks[] = {"CBBox", "CBVisible", "CBTransparent", "CBStretch", "CBVisibleIds", "CBVisibleFormats"};
        // Adding 2 to the name skips its "CB", so "CBBox" is captioned "Box". The rows are 26
        // apart, and the last one runs from 240 to 260, above the VisibleSizes combo at 280.
        for (Integer i = 0; i < 6; ++i)
            Checks[i] = AddCheck(checks[i], checks[i] + 2, -1, {320, 110 + 26 * i, 340, 130 + 26 * i});
        if constexpr (IsList) CBAutoColumns = AddCheck("CBAutoColumns", "AutoColumns", -1, {320, 400, 340, 420});
    }

    P* Picker;
    TQzComboBox* CBPackages;
    TQzRadioGroup* RGIntPackages;
    TQzPkgImage* PkgImage;
    // CBBox, CBVisible, CBTransparent, CBStretch, CBVisibleIds, CBVisibleFormats.
    TQzCheckBox* Checks[6];
    // Stays null until DoCreate, which needs the picker's current value to fill it.
    TQzComboBox* CBVisibleSizes = nullptr;
    // Stays null when the picker is a combo box.
    TQzCheckBox* CBAutoColumns = nullptr;

protected:
    void DoCreate() override {
        TQzLBPkgImagesSampleBox& sample = *Picker->ImageSampleBox();
        // The order must match the indexes of Checks, since both the loop and the handlers below
        // go by position.
        const bool shown[] = {sample.Box(),     sample.Visible(),     sample.Transparent(),
                              sample.Stretch(), Picker->VisibleIds(), Picker->VisibleFormats()};
        // The boxes are set before their handlers exist, so nothing is written back to the picker.
        for (Integer i = 0; i < 6; ++i) Checks[i]->SetChecked(shown[i]);
        CBVisibleSizes = AddEnumChoice("CBVisibleSizes", "VisibleSizes", P::StaticClass(), "VisibleSizes",
                                       Picker->VisibleSizes(), {320, 280, 450, 304});
        Checks[0]->OnValidate = [this](TObject*) { Picker->ImageSampleBox()->SetBox(Checks[0]->Checked()); };
        Checks[1]->OnValidate = [this](TObject*) { Picker->ImageSampleBox()->SetVisible(Checks[1]->Checked()); };
        // The only check that also changes the large picture, so both show transparency alike.
        Checks[2]->OnValidate = [this](TObject*) {
            Picker->ImageSampleBox()->SetTransparent(Checks[2]->Checked());
            PkgImage->SetTransparent(Checks[2]->Checked());
        };
        Checks[3]->OnValidate = [this](TObject*) { Picker->ImageSampleBox()->SetStretch(Checks[3]->Checked()); };
        Checks[4]->OnValidate = [this](TObject*) { Picker->SetVisibleIds(Checks[4]->Checked()); };
        Checks[5]->OnValidate = [this](TObject*) { Picker->SetVisibleFormats(Checks[5]->Checked()); };
        CBVisibleSizes->OnValidate = [this](TObject*) {
            Picker->SetVisibleSizes(TQzImageSizeType(EditInteger(*CBVisibleSizes)));
        };
        if constexpr (IsList) WireAutoColumns(*CBAutoColumns, *Picker, 150);
        CBPackages->OnValidate = [this](TObject*) {
            // The value is null while the list is being refilled, and then the picker keeps its
            // package.
            if (!VarIsNull(CBPackages->Value())) Picker->SetPkgImages(FindImagePackage(CBPackages->Value().AsString()));
        };
        Picker->OnValidate = [this](TObject*) {
            // Either value can be null during a refill or when a list is empty; the last picture
            // then stays.
            if (VarIsNull(Picker->Value()) || VarIsNull(CBPackages->Value())) return;
            PkgImage->Image()->SetImage(CBPackages->Value().AsString(), Picker->Value().AsInteger());
        };
        RGIntPackages->OnValidate = [this](TObject*) { RGIntPackagesValidate(); };
        // The radio group got its value in the constructor, before this handler was attached, so
        // the first fill is started by hand.
        RGIntPackagesValidate();
        TCtEditPage::DoCreate();
    }

private:
    // 0 lists every image package by name; 1 and 2 only the display
    // package's user or system images.
    void RGIntPackagesValidate() {
        const Integer choice = RGIntPackages->Value().AsInteger();
        // Emptied first, so that choosing the same first name again still hands its package on.
        CBPackages->SetValue(Null());
        CBPackages->Items()->Clear();
        if (choice == 0) {
            FillPackageTypes(*CBPackages->Items(), 1 | 2 | 4);
            SelectFirst(*CBPackages);
        } else {
            // The numbers run opposite to the radio values: choice 1 passes 2 and goes with
            // pktUser, choice 2 passes 1 and goes with pktSystem.
            FillPackageTypes(*CBPackages->Items(), choice == 1 ? 2 : 1);
            {
                // A name is still selected because the picture handler needs one. The scope guard
                // releases the lock at the end of this block, even if the selection throws.
                CForm()->LockChecks();
                const TScopeExit unlock([this] { CForm()->UnlockChecks(); });
                SelectFirst(*CBPackages);
            }
            // Cleared after the name is selected, so the picker ends up without a named package
            // and goes by the type set next.
            Picker->SetPkgImages(nullptr);
            Picker->SetPkgType(choice == 1 ? pktUser : pktSystem);
        }
        // The old image number belongs to the former package, so it is dropped before the new
        // items are filled in and the first is chosen.
        Picker->SetValue(Null());
        Picker->FillItems();
        SelectFirst(*Picker);
    }
    // Chooses the first item's value, or null for an empty list, which the handlers test for.
    template <class L>
    static void SelectFirst(L& list) {
        list.SetValue(list.Items()->Count() > 0 ? Variant(list.Items()->Items(0)->Value()) : Null());
    }
};

using TCtCBPkgImagesPage = TCtPkgImagesPage<TQzCBPkgImages>;
using TCtLBPkgImagesPage = TCtPkgImagesPage<TQzLBPkgImages>;

// Adds only the class record, the caption and the picker's name to the shared page.
class TFrCBPkgImages1 : public TCtCBPkgImagesPage {
    QZ_OBJECT(TFrCBPkgImages1, TCtCBPkgImagesPage)
public:
    explicit TFrCBPkgImages1(TComponent* owner) : TCtCBPkgImagesPage(owner, "TQzCBPkgImages", "CBPkgImages") {}
};

class TFrLBPkgImages1 : public TCtLBPkgImagesPage {
    QZ_OBJECT(TFrLBPkgImages1, TCtLBPkgImagesPage)
public:
    explicit TFrLBPkgImages1(TComponent* owner) : TCtLBPkgImagesPage(owner, "TQzLBPkgImages", "LBPkgImages") {}
};
