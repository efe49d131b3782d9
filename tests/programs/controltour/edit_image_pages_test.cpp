// The image package pages: the package filter, the chosen image shown in the
// package image, and the picker's display options.
#include "edit_page_fixture.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "programs/controltour/pages/wd_pkg_image_pickers.h"

namespace {

TEST_F(EditPageTest, UserAndSystemChoicesListOnlyThatPackageAndAllRestoresEveryName) {
    StartApplication();
    auto& page = OpenPage<TFrLBPkgImages1>();
    // Kept for the return to all packages at the end. With fewer than two names, the cut to a
    // single one below would prove nothing.
    const Integer allCount = page.CBPackages->Items()->Count();
    ASSERT_GE(allCount, 2);
    const String first = page.CBPackages->Items()->Items(0)->Value();
    EXPECT_EQ(page.Picker->PkgImages(), FindImagePackage(first));

    struct TCase {
        Integer Choice;
        const char* Package;
        TQzPkgType Type;
    };
    // Choice 1 is followed directly by 2, without going back to 0, so the System list must replace
    // the User one and not add to it.
    for (const TCase& c : {TCase{1, "User", pktUser}, TCase{2, "System", pktSystem}}) {
        SCOPED_TRACE(c.Package);
        page.RGIntPackages->SetValue(Variant(c.Choice));
        ASSERT_EQ(page.CBPackages->Items()->Count(), 1);
        EXPECT_EQ(page.CBPackages->Items()->Items(0)->Value(), c.Package);
        // The chosen value must move along with the items; otherwise the combo would keep a
        // package that it no longer lists.
        EXPECT_EQ(page.CBPackages->Value().AsString(), c.Package);
        EXPECT_EQ(page.Picker->PkgType(), c.Type);
    }
    page.RGIntPackages->SetValue(Variant(Integer(0)));
    EXPECT_EQ(page.CBPackages->Items()->Count(), allCount);
    EXPECT_EQ(page.Picker->PkgImages(), FindImagePackage(page.CBPackages->Items()->Items(0)->Value()));
}

TEST_F(EditPageTest, ImagePageOptionsReachThePickerAndItsSampleBox) {
    auto& page = OpenPage<TFrCBPkgImages1>();
    for (const char* name : {"CBBox", "CBVisible", "CBTransparent", "CBStretch", "CBVisibleIds", "CBVisibleFormats"})
        Driver->Click(Path(name));
    TQzLBPkgImagesSampleBox& sample = *page.Picker->ImageSampleBox();
    // The order must match page.Checks, as the loop pairs the two by index. Each flag is compared
    // with its check box and not with a fixed value, so it does not matter which boxes start
    // checked.
    const bool shown[] = {sample.Box(),     sample.Visible(),          sample.Transparent(),
                          sample.Stretch(), page.Picker->VisibleIds(), page.Picker->VisibleFormats()};
    for (Integer i = 0; i < 6; ++i) EXPECT_EQ(shown[i], page.Checks[i]->Checked()) << page.Checks[i]->Name();
    // Index 2 is the transparent option, which goes to the page's package image as well as to the
    // sample box.
    EXPECT_EQ(page.PkgImage->Transparent(), page.Checks[2]->Checked());
    page.CBVisibleSizes->SetValue(Variant(Integer(istKBytes)));
    EXPECT_EQ(page.Picker->VisibleSizes(), istKBytes);
}

TEST_F(EditPageTest, ChoosingAnImageShowsItFromTheNamedPackage) {
    StartApplication();
    auto& page = OpenPage<TFrCBPkgImages1>();
    // The package is chosen before the image, so that 7 is looked up among the User images. The
    // picker takes the id as text, while the image reports it as a number.
    page.RGIntPackages->SetValue(Variant(Integer(1)));
    page.Picker->SetValue(Variant(String("7")));
    EXPECT_EQ(page.PkgImage->Image()->PkgName(), "User");
    EXPECT_EQ(page.PkgImage->Image()->Id(), 7);
}

}  // namespace
