// The scheme and language pickers under the main form's tools: a choice
// changes the program at once and holds for its next start; a picker left
// without a choice stores nothing.
#include <filesystem>
#include <functional>

#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/radio_button.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/lists/list_box.h"
#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/application.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/headless_backend.h"
#include "platform/rtl/keys.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/pickers.h"

namespace {

// Each test starts with the sample user logged in, since the pickers' buttons are on the main
// form. Pick does the work from the idle handler: it clicks a button, and while that click is
// still running the handler meets the open picker, highlights a value and leaves it.
class GridTourPickers : public GridTourProgram {
protected:
    void SetUp() override {
        GridTourProgram::SetUp();
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
    }
    void TearDown() override {
        // Pick's handler refers to that call's locals, so one left behind by an exception must be
        // gone before the base teardown runs.
        Application->OnIdle = nullptr;
        GridTourProgram::TearDown();
    }

    // Drops down the picker of `button`, highlights `value` in its list
    // (nothing for "") and presses `key` in it.
    void Pick(const String& button, const String& value, Word key) {
        // The key is sent to the display rather than to the list itself, so it reaches whatever
        // has the focus, as a typed key would.
        Pick(button, value, [this, key] {
            Driver->Display().KeyDown(key);
            Driver->Display().KeyUp(key);
        });
    }
    void Pick(const String& button, const String& value, const std::function<void()>& leave) {
        bool opened = false;
        // The handler is in place from before the click until just after it, so the picker must
        // open and go idle inside Click. A picker that opened later would be missed, and the check
        // on `opened` would fail.
        Application->OnIdle = [&](TObject*, bool&) {
            auto* picker = dynamic_cast<TGtPicker*>(TopPaletteForm());
            // Idle calls also come while no picker is on top, and again after this one was dealt
            // with; both are passed over.
            if (!picker || opened) return;
            // Set before leave(), so an idle call raised while the picker is being left does not
            // act a second time.
            opened = true;
            // Read before SetValue, so a test sees what the picker itself opened on and not the
            // value being picked.
            PickerValueAtOpen = picker->List()->Value();
            if (!value.empty()) picker->List()->SetValue(Variant(value));
            leave();
        };
        Driver->Click("FrDemoMain/" + button);
        // The handler holds references to `opened`, `value` and `leave`, so it has to go before
        // this call returns.
        Application->OnIdle = nullptr;
        TDriver::Settle();
        // A failed ASSERT returns from Pick alone; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(opened) << button;
    }
    // The setup object the running program holds, not a fresh read of the file. A test that wants
    // proof of storage calls Restart() and asks again.
    TQzPkgSetup& StoredSetup() const { return *Main->CApplication->PkgSetup(); }
    String ButtonCaption(const String& name) const { return Driver->FindControl("FrDemoMain/" + name).Caption(); }
    // A radio button's text is read from its caption label, unlike the buttons above, which answer
    // through Caption().
    String RadioCaption(const String& path) const {
        return Driver->Find<TQzRadioButton>(path).CaptionLabel()->Value().AsString();
    }

    // Overwritten by each Pick that finds a picker, so after two picks it tells what the second
    // one opened on.
    Variant PickerValueAtOpen;
};

TEST_F(GridTourPickers, ALanguageChosenChangesTheCaptionsAtOnceAndHoldsAfterARestart) {
    EXPECT_EQ(ButtonCaption("SBConfig"), "Schemes");
    // Escape does not cancel here: the value highlighted in the list is the one the checks below
    // expect to be stored and shown.
    Pick("SBLanguage", "Spanish", VK_ESCAPE);
    EXPECT_EQ(StoredSetup().LanguageFileName(), "Spanish");
    EXPECT_EQ(ButtonCaption("SBConfig"), "Esquemas");
    EXPECT_EQ(ButtonCaption("SBLanguage"), "Espa\u00f1ol");
    EXPECT_EQ(Driver->Find<TQzLabel>("FrDemoMain/LabCloseSession").Value().AsString(), "Cerrar sesi\u00f3n");
    EXPECT_EQ(Driver->Find<TQzMenuItem>("FrDemoMain/miClose").Caption(), "&Cerrar") << "the library's own labels too";

    Restart();
    EXPECT_EQ(Main->CApplication->PkgSetup()->LanguageFileName(), "Spanish");
    // After the restart nobody is logged in yet, so the login form must already be in the stored
    // language.
    EXPECT_EQ(Driver->Find<TQzLabel>("FrUsers1T/QzLabel2").Value().AsString(), "Elegir usuario");
    EXPECT_EQ(RadioCaption("FrUsers1T/RBUsers"), "Usuarios");
    LogIn(SampleUserCode, SampleUserPassword);
    // Nothing is highlighted this time, so the value read at opening can only come from the
    // picker.
    Pick("SBLanguage", "", VK_ESCAPE);
    EXPECT_EQ(PickerValueAtOpen.AsString(), "Spanish") << "the picker opens on the language in use";
}

TEST_F(GridTourPickers, TheOpenFormsTitleAndThePathFollowALanguageChosen) {
    static_cast<TQzMenuItem&>(Driver->FindComponent("FrDemoMain/miExample1")).Click();
    TDriver::Settle();
    TCustomForm* hosted = Main->ScrollBox()->HostedForm();
    ASSERT_NE(hosted, nullptr);
    // A copy, because the form's caption is about to change under the same pointer.
    const String english = hosted->Caption();
    // Looks the label up at each call, so the same check serves before and after the language
    // changes.
    const auto path = [this] { return Driver->Find<TQzLabel>("FrDemoMain/LaPathW").Value().AsString(); };
    ASSERT_EQ(path(), english);
    Pick("SBLanguage", "Spanish", VK_ESCAPE);
    // The Spanish title is not spelled out: it must differ from the English one, and the form's
    // caption, its title label and the path must agree on it.
    EXPECT_NE(hosted->Caption(), english);
    EXPECT_EQ(hosted->Caption(), Driver->Find<TQzLabel>(hosted->Name() + "/LaTitle").Value().AsString());
    EXPECT_EQ(path(), hosted->Caption());
}

TEST_F(GridTourPickers, ASchemeChosenChangesTheLookAndHoldsAfterARestart) {
    const auto before = Driver->Capture("FrDemoMain");
    Pick("SBConfig", "Display2", VK_ESCAPE);
    EXPECT_EQ(StoredSetup().DisplayFileName(), "Display2");
    const auto after = Driver->Capture("FrDemoMain");
    Integer changed = 0;
    // Every fourth pixel both ways is compared, a sixteenth of the picture. At 800 by 600 that is
    // 30000 samples, and the check below wants more than 3000 of them, a tenth, to differ.
    for (Integer y = 0; y < before->Height(); y += 4)
        for (Integer x = 0; x < before->Width(); x += 4)
            changed += before->Canvas()->Pixels(x, y) != after->Canvas()->Pixels(x, y);
    EXPECT_GT(changed, before->Width() * before->Height() / 16 / 10) << "the form's colours change";

    Restart();
    EXPECT_EQ(Main->CApplication->PkgSetup()->DisplayFileName(), "Display2");
}

TEST_F(GridTourPickers, EachPickerStandsOnItsSkinnedFrame) {
    for (const char* scheme : {"Display1", "Display2"}) {
        Pick("SBConfig", scheme, VK_ESCAPE);
        for (const char* button : {"SBConfig", "SBLanguage"}) {
            SCOPED_TRACE(String(scheme) + " " + button);
            String background;
            // These start out as failures and live outside the callback: a picker without the
            // expected frame leaves them so, and the checks can run after the picker has closed.
            bool listOnFrame = false, skinned = false, captionless = false;
            // The callback form of Pick is needed because the frame, the skin and the sizes can be
            // looked at only while the picker is open.
            Pick(button, "", [&] {
                auto* picker = dynamic_cast<TGtPicker*>(TopPaletteForm());
                if (auto* frame = dynamic_cast<TQzImageForm*>(picker->FindComponent("QzImageForm1"))) {
                    background = frame->SetBackGround()->Name();
                    listOnFrame = picker->List()->Parent() == frame;
                    // The scheme's frame picture, stretched over the window:
                    // not an icon painted once in its corner.
                    const TQzPkgImagesImage* skin = ResolvedImage(frame->Skin()->ImageActivate());
                    skinned = skin && skin->Skin() && skin->Width() < picker->Width();
                }
                // The skin's title band is the window's only title.
                captionless = picker->BorderStyle() == bsNone && picker->Height() == picker->ClientHeight();
                // One picture for each scheme and button, such as
                // gridtour-picker-Display1-SBConfig.png, taken before the picker closes.
                Driver->SavePng(picker->Name(),
                                PictureFile(String("gridtour-picker-") + scheme + "-" + button + ".png"));
                picker->CForm()->CloseForm(mrCancel);
            });
            EXPECT_EQ(background, "sb08");
            EXPECT_TRUE(listOnFrame);
            EXPECT_TRUE(skinned);
            EXPECT_TRUE(captionless);
        }
    }
}

TEST_F(GridTourPickers, EachPickerOpensAgainAndAgain) {
    for (const auto& [button, first, second] :
         {std::tuple{"SBConfig", "Display2", "Display1"}, std::tuple{"SBLanguage", "Spanish", "English"}}) {
        // The second Pick overwrites PickerValueAtOpen, so the check after it proves that the
        // reopened picker stands on the first choice: Display2 for the schemes, Spanish for the
        // languages.
        Pick(button, first, VK_ESCAPE);
        Pick(button, second, VK_ESCAPE);
        EXPECT_EQ(PickerValueAtOpen.AsString(), first) << button;
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Messages.empty()) << Messages.front();
    }
    EXPECT_EQ(StoredSetup().DisplayFileName(), "Display1");
    EXPECT_EQ(StoredSetup().LanguageFileName(), "English");
}

TEST_F(GridTourPickers, TheSchemeRestylesTheCaptionButtons) {
    // Ties a caption button to the id its image must have in the System package under Display2.
    struct TCase {
        const char* Button;
        Integer Glyph;
    };
    const TCase cases[] = {{"SBRestore", 94}, {"SBMinimize", 93}, {"SBMaximize", 95}, {"SBClose", 96}};
    const auto button = [this](const TCase& entry) -> TQzSpeedButton& {
        return Driver->Find<TQzSpeedButton>(String("FrDemoMain/") + entry.Button);
    };
    // The look before any choice; the last loop expects the same style and pen once Display1 is
    // chosen again.
    for (const TCase& entry : cases) {
        EXPECT_EQ(button(entry).Style(), btsImage) << entry.Button;
        EXPECT_EQ(button(entry).Shape()->Pen()->Style(), pesClear) << entry.Button;
    }
    Pick("SBConfig", "Display2", VK_ESCAPE);
    for (const TCase& entry : cases) {
        EXPECT_EQ(button(entry).Style(), btsShape) << entry.Button;
        EXPECT_EQ(button(entry).Image()->Image()->PkgName(), "System") << entry.Button;
        EXPECT_EQ(button(entry).Image()->Image()->Id(), entry.Glyph) << entry.Button;
        EXPECT_EQ(button(entry).Shape()->Pen()->Style(), pesSolid) << entry.Button;
    }
    // Going back must also undo the image reference: the id returns to -1 instead of keeping, say,
    // 96 for SBClose.
    Pick("SBConfig", "Display1", VK_ESCAPE);
    for (const TCase& entry : cases) {
        EXPECT_EQ(button(entry).Style(), btsImage) << entry.Button;
        EXPECT_EQ(button(entry).Image()->Image()->Id(), -1) << entry.Button;
        EXPECT_EQ(button(entry).Shape()->Pen()->Style(), pesClear) << entry.Button;
    }
}

TEST_F(GridTourPickers, ThePickersShowTheirTitlesAndBottomTextsInTheLanguageChosen) {
    Pick("SBLanguage", "Spanish", VK_ESCAPE);
    String title, bottom, listCaption;
    // Starts as true, so the check below passes only if the callback really read the label's
    // state.
    bool listCaptionShown = true;
    // The language was chosen in one picker and is checked in the other, which is opened after the
    // change.
    Pick("SBConfig", "", [&] {
        auto* picker = dynamic_cast<TGtPicker*>(TopPaletteForm());
        title = static_cast<TQzLabel*>(picker->FindComponent("LaTitle"))->Value().AsString();
        bottom = static_cast<TQzLabel*>(picker->FindComponent("LaBottom"))->Value().AsString();
        listCaptionShown = picker->List()->CaptionLabel()->Control()->Visible();
        picker->CForm()->CloseForm(mrCancel);
    });
    EXPECT_EQ(title, "Esquemas");
    EXPECT_EQ(bottom, "Elegir esquema");
    EXPECT_FALSE(listCaptionShown) << "the list's name is not shown over it";
}

TEST_F(GridTourPickers, APickerLeftByAClickBesideItStoresNothing) {
    const auto setupFile = ProgramFolder / "Setup.stp";
    // Needs the setup file to exist already, as last_write_time throws for a missing one.
    const auto writtenBefore = std::filesystem::last_write_time(setupFile);
    Pick("SBLanguage", "", [this] {
        // A point near the main form's lower left corner, in screen coordinates: with a client
        // height of 600 it is 20 across and 540 down.
        const TPoint beside = Main->ClientToScreen(TPoint{20, Main->ClientHeight() - 60});
        Driver->Display().Click(beside.X, beside.Y);
    });
    EXPECT_EQ(StoredSetup().LanguageFileName(), "English");
    EXPECT_EQ(ButtonCaption("SBConfig"), "Schemes");
    // The time is compared and not just the values, so rewriting the file with the same language
    // would be noticed too.
    EXPECT_EQ(std::filesystem::last_write_time(setupFile), writtenBefore) << "the setup file is not written";
    Restart();
    EXPECT_EQ(Main->CApplication->PkgSetup()->LanguageFileName(), "English");
}

TEST_F(GridTourPickers, EachPickerDropsDownAgainOnceClosed) {
    // Neighbouring entries differ, so each round makes a real change; round three ends on Display2
    // and German.
    const char* const schemes[] = {"Display2", "Display1", "Display2"};
    const char* const languages[] = {"Spanish", "English", "German"};
    for (int time = 1; time <= 3; ++time) {
        Pick("SBConfig", schemes[time - 1], VK_ESCAPE);
        Pick("SBLanguage", languages[time - 1], VK_ESCAPE);
        EXPECT_TRUE(Messages.empty()) << time << ": " << (Messages.empty() ? String() : Messages.front());
        // Emptied so that a message is reported in its own round and not again in the next.
        Messages.clear();
    }
    EXPECT_EQ(TopPaletteForm(), nullptr);
    // Closed pickers must also be gone from the main form's components, not merely hidden.
    for (const char* name : {"FrTool1", "FrTool2"}) EXPECT_EQ(Main->FindComponent(name), nullptr) << name << " is gone";
}

}  // namespace
