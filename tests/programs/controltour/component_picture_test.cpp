// A few component pages as a person sees them, with the English texts,
// compared with reviewed reference pictures.
#include "component_fixture.h"
#include "tests/lib/drawing/picture_compare.h"
#include "platform/graphics/bitmap.h"
#include "programs/controltour/pages/wd_c_application1.h"
#include "programs/controltour/pages/wd_pkg_images1.h"
#include "lib/bars/radio_group.h"
#include "programs/controltour/pages/wd_skins1.h"

namespace {

using ComponentPicture = ComponentPageTest;

TEST_F(ComponentPicture, PictureOfTheApplicationPage) {
    NewApplication();
    // The page has to be open before the capture, since Capture finds the window by its component
    // name, here the class name without the leading T.
    OpenPage<TFrCApplication1>();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrCApplication1"), "controltour_capplication1"));
}

TEST_F(ComponentPicture, PictureOfTheImagesPackagePage) {
    NewApplication();
    OpenPage<TFrPkgImages1>();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrPkgImages1"), "controltour_pkgimages1"));
}

TEST_F(ComponentPicture, PictureOfTheSkinsWindowInItsThirdSkin) {
    NewApplication();
    TFrSkins1& window = OpenPage<TFrSkins1>();
    // The value is written from code and ApplySkin is called straight after, so the third look is
    // in place before the capture whether or not setting the value alone would apply it. Skins are
    // numbered from 1, so 3 is the last of the three.
    window.RG->SetValue(Variant(3));
    window.ApplySkin();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrSkins1"), "controltour_skins1"));
}
}  // namespace
