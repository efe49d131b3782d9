// A windows list taken out of the main form into a dock form and back: the
// list keeps its forms, the windows-list menu shows the floating lists, the
// list buttons follow, and the end of the session closes the dock forms
// unless a form in one refuses.
#include <algorithm>
#include <vector>

#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "lib/panels/scroll_box.h"
#include "module_forms_fixture.h"
#include "platform/controls/core/screen.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/dock_form.h"
#include "programs/gridtour/forms/module_form.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

constexpr Integer CitiesKey = 1;
constexpr Integer CountriesKey = 2;

class GridTourDock : public GridTourModuleForms {
protected:
    // Cities, then countries (the active list), then the countries' list
    // undocked through the main form's button.
    TFrDockForm& UndockCountries() {
        ChooseMenu("miCities");
        ChooseMenu("miCountries");
        Driver->Click("FrDemoMain/SBUnDockActiveList");
        TDriver::Settle();
        const auto docks = DockFormsOnScreen();
        EXPECT_EQ(docks.size(), 1u);
        return *docks.at(0);
    }
    static bool FormOnScreen(const String& name) {
        for (int i = 0; i < Screen->CustomFormCount(); ++i)
            if (Screen->CustomForms(i)->Name() == name) return true;
        return false;
    }
    TQzWindowsLists* MainLists() const { return Main->ScrollBox()->WindowsLists(); }
    // The dock form stands over the main form's tools: the button is
    // pressed as a key would press it.
    void CloseSession() {
        Driver->Find<TQzSpeedButton>("FrDemoMain/SBCloseSession").Click();
        TDriver::Settle();
    }
};

TEST_F(GridTourDock, TheActiveListMovesIntoADockFormWithItsForms) {
    TFrDockForm& dock = UndockCountries();
    EXPECT_TRUE(dock.Visible());
    TQzWindowsLists* floating = dock.ScrollBoxDock()->WindowsLists();
    ASSERT_NE(floating->FindList(CountriesKey), nullptr);
    EXPECT_EQ(floating->ScrollBox()->HostedForm()->Name(), "FrCountries1");
    EXPECT_EQ(MainLists()->FindList(CountriesKey), nullptr);
    EXPECT_EQ(MainLists()->ActiveKey(), CitiesKey) << "the list before it becomes active";
    EXPECT_EQ(Hosted()->Name(), "FrCities1");
    EXPECT_EQ(Driver->Find<TQzLabel>(dock.Name() + "/LaPathW").Value().AsString(), "Countries");
    EXPECT_EQ(Driver->Find<TQzLabel>("FrDemoMain/LaPathW").Value().AsString(), Hosted()->Caption());
}

// Too small for their captions, the dock form's list buttons wear the
// skin of its frame's scheme, show pictures and tell what they do in hints.
TEST_F(GridTourDock, TheDockFormsSmallButtonsShowPicturesAndItsFrameTheSkin) {
    TFrDockForm& dock = UndockCountries();
    struct TCase {
        const char* Button;
        const char* Hint;
    };
    for (const TCase& c : {TCase{"SBWindowsList", "Active Lists"}, TCase{"SBDockList", "Docking list of windows."}}) {
        const auto& button = Driver->Find<TQzSpeedButton>(dock.Name() + "/" + c.Button);
        EXPECT_EQ(button.Caption(), "") << c.Button;
        EXPECT_NE(ResolvedImage(button.Image()->Image()), nullptr) << c.Button;
        EXPECT_EQ(button.Hint(), c.Hint) << c.Button;
    }
    const TQzPkgImagesImage* skin =
        ResolvedImage(Driver->Find<TQzImageForm>(dock.Name() + "/QzImageFormDock").Skin()->ImageActivate());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->Skin());
}

// Dragged larger or smaller, the dock form keeps its band's buttons at its
// right edge and the maker's name under its lists, inside the frame.
TEST_F(GridTourDock, TheDockFormsBandAndNameFollowItsSize) {
    TFrDockForm& dock = UndockCountries();
    const auto& scrollBox = *dock.ScrollBoxDock();
    for (const TPoint size : {TPoint{760, 540}, TPoint{480, 360}}) {
        dock.SetBounds(dock.Left(), dock.Top(), size.X, size.Y);
        TDriver::Settle();
        const Integer right = dock.ClientWidth() - 12;
        for (const char* name : {"SBClose", "SBWindowsList"})
            EXPECT_EQ(Driver->FindControl(dock.Name() + "/" + name).BoundsRect().Right, right) << name << " " << size.X;
        const TRect maker = Driver->FindControl(dock.Name() + "/LabOrvanta").BoundsRect();
        EXPECT_GE(maker.Top, scrollBox.BoundsRect().Bottom) << size.Y;
        EXPECT_LE(maker.Bottom, dock.ClientHeight()) << size.Y;
        EXPECT_LT(Driver->FindControl(dock.Name() + "/LaPathW").BoundsRect().Right,
                  Driver->FindControl(dock.Name() + "/SBDockList").BoundsRect().Left)
            << size.X;
    }
}

// A list taken out of the main form finds room for its form in the dock
// form as it had in the main form: no scroll bar, nothing of it hidden.
TEST_F(GridTourDock, TheDockFormHoldsTheWholeFormOfTheListItTakes) {
    ChooseMenu("miExDbGrid2");
    const TCustomForm* example = Hosted();
    ASSERT_NE(example, nullptr);
    Driver->Click("FrDemoMain/SBUnDockActiveList");
    TDriver::Settle();
    const auto docks = DockFormsOnScreen();
    ASSERT_EQ(docks.size(), 1u);
    const TQzScrollBox& area = *docks[0]->ScrollBoxDock();
    ASSERT_EQ(area.HostedForm(), example);
    EXPECT_GE(area.ClientWidth(), example->Width());
    EXPECT_GE(area.ClientHeight(), example->Height());
}

TEST_F(GridTourDock, TheWindowsListMenuNamesTheFloatingListAndItsCaptions) {
    UndockCountries();
    auto& menu = Driver->Find<TQzPopupMenu>("FrDemoMain/PMWindowsList");
    FillWindowsListMenu(&menu);
    std::vector<String> captions;
    for (Integer i = 0; i < menu.Items()->Count(); ++i) captions.push_back(menu.Items()->Items(i)->Caption());
    EXPECT_NE(std::find(captions.begin(), captions.end(), Hosted()->Caption()), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Countries"), captions.end()) << "the floating list";
    EXPECT_EQ(captions.back(), UserLabel(259));
    EXPECT_EQ(MainLists()->UndockedForms().size(), 1u);
}

TEST_F(GridTourDock, DockingBackReturnsTheListAndEndsTheDockForm) {
    TFrDockForm& dock = UndockCountries();
    const String dockName = dock.Name();
    Driver->Click(dockName + "/SBDockList");
    TDriver::Settle();
    EXPECT_TRUE(Messages.empty());
    ASSERT_NE(MainLists()->FindList(CountriesKey), nullptr);
    EXPECT_EQ(MainLists()->ActiveKey(), CountriesKey);
    EXPECT_EQ(Hosted()->Name(), "FrCountries1");
    EXPECT_TRUE(DockFormsOnScreen().empty()) << "a dock form without lists closes itself";
    EXPECT_EQ(TQzWindowsLists::CountFormsOfClass(TFrDockForm::StaticClass()), 0);
}

TEST_F(GridTourDock, AListThatIsOpenInTheMainFormAgainCannotDockBack) {
    TFrDockForm& dock = UndockCountries();
    ChooseMenu("miCountries");
    ASSERT_NE(MainLists()->FindList(CountriesKey), nullptr);
    dock.DockListClick();
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(UserMessage(8)), String::npos) << Messages[0];
    EXPECT_EQ(DockFormsOnScreen().size(), 1u) << "the dock form keeps its list";
    EXPECT_NE(dock.ScrollBoxDock()->WindowsLists()->FindList(CountriesKey), nullptr);
}

TEST_F(GridTourDock, ClosingADockFormClosesTheFormsOfItsLists) {
    TFrDockForm& dock = UndockCountries();
    Driver->Click(dock.Name() + "/SBClose");
    TDriver::Settle();
    EXPECT_TRUE(DockFormsOnScreen().empty());
    EXPECT_FALSE(FormOnScreen("FrCountries1")) << "its forms went with it";
    EXPECT_NE(MainLists()->FindList(CitiesKey), nullptr) << "the main form's lists stay";
}

TEST_F(GridTourDock, TheEndOfTheSessionClosesTheDockFormsAndTheNextLoginFindsNone) {
    UndockCountries();
    CloseSession();
    EXPECT_TRUE(Main->LoginMode);
    EXPECT_TRUE(DockFormsOnScreen().empty());
    EXPECT_FALSE(FormOnScreen("FrCountries1")) << "the floating list's forms went with it";
    EXPECT_FALSE(FormOnScreen("FrCities1"));

    LogIn(SampleUserCode, SampleUserPassword);
    ASSERT_FALSE(Main->LoginMode);
    EXPECT_TRUE(DockFormsOnScreen().empty());
    EXPECT_EQ(TQzWindowsLists::CountFormsOfClass(TFrDockForm::StaticClass()), 0);
    EXPECT_FALSE(Driver->FindControl("FrDemoMain/SBWindowsList").Visible()) << "no list and no dock form left";
}

// A name typed into a record form of a dock form, not yet in its field, is
// a change the closing program asks about like any other.
TEST_F(GridTourDock, TextTypedInADockFormKeepsTheProgramOpen) {
    TFrDockForm& dock = UndockCountries();
    auto* countries = dynamic_cast<TGtModuleForm*>(dock.ScrollBoxDock()->HostedForm());
    ASSERT_NE(countries, nullptr);
    Driver->Click("FrCountries1/EdName");
    Driver->Press(VK_END);
    Driver->Display().TypeText("xyz");
    TDriver::Settle();
    SendMessage(Main->Handle(), WM_CLOSE, 0, 0);
    TDriver::Settle();
    ASSERT_EQ(Messages.size(), 1u) << "the close is refused";
    EXPECT_NE(Messages[0].find(UserMessage(0)), String::npos) << Messages[0];
    EXPECT_TRUE(FormOnScreen("FrCountries1"));
    EXPECT_TRUE(countries->MasterTable()->FieldByName("Name")->AsString().ends_with("xyz"));
    countries->MasterTable()->Cancel();
}

TEST_F(GridTourDock, AnUnsavedRecordInADockFormKeepsTheSessionOpen) {
    TFrDockForm& dock = UndockCountries();
    auto* countries = dynamic_cast<TGtModuleForm*>(dock.ScrollBoxDock()->HostedForm());
    ASSERT_NE(countries, nullptr);
    countries->MasterTable()->Edit();
    countries->MasterTable()->FieldByName("Name")->SetAsString("Changed");
    CloseSession();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(UserMessage(0)), String::npos) << Messages[0];
    EXPECT_FALSE(Main->LoginMode) << "the user stays logged in";
    EXPECT_EQ(DockFormsOnScreen().size(), 1u);
    EXPECT_TRUE(FormOnScreen("FrCountries1"));
    EXPECT_NE(MainLists()->FindList(CitiesKey), nullptr) << "the main form's lists were not reached";

    countries->MasterTable()->Cancel();
    CloseSession();
    EXPECT_TRUE(Main->LoginMode);
    EXPECT_TRUE(DockFormsOnScreen().empty());
}

}  // namespace
