/*
 * Checks which dialog a message or help text ends up in: the library's styled windows, the plain
 * ones a design host gets, or handlers a program installed itself. Which one applies depends on
 * state shared by the whole process, namely the installed dialogs, the living application
 * components and the design host flag, so the fixture puts the flag back after each test. The
 * calls under test block until the dialog is answered. Each test therefore sets its handler
 * beforehand, lets it note title, text and buttons and close the dialog, and compares the notes
 * afterwards.
 */
#include <memory>

#include "lib/controls/button.h"
#include "lib/dialogs/help_window.h"
#include "lib/dialogs/library_dialogs.h"
#include "lib/dialogs/message_dialog.h"
#include "lib/dialogs/plain_help_window.h"
#include "lib/dialogs/plain_message_dialog.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "message_dialog_fixture.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/stock/button.h"

// A program's form, read from its form file: the application component and
// a button whose click fails with a library error.
class TOrdersForm : public TForm {
    QZ_OBJECT(TOrdersForm, TForm)
public:
    explicit TOrdersForm(TComponent* owner) : TForm(owner) {}
    // App and Post are filled when the form text is read, by way of the names published below.
    TQzCApplication* App = nullptr;
    TButton* Post = nullptr;
    // Nothing here catches the error, so it leaves the click handler and reaches the application's
    // own error handling.
    void PostClick(TObject*) { RaiseErrorId("Post", "System", 9); }
};

// These names must match the form text: the objects App and Post, and PostClick as the value of
// OnClick.
QZ_PUBLISHED(TOrdersForm, TForm) {
    field("App", &T::App);
    field("Post", &T::Post);
    method("PostClick", &T::PostClick);
}

namespace {

const char* const OrdersFormText = R"(object OrdersForm: TOrdersForm
  Left = 100
  Top = 100
  ClientWidth = 300
  ClientHeight = 200
  Caption = 'Orders'
  object App: TQzCApplication
  end
  object Post: TButton
    Left = 20
    Top = 20
    Width = 75
    Height = 25
    Caption = 'Post'
    OnClick = PostClick
  end
end
)";

}  // namespace

class LibraryDialogsTest : public MessageDialogTest {
protected:
    // The form text names TQzCApplication as a class, so the class has to be registered before a
    // form containing it can be read.
    void SetUp() override {
        MessageDialogTest::SetUp();
        RegisterClasses({TQzCApplication::StaticClass()});
    }
    // The design host flag outlives a test, and left on it would give the next test plain boxes.
    // The form goes before the base class removes the dialogs, because it owns an application
    // component.
    void TearDown() override {
        SetDesignHostActive(false);
        delete FOrders;
        FOrders = nullptr;
        MessageDialogTest::TearDown();
    }

    // Created only by the test that reads the form text; elsewhere it stays null and deleting it
    // does nothing.
    TOrdersForm* FOrders = nullptr;
};

// A program gets the library's dialog without code of its own: an error
// escaping a click handler shows in it, titled and drawn as an error.
TEST_F(LibraryDialogsTest, AnErrorOfTheLibraryShowsInTheStyledBox) {
    RegisterFormText(TOrdersForm::StaticClass(), OrdersFormText);
    Application->CreateForm(FOrders);
    // The form brings its own application component, so its System strings are loaded here, before
    // the click needs text 9.
    LoadStandardSystemStrings(FOrders->App->PkgLanguage()->SystemStrings());
    FOrders->Show();
    Settle();
    String title, text;
    std::vector<String> captions;
    Integer picture = -1;
    WhenShown<TFrMessage>([&](TFrMessage& box) {
        title = box.Caption();
        text = box.Text();
        picture = box.Picture()->Id();
        for (TQzBitBtn* button : box.ButtonControls()) captions.push_back(button->Caption());
        PressKey(VK_RETURN);
    });
    ClickControl(*FOrders->Post);
    Settle();
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "(Post) Incorrect date or time.");
    // The fixture numbers the pictures of the message types as 2 + type; an error is type 1, hence
    // 3.
    EXPECT_EQ(picture, 3);
    EXPECT_EQ(captions, (std::vector<String>{"Ok"}));
}

TEST_F(LibraryDialogsTest, TheDialogsComeWithTheFirstApplicationAndGoWithTheLast) {
    EXPECT_THROW(StyledMessageBoxText(1, "Nobody shows this", {bkiOK}, bkiOK), Exception)
        << "without an application the text is raised";
    StartApplication();
    EXPECT_TRUE(MessageDialogsInstalled());
    // The application component belongs to the main form and goes with it. FMain is cleared so
    // that TearDown does not delete the form again.
    delete FMain;
    FMain = nullptr;
    EXPECT_FALSE(MessageDialogsInstalled());
    try {
        StyledMessageBoxText(1, "Nobody shows this", {bkiOK}, bkiOK);
        FAIL() << "shown without an application";
    } catch (const Exception& e) {
        // The raised text has gained a closing period, as a shown one does.
        EXPECT_EQ(e.Message(), "Nobody shows this.");
    }
}

TEST_F(LibraryDialogsTest, DialogsAProgramInstalledItselfAreKept) {
    std::vector<String> shown;
    // Installed before the application starts, which is the order under test. The handler answers
    // No where the default is Yes, so the answer itself tells that this handler ran.
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest& request) {
            shown.push_back(request.Text);
            return bkiNo;
        },
        nullptr, nullptr);
    StartApplication();
    EXPECT_EQ(StyledMessageBoxText(3, "Mine", {bkiYes, bkiNo}, bkiYes), bkiNo);
    delete FMain;
    FMain = nullptr;
    // The last application is gone by now, and its going must not have taken the program's handler
    // along.
    EXPECT_EQ(StyledMessageBoxText(3, "Still mine", {bkiYes, bkiNo}, bkiYes), bkiNo);
    EXPECT_EQ(shown, (std::vector<String>{"Mine.", "Still mine."}));
}

// A design host gets the plain box of standard buttons.
TEST_F(LibraryDialogsTest, ADesignHostGetsThePlainBox) {
    StartApplication();
    SetDesignHostActive(true);
    struct TCase {
        std::vector<TQzButtonKind> Buttons;
        TQzButtonKind Default;
        Word Key;  // 0: the second button is clicked
        TQzButtonKind Answer;
    };
    // In turn: Enter takes the default button, Escape answers Cancel, and a click on the second
    // button answers Abort.
    const TCase cases[] = {
        {{bkiOK, bkiCancel}, bkiOK, VK_RETURN, bkiOK},
        {{bkiYes, bkiNo, bkiCancel}, bkiYes, VK_ESCAPE, bkiCancel},
        {{bkiRetry, bkiAbort}, bkiRetry, 0, bkiAbort},
    };
    for (const TCase& c : cases) {
        String title, text;
        std::vector<String> captions;
        std::vector<TRect> bounds;
        TRect client;
        // WhenShown skips the form it acted on last, comparing addresses. A new box may be given
        // the address of the deleted one, so the memory is cleared before each case.
        FActed = nullptr;
        WhenShown<TFrMsg>([&](TFrMsg& box) {
            title = box.Caption();
            text = box.Text();
            client = box.ClientRect();
            for (TButton* button : box.ButtonControls()) {
                captions.push_back(button->Caption());
                bounds.push_back(button->BoundsRect());
            }
            if (c.Key) PressKey(c.Key);
            else ClickControl(*box.ButtonControls()[1]);
        });
        EXPECT_EQ(MessageBoxText(1, "Plain", c.Buttons, c.Default), c.Answer);
        EXPECT_EQ(title, "Error");
        EXPECT_EQ(text, "Plain.");
        // An assertion that stops the test, because the checks below index captions and bounds by
        // button.
        ASSERT_EQ(bounds.size(), c.Buttons.size());
        EXPECT_EQ(captions[0], c.Buttons[0] == bkiOK ? "Ok" : c.Buttons[0] == bkiYes ? "&Yes" : "&Retry");
        // Each button is 75 wide with a gap of 4, less the gap after the last: two buttons take 2
        // * 79 - 4 = 154, three take 233.
        const Integer rowWidth = 79 * static_cast<Integer>(c.Buttons.size()) - 4;
        EXPECT_EQ(client.Height(), 48 + 29 + 8);
        // The row is centred and ends 4 above the bottom. In a client area 300 wide, two buttons
        // start at (300 - 154) / 2 = 73 and at 152; with the height of 85 they reach from 56 to
        // 81.
        for (size_t i = 0; i < bounds.size(); ++i)
            EXPECT_EQ(bounds[i], (TRect{(client.Width() - rowWidth) / 2 + 79 * Integer(i), client.Height() - 29,
                                        (client.Width() - rowWidth) / 2 + 79 * Integer(i) + 75, client.Height() - 4}));
    }
}

TEST_F(LibraryDialogsTest, ThePlainBoxWithoutCancelCannotBeClosed) {
    StartApplication();
    SetDesignHostActive(true);
    bool openAfterClose = false;
    String text;
    WhenShown<TFrMsg>([&](TFrMsg& box) {
        text = box.Text();
        SendMessage(box.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Settle();
        openAfterClose = box.Visible();
        // The box is still open and has to be answered, or the call below would not return. Yes is
        // not the default, so the answer can only come from this click.
        ClickControl(*box.ButtonControls()[0]);
    });
    EXPECT_EQ(MessageBoxId(3, "System", 999, {bkiYes, bkiNo}, bkiNo), bkiYes);
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(text, "Message Unknown (System) (999)") << "an unresolved message gets no period";
}

// The plain box's Help button opens the plain help window with the text of
// the strings package, or "Message Unknown" for a text it cannot find.
TEST_F(LibraryDialogsTest, ThePlainHelpWindowShowsATextOfAStringsPackage) {
    TQzCApplication* application = StartApplication();
    // Text 4 exists and text 5 does not, so the loop covers both a found and an unknown help text.
    application->PkgLanguage()->UserStrings().Texts().Add(4, "Invoices are numbered by year.");
    for (const Integer id : {4, 5}) {
        String helpText, helpTitle;
        Integer picture = 0;
        TFrMsg* shownBox = nullptr;
        // WhenShown acts on one form class only, while this handler follows two windows. The box
        // becomes active and its Help button is clicked, the help window is read and closed with
        // Escape, and the box becomes active again and is answered with Ok.
        Screen->OnActiveFormChange = [&](TObject*) {
            if (auto* help = dynamic_cast<TFrMsgHlp*>(Screen->ActiveForm())) {
                helpText = help->Text();
                helpTitle = help->Caption();
                picture = help->Picture()->Id();
                PressKey(VK_ESCAPE);
            } else if (auto* box = dynamic_cast<TFrMsg*>(Screen->ActiveForm())) {
                // Null on the box's first activation only. Without this the return from the help
                // window would click Help again, without end.
                if (!shownBox) {
                    shownBox = box;
                    Settle();
                    ClickControl(*box->ButtonControls()[1]);
                } else {
                    ClickControl(*box->ButtonControls()[0]);
                }
            }
        };
        const std::unique_ptr<TFrMsg> box(new TFrMsg(Application));
        EXPECT_EQ(box->Execute(2, "See the help.", "User", id, {bkiOK, bkiHelp}, bkiOK), bkiOK);
        // The handler refers to variables of this loop pass, so it must be gone before they are.
        Screen->OnActiveFormChange = nullptr;
        EXPECT_EQ(helpText, id == 4 ? String("Invoices are numbered by year.") : MessageUnknownText("User", 5));
        EXPECT_EQ(helpTitle, "Help");
        // Picture 1 is the help picture that StartApplication adds.
        EXPECT_EQ(picture, 1);
    }
}

// The plain box of a design host and a help window that scrolls, saved for a
// person to look at.
TEST_F(LibraryDialogsTest, PictureOfThePlainBoxAndAScrollingHelpWindow) {
    // Replaces the display from SetUp, and so comes before the application and its windows are
    // made.
    StartDisplay({TMonitor{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 580}, true}});
    StartApplication();
    SetDesignHostActive(true);
    WhenShown<TFrMsg>([&](TFrMsg& box) {
        Settle();
        Display->SaveWindowPng(box.Handle(), TestOutputFile("message_box_plain.png"));
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxText(3, "Do you want to record changes of Invoices?", {bkiYes, bkiNo, bkiCancel}, bkiYes),
              bkiYes);
    // The second picture is of the styled help window, so the design host is switched off first.
    SetDesignHostActive(false);
    String text;
    // Forty lines, enough to make the window scroll on a monitor 600 high.
    for (int i = 1; i <= 40; ++i) text += "Step " + std::to_string(i) + ": the value is checked against its mask.\n";
    FActed = nullptr;
    WhenShown<TFrMessageHlp>([&](TFrMessageHlp& help) {
        Settle();
        Display->SaveWindowPng(help.Handle(), TestOutputFile("help_window_scrolling.png"));
        PressKey(VK_ESCAPE);
    });
    ShowHelpText("", -1, text);
    EXPECT_TRUE(std::filesystem::exists(TestOutputFile("help_window_scrolling.png")));
}
