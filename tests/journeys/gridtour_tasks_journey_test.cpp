// GridTour's everyday tasks as a user does them, with real mouse and keys:
// a customer's note written at its end, a group renumbered while it has
// members, a picture file added for the payment types, and an invoice number
// searched that no invoice has.
#include <filesystem>
#include <string>

#include "journeys/journey_fixture.h"
#include "journeys/gridtour_steps.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"

namespace {

class GridTourTasksJourney : public JourneyTest {
protected:
    void SetUp() override {
        Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
        Program->Start("FrUsers1T");
    }

    // A click on the person's row of the login list, the password typed and Enter.
    void LogInAs(const std::string& code, const std::string& password) {
        ChoosePerson(*Program, code);
        Program->WaitFor("the password edit to take the focus",
                         [&] { return Program->Control("FrPassword1/EdPassword").Focused; });
        Program->Type(password);
        Program->Key("Return");
    }

    void LogInAsJohn() {
        LogInAs("John", "john");
        Program->WaitFor("the tour after john's login",
                         [&] { return Program->Control("FrDemoMain/SBOptions").Visible; });
    }

    // The administrator's own users, after his password.
    void OpenAdminsUsers() {
        Program->Click("FrUsers1T/RBAdmins");
        LogInAs("Admin", "admin");
        Program->WaitForForm("FrUsers2");
    }

    void OpenExampleForm(const std::string& entry, const std::string& form, const char* subGroup = nullptr) {
        OpenFromMenu(*Program, "miForm", entry, form, subGroup);
    }

    void WaitForText(const std::string& path, const std::string& text) {
        Program->WaitFor(path + " to show \"" + text + "\"", [&] { return Program->Control(path).Text == text; });
    }
};

// Ctrl+End in the notes takes the caret to the end of the text: what is
// typed then lands in this customer's note, and the last customer keeps his.
TEST_F(GridTourTasksJourney, TypingAfterCtrlEndInTheNotesChangesOnlyThatCustomer) {
    LogInAsJohn();
    OpenExampleForm("miExample1", "FrCustomer1", "MiCustomers");
    const std::string first = Program->Control("FrCustomer1/EdName").Text;
    // The last customer's note, as it is before.
    Program->Click("FrCustomer1/EdName");
    Program->Key("ctrl+End");
    Program->WaitFor("the last customer", [&] { return Program->Control("FrCustomer1/EdName").Text != first; });
    const std::string last = Program->Control("FrCustomer1/EdName").Text;
    const std::string lastNote = Program->Control("FrCustomer1/MeNotes").Text;
    Program->Key("ctrl+Home");
    WaitForText("FrCustomer1/EdName", first);
    const std::string firstNote = Program->Control("FrCustomer1/MeNotes").Text;

    Program->ClickAt(Program->Tabs("FrCustomer1/PageControl").at(2).Rect.CentreX(),
                     Program->Tabs("FrCustomer1/PageControl").at(2).Rect.CentreY());
    Program->WaitFor("the notes page", [&] { return Program->Control("FrCustomer1/MeNotes").Visible; });
    Program->Click("FrCustomer1/MeNotes");
    Program->Key("ctrl+End");
    Program->Type(" Journey");
    Program->Step("typed_after_ctrl_end");
    EXPECT_EQ(Program->Control("FrCustomer1/EdName").Text, first) << "Ctrl+End in the notes reached another customer";
    Program->Click("FrCustomer1/BtOk");
    WaitForText("FrCustomer1/MeNotes", firstNote + " Journey");

    // Both read back from the table: the first changed, the last as it was.
    Program->Click("FrCustomer1/EdName");
    Program->Key("ctrl+End");
    WaitForText("FrCustomer1/EdName", last);
    EXPECT_EQ(Program->Control("FrCustomer1/MeNotes").Text, lastNote);
    Program->Key("ctrl+Home");
    WaitForText("FrCustomer1/EdName", first);
    EXPECT_EQ(Program->Control("FrCustomer1/MeNotes").Text, firstNote + " Journey");
}

// A group renumbered in the group form takes its members along: john, of
// group 1, is still in "Accounting" when the administrator comes back.
TEST_F(GridTourTasksJourney, AGroupRenumberedKeepsItsMembers) {
    OpenAdminsUsers();
    WaitForText("FrUsers2/LCBGroup", "Accounting");
    // A click drops the group list down; Escape closes it, and F7 opens the
    // group's own form as the side button does.
    Program->Click("FrUsers2/LCBGroup");
    Program->Key("Escape");
    Program->Key("F7");
    Program->WaitForForm("FrGroups1");
    Program->Click("FrGroups1/EdGroup");
    Program->Key("ctrl+a");
    Program->Type("9");
    Program->Step("group_renumbered");
    Program->Click("FrGroups1/BtOk");
    WaitForText("FrGroups1/EdGroup", "000009");
    Program->Click("FrGroups1/BtCancel");
    Program->WaitForNoForm("FrGroups1");
    Program->Click("FrUsers2/BtCancel");
    Program->WaitForForm("FrUsers1T");

    OpenAdminsUsers();
    Program->Step("users_after_renumbering");
    WaitForText("FrUsers2/EdCodeName", "John");
    EXPECT_EQ(Program->Control("FrUsers2/LCBGroup").Text, "Accounting");
}

// A PNG file chosen in the payment types' picture dialog is added to the
// pictures and kept in their package file.
TEST_F(GridTourTasksJourney, APngPictureIsAddedForThePaymentTypes) {
    const std::filesystem::path package = Program->Folder() / "ImPayments.pim";
    const auto sizeBefore = std::filesystem::file_size(package);
    // A picture file of the user's, in the format the platform's pictures come in.
    const std::filesystem::path png = Program->Folder() / "new_payment.png";
    {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(16, 16);
        bitmap.Canvas()->Brush()->SetColor(clRed);
        bitmap.Canvas()->FillRect({0, 0, 16, 16});
        bitmap.Canvas()->Brush()->SetColor(clBlue);
        bitmap.Canvas()->FillRect({2, 2, 14, 14});
        TPNGImage file;
        file.Assign(&bitmap);
        file.SaveToFile(png.string());
    }
    LogInAsJohn();
    OpenExampleForm("miPayments", "FrPayments1");
    Program->Click("FrPayments1/SBNewImage");
    Program->WaitFor("the open-picture dialog", [&] {
        for (const TJourneyForm& form : Program->Forms())
            if (form.Class == "TFileDialogForm") return true;
        return false;
    });
    Program->Step("picture_dialog");
    Program->Type(png.string());
    Program->Key("Return");
    Program->WaitFor("the dialog to close", [&] {
        for (const TJourneyForm& form : Program->Forms())
            if (form.Class == "TFileDialogForm") return false;
        return true;
    });
    Program->CheckHealthy("adding the PNG picture");
    Program->WaitFor("the package file to keep the new picture",
                     [&] { return std::filesystem::file_size(package) > sizeBefore; });

    Program->Click("FrPayments1/SBSelImage");
    Program->WaitForForm("FrSelImPay");
    Program->Step("pictures_to_choose");
    Program->Key("Escape");
    Program->WaitForNoForm("FrSelImPay");
}

// An invoice number that no invoice has: the search says so, and the
// invoice shown stays.
TEST_F(GridTourTasksJourney, AMissingInvoiceNumberIsToldAndTheInvoiceStays) {
    LogInAsJohn();
    OpenExampleForm("miInvoicing", "FrInvoicing1");
    const std::string shown = Program->Control("FrInvoicing1/EdCode").Text;
    Program->Click("FrInvoicing1/SBSearch");
    Program->WaitForForm("FrSearch1");
    Program->WaitFor("the code edit to take the focus", [&] { return Program->Control("FrSearch1/EdCode").Focused; });
    Program->Type("999");
    Program->SetBoxesAllowed(true);
    Program->Key("Return");
    std::string told;
    Program->WaitFor("the search to tell the number is missing", [&] {
        told = Program->ErrorBox().value_or("");
        return !told.empty();
    });
    Program->Step("number_missing");
    EXPECT_NE(told.find("No record has this code"), std::string::npos) << told;
    Program->Key("Return");
    Program->WaitFor("the box to go", [&] { return !Program->ErrorBox().has_value(); });
    Program->SetBoxesAllowed(false);
    Program->Click("FrSearch1/BtCancel");
    Program->WaitForNoForm("FrSearch1");
    EXPECT_EQ(Program->Control("FrInvoicing1/EdCode").Text, shown);
}

}  // namespace
