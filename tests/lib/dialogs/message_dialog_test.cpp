/*
 * Shows the library's message boxes and checks what they look like and which button kind they
 * answer. Showing a box blocks until it closes, so a callback is set up beforehand, mostly through
 * WhenShown. It runs while the box is on screen, copies what the test needs into locals and closes
 * the box by click, key or modal result. The expectations follow once the call has returned its
 * answer. Tests that begin with StartApplication see the application's labels, while those that
 * only call InstallLibraryMessageDialogs see the built-in fallbacks.
 */
#include <memory>

#include "lib/groups/config_dialogs.h"
#include "lib/controls/button.h"
#include "lib/dialogs/help_window.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "message_dialog_fixture.h"
#include "platform/controls/core/timer.h"

namespace {

// Values copied out of a box while it is shown, so that they can be compared after the modal call
// has returned. DefaultKind stays bkiNone when no shown button is the default one.
struct TSeenBox {
    String Title;
    String Text;
    std::vector<String> Captions;
    std::vector<String> Hints;
    TQzButtonKind DefaultKind = bkiNone;
    bool CloseBox = false;
    TRect Client;
    Integer PictureId = 0;
};

// `kinds` must list the kinds in the order of the shown buttons, because the buttons are matched
// to them by position alone.
TSeenBox Look(TFrMessage& box, const std::vector<TQzButtonKind>& kinds) {
    TSeenBox seen{box.Caption(),    box.Text(),         {}, {}, bkiNone, box.BorderIcons().Contains(biSystemMenu),
                  box.ClientRect(), box.Picture()->Id()};
    for (size_t i = 0; i < box.ButtonControls().size(); ++i) {
        TQzBitBtn* button = box.ButtonControls()[i];
        seen.Captions.push_back(button->Caption());
        seen.Hints.push_back(button->Hint());
        // `kinds` is read only at the index of a default button, so a test that ignores
        // DefaultKind can pass any list that is long enough. Should several buttons be default,
        // the last one is kept.
        if (button->Default()) seen.DefaultKind = kinds[i];
    }
    return seen;
}

}  // namespace

// Each button of each set answers its own kind when clicked; captions and
// hints are the System labels of the kinds.
TEST_F(MessageDialogTest, EveryButtonOfEverySetAnswersItsKind) {
    StartApplication();
    struct TCase {
        std::vector<TQzButtonKind> Buttons;
        std::vector<String> Captions;
    };
    const TCase cases[] = {
        {{bkiOK}, {"Ok"}},
        {{bkiOK, bkiCancel}, {"Ok", "Cancel"}},
        {{bkiYes, bkiNo}, {"&Yes", "&No"}},
        {{bkiYes, bkiNo, bkiCancel}, {"&Yes", "&No", "Cancel"}},
        {{bkiAbort, bkiRetry, bkiIgnore}, {"A&bort", "&Retry", "&Ignore"}},
        {{bkiCommit, bkiRollBack, bkiAll, bkiClose, bkiDetail},
         {"&Upd.Changes", "Can.Chan&ges", "&All", "&Close", "Detail"}},
    };
    // A box is shown once for each button of each set, 1 + 2 + 2 + 3 + 3 + 5 = 16 boxes in all,
    // because a click ends the box it lands in.
    for (const TCase& c : cases) {
        for (size_t pressed = 0; pressed < c.Buttons.size(); ++pressed) {
            std::vector<String> captions;
            FActed = nullptr;
            WhenShown<TFrMessage>([&](TFrMessage& box) {
                for (TQzBitBtn* button : box.ButtonControls()) captions.push_back(button->Caption());
                ClickControl(*box.ButtonControls()[pressed]);
            });
            // The default is the first button throughout, so for every later button the expected
            // answer can come only from the click and not from the default.
            const TQzButtonKind answer = StyledMessageBoxText(2, "Pick one", c.Buttons, c.Buttons[0]);
            EXPECT_EQ(answer, c.Buttons[pressed]) << "button " << pressed << " of " << c.Captions.size();
            EXPECT_EQ(captions, c.Captions);
        }
    }
}

TEST_F(MessageDialogTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    StartApplication();
    struct TCase {
        const char* What;
        std::vector<TQzButtonKind> Buttons;
        TQzButtonKind Default;
        Word Key;
        TQzButtonKind Answer;
    };
    // The Enter cases put the default on the first, second and third button in turn, so a box that
    // merely took its first button would fail. The Escape cases keep the default away from Cancel,
    // so an answer of bkiCancel cannot come from the default button.
    const TCase cases[] = {
        {"Enter on OK", {bkiOK, bkiCancel}, bkiOK, VK_RETURN, bkiOK},
        {"Enter on the second", {bkiYes, bkiNo}, bkiNo, VK_RETURN, bkiNo},
        {"Enter on the last of three", {bkiYes, bkiNo, bkiCancel}, bkiCancel, VK_RETURN, bkiCancel},
        {"Escape with a default elsewhere", {bkiYes, bkiNo, bkiCancel}, bkiYes, VK_ESCAPE, bkiCancel},
        {"Escape on Retry and Cancel", {bkiRetry, bkiCancel}, bkiRetry, VK_ESCAPE, bkiCancel},
    };
    for (const TCase& c : cases) {
        FActed = nullptr;
        WhenShown<TFrMessage>([&](TFrMessage&) { PressKey(c.Key); });
        EXPECT_EQ(StyledMessageBoxText(3, "Go on?", c.Buttons, c.Default), c.Answer) << c.What;
    }
}

TEST_F(MessageDialogTest, WithoutACancelButtonNeitherEscapeNorClosingEndsTheBox) {
    StartApplication();
    bool closeBox = true;
    int closeAttempts = 0;
    // Escape, a posted WM_CLOSE and the system menu's close command are tried one after the other
    // on the same box, which has to survive all three.
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        closeBox = box.BorderIcons().Contains(biSystemMenu);
        PressKey(VK_ESCAPE);
        Settle();
        // PostMessage only queues the message and returns at once, so the Settle after it has to
        // come before the box's state is read.
        PostMessage(box.Handle(), WM_CLOSE, 0, 0);
        Settle();
        // Alt+F4
        SendMessage(box.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Settle();
        // This is no running count: it becomes 3 only if the box is still visible after the last
        // attempt, and 0 otherwise.
        closeAttempts = box.Visible() ? 3 : 0;
        // Clicking No ends the modal call. As the default is Yes, the answer bkiNo also shows that
        // none of the earlier attempts supplied the result.
        ClickControl(*box.ButtonControls()[1]);
    });
    EXPECT_EQ(StyledMessageBoxText(3, "Save?", {bkiYes, bkiNo}, bkiYes), bkiNo);
    EXPECT_FALSE(closeBox);
    EXPECT_EQ(closeAttempts, 3) << "the box stayed open";
}

TEST_F(MessageDialogTest, ClosingTheWindowOfABoxWithCancelAnswersCancel) {
    StartApplication();
    bool closeBox = false;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        closeBox = box.BorderIcons().Contains(biSystemMenu);
        // No button is clicked and no key pressed here, so the close command alone has to end the
        // box. The default is OK, which keeps the expected Cancel distinct from it.
        SendMessage(box.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(StyledMessageBoxText(1, "Stop?", {bkiOK, bkiCancel}, bkiOK), bkiCancel);
    EXPECT_TRUE(closeBox);
}

// Title and icon follow the message type; any other type acts as 0.
TEST_F(MessageDialogTest, TheTypeChoosesTitleAndIcon) {
    StartApplication();
    struct TCase {
        Byte Type;
        const char* Title;
        Integer Icon;
        TColor Color;
    };
    // Type 9 lies outside the four known types and must give the same title, icon id and colour as
    // type 0.
    const TCase cases[] = {
        {0, "Caution", 2, TypeColors[0]},      {1, "Error", 3, TypeColors[1]},   {2, "Information", 4, TypeColors[2]},
        {3, "Confirmation", 5, TypeColors[3]}, {9, "Caution", 2, TypeColors[0]},
    };
    for (const TCase& c : cases) {
        TSeenBox seen;
        COLORREF iconCentre = 0;
        FActed = nullptr;
        WhenShown<TFrMessage>([&](TFrMessage& box) {
            seen = Look(box, {bkiOK});
            // The 48-pixel picture column, the 32-pixel icon centred in it:
            // a point of its disc left of the mark.
            const TRect panel = box.Panel()->ClientRect();
            // x is 4 + 24 - 10 = 18: the margin, half the picture column, then 10 pixels to the
            // left. For y, the 29 of the button row and the 8 of margins are taken off the height,
            // so a panel 85 high gives 4 + 48 / 2 = 28.
            iconCentre = PixelAt(*box.Panel(), TPoint{4 + 24 - 10, 4 + (panel.Height() - 29 - 8) / 2});
            PressKey(VK_RETURN);
        });
        // The answer is not checked, as this test is only about the look. Enter on the single
        // button is just the way to end the box.
        StyledMessageBoxText(c.Type, "Look at me", {bkiOK}, bkiOK);
        EXPECT_EQ(seen.Title, c.Title) << int(c.Type);
        EXPECT_EQ(seen.PictureId, c.Icon) << int(c.Type);
        EXPECT_EQ(iconCentre, COLORREF(c.Color)) << int(c.Type);
    }
}

TEST_F(MessageDialogTest, WithoutAnApplicationTheBoxFallsBackOnEnglishCaptionsAndTheStandardWidth) {
    InstallLibraryMessageDialogs();
    TSeenBox seen;
    TRect button;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        // The kinds repeat the order passed to the box below, so that the default button at index
        // 1 is reported as bkiOK.
        seen = Look(box, {bkiNone, bkiOK, bkiCommit});
        button = box.ButtonControls()[1]->BoundsRect();
        ClickControl(*box.ButtonControls()[0]);
    });
    // bkiNone is shown as a real button here and answers its own kind when clicked. The default is
    // OK, so the answer does not come from there.
    EXPECT_EQ(StyledMessageBoxText(0, "Plain", {bkiNone, bkiOK, bkiCommit}, bkiOK), bkiNone);
    // With an application the same bkiCommit button reads "&Upd.Changes"; "Commit" is the fallback
    // used when no label can be looked up.
    EXPECT_EQ(seen.Captions, (std::vector<String>{"None", "Ok", "Commit"}));
    EXPECT_EQ(seen.Hints, (std::vector<String>{"", "", ""})) << "hints have no fallback";
    EXPECT_EQ(seen.Title, "Caution") << "no title label resolves: the standard one stands in";
    EXPECT_EQ(seen.DefaultKind, bkiOK);
    EXPECT_EQ(button.Width(), 75);
    EXPECT_EQ(button.Height(), 25);
}

// A box shown before the application's packages are read (the first error
// of a damaged file at start) still has its kind's title and picture.
TEST_F(MessageDialogTest, WithoutItsPackagesABoxHasItsKindsTitleAndPicture) {
    InstallLibraryMessageDialogs();
    struct TCase {
        Byte Type;
        const char* Title;
        TColor Colour;
    };
    // TColor keeps blue in the high byte and red in the low one, so 0x2020C0 is a red and 0xC06020
    // a blue. Types 2 and 3 share their colour, which leaves the title to tell them apart.
    const TCase cases[] = {{0, "Caution", TColor(0x00C8F0)},
                           {1, "Error", TColor(0x2020C0)},
                           {2, "Information", TColor(0xC06020)},
                           {3, "Confirmation", TColor(0xC06020)}};
    for (const TCase& c : cases) {
        // Adds the type to the message of any expectation that fails in this round of the loop.
        SCOPED_TRACE(int(c.Type));
        TSeenBox seen;
        int coloured = 0;
        FActed = nullptr;
        WhenShown<TFrMessage>([&](TFrMessage& box) {
            seen = Look(box, {bkiOK});
            // Points across the 32-pixel picture centred in its column.
            const TRect panel = box.Panel()->ClientRect();
            // Uses the box's own picture size for the column: with 48 pixels the centre lies at x
            // = 4 + 24 = 28.
            const TPoint centre{4 + box.PictureSize() / 2, 4 + (panel.Height() - 29 - 8) / 2};
            // Steps of 4 from -8 to 8 give a grid of 5 by 5, so 25 points are read and each exact
            // match adds one. Five matches are enough, which leaves room for points that fall on
            // other colours of the picture.
            for (int dy = -8; dy <= 8; dy += 4)
                for (int dx = -8; dx <= 8; dx += 4)
                    coloured += PixelAt(*box.Panel(), TPoint{centre.X + dx, centre.Y + dy}) == COLORREF(c.Colour);
            PressKey(VK_RETURN);
        });
        StyledMessageBoxText(c.Type, "Cannot read the file", {bkiOK}, bkiOK);
        EXPECT_EQ(seen.Title, c.Title);
        EXPECT_GE(coloured, 5) << "no picture of the kind";
    }
}

// A one-line text: 48 + 29 high inside, 8 more around; the row of buttons
// sets the width when it is wider than picture and text.
TEST_F(MessageDialogTest, AOneLineTextMakesABoxOfTheMinimumHeight) {
    InstallLibraryMessageDialogs();
    TSeenBox seen;
    std::vector<TRect> buttons;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        seen = Look(box, {bkiYes, bkiNo, bkiCancel});
        for (TQzBitBtn* button : box.ButtonControls()) buttons.push_back(button->BoundsRect());
        // The set holds a Cancel button, so Escape ends the box. The positions are copied before
        // that, while the buttons are still laid out.
        PressKey(VK_ESCAPE);
    });
    StyledMessageBoxText(3, "Ok?", {bkiYes, bkiNo, bkiCancel}, bkiYes);
    EXPECT_EQ(seen.Client.Height(), 85);
    // Each button takes 75 pixels and a gap of 4, and the last one has no gap after it: 3 * 79 - 4
    // = 233. With the margins the client area is 241 wide.
    const Integer rowWidth = 79 * 3 - 4;
    EXPECT_EQ(seen.Client.Width(), rowWidth + 8);
    ASSERT_EQ(buttons.size(), 3u);
    // The second button, for example, runs from 4 + 79 = 83 to 158 across and from 85 - 29 = 56 to
    // 81 down, which leaves the margin of 4 below the row.
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i], (TRect{4 + Integer(79 * i), 85 - 29, 4 + Integer(79 * i) + 75, 85 - 29 + 25})) << i;
}

TEST_F(MessageDialogTest, EightButtonsAtMostAreShown) {
    InstallLibraryMessageDialogs();
    TSeenBox seen;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        // The kinds are placeholders, because DefaultKind is not checked; the list only has to be
        // as long as the row of eight.
        seen = Look(box, std::vector<TQzButtonKind>(8, bkiOK));
        ClickControl(*box.ButtonControls()[7]);
    });
    // The eighth kind is the first that is not OK, so the answer bkiYes proves that the button at
    // index 7 is the eighth of the list. The No and All after it are dropped.
    const std::vector<TQzButtonKind> ten = {bkiOK, bkiOK, bkiOK, bkiOK, bkiOK, bkiOK, bkiOK, bkiYes, bkiNo, bkiAll};
    EXPECT_EQ(StyledMessageBoxText(2, "Many", ten, bkiOK), bkiYes);
    EXPECT_EQ(seen.Captions.size(), 8u);
    // 8 * 79 - 4 = 628, the same sum as for a shorter row, plus the margins of 4 on both sides.
    EXPECT_EQ(seen.Client.Width(), 628 + 8) << "the row of eight buttons is 628 wide";
}

// A long text wraps at half the monitor less picture and margins; the box
// grows in height, not in width.
TEST_F(MessageDialogTest, ALongTextWrapsAndTheBoxGrowsInHeight) {
    // The monitor is set up before the box is shown, because the limit checked below follows from
    // its width: 1024 / 2 = 512.
    StartDisplay({TMonitor{TRect{0, 0, 1024, 768}, TRect{0, 0, 1024, 740}, true}});
    InstallLibraryMessageDialogs();
    String text;
    // Makes 410 characters: ten words of six and fifty of seven, each counted with its space. The
    // spaces give the text places to wrap.
    for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " ";
    TSeenBox seen;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        seen = Look(box, {bkiOK});
        PressKey(VK_RETURN);
    });
    StyledMessageBoxText(2, text, {bkiOK}, bkiOK);
    // The bounds are loose because the exact width depends on where the words break. The lower one
    // rules out a box that wraps much too early, and the height above 85 shows that there is more
    // than one line.
    EXPECT_LE(seen.Client.Width(), 512 + 8) << "L = 512 on a 1024-pixel monitor";
    EXPECT_GT(seen.Client.Width(), 400) << "the text fills the width before it wraps";
    EXPECT_GT(seen.Client.Height(), 85) << "several lines";
}

TEST_F(MessageDialogTest, ADefaultKindNotShownMakesNoButtonDefault) {
    StartApplication();
    TSeenBox seen;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        seen = Look(box, {bkiYes, bkiNo});
        ClickControl(*box.ButtonControls()[0]);
    });
    // bkiRetry is not among the buttons passed, so no button may take its place as the default.
    // The answer comes from the click on Yes.
    EXPECT_EQ(StyledMessageBoxText(3, "Yes?", {bkiYes, bkiNo}, bkiRetry), bkiYes);
    EXPECT_EQ(seen.DefaultKind, bkiNone);
}

TEST_F(MessageDialogTest, AHelpFileButtonAsksForItsContextAndLeavesTheBoxOpen) {
    StartApplication();
    std::vector<intptr_t> contexts;
    String helpFile;
    // Stands in for the help system: it records the context and the file current at that moment.
    // Setting callHelp to false keeps the application from opening the help file itself.
    Application->OnHelp = [&](Word, intptr_t data, bool& callHelp) {
        contexts.push_back(data);
        helpFile = Application->CurrentHelpFile();
        callHelp = false;
        return true;
    };
    // Each flag starts at the opposite of what is expected, so the test also fails if the callback
    // never runs.
    bool timerBefore = false, timerAfter = true, openAfterHelp = false;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        timerBefore = box.ActivationTimer()->Enabled();
        // Help is the second button. The state is read after Settle and before the click on OK,
        // since that click ends the box.
        ClickControl(*box.ButtonControls()[1]);
        Settle();
        timerAfter = box.ActivationTimer()->Enabled();
        openAfterHelp = box.Visible();
        ClickControl(*box.ButtonControls()[0]);
    });
    // The leading ampersand marks the name as a help file: the handler sees "orders.hlp" without
    // it, and 12 arrives as the context. A name without the mark, such as "User" in the next test,
    // is taken as a package that holds the text.
    const TQzButtonKind answer =
        StyledMessageBoxIdFmt(1, "System", 22, {TVarRec(7)}, "&orders.hlp", 12, {bkiOK, bkiHelp}, bkiOK);
    // The handler refers to locals of this test, so it must be removed before they go out of
    // scope.
    Application->OnHelp = nullptr;
    EXPECT_EQ(answer, bkiOK);
    EXPECT_EQ(contexts, (std::vector<intptr_t>{12}));
    EXPECT_EQ(helpFile, "orders.hlp");
    EXPECT_TRUE(timerBefore);
    EXPECT_FALSE(timerAfter) << "the help may stay in front";
    EXPECT_TRUE(openAfterHelp);
}

TEST_F(MessageDialogTest, APackageHelpButtonShowsTheTextInAHelpWindow) {
    TQzCApplication* application = StartApplication();
    // The text has to be stored under number 4 before the box is shown, as the Help button looks
    // it up by package name and number.
    application->PkgLanguage()->UserStrings().Texts().Add(4, "Orders are kept for ten years.");
    String helpText, helpTitle;
    bool boxOpenMeanwhile = false;
    TFrMessage* shownBox = nullptr;
    // This handler drives the whole exchange. The box becomes active and Help is clicked; the help
    // window becomes active, is read and closed with Escape; the box becomes active again and OK
    // is clicked.
    Screen->OnActiveFormChange = [&](TObject*) {
        if (auto* help = dynamic_cast<TFrMessageHlp*>(Screen->ActiveForm())) {
            helpText = help->Text();
            helpTitle = help->Caption();
            boxOpenMeanwhile = shownBox && shownBox->Visible();
            PressKey(VK_ESCAPE);
        } else if (auto* box = dynamic_cast<TFrMessage*>(Screen->ActiveForm())) {
            if (!shownBox) {
                // Set before the click, because the help window and the return to the box both run
                // this handler again: the first reads shownBox to see whether the box is still
                // open, the second relies on it to choose OK instead of Help.
                shownBox = box;
                Settle();
                ClickControl(*box->ButtonControls()[1]);
            } else {
                // Back from the help: the Help button has the focus now, so
                // Enter would ask for the help again.
                ClickControl(*box->ButtonControls()[0]);
            }
        }
    };
    EXPECT_EQ(StyledMessageBoxIdFmt(2, "System", 93, {}, "User", 4, {bkiOK, bkiHelp}, bkiOK), bkiOK);
    EXPECT_EQ(helpText, "Orders are kept for ten years.");
    EXPECT_EQ(helpTitle, "Help");
    EXPECT_TRUE(boxOpenMeanwhile);
}

// A box of each type and a help window, saved for a person to look at.
TEST_F(MessageDialogTest, PictureOfABoxOfEachTypeAndAHelpWindow) {
    StartApplication();
    const char* const files[4] = {"message_box_caution.png", "message_box_error.png", "message_box_information.png",
                                  "message_box_confirmation.png"};
    const char* const texts[4] = {"The selected image will be erased. Do you want to continue?",
                                  "(Grid1) Version of file 'orders.dis' incorrect. (Configuration of Screen)",
                                  "Not more coincidences found", "Do you want to save the changes in 'Invoices 2026'?"};
    const std::vector<TQzButtonKind> buttons[4] = {
        {bkiOK, bkiCancel}, {bkiOK}, {bkiOK, bkiHelp}, {bkiYes, bkiNo, bkiCancel}};
    // The type is also the index into the files, texts and buttons above, so the three arrays must
    // keep the order caution, error, information, confirmation.
    for (Byte type = 0; type < 4; ++type) {
        FActed = nullptr;
        WhenShown<TFrMessage>([&](TFrMessage& box) {
            Settle();
            Display->SaveWindowPng(box.Handle(), TestOutputFile(files[type]));
            // The first button is OK or Yes and is also the default in each set; any answer would
            // do, as only the picture matters.
            ClickControl(*box.ButtonControls()[0]);
        });
        StyledMessageBoxText(type, texts[type], buttons[type], buttons[type][0]);
    }
    String help;
    for (int i = 0; i < 3; ++i)
        help +=
            "The mask places the typed characters in its slots: '#' stands for a character you type, every "
            "other character is shown as it is, and '~' before '#' makes it a fixed character.\n";
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& window) {
        Settle();
        Display->SaveWindowPng(window.Handle(), TestOutputFile("help_window.png"));
        PressKey(VK_ESCAPE);
    });
    ShowHelpText("", -1, help);
    // Only the help window's file is checked for. The pictures of the four boxes are written
    // without an expectation.
    EXPECT_TRUE(std::filesystem::exists(TestOutputFile("help_window.png")));
}

namespace {

// The application's look of its message boxes: a gradient frame, dark red
// text and buttons on a light gradient of their own.
void UseMessageLook(TQzCApplication& application) {
    // Defines the named sets in the display package first and then points the message
    // configuration at them by name. The names must match exactly, since they are the only link
    // between the two.
    TQzPkgDisplay& display = *application.PkgDisplay();
    TQzPkgDisplaySetBackGround* frame = display.SetsBackGround().Add("Msg_Frame");
    frame->SetStyle(1);
    // With red in the low byte, 0xF0E0C0 is a light blue and 0xC08040 a stronger one. The skin
    // test depends on this blue ground to find the red text by its colour.
    frame->SetColor1(TColor(0xF0E0C0));
    frame->SetColor2(TColor(0xC08040));
    TQzPkgDisplaySetBackGround* buttons = display.SetsBackGround().Add("Msg_Buttons");
    buttons->SetStyle(1);
    buttons->SetColor1(clWhite);
    buttons->SetColor2(TColor(0xE0C8A0));
    display.SetsColor().Add("Msg_Text")->SetColor(TColor(0x000090));
    TQzCfgMessages& look = *application.CfgMessages();
    look.SetBackGround()->SetName("Msg_Frame");
    look.SetColText()->SetName("Msg_Text");
    look.Buttons()->SetBackGround()->SetName("Msg_Buttons");
    look.Buttons()->SetColText()->SetName("Msg_Text");
    // Replaces the standard button width of 75, so that a box using this look can be told from one
    // that ignores it.
    look.SetButtonsWidth(90);
}

}  // namespace

// With the common-window skin the box grows by the frame's margins and
// title; the application's look gives the buttons their width.
TEST_F(MessageDialogTest, TheApplicationsConfigurationSkinsTheBox) {
    TQzCApplication* application = StartApplication();
    UseMessageLook(*application);
    TQzPkgDisplay& display = *application->PkgDisplay();
    // The skin and the flat buttons are switched on before the box is shown, because the callback
    // checks a box that is already laid out.
    display.SetWndWinRgn(true);
    application->CfgMessages()->Buttons()->SetFlat(true);
    TSeenBox seen;
    bool synchronised = false, closeButton = false, textColoured = false;
    std::vector<TRect> buttons;
    std::vector<bool> flat;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        seen = Look(box, {bkiOK, bkiCancel});
        synchronised = box.Frame()->SyncCommonWnds();
        // The frame may return null for a close button it does not have, so the pointer is tested
        // before its visibility is read.
        closeButton = box.Frame()->CaptionButton(cbkClose) && box.Frame()->CaptionButton(cbkClose)->Visible();
        for (TQzBitBtn* button : box.ButtonControls()) {
            buttons.push_back(button->BoundsRect());
            flat.push_back(button->Flat());
        }
        Settle();
        // Covers the text alone. With a picture of 48 it starts at x = 56, and the 33 taken off
        // the height leave out the button row, whose captions use the same red and would satisfy
        // the search on their own.
        const TRect text{box.PictureSize() + 8, 4, box.Panel()->Width() - 4, box.Panel()->Height() - 33};
        for (int y = text.Top; y < text.Bottom && !textColoured; ++y)
            for (int x = text.Left; x < text.Right && !textColoured; ++x) {
                // Red shows only in the configured text: the ground is blue
                // and the default text black, and their blends never turn red.
                const COLORREF pixel = PixelAt(*box.Panel(), TPoint{x, y});
                // The configured text has red 0x90 and green 0, a difference of 144. Both colours
                // of the frame have more green than red, so 60 separates them clearly while
                // letting blended edges of the letters count.
                textColoured = int(GetRValue(pixel)) - int(GetGValue(pixel)) > 60;
            }
        Display->SaveWindowPng(box.Handle(), TestOutputFile("message_box_skinned.png"));
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(StyledMessageBoxText(3, "Keep the changes?", {bkiOK, bkiCancel}, bkiOK), bkiOK);
    EXPECT_TRUE(synchronised);
    EXPECT_TRUE(closeButton) << "the skinned frame draws the close box of a box with Cancel";
    EXPECT_TRUE(textColoured) << "the text in the configured colour";
    const Integer frameWidth = display.WndMarginLeft() + display.WndMarginRight();
    const Integer frameHeight =
        display.WndMarginTop() + display.WndMarginBottom() + display.WndTitleHeight() + display.WndMarginAfterTitle();
    EXPECT_EQ(seen.Client.Height(), 48 + 29 + 8 + frameHeight);
    // Two buttons of 90 with their gap take 184, and the margins make it 192 before the frame is
    // added. This is a lower bound, because picture and text may need more than the row.
    EXPECT_GE(seen.Client.Width(), (90 + 4) * 2 - 4 + 8 + frameWidth);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].Width(), 90);
    EXPECT_EQ(buttons[1].Left - buttons[0].Left, 94);
    EXPECT_EQ(flat, (std::vector<bool>{true, true})) << "the configured flat buttons";
}

// A custom box takes its own title and picture; without a picture the text
// starts at the left edge. A modal result that is no button's answers Cancel.
TEST_F(MessageDialogTest, ACustomBoxHasItsOwnTitleAndPicture) {
    TQzCApplication* application = StartApplication();
    // Puts an icon under number 20 into the "User" images, so that the first case has a picture to
    // find.
    AddIcon(application->PkgDisplay()->UserImages().Images(), 20, HelpColor, 40, "*");
    struct TCase {
        const char* ImagePkg;
        Integer ImageId;
        Integer PictureSize;
    };
    // Only the first case gets the picture column of 48 pixels. The others have none, yet the
    // picture still reports the id that was passed, even -1.
    const TCase cases[] = {{"User", 20, 48}, {"", 20, 0}, {"User", -1, 0}};
    for (const TCase& c : cases) {
        const std::unique_ptr<TFrMessage> box(new TFrMessage(Application));
        String title;
        // None of the cases can produce these starting values, so a callback that did not run is
        // noticed.
        Integer pictureSize = -1, pictureId = -2;
        TQzCenterOptions centring = ceoPriorWindow;
        FActed = nullptr;
        WhenShown<TFrMessage>([&](TFrMessage& shown) {
            title = shown.Caption();
            pictureSize = shown.PictureSize();
            pictureId = shown.Picture()->Id();
            centring = shown.CForm()->CenterOptions();
            shown.SetModalResult(42);
        });
        // The type is 1, which would give the title "Error"; the expected "Orders" shows that the
        // title passed here comes first.
        const TQzButtonKind answer = box->Execute(true, ceoMainWindow, 1, "Orders", c.ImagePkg, c.ImageId,
                                                  "Custom text", "", 0, {bkiYes, bkiNo}, bkiYes);
        EXPECT_EQ(answer, bkiCancel) << "42 is no button's number";
        EXPECT_EQ(title, "Orders");
        EXPECT_EQ(pictureSize, c.PictureSize) << c.ImagePkg << " " << c.ImageId;
        EXPECT_EQ(pictureId, c.ImageId);
        EXPECT_EQ(centring, ceoMainWindow);
    }
}

// While it is shown the box takes the activation back every second, so that
// it is not lost behind another window, until its Help button is pressed.
TEST_F(MessageDialogTest, TheBoxTakesTheActivationBackUntilHelpIsPressed) {
    StartApplication();
    UInt64 now = 1'000'000;
    // Replaces the clock by a counter before the box is shown, so that a second passes without
    // waiting and the timing does not depend on the machine.
    SetTickCountSource([&] { return now; });
    const auto advance = [&](UInt64 ms) {
        // Moves one millisecond at a time and settles after each, so that a timer is served when
        // it falls due and not after one big jump.
        for (UInt64 i = 0; i < ms; ++i) {
            ++now;
            Settle();
        }
    };
    Application->OnHelp = [](Word, intptr_t, bool& callHelp) {
        callHelp = false;
        return true;
    };
    // Declared outside the callback, so the second window exists for as long as the box is open
    // and is freed at the end of the test.
    std::unique_ptr<TForm> other;
    bool otherActiveFirst = false, boxBackAfterASecond = false, otherKeptAfterHelp = false;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        other.reset(CreateNewForm<TForm>(nullptr));
        other->SetBounds(700, 500, 200, 100);
        other->Show();
        Settle();
        // Confirms that the box really lost the activation; without this, finding it active a
        // second later would prove nothing.
        otherActiveFirst = GetActiveWindow() == other->Handle();
        advance(1000);
        boxBackAfterASecond = GetActiveWindow() == box.Handle();
        ClickControl(*box.ButtonControls()[1]);
        Settle();
        // The activation is given to the other window by hand, as the click on Help went to the
        // box. Two seconds then cover two periods of the timer, in which the box must not come
        // back.
        SetActiveWindow(other->Handle());
        advance(2000);
        otherKeptAfterHelp = GetActiveWindow() == other->Handle();
        ClickControl(*box.ButtonControls()[0]);
    });
    EXPECT_EQ(StyledMessageBoxIdFmt(2, "System", 93, {}, "&orders.hlp", 3, {bkiOK, bkiHelp}, bkiOK), bkiOK);
    Application->OnHelp = nullptr;
    // The clock refers to the local counter and must be taken out before that goes away.
    SetTickCountSource(nullptr);
    EXPECT_TRUE(otherActiveFirst);
    EXPECT_TRUE(boxBackAfterASecond);
    EXPECT_TRUE(otherKeptAfterHelp);
}

// The text is shown as it is given: an ampersand is a character of its own,
// not the mark of an accelerator.
TEST_F(MessageDialogTest, AnAmpersandInTheTextIsShown) {
    InstallLibraryMessageDialogs();
    // Shows a box with the given text and returns its width. The single button keeps the row
    // narrow, so the text decides the width.
    const auto boxWidth = [&](const String& text) {
        Integer width = 0;
        FActed = nullptr;
        WhenShown<TFrMessage>([&](TFrMessage& box) {
            width = box.ClientWidth();
            PressKey(VK_RETURN);
        });
        StyledMessageBoxText(2, text, {bkiOK}, bkiOK);
        return width;
    };
    // The second text is the first without its ampersand, both spaces kept. If the ampersand were
    // taken as an accelerator mark it would take no room and both boxes would be equally wide.
    EXPECT_GT(boxWidth("Fish & Chips"), boxWidth("Fish  Chips"));
}

// A box is centred on the window that was active when it was asked for.
TEST_F(MessageDialogTest, TheBoxIsCentredOnTheWindowThatWasActive) {
    StartApplication();
    // Moves the main window off the middle of the screen, to a centre of (650, 500), so that
    // centring on the window differs from centring on its corner.
    FMain->SetBounds(400, 300, 500, 400);
    Settle();
    TRect box;
    WhenShown<TFrMessage>([&](TFrMessage& shown) {
        box = shown.BoundsRect();
        PressKey(VK_RETURN);
    });
    StyledMessageBoxText(2, "Centred", {bkiOK}, bkiOK);
    const TRect main = FMain->BoundsRect();
    // One pixel of tolerance allows for the rounding when an odd size is halved.
    EXPECT_NEAR((box.Left + box.Right) / 2, (main.Left + main.Right) / 2, 1);
    EXPECT_NEAR((box.Top + box.Bottom) / 2, (main.Top + main.Bottom) / 2, 1);
}
