// The skins window: three complete looks switched by its radio group, the
// choice remembered in the application's variables, and the demo button of
// the skinned-form page opening it.
#include "component_fixture.h"
#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "programs/controltour/pages/wd_image_form.h"
#include "programs/controltour/pages/wd_skins1.h"

namespace {

// The application is kept at hand because the chosen skin is stored in its variables, which the
// tests read and write around opening the window.
class ComponentSkins : public ComponentPageTest {
protected:
    void SetUp() override {
        ComponentPageTest::SetUp();
        Application = &NewApplication();
    }

    void ChooseSkin(TFrSkins1& window, Integer skin) {
        // Skins count from 1 and the cells of the group from 0, so skin 3 is cell 2. The click
        // goes to the middle of that cell.
        const TRect cell = window.RG->ItemRect(skin - 1);
        Driver->Click("FrSkins1/RG", {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    }

    // The parts of the look that tell the three skins apart.
    static void ExpectLook(TFrSkins1& window, Integer skin) {
        // Adds the skin number to a failure, since ExpectLook runs several times in one test.
        SCOPED_TRACE("skin " + std::to_string(skin));
        const Integer frame[] = {114, 128, 140};
        EXPECT_EQ(window.ImF->Skin()->Image()->Id(), frame[skin - 1]);
        // The third skin hides the title's shape and gives the text its own colour set.
        EXPECT_EQ(window.Title->Shape()->Visible(), skin != 3);
        EXPECT_EQ(window.Title->Text()->SetColText()->Name(), skin == 3 ? "sc0089" : "sc0088");
        EXPECT_EQ(window.SBT->Top(), skin == 1 ? 5 : 1);
        EXPECT_EQ(window.SBT->ImagesButton()->ImageUp()->PkgName(), skin == 1 ? "User" : "FixImages");
        EXPECT_EQ(window.PM->SetBackGround()->Name(), skin == 1 ? "sb0002" : "");
        for (TQzSpeedButton* button : {window.SB1, window.SB2, window.SB3, window.SB4}) {
            EXPECT_EQ(button->Top(), skin == 1 ? 7 : 3);
            EXPECT_EQ(button->Style(), skin == 3 ? btsImage : btsShape);
            // The buttons of the third skin are drawn from images, so the kind of shape is no part
            // of that look.
            if (skin != 3) {
                EXPECT_EQ(button->Shape()->Shape(), skin == 1 ? shaEllipse : shaRoundRect);
            }
            EXPECT_EQ(button->BGsButton()->SetBGUp()->Name(), skin == 1 ? "sb0112" : skin == 2 ? "sb0114" : "");
        }
        // The title keeps 2 below the top of the buttons in every skin: 7 + 2 = 9 in the first, 3
        // + 2 = 5 in the others.
        EXPECT_EQ(window.Title->Top(), window.SB1->Top() + 2);
        EXPECT_EQ(window.Title->AlignHor(), skin == 1 ? alhLeft : alhCentered);
        EXPECT_EQ(window.Title->Shape()->Brush()->SetBackGround()->Name(), skin == 1 ? "sb0112" : "sb0114");
        // The title is a caption plate between the menu button and the
        // caption buttons, not a box hugging its words like selected text.
        EXPECT_EQ(window.Title->Width(), 190);
    }

    TQzCApplication* Application = nullptr;
};

TEST_F(ComponentSkins, WithoutAStoredChoiceTheWindowOpensOnTheFirstSkin) {
    TFrSkins1& window = OpenPage<TFrSkins1>();
    EXPECT_EQ(window.RG->GetTypedValue().AsInteger(), 1);
    ExpectLook(window, 1);
}

TEST_F(ComponentSkins, EachChoiceSetsItsWholeLookAndTheFirstComesBackWhole) {
    TFrSkins1& window = OpenPage<TFrSkins1>();
    // The order reaches skin 3 from both others and ends on 1, so anything a later skin sets and
    // the first does not put back would be seen.
    for (Integer skin : {3, 2, 3, 1}) {
        ChooseSkin(window, skin);
        ExpectLook(window, skin);
    }
}

TEST_F(ComponentSkins, TheChoiceIsRememberedWhenTheWindowSavesItsSettings) {
    TFrSkins1& window = OpenPage<TFrSkins1>();
    ChooseSkin(window, 3);
    window.CForm->SaveSettings();
    // The default 0 is no skin, so a choice that was not stored cannot pass as 3.
    EXPECT_EQ(Application->PkgVars()->ReadInteger(ActiveSkinPath, 0), 3);
    // A second window has only the stored variable to learn the choice from.
    TFrSkins1& again = OpenPage<TFrSkins1>();
    EXPECT_EQ(again.RG->GetTypedValue().AsInteger(), 3);
    ExpectLook(again, 3);
}

TEST_F(ComponentSkins, AStoredSkinNoButtonOffersTakesTheFirstLook) {
    // Stored before the window opens, because that is when the choice is read.
    Application->PkgVars()->WriteString(ActiveSkinPath, "9");
    TFrSkins1& window = OpenPage<TFrSkins1>();
    ExpectLook(window, 1);
}

TEST_F(ComponentSkins, TheDemoButtonOpensTheSkinsWindowWhichEscapeCloses) {
    OpenPage<TFrImageForm2>();
    int opened = 0;
    // The skins window is opened and closed again before the checks run, so this handler is what
    // shows that it was there.
    Screen->OnActiveFormChange = [&](TObject*) {
        if (dynamic_cast<TFrSkins1*>(Screen->ActiveForm())) ++opened;
    };
    const TPoint at = Driver->Centre("FrImageForm2/SBDemo");
    // The click and the Escape key go to the display one after the other, and Settle comes only
    // after both.
    Driver->Display().Click(at.X, at.Y);
    Driver->Display().KeyDown(VK_ESCAPE);
    Driver->Display().KeyUp(VK_ESCAPE);
    TDriver::Settle();
    // The handler refers to the local counter, so it must be removed before the test returns.
    Screen->OnActiveFormChange = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Screen->ActiveForm(), Page.get()) << "the skins window closed";
}

}  // namespace
