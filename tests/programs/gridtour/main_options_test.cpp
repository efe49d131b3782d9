// The options form and the about box, each in a windows list of its own:
// the options apply through OK and hold for the next start, Cancel leaves
// them; the about box shows the version.
#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/check_box.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/speed_button.h"
#include "tests/support/modal_answers.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_image.h"
#include "lib/data_aware/db_label.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/group_box.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/panels/scroll_box.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/menu_item.h"
#include "platform/controls/core/application.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/about_box.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/ex_db_grid5.h"
#include "programs/gridtour/forms/gt_db_grid.h"
#include "programs/gridtour/forms/options_form.h"

namespace {

// Opens the options and the about box from the main window's tools in a session that SetUp starts,
// and works them through their own controls. An option is looked at in two places: the running
// program, through the main form and its scroll box, and the stored variables, through
// StoredOption. OK has to change both and Cancel neither. The remaining tests compare the forms'
// layout with the skin they stand on, and look into the picture dialog while it is open.
class GridTourOptions : public GridTourProgram {
protected:
    void SetUp() override {
        GridTourProgram::SetUp();
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
    }
    void OpenOptions() {
        Driver->Click("FrDemoMain/SBOptions");
        TDriver::Settle();
        // ASSERT can only be used in a function that returns nothing, so this helper hands no form
        // back and the tests look it up by name.
        ASSERT_NE(Hosted(), nullptr);
        ASSERT_EQ(Hosted()->ClassType(), TFrOptions1::StaticClass());
    }
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
    // The second argument is the value for an option that is not stored, so a false answer means
    // the option was really written as off.
    bool StoredOption(const String& path) const { return Main->CApplication->PkgVars()->ReadBool(path, true); }
};

TEST_F(GridTourOptions, TheOptionsShowWhoIsLoggedIn) {
    OpenOptions();
    EXPECT_EQ(Driver->Find<TQzDbLabel>("FrOptions1/QzDbLabel1").Value().AsString(), SampleUserCode);
    EXPECT_EQ(Driver->Find<TQzDbLabel>("FrOptions1/QzDbLabel2").Value().AsString(), "John Clerk");
    // Both options are on at the start. The tests below rely on it, since one click on a box turns
    // it over.
    EXPECT_TRUE(Driver->Find<TQzCheckBox>("FrOptions1/CBMultiList").Checked());
    EXPECT_TRUE(Driver->Find<TQzCheckBox>("FrOptions1/CBEmbeddedNivel").Checked());
}

// Read by the class stored with it, as the users form stores it; a stream
// without one is a bitmap.
TEST_F(GridTourOptions, ThePersonsPictureIsReadByTheClassStoredWithIt) {
    OpenOptions();
    auto& image = Driver->Find<TQzDbImage>("FrOptions1/QzDbImage1");
    EXPECT_TRUE(image.AutoDetect());
    EXPECT_EQ(image.GraphicClass(), "TBitmap");
}

TEST_F(GridTourOptions, OkAppliesTheOptionsAndKeepsThemForTheNextStart) {
    OpenOptions();
    Driver->Click("FrOptions1/CBMultiList");
    Driver->Click("FrOptions1/CBEmbeddedNivel");
    EXPECT_FALSE(Driver->Find<TQzCheckBox>("FrOptions1/CBMultiList").Checked());
    Driver->Click("FrOptions1/BtOk");
    TDriver::Settle();
    EXPECT_EQ(Hosted(), nullptr) << "the options form closed";
    EXPECT_FALSE(Main->ScrollBox()->MultiList());
    EXPECT_FALSE(Main->EmbeddedNivel);
    // The lines above see the running program; this one sees what was written for later.
    EXPECT_FALSE(StoredOption("General/Options1/MultiList"));

    Restart();
    // Both options are on by default, so after the restart only the stored values can make them
    // off.
    EXPECT_FALSE(Main->ScrollBox()->MultiList());
    EXPECT_FALSE(Main->EmbeddedNivel);
}

// Without multilists only the options' own list stays: a form of another
// list that will not close says so before any list has closed, and the
// options stay open with multilists still on.
TEST_F(GridTourOptions, SwitchingMultilistsOffAsksBeforeAnyListCloses) {
    // The form that will refuse stands between the two others. Lists closed one by one, from
    // either end, would have lost at least one before reaching it, and the count below would show
    // that.
    for (const char* item : {"miCities", "miExDbGrid5", "miCountries"}) {
        static_cast<TQzMenuItem&>(Driver->FindComponent(String("FrDemoMain/") + item)).Click();
        TDriver::Settle();
    }
    TGtDbGrid& invoices = *Driver->Find<TFrExDbGrid5>("FrExDbGrid5").Grid();
    // The selected row is what makes the invoices form object to being closed.
    invoices.SelectedBookmarks()->SetCurrentRowSelected(true);
    OpenOptions();
    TQzWindowsLists* lists = Main->ScrollBox()->WindowsLists();
    // Three lists come from the menu items and the fourth is that of the options.
    ASSERT_EQ(lists->Count(), 4);
    Driver->Click("FrOptions1/CBMultiList");
    // Cleared here so that the single message counted below can come only from OK.
    Messages.clear();
    Driver->Click("FrOptions1/BtOk");
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(UserMessage(7)), String::npos) << Messages[0];
    EXPECT_EQ(lists->Count(), 4) << "no list closed";
    EXPECT_TRUE(Main->ScrollBox()->MultiList());
    EXPECT_TRUE(StoredOption("General/Options1/MultiList"));
    // With the selection gone, the form no longer holds up the closing when the test ends.
    invoices.ClearSelection();
}

TEST_F(GridTourOptions, CancelLeavesTheOptionsAsTheyWere) {
    OpenOptions();
    Driver->Click("FrOptions1/CBMultiList");
    Driver->Click("FrOptions1/BtCancel");
    TDriver::Settle();
    // The box was turned over before Cancel, so both the running value and the stored one must
    // ignore what it shows.
    EXPECT_TRUE(Main->ScrollBox()->MultiList());
    EXPECT_TRUE(StoredOption("General/Options1/MultiList"));
}

TEST_F(GridTourOptions, OkAndCancelCloseTheOptionsAloneAndTheProgramGoesOn) {
    for (const char* button : {"FrOptions1/BtOk", "FrOptions1/BtCancel"}) {
        // The form is opened anew for each button, which also shows that it can come back after OK
        // has closed it.
        OpenOptions();
        Driver->Click(button);
        TDriver::Settle();
        EXPECT_EQ(Hosted(), nullptr) << button << ": the options form closed";
        EXPECT_TRUE(Main->Visible()) << button << ": the main form stays";
        EXPECT_FALSE(Application->Terminated()) << button << ": the program goes on";
        EXPECT_TRUE(Main->LoggedIn) << button;
    }
}

TEST_F(GridTourOptions, TheOptionsShowTheirTitlesAndNoControlsName) {
    OpenOptions();
    EXPECT_EQ(Driver->Find<TQzGroupBox>("FrOptions1/GBMultiList").Title()->Caption(), "MultiLists");
    EXPECT_EQ(Driver->Find<TQzGroupBox>("FrOptions1/GBEmbedded").Title()->Caption(), "Embedded Windows");
    EXPECT_FALSE(Driver->Find<TQzDbImage>("FrOptions1/QzDbImage1").ILabel()->Visible())
        << "no caption over the picture";
    EXPECT_EQ(Driver->Find<TQzDbLabel>("FrOptions1/QzDbLabel2").Mask()->Text(), ">sadw");
}

TEST_F(GridTourOptions, TheOptionsStandOnTheSkinWithTheirTitleInItsBand) {
    // The language is set and settled before the form opens, so the title is checked on a form
    // created in Spanish.
    Main->CApplication->PkgSetup()->SetLanguageFileName("Spanish");
    TDriver::Settle();
    OpenOptions();
    auto& frame = Driver->Find<TQzImageForm>("FrOptions1/QzImageForm1");
    EXPECT_EQ(frame.SetBackGround()->Name(), "sb08");
    const TQzPkgImagesImage* skin = ResolvedImage(frame.Skin()->ImageActivate());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Skin()) << "a frame stretched over the form, not an icon in its corner";
    const auto& title = Driver->Find<TQzLabel>("FrOptions1/LaTitle");
    EXPECT_EQ(title.Value().AsString(), "Opciones");
    // The title's lower edge may not pass the height of the skin's left top corner: a title at 8
    // with a height of 20 needs a band of at least 28.
    EXPECT_LE(title.Top() + title.Height(), skin->SkinLeftTopHeight()) << "within the band";
    // The group box is a child of the frame itself, so it lies on the skin.
    EXPECT_EQ(Driver->FindControl("FrOptions1/GBMultiList").Parent(), &frame);
}

TEST_F(GridTourOptions, ThePictureDialogsPartsStandApart) {
    OpenOptions();
    auto& bar = Driver->Find<TQzImageBar>("FrOptions1/QzImageBar1");
    TControl* load = nullptr;
    // The bar's buttons are searched in order and the first visible one is taken, since they are
    // not looked up by name here.
    for (int i = 0; i < bar.ControlCount() && !load; ++i)
        if (dynamic_cast<TQzSpeedButton*>(bar.Controls(i)) && bar.Controls(i)->Visible()) load = bar.Controls(i);
    ASSERT_NE(load, nullptr);
    std::vector<String> touching;
    bool shown = false;
    // The dialog comes up during the click below, so this has to be set before it.
    WhenActive<TFileDialogForm>([&](TFileDialogForm& form) {
        shown = true;
        // The file list and the picture's preview are both white: side by
        // side they read as one list running under the buttons.
        for (int i = 0; i < form.ControlCount(); ++i)
            for (int j = i + 1; j < form.ControlCount(); ++j) {
                // Rectangles that merely share an edge have no common area, so one of each pair is
                // grown by a pixel. Controls at 0 to 100 and 100 to 200 then overlap from 100 to
                // 101 and are reported, if they also meet in height; a gap of one pixel is enough
                // to pass.
                TRect grown = form.Controls(i)->BoundsRect(), common;
                grown = TRect{grown.Left - 1, grown.Top - 1, grown.Right + 1, grown.Bottom + 1};
                if (IntersectRect(common, grown, form.Controls(j)->BoundsRect()))
                    touching.push_back(form.Controls(i)->Name() + "|" + form.Controls(j)->Name());
            }
        // Escape closes the dialog without choosing a file, which lets the click that opened it
        // return.
        Driver->Display().KeyDown(VK_ESCAPE);
        Driver->Display().KeyUp(VK_ESCAPE);
    });
    // The button's position is relative to the bar, as is the point for the click.
    Driver->Click("FrOptions1/QzImageBar1", {load->Left() + load->Width() / 2, load->Top() + load->Height() / 2});
    TDriver::Settle();
    ASSERT_TRUE(shown);
    // Comparing with an empty list makes a failure print the names of the controls that touch.
    EXPECT_EQ(touching, std::vector<String>{});
}

TEST_F(GridTourOptions, TheAboutBoxShowsTheVersionInAListOfItsOwn) {
    Driver->Click("FrDemoMain/SBAbout");
    TDriver::Settle();
    ASSERT_NE(Hosted(), nullptr);
    ASSERT_EQ(Hosted()->ClassType(), TFrAbout1::StaticClass());
    EXPECT_EQ(Main->ScrollBox()->WindowsLists()->ActiveKey(), 14);
    // The version is compared in full, so this text has to change whenever the program's version
    // does.
    EXPECT_EQ(Driver->Find<TQzLabel>("FrAbout1/LabVer").Value().AsString(), "V: 03.12.24");
    // Only the presence of a target is checked, not what it is.
    EXPECT_FALSE(Driver->Find<TQzLabel>("FrAbout1/LabWeb").Execute().empty());
}

TEST_F(GridTourOptions, TheAboutBoxStandsOnItsSkinWithTheProductAndCloseInItsBand) {
    Driver->Click("FrDemoMain/SBAbout");
    TDriver::Settle();
    auto& frame = Driver->Find<TQzImageForm>("FrAbout1/QzImageForm1");
    const TQzPkgImagesImage* skin = ResolvedImage(frame.Skin()->ImageActivate());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Skin()) << "a frame stretched over the box, not an icon in its corner";
    for (const char* name : {"LabProduct", "SBClose"}) {
        const TControl& control = Driver->FindControl(String("FrAbout1/") + name);
        EXPECT_EQ(control.Parent(), &frame) << name;
        // The lower edge of the product's name and of the close button must both stay inside the
        // skin's top band.
        EXPECT_LE(control.Top() + control.Height(), skin->SkinLeftTopHeight()) << name << " within the band";
    }
}

}  // namespace
