#include <gtest/gtest.h>

#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/rtl/exceptions.h"

namespace {

// Records what each dialog was asked to show and answers with the last button.
class MessageBoxes : public ::testing::Test {
protected:
    MessageBoxes() {
        // Makes one recorder per dialog, differing only in the name it leaves in FDialog.
        auto record = [this](const char* dialog) {
            return [this, dialog](const TQzMessageBoxRequest& request) {
                FDialog = dialog;
                FRequest = request;
                // Answering with the last button shows that the dialog's answer reaches the
                // caller, and also where a long button list was cut off.
                return request.Buttons.empty() ? bkiNone : request.Buttons.back();
            };
        };
        SetMessageDialogs(record("styled"), record("plain"),
                          [this](const String& imagePkgName, Integer imageId, const String& text) {
                              // The help window has no request of its own, so its three arguments
                              // are packed into the text, as in "System/-1: Press F1 for help".
                              FDialog = "help";
                              FRequest = {};
                              FRequest.Text = imagePkgName + "/" + std::to_string(imageId) + ": " + text;
                          });
        // Knows the single message 10 of "System". False means there is no such message and leads
        // to the "Message Unknown" text.
        SetMessageLookup([](const String& pkgName, Integer id, String& text) {
            if (pkgName != "System" || id != 10) return false;
            text = "Delete %d records";
            return true;
        });
        // Every number of "User" is found, but only 1 has a text; this makes an existing but empty
        // entry different from an unknown package.
        SetTextLookup([](const String& pkgName, Integer id, String& text) {
            if (pkgName != "User") return false;
            text = id == 1 ? "Press F1 for help" : "";
            return true;
        });
    }
    ~MessageBoxes() override {
        // The callbacks hold a pointer to this fixture, so they must be gone before it is.
        SetMessageDialogs(nullptr, nullptr, nullptr);
        SetMessageLookup(nullptr);
        SetTextLookup(nullptr);
        SetDesignHostActive(false);
    }

    String FDialog;
    TQzMessageBoxRequest FRequest;
};

TEST_F(MessageBoxes, ByTextGoesToTheStyledDialog) {
    EXPECT_EQ(MessageBoxText(2, "Save the changes", {bkiYes, bkiNo}, bkiYes), bkiNo);
    EXPECT_EQ(FDialog, "styled");
    EXPECT_EQ(FRequest.Kind, 2);
    // A period is added to a text that came without one.
    EXPECT_EQ(FRequest.Text, "Save the changes.");
    EXPECT_EQ(FRequest.Buttons, (std::vector<TQzButtonKind>{bkiYes, bkiNo}));
    EXPECT_EQ(FRequest.Default, bkiYes);
    EXPECT_EQ(FRequest.HelpString, "");
    EXPECT_EQ(FRequest.HelpContext, 0);
}

TEST_F(MessageBoxes, ByNumber) {
    MessageBoxId(1, "System", 10, {bkiOK}, bkiOK);
    // Without arguments the placeholder is shown as it stands.
    EXPECT_EQ(FRequest.Text, "Delete %d records.");
    StyledMessageBoxId(1, "System", 99, {bkiOK}, bkiOK);
    EXPECT_EQ(FRequest.Text, "Message Unknown (System) (99)");  // no period added
    EXPECT_EQ(FDialog, "styled");
}

TEST_F(MessageBoxes, FormattedWithHelpReference) {
    // The 12 fills the placeholder, and the package "User" with number 4 travels along as the help
    // reference.
    EXPECT_EQ(StyledMessageBoxIdFmt(3, "System", 10, {12}, "User", 4, {bkiOK, bkiHelp}, bkiOK), bkiHelp);
    EXPECT_EQ(FRequest.Text, "Delete 12 records.");
    EXPECT_EQ(FRequest.HelpString, "User");
    EXPECT_EQ(FRequest.HelpContext, 4);
    StyledMessageBoxIdFmt(3, "System", 11, {12}, "", 0, {bkiOK}, bkiOK);
    EXPECT_EQ(FRequest.Text, "Message Unknown (System) (11)");
}

TEST_F(MessageBoxes, OnlyTheFirstEightButtonsAreShown) {
    const std::vector<TQzButtonKind> ten = {bkiOK,    bkiCancel, bkiHelp,  bkiYes,    bkiNo,
                                            bkiClose, bkiAbort,  bkiRetry, bkiIgnore, bkiAll};
    // The list is cut to eight before the dialog sees it, so its last button is bkiRetry, the
    // eighth of the ten.
    EXPECT_EQ(MessageBoxText(0, "x", ten, bkiOK), bkiRetry);
    EXPECT_EQ(FRequest.Buttons, std::vector<TQzButtonKind>(ten.begin(), ten.begin() + 8));
}

TEST_F(MessageBoxes, DesignHostUsesThePlainDialog) {
    SetDesignHostActive(true);
    MessageBoxText(0, "Text", {bkiOK}, bkiOK);
    EXPECT_EQ(FDialog, "plain");
    EXPECT_EQ(FRequest.Text, "Text.");
    MessageBoxId(0, "System", 99, {bkiOK}, bkiOK);
    EXPECT_EQ(FDialog, "plain");
    EXPECT_EQ(FRequest.Text, "Message Unknown (System) (99)");
    // The styled variants ask for their dialog by name, so the design host does not change it.
    StyledMessageBoxText(0, "Text", {bkiOK}, bkiOK);
    EXPECT_EQ(FDialog, "styled");
}

TEST_F(MessageBoxes, HelpWindow) {
    ShowHelpTextId("System", -1, "User", 1);
    EXPECT_EQ(FDialog, "help");
    EXPECT_EQ(FRequest.Text, "System/-1: Press F1 for help");
    ShowHelpTextId("", 3, "User", 2);  // exists but empty
    EXPECT_EQ(FRequest.Text, "/3: Message Unknown (User) (2)");
    ShowHelpTextId("", 3, "Nowhere", 1);
    EXPECT_EQ(FRequest.Text, "/3: Message Unknown (Nowhere) (1)");
}

// Uses no fixture, so no dialog is installed and the text, period included, arrives as the
// exception's message.
TEST(MessageBoxesWithoutDialogs, TheTextIsRaised) {
    try {
        MessageBoxText(0, "Disk full", {bkiOK}, bkiOK);
        FAIL() << "nothing raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Disk full.");
    }
    EXPECT_THROW(ShowHelpText("", 0, "Help"), Exception);
}

}  // namespace
