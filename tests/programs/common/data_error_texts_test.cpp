// What the database refuses reaches the user of a data form as the system's
// own message in the session's language, naming the field concerned.
#include <gtest/gtest.h>

#include <memory>

#include "lib/application/application.h"
#include "lib/data_aware/db_edit.h"
#include "lib/data_aware/db_navigator.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "programs/common/system_texts.h"
#include "support/driver.h"
#include "tests/lib/data_aware/data_controls_fixture.h"

namespace {

// Makes the database refuse a post in three ways and checks that each brings up one French message
// box, with the field in brackets where one field is at fault. SetUp readies the French System
// strings, turns message boxes into entries of Boxes, and builds a form with a navigator and two
// edits on the customers table. The test types through the edits, posts through the navigator and
// reads Boxes, then cancels the refused record before the next case.
const char* const NavigatorElementNames[] = {"State",  "First",  "Prior", "Next", "Last",   "Insert",
                                             "Append", "Delete", "Edit",  "Post", "Cancel", "Refresh"};
constexpr int French = 2;

class DataErrorTextsTest : public DataControlsTest {
protected:
    void SetUp() override {
        DataControlsTest::SetUp();
        TQzCApplication* application = UseApplication();
        TQzPkgStrings& system = application->PkgLanguage()->SystemStrings();
        LoadStandardSystemStrings(system);
        TranslateSystemTexts(system, French);
        application->SetHandleExceptions(true);
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                // Recording the text and answering at once keeps a refused post from waiting on a
                // box nobody would close.
                Boxes.push_back(request.Text);
                return bkiOK;
            },
            nullptr, nullptr);
        TForm* form = NewForm();
        form->SetName("Customers");
        Customers = OpenTable(form, "customers");
        TDataSource* source = SourceOf(form, Customers);
        Nav = new TQzDbNavigator(form);
        Nav->SetName("Nav");
        Nav->SetParent(form);
        Nav->SetBounds(10, 10, 316, 30);
        // Click finds a button's name by its TQzDbNavigatorButton value, so the array must follow
        // the order of the elements and have a name for each index below ElementCount.
        for (int i = 0; i < Nav->ElementCount(); ++i) Nav->GetElement(i)->SetName(NavigatorElementNames[i]);
        Nav->SetDataSource(source);
        Nav->UpdateState();
        Code = NewControl<TQzDbEdit>(form, source, "Code", 60);
        Name = NewControl<TQzDbEdit>(form, source, "Name", 90);
        Ui = std::make_unique<TDriver>(*form);
    }
    void TearDown() override {
        Ui.reset();
        // The handler captures this fixture, so it is removed before the fixture goes.
        SetMessageDialogs(nullptr, nullptr, nullptr);
        DataControlsTest::TearDown();
    }
    void Click(TQzDbNavigatorButton button) {
        Ui->Click(String("Customers/Nav/") + NavigatorElementNames[button]);
        TDriver::Settle();
    }
    void TypeOver(TQzDbEdit* edit, const String& text) {
        Focus(edit);
        // With the old text selected, typing replaces it: a field holding 1 becomes 2, not 12 or
        // 21.
        edit->SelectAll();
        Type(text);
    }

    TTable* Customers = nullptr;
    TQzDbNavigator* Nav = nullptr;
    TQzDbEdit* Code = nullptr;
    TQzDbEdit* Name = nullptr;
    std::unique_ptr<TDriver> Ui;
    std::vector<String> Boxes;
};

TEST_F(DataErrorTextsTest, APostTheDatabaseRefusesIsToldInTheSessionsLanguageWithItsField) {
    struct TCase {
        const char* What;
        const char* Box;
    };
    const TCase cases[] = {
        {"a code another customer has", "(Code) Cette valeur existe déjà dans un autre enregistrement."},
        {"a new customer without a code", "(Code) Valeur obligatoire."},
        {"a customer another program changed meanwhile",
         "L'enregistrement a été modifié ou supprimé par un autre utilisateur."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const String what = c.What;
        Customers->First();
        Settle();
        if (what == "a code another customer has") {
            TypeOver(Code, "2");
        } else if (what == "a new customer without a code") {
            Click(dnbInsert);
            TypeOver(Name, "Newcomer");
        } else {
            TypeOver(Name, "Typed");
            // Changed by SQL after the typing, so the post meets a row that no longer holds what
            // the form read.
            Exec(R"(UPDATE "customers" SET "Name" = 'Elsewhere' WHERE "Code" = 1)");
        }
        // Only boxes raised by the post itself count towards the one expected.
        Boxes.clear();
        Click(dnbPost);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], c.Box);
        EXPECT_NE(Customers->State(), dsBrowse) << "the typed record stays for correction";
        Customers->Cancel();
    }
    // One row means code 1 is still there and no Newcomer was stored; a stored one would make it
    // 2.
    EXPECT_EQ(VarToStr(Scalar(R"(SELECT count(*) FROM "customers" WHERE "Code" = 1 OR "Name" = 'Newcomer')")), "1");
}

}  // namespace
