// Pictures of representative container pages as a person sees them: the
// group box with its options switched, the page control with an embedded
// form, and the Biolife record form on a fish.
#include "container_biolife_folder.h"
#include "container_page_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/panels/group_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/classes/string_list.h"
#include "platform/data/database.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "programs/common/system_pictures.h"
#include "programs/controltour/pages/wd_group_box1.h"
#include "programs/controltour/pages/wd_page_control2.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

TEST_F(ContainerPageTest, PictureOfTheGroupBoxPage) {
    OpenPage<TFrGroupBox1>();
    ChooseNumber("FrGroupBox1/CBBorderStyle", bbsSingle);
    Driver->Click("FrGroupBox1/CBShadow");
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrGroupBox1"), "controltour_group_box"));
}

TEST_F(ContainerPageTest, PictureOfTheSecondPageControlPage) {
    auto& page = OpenPage<TFrPageControl2>();
    const TRect tab = page.PC->GetTabRect(page.PC->Tabs()->Items(2));
    Driver->Click("FrPageControl2/PC", {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
    // The tabs' pictures come from the program's packages, which this test
    // does not load: without them the picture would follow whichever test
    // loaded them last.
    page.PC->Images()->SetVisible(false);
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrPageControl2"), "controltour_page_control"));
}

TEST_F(ContainerPageTest, PictureOfTheBiolifeRecordForm) {
    TBiolifeFolder folder;
    TDatabase database(nullptr);
    database.SetDatabaseName(SampleDatabaseName);
    database.Params().Add("PATH=" + folder.Path());
    database.Open();
    // The program's "System" pictures and texts, which the record navigator's
    // buttons and state show.
    std::unique_ptr<TForm> appHolder(CreateNewForm<TForm>(nullptr));
    auto* application = new TQzCApplication(appHolder.get());
    application->LoadPackages();
    AddSystemPictures(application->PkgDisplay()->SystemImages());
    LoadStandardSystemStrings(application->PkgLanguage()->SystemStrings());
    auto& page = OpenPage<TFrScrollBoxSimple1da>();
    page.Table1->FindKey({90090.0});
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture("FrScrollBoxSimple1da"), "controltour_biolife"));
    Driver.reset();
    Page.reset();
}

}  // namespace
