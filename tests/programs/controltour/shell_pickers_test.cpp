// The theme, language and hint pickers: each opens on the current choice,
// applies a new one at once, and the choice holds for the next start.
#include <fstream>
#include <functional>

#include "lib/application/application.h"
#include "lib/bars/radio_group.h"
#include "lib/dialogs/calendar_dialog.h"
#include "lib/dialogs/calendar_grid.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/lists/list_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/forms/hint_style.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/keys.h"
#include "modal_actor.h"
#include "shell_program.h"

namespace {

// These tests make a choice in a settings dialog, or write it into the program folder's package
// files, and check its effect in the running program and often again after a restart. The fixture
// does not start the program by itself: each test calls Start, so that files can be written
// beforehand, and a test with several rounds calls Stop, writes, and starts again. OpenDialog,
// ClickItem and CloseDialog work on a dialog the test holds open. A TModalActor instead acts from
// inside a call that returns only after its dialog has closed.
class ControlTourPickers : public ControlTourProgram {
protected:
    // The setup file of the folder names these packages before the start.
    void WriteSetup(const String& display, const String& language) {
        // The file is loaded before it is saved, so whatever else it holds is kept and only the
        // two names change.
        TQzPkgSetup setup(nullptr);
        setup.LoadFromFile((ProgramFolder / "Setup.stp").string());
        setup.SetDisplayFileName(display);
        setup.SetLanguageFileName(language);
        setup.SaveToFile((ProgramFolder / "Setup.stp").string());
    }
    // Changes the one entry and keeps the other variables. Like WriteSetup it has to run while the
    // program is stopped, as the value is taken up at the start.
    void WriteHintId(Integer hintId) {
        TQzPkgVars variables(nullptr);
        variables.LoadFromFile((ProgramFolder / "Variables.pva").string());
        variables.WriteInteger("General/HintId", hintId);
        variables.SaveToFile((ProgramFolder / "Variables.pva").string());
    }
    TQzCApplication& App() const { return *Main->CApplication; }
    // The first page's parent is the heading of its group. Its caption comes from the language,
    // which makes it a quick sign of the language in use.
    String GroupCaption() const { return Main->PageList().front()->ParentItem()->Caption(); }
};

TEST_F(ControlTourPickers, TheThemePickerOpensOnTheStoredThemeIgnoringCaseAndExtension) {
    struct TShellThemeCase {
        const char* Stored;
        Integer Selected;  // -1: none
    };
    // Other case and an added extension must still find the theme: "display2.dis" is item 1 and
    // "DISPLAY3" is item 2, counted from 0. "Display4" matches no item, so the list's value is
    // null.
    for (const TShellThemeCase& entry :
         {TShellThemeCase{"display2.dis", 1}, TShellThemeCase{"DISPLAY3", 2}, TShellThemeCase{"Display4", -1}}) {
        Stop();
        WriteSetup(entry.Stored, "English");
        Start();
        auto& picker = OpenDialog<TFrSelConf>();
        const Variant value = picker.LBThemes->Value();
        if (entry.Selected < 0) EXPECT_TRUE(VarIsNull(value)) << entry.Stored;
        else EXPECT_EQ(value.AsInteger(), entry.Selected) << entry.Stored;
        // With no selection OK changes nothing; with one it stores the theme's own name.
        CloseDialog(mrOk);
        EXPECT_EQ(App().PkgSetup()->DisplayFileName(),
                  entry.Selected < 0 ? String(entry.Stored) : String(ThemeLanguageNames[entry.Selected]));
    }
}

TEST_F(ControlTourPickers, AChosenThemeShowsAtOnceAndHoldsForTheNextStart) {
    Start();
    ASSERT_EQ(App().PkgDisplay()->Description(), "Blue");
    OpenDialog<TFrSelConf>();
    // Item 2 is the third theme, "Green". The click moves only the preview, whose picture number
    // equals the item's position, and the display package changes on OK.
    ClickItem<TQzListBox>("FrSelConf/LBThemes", 2);
    EXPECT_EQ(App().PkgDisplay()->Description(), "Blue") << "nothing changes before OK";
    EXPECT_EQ(dynamic_cast<TFrSelConf&>(*Dialog).LabTheme->Image()->Image()->Id(), 2) << "the preview follows";
    CloseDialog(mrOk);
    EXPECT_EQ(App().PkgDisplay()->Description(), "Green");
    // A restart reads the choice back from the files, so a theme changed only in memory would fail
    // here.
    Restart();
    EXPECT_EQ(App().PkgDisplay()->Description(), "Green");
}

// Each theme and language shows its picture before its name: the lists
// show their pictures, and without them they would look otherwise.
TEST_F(ControlTourPickers, ThePickersListsShowTheirPictures) {
    Start();
    // Takes one picture of the list with its images and one without. The images are hidden for
    // good, so each dialog is checked once and then cancelled.
    const auto check = [this](const String& path) {
        auto& list = DialogDriver->Find<TQzListBox>(path);
        EXPECT_TRUE(list.Images()->Visible()) << path;
        const std::unique_ptr<TBitmap> shown = DialogDriver->Capture(path);
        list.Images()->SetVisible(false);
        TDriver::Settle();
        const std::unique_ptr<TBitmap> bare = DialogDriver->Capture(path);
        // Only the first 24 columns are searched, where the pictures stand before the names, and
        // the search ends at the first pixel that differs.
        bool differs = false;
        for (int y = 0; y < shown->Height() && !differs; ++y)
            for (int x = 0; x < 24 && !differs; ++x)
                differs = shown->Canvas()->Pixels(x, y) != bare->Canvas()->Pixels(x, y);
        EXPECT_TRUE(differs) << path << ": the pictures draw nothing";
    };
    OpenDialog<TFrSelConf>();
    check("FrSelConf/LBThemes");
    CloseDialog(mrCancel);
    OpenDialog<TFrSelLang>();
    check("FrSelLang/LBLang");
    CloseDialog(mrCancel);
}

TEST_F(ControlTourPickers, CancelKeepsTheTheme) {
    Start();
    OpenDialog<TFrSelConf>();
    ClickItem<TQzListBox>("FrSelConf/LBThemes", 1);
    CloseDialog(mrCancel);
    EXPECT_EQ(App().PkgDisplay()->Description(), "Blue");
    // Checked again after a restart, since a cancelled choice could leave the running program
    // alone and still have reached the setup file.
    Restart();
    EXPECT_EQ(App().PkgDisplay()->Description(), "Blue");
}

// A damaged previews file is named once; the picker still opens and changes the theme.
TEST_F(ControlTourPickers, ADamagedPreviewsFileLeavesThePickerUsable) {
    // The stream is a temporary that closes at the end of the statement, so the damaged file is
    // complete before the program starts.
    std::ofstream(ProgramFolder / (String(ThemePreviewsFile) + ".pim"), std::ios::binary | std::ios::trunc)
        << "not a package";
    Start();
    // The start itself reports nothing: the file is first missed when the picker opens, which then
    // adds exactly one message.
    ASSERT_TRUE(Messages.empty());
    OpenDialog<TFrSelConf>();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(String(ThemePreviewsFile) + ".pim"), String::npos) << Messages[0];
    ClickItem<TQzListBox>("FrSelConf/LBThemes", 2);
    CloseDialog(mrOk);
    EXPECT_EQ(App().PkgDisplay()->Description(), "Green");
}

TEST_F(ControlTourPickers, ADoubleClickedLanguageChangesTheCaptionsAtOnceAndHolds) {
    Start();
    ASSERT_EQ(GroupCaption(), "Control components");
    OpenDialog<TFrSelLang>();
    // Item 1 is Spanish. Its rectangle is in the list's own coordinates, and the double click goes
    // to its middle.
    const TRect spanish = DialogDriver->Find<TQzListBox>("FrSelLang/LBLang").ItemRect(1);
    DialogDriver->DoubleClick("FrSelLang/LBLang",
                              TPoint{(spanish.Left + spanish.Right) / 2, (spanish.Top + spanish.Bottom) / 2});
    TDriver::Settle();
    // The double click sets the result but the test closes the dialog itself, and the language is
    // checked after that.
    EXPECT_EQ(Dialog->ModalResult(), mrOk) << "a double click is OK";
    Dialog->Close();
    TDriver::Settle();
    EXPECT_EQ(App().PkgSetup()->LanguageFileName(), "Spanish");
    EXPECT_EQ(GroupCaption(), "Componentes de control");
    EXPECT_EQ(Main->SBNext->Hint(), "P\u00e1gina siguiente");
    Restart();
    EXPECT_EQ(GroupCaption(), "Componentes de control");
}

// The calendar names months, days and its own two captions in the chosen language.
TEST_F(ControlTourPickers, TheCalendarNamesMonthsAndDaysInTheLanguage) {
    struct TCase {
        const char* Language;
        const char* March;
        const char* Wednesday;
        const char* Today;
        const char* Selected;
    };
    const TCase cases[] = {{"German", "M\u00e4rz", "Mi", "Heute", "Ausgew\u00e4hlt"},
                           {"Spanish", "marzo", "mi\u00e9", "Hoy", "Seleccionada"},
                           {"French", "mars", "mer.", "Aujourd'hui", "S\u00e9lectionn\u00e9e"}};
    for (const TCase& c : cases) {
        Stop();
        WriteSetup("Display1", c.Language);
        Start();
        String month;
        String today;
        String selected;
        // The actor is made before ExecuteCalendar is called, because that call returns only once
        // the actor has ended the dialog with mrCancel.
        TModalActor<TFrCalen> actor([&](TFrCalen& calendar) {
            today = calendar.LaToday()->Value().AsString();
            selected = calendar.LaSelect()->Value().AsString();
            // The month's header lies somewhere among the dialog's panels.
            std::function<void(TComponent&)> look = [&](TComponent& owner) {
                for (int i = 0; i < owner.ComponentCount() && month.empty(); ++i) {
                    if (auto* header = dynamic_cast<TQzxPanelCalen*>(owner.Components(i)))
                        month = header->MonthLabel()->Value().AsString();
                    else look(*owner.Components(i));
                }
            };
            look(calendar);
            calendar.SetModalResult(mrCancel);
        });
        // A Wednesday in March, to go with the month and the day named in the table.
        TDateTime date = EncodeDate(2024, 3, 13);
        App().ExecuteCalendar(date, "");
        EXPECT_TRUE(actor.Acted()) << c.Language;
        EXPECT_EQ(month, c.March) << c.Language;
        EXPECT_EQ(today, c.Today) << c.Language;
        EXPECT_EQ(selected, c.Selected) << c.Language;
        // Read after the dialog has closed: the day names belong to the active locale, not to the
        // calendar. Wednesday is at index 3.
        EXPECT_EQ(ActiveFormatLocale().ShortDayNames[3], c.Wednesday) << c.Language;
    }
}

TEST_F(ControlTourPickers, TheStoredHintStyleIsShownAtStart) {
    struct TShellHintCase {
        Integer Stored;
        bool Skinned;
    };
    // 0 is the plain style, 171 and 172 are two skins. The skin's picture number equals the stored
    // number in all three cases, 0 included.
    for (const TShellHintCase& entry :
         {TShellHintCase{0, false}, TShellHintCase{171, true}, TShellHintCase{172, true}}) {
        Stop();
        WriteHintId(entry.Stored);
        Start();
        EXPECT_EQ(SkinnedHints(App()), entry.Skinned) << entry.Stored;
        EXPECT_EQ(App().CfgHints()->Skin()->Image()->Id(), entry.Stored);
    }
}

// Each hint style shows its picture beside its name: without them the
// choices would look otherwise.
TEST_F(ControlTourPickers, TheHintStylesShowTheirPictures) {
    Start();
    auto& config = OpenDialog<TFrConfig1>();
    const std::unique_ptr<TBitmap> shown = DialogDriver->Capture("FrConfig1/RGHint");
    config.RGHint->Images()->SetVisible(false);
    TDriver::Settle();
    const std::unique_ptr<TBitmap> bare = DialogDriver->Capture("FrConfig1/RGHint");
    // Each differing pixel adds one. The sum covers the whole group, so the limit of 300 means 100
    // for each picture on average.
    int differing = 0;
    for (int y = 0; y < shown->Height(); ++y)
        for (int x = 0; x < shown->Width(); ++x)
            differing += shown->Canvas()->Pixels(x, y) != bare->Canvas()->Pixels(x, y);
    EXPECT_GT(differing, 3 * 100) << "three pictures";
}

TEST_F(ControlTourPickers, StandardHintsKeepTheMarginsOfTheLastSkin) {
    Start();
    auto& config = OpenDialog<TFrConfig1>();
    // The group's value is the hint number and not the item's position: items 0, 1 and 2 stand for
    // 0, 171 and 172.
    EXPECT_EQ(config.RGHint->Value().AsInteger(), 171) << "the builder's first start is skinned";
    // A click on a style takes effect at once, without OK, so the checks follow directly.
    ClickItem<TQzRadioGroup>("FrConfig1/RGHint", 0);
    EXPECT_FALSE(SkinnedHints(App()));
    // The default of -1 tells a stored 0 from an entry that is not there.
    EXPECT_EQ(App().PkgVars()->ReadInteger("General/HintId", -1), 0);
    ClickItem<TQzRadioGroup>("FrConfig1/RGHint", 2);
    EXPECT_TRUE(SkinnedHints(App()));
    // The skin 172 brings a top margin of 9. Going back to the plain style below must leave that
    // number as it is.
    EXPECT_EQ(App().PkgDisplay()->HintMarginTop(), 9);
    EXPECT_EQ(App().CfgHints()->Skin()->Image()->Id(), 172);
    ClickItem<TQzRadioGroup>("FrConfig1/RGHint", 0);
    EXPECT_FALSE(SkinnedHints(App()));
    EXPECT_EQ(App().PkgDisplay()->HintMarginTop(), 9) << "the margins stay";
    EXPECT_EQ(App().PkgDisplay()->HintMarginLeft(), 5);
}

TEST_F(ControlTourPickers, AChosenHintSkinHoldsForTheNextStart) {
    // A first start would already have skin 171, and the test would then pass without any choice
    // being made. Starting from 0 makes the click a real change.
    WriteHintId(0);
    Start();
    OpenDialog<TFrConfig1>();
    ClickItem<TQzRadioGroup>("FrConfig1/RGHint", 1);
    Restart();
    EXPECT_TRUE(SkinnedHints(App()));
    EXPECT_EQ(App().CfgHints()->Skin()->Image()->Id(), 171);
    // 16 is the top margin of skin 171, against 9 for skin 172, so the margins must have come back
    // with the right skin.
    EXPECT_EQ(App().PkgDisplay()->HintMarginTop(), 16);
}

// A settings dialog chosen in the menu as a user chooses it, and closed by
// Escape typed into it.
template <class F>
void OpenThroughMenuAndEscape(TFrDemoMain& main, const char* item) {
    auto* entry = dynamic_cast<TQzMenuItem*>(main.FindComponent(item));
    ASSERT_NE(entry, nullptr) << item;
    // F is the dialog class the item must open, and Acted tells whether such a dialog came. The
    // actor has to be in place before the click, which does not return until the dialog has
    // closed.
    TModalActor<F> actor([](F& dialog) { TDriver(dialog).Press(VK_ESCAPE); });
    entry->Click();
    TDriver::Settle();
    EXPECT_TRUE(actor.Acted()) << item;
}

TEST_F(ControlTourPickers, EachSettingsDialogOpensAgainOnceClosed) {
    Start();
    // Three rounds, because a dialog left behind by one opening would show only when the same item
    // is chosen again.
    for (int time = 1; time <= 3; ++time) {
        OpenThroughMenuAndEscape<TFrSelConf>(*Main, "opThemes");
        OpenThroughMenuAndEscape<TFrSelLang>(*Main, "opLanguage");
        OpenThroughMenuAndEscape<TFrConfig1>(*Main, "opMConfig");
        EXPECT_TRUE(Messages.empty()) << time << ": " << (Messages.empty() ? String() : Messages.front());
        // Cleared so that a message from one round is not counted again in the next.
        Messages.clear();
    }
    for (const char* name : {"FrSelConf", "FrSelLang", "FrConfig1"})
        EXPECT_EQ(Main->FindComponent(name), nullptr) << name << " is gone once closed";
}

// Each settings dialog's frame carries its caption, in the chosen language.
TEST_F(ControlTourPickers, EachSettingsDialogsFrameShowsItsCaption) {
    Start();
    // The language changes while the program runs, so the dialogs opened later must take their
    // captions from the new one.
    App().PkgSetup()->SetLanguageFileName("German");
    TDriver::Settle();
    struct TCase {
        const char* Item;
        const char* Form;
    };
    for (const TCase& c :
         {TCase{"opThemes", "FrSelConf"}, TCase{"opLanguage", "FrSelLang"}, TCase{"opMConfig", "FrConfig1"}}) {
        // The two texts start out different on purpose: a dialog without a Title label leaves the
        // first one standing, and the comparison fails instead of finding two empty texts equal.
        String shown = "<no title>", caption;
        // TCtForm is a common base of the three dialogs, so one function serves them all. Escape
        // comes last because it closes the dialog whose caption and title are being read.
        const auto readTitle = [&](TCtForm& dialog) {
            caption = dialog.CForm->Caption();
            if (auto* title = dynamic_cast<TQzLabel*>(dialog.FindComponent("Title"))) shown = VarToStr(title->Value());
            TDriver(dialog).Press(VK_ESCAPE);
        };
        auto* entry = dynamic_cast<TQzMenuItem*>(Main->FindComponent(c.Item));
        ASSERT_NE(entry, nullptr) << c.Item;
        TModalActor<TCtForm> actor(readTitle);
        entry->Click();
        TDriver::Settle();
        ASSERT_TRUE(actor.Acted()) << c.Form;
        // Checked separately, since an empty caption and an empty title would pass the comparison
        // that follows.
        EXPECT_NE(caption, "") << c.Form;
        EXPECT_EQ(shown, caption) << c.Form;
    }
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
