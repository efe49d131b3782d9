// The privileges page and the editor of the per-user access files, on
// fixture files in a folder of their own: users are created, renamed and
// deleted as files, a rename never loses or overwrites a user, a name never
// leaves the folder, and a delete removes the record's own user.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "component_fixture.h"
#include "lib/application/application.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/privileges_list.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/lists/list_box_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"
#include "programs/common/system_pictures.h"
#include "programs/controltour/pages/privileges_users.h"
#include "programs/controltour/pages/wd_privileges1.h"
#include "programs/controltour/pages/wd_privileges_d.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own application and stands in for the person at the message boxes: questions
// are collected in Asked and answered with Answer. WriteUser and LevelsOf go through packages of
// their own, so what a test prepares and checks is the file on disk and not the state held by the
// editor.
class ComponentPrivileges : public ComponentPageTest {
protected:
    void SetUp() override {
        ComponentPageTest::SetUp();
        // The process id separates test programs running side by side, and the counter separates
        // the tests within one program. The first test of process 4711 works in
        // privileges-4711-1/data, the second in privileges-4711-2/data.
        static std::atomic<int> counter{0};
        // The extra level "data" makes the parent folder belong to the test as well, so a file
        // written one level too high can be noticed there and is cleared away in TearDown.
        Folder = fs::path(OutputFile("")) /
                 ("privileges-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)) / "data";
        // Process ids are used again by the system, so a run that was cut short may have left
        // files under the same name.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Application = &NewApplication();
        // Both paths lead to the test folder, so the pages work on the same files that WriteUser,
        // LevelsOf and HasUser use. They are set before a test opens its page.
        Application->SetPath(Folder.string());
        Application->SetPathPrivileges(Folder.string());
        // The application gets the same privilege definitions as the packages in WriteUser and
        // LevelsOf, so an id means the same privilege on both sides.
        DefinePagePrivileges(*Application->Privileges());
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                // The text is kept before the answer is given, so a test can count the questions
                // as well as steer them. Answer is read at each call, so it may be changed between
                // two questions.
                Asked.push_back(request.Text);
                return Answer;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it has to be taken out before the
        // fixture is destroyed; a later message box would call into a dead object.
        SetMessageDialogs(nullptr, nullptr, nullptr);
        ComponentPageTest::TearDown();
        // Removes the parent and not just Folder, so the numbered folder goes too, along with
        // anything that landed beside "data".
        fs::remove_all(Folder.parent_path());
    }

    // A user's access file with the given levels of the privileges 0 to 7.
    void WriteUser(const String& name, std::initializer_list<Byte> levels) {
        TQzPkgPrivileges package(nullptr);
        package.SetDefaultExt(PrivilegesUserExt);
        // The privileges must be defined before the loop, because FindById can only find what is
        // already in the package.
        DefinePagePrivileges(package);
        Integer id = 0;
        // The position in the list is the privilege id: {2, 0, 1} gives privilege 0 level 2,
        // privilege 1 level 0 and privilege 2 level 1. The list must not run past the defined ids,
        // as the result of FindById is used at once.
        for (Byte level : levels) package.FindById(id++)->SetLevel(level);
        package.SaveToFile((Folder / (name + ".acc")).string());
    }
    // The levels a user's file holds.
    std::vector<Byte> LevelsOf(const String& name) {
        TQzPkgPrivileges package(nullptr);
        // Defined first, so that the eight ids looked up below exist whatever the file holds.
        DefinePagePrivileges(package);
        package.LoadFromFile((Folder / (name + ".acc")).string());
        std::vector<Byte> levels;
        for (Integer id = 0; id < 8; ++id) levels.push_back(package.FindById(id)->Level());
        return levels;
    }
    // Tells only that the file exists; use LevelsOf to check what is in it.
    bool HasUser(const String& name) const { return fs::exists(Folder / (name + ".acc")); }

    // Shows the record of `name` in the open editor.
    void GoToUser(TFrPrivilegesD& editor, const String& name) {
        while (editor.RecordIndex > 0) editor.SBPriorClick(nullptr);
        while (editor.Users[editor.RecordIndex] != name) Driver->Click("FrPrivilegesD/SBNext");
    }
    // Replaces the name in the editor as a person does: select all, type.
    void TypeName(const String& name) {
        // Without the selection the typed text would join the old name instead of replacing it. An
        // empty name types nothing and leaves the old one selected, which is why the test of the
        // OK button presses Delete afterwards.
        Driver->Find<TQzEdit>("FrPrivilegesD/EdUser").SelectAll();
        Driver->TypeInto("FrPrivilegesD/EdUser", name);
    }

    fs::path Folder;
    TQzCApplication* Application = nullptr;
    // Texts of the message boxes in the order they were shown. It grows over the whole test unless
    // cleared, so the counts checked below are running totals.
    std::vector<String> Asked;
    // Yes by default, so questions are confirmed unless a test sets another answer.
    TQzButtonKind Answer = bkiYes;
};

TEST_F(ComponentPrivileges, WithoutUsersTypingANameCreatesItsFileWithNoAccess) {
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    EXPECT_EQ(editor.QzLabel2->Caption(), "0 of 0");
    EXPECT_FALSE(editor.SBPrior->Enabled());
    EXPECT_FALSE(editor.SBNext->Enabled());
    EXPECT_FALSE(editor.SBDelete->Enabled());
    Driver->TypeInto("FrPrivilegesD/EdUser", "Ann");
    // EditState is 1 for a new record not yet stored, 2 for an existing record being changed and 0
    // when no edit is under way. With no users, typing alone starts the new record, without a
    // click on SBAdd.
    EXPECT_EQ(editor.EditState, 1);
    Driver->Click("FrPrivilegesD/SBOk");
    EXPECT_EQ(editor.EditState, 0);
    ASSERT_TRUE(HasUser("Ann"));
    // The round brackets matter: (8, 0) is eight levels of 0, while braces would make a list of
    // the two values 8 and 0.
    EXPECT_EQ(LevelsOf("Ann"), std::vector<Byte>(8, 0));
    EXPECT_EQ(editor.QzLabel2->Caption(), "1 of 1");
}

// Each privilege shows its level in words, as a person reads it.
// The record buttons are shapes pointing the way they go, with their
// captions as hints where the captions would not fit; the close button
// carries its picture.
TEST_F(ComponentPrivileges, TheRecordButtonsAreShapesWithTheirCaptionsAsHints) {
    // The texts are loaded before the page opens, so they are there when the buttons get their
    // hints.
    LoadStandardSystemStrings(NewApplication().PkgLanguage()->SystemStrings());
    OpenPage<TFrPrivilegesD>();
    struct TCase {
        const char* Button;
        const char* Hint;
    };
    const TCase cases[] = {{"SBPrior", "Go to the previous record"},
                           {"SBNext", "Go to the next record"},
                           {"SBAdd", "Insert record"},
                           {"SBDelete", "Erase record"},
                           {"SBOk", "Update Changes"},
                           {"SBCancel", "Cancel Changes"}};
    for (const TCase& c : cases) {
        auto& button = Driver->Find<TQzSpeedButton>(String("FrPrivilegesD/") + c.Button);
        EXPECT_FALSE(button.Text()->Visible()) << c.Button;
        EXPECT_EQ(button.Hint(), c.Hint) << c.Button;
    }
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrPrivilegesD/SBPrior").Shape()->Orientation(), sorLeft);
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrPrivilegesD/SBNext").Shape()->Orientation(), sorRight);
    EXPECT_EQ(Driver->Find<TQzSpeedButton>("FrPrivilegesD/SBClose").Image()->Image()->Id(), 96) << "the close picture";
}

TEST_F(ComponentPrivileges, PictureOfTheLevelsSaidInWords) {
    // The levels repeat 0, 1, 2, so every wording appears in the saved picture: 0 is None, 1 is
    // Read and 2 is Read/Write.
    WriteUser("Jim", {0, 1, 2, 0, 1, 2, 0, 1});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    TQzLBPrivileges& list = *editor.QzLBPrivileges1;
    EXPECT_EQ(list.Checks()->Style(), cksText);
    const TQzCheckText& levels = *list.Checks()->Text();
    EXPECT_EQ(levels.UnChecked(), "None");
    EXPECT_EQ(levels.Grayed(), "Read");
    EXPECT_EQ(levels.Checked(), "Read/Write");
    // The picture is saved for looking at and is not compared; the checks above decide the test.
    Driver->SavePng("FrPrivilegesD", OutputFile("controltour_privileges_editor.png"));
}

TEST_F(ComponentPrivileges, AnEmptyNameIsRefusedWithTheUsersMessageAndTheRecordStaysNew) {
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    Driver->Click("FrPrivilegesD/SBAdd");
    // Two spaces, so a name of blanks has to count as empty.
    Driver->TypeInto("FrPrivilegesD/EdUser", "  ");
    // An empty name gives a message and a false result, whereas a name already taken or one that
    // is no plain file name throws.
    EXPECT_FALSE(editor.PostRecord());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(editor.EditState, 1);
    EXPECT_TRUE(editor.Users.empty());
}

TEST_F(ComponentPrivileges, RenamingWritesTheNewFileWithTheLevelsAndThenRemovesTheOldOne) {
    // The levels are mixed on purpose: a rename that wrote default levels or put them in another
    // order would show up in the comparison below.
    WriteUser("Jim", {2, 2, 2, 1, 0, 2, 2, 2});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    TypeName("Ann");
    EXPECT_EQ(editor.EditState, 2);
    Driver->Click("FrPrivilegesD/SBOk");
    EXPECT_FALSE(HasUser("Jim"));
    ASSERT_TRUE(HasUser("Ann"));
    EXPECT_EQ(LevelsOf("Ann"), (std::vector<Byte>{2, 2, 2, 1, 0, 2, 2, 2}));
    EXPECT_EQ(editor.Users, std::vector<String>{"Ann"});
}

TEST_F(ComponentPrivileges, ANameThatExistsIsRefusedAndBothUsersStay) {
    WriteUser("Jim", {2, 2, 2, 2, 2, 2, 2, 2});
    WriteUser("Bob", {0, 1, 0, 1, 0, 1, 0, 1});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    GoToUser(editor, "Jim");
    TypeName("Bob");
    // PostRecord is called directly because a click would not hand the exception to the test in a
    // way it could check.
    EXPECT_THROW(editor.PostRecord(), Exception);
    // Bob's pattern differs from Jim's eight twos, so Jim's levels written over Bob's file would
    // be seen here.
    EXPECT_EQ(LevelsOf("Bob"), (std::vector<Byte>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(LevelsOf("Jim"), std::vector<Byte>(8, 2));
    // The refused edit stays open, so the name can still be corrected or the edit cancelled.
    EXPECT_EQ(editor.EditState, 2);
}

TEST_F(ComponentPrivileges, ANameThatIsNoPlainFileNameIsRefused) {
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    // The names cover the two dot entries, a step up, a subfolder with either kind of slash, and
    // an absolute path. In std::filesystem an absolute right side replaces the folder altogether:
    // "data" / "/tmp/Eve" is "/tmp/Eve".
    for (const char* name : {"..", ".", "../Eve", "sub/Eve", "sub\\Eve", "/tmp/Eve"}) {
        Driver->Click("FrPrivilegesD/SBAdd");
        // Sets the whole name at once instead of typing it, so PostRecord sees exactly this text.
        Driver->Find<TQzEdit>("FrPrivilegesD/EdUser").SetEditText(name);
        EXPECT_THROW(editor.PostRecord(), Exception) << name;
        EXPECT_TRUE(editor.Users.empty()) << name;
    }
    EXPECT_TRUE(fs::is_empty(Folder));
    // This is where "../Eve" would end up when joined to Folder; the emptiness check above looks
    // only inside Folder itself.
    EXPECT_FALSE(fs::exists(Folder.parent_path() / "Eve.acc"));
    EXPECT_FALSE(fs::exists(Folder.parent_path() / "..acc"));
}

TEST_F(ComponentPrivileges, DeletingRemovesTheFileOfTheRecordsUserEvenAfterARename) {
    WriteUser("Jim", {2, 2, 2, 2, 2, 2, 2, 2});
    WriteUser("Bob", {1, 1, 1, 1, 1, 1, 1, 1});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    GoToUser(editor, "Jim");
    TypeName("Ann");
    Driver->Click("FrPrivilegesD/SBOk");
    ASSERT_TRUE(HasUser("Ann"));
    Driver->Click("FrPrivilegesD/SBDelete");
    // One question in all: the rename passes without asking and the delete asks once.
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_FALSE(HasUser("Ann"));
    EXPECT_FALSE(HasUser("Jim"));
    EXPECT_TRUE(HasUser("Bob"));
    // The record list must follow the files, and the editor then shows the user that is left.
    EXPECT_EQ(editor.Users, std::vector<String>{"Bob"});
    EXPECT_EQ(editor.EdUser->Text(), "Bob");
}

TEST_F(ComponentPrivileges, AnsweringNoKeepsTheUser) {
    WriteUser("Jim", {2, 2, 2, 2, 2, 2, 2, 2});
    OpenPage<TFrPrivilegesD>();
    // Set after the page is open, which is early enough because the handler reads Answer only when
    // a question comes.
    Answer = bkiNo;
    Driver->Click("FrPrivilegesD/SBDelete");
    EXPECT_TRUE(HasUser("Jim"));
}

TEST_F(ComponentPrivileges, MovingToTheNextRecordSavesTheChangedLevelsFirst) {
    WriteUser("Jim", {2, 2, 2, 2, 2, 2, 2, 2});
    WriteUser("Bob", {2, 2, 2, 2, 2, 2, 2, 2});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    // Taken from the editor because the order of the records is not assumed. Both users start with
    // the same levels, so either may come first.
    const String first = editor.Users[0];
    // The check box stands at the start of the row.
    const TRect row = editor.QzLBPrivileges1->ItemRect(3);
    // Clicks 8 pixels in from the left edge and halfway down the row: a row from 54 to 72 is hit
    // at 63.
    Driver->Click("FrPrivilegesD/QzLBPrivileges1", {row.Left + 8, (row.Top + row.Bottom) / 2});
    EXPECT_EQ(editor.EditState, 2);
    // The new level is read back instead of written down here, so the test does not depend on
    // which level a click leads to.
    const std::vector<Byte> changed = {2, 2, 2, editor.PkgPrivi->FindById(3)->Level(), 2, 2, 2, 2};
    // If the click had changed nothing, the file would match even without being saved, so the test
    // stops here.
    ASSERT_NE(changed[3], 2);
    Driver->Click("FrPrivilegesD/SBNext");
    EXPECT_EQ(editor.RecordIndex, 1);
    EXPECT_EQ(LevelsOf(first), changed);
}

TEST_F(ComponentPrivileges, CancellingAnEditShowsTheLastUserAndLeavesTheFileAlone) {
    // Five users keep the edited record, index 1, apart from the last one, index 4. With two
    // users, staying on the record and jumping to the last would look the same.
    for (const char* name : {"U1", "U2", "U3", "U4", "U5"}) WriteUser(name, {2, 2, 2, 2, 2, 2, 2, 2});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    Driver->Click("FrPrivilegesD/SBNext");
    const String second = editor.Users[1];
    TypeName("Changed");
    Driver->Click("FrPrivilegesD/SBCancel");
    EXPECT_EQ(editor.EditState, 0);
    EXPECT_EQ(editor.RecordIndex, 4);
    EXPECT_EQ(editor.EdUser->Text(), editor.Users[4]);
    EXPECT_TRUE(HasUser(second));
    EXPECT_FALSE(HasUser("Changed"));
}

// Closing while editing asks whether to drop the change: No keeps the
// editor open with the change, Yes drops it and the editor closes at once.
TEST_F(ComponentPrivileges, ClosingWhileEditingAsksFirst) {
    WriteUser("Jim", {2, 2, 2, 2, 2, 2, 2, 2});
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    TypeName("Ann");
    bool canClose = true;
    Answer = bkiNo;
    // Called directly, so the answer can be read from canClose without the window really closing.
    // It starts out true, so No has to clear it.
    editor.FormCloseQuery(&editor, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(editor.EditState, 2);
    EXPECT_EQ(Asked.size(), 1u);
    Answer = bkiYes;
    // The first call left this false; it is set again so the second call starts as a fresh close
    // would.
    canClose = true;
    editor.FormCloseQuery(&editor, canClose);
    EXPECT_TRUE(canClose) << "Yes to dropping the change left the editor open";
    // Asked was not cleared, so two means one question for each attempt to close.
    EXPECT_EQ(Asked.size(), 2u);
    EXPECT_TRUE(HasUser("Jim"));
    EXPECT_FALSE(HasUser("Ann"));
}

// The window's own caption names the editor; no row inside it says so again.
TEST_F(ComponentPrivileges, TheEditorIsNamedOnceByItsCaption) {
    TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
    EXPECT_EQ(editor.Caption(), "Privileges Form");
    for (Integer i = 0; i < editor.ComponentCount(); ++i) {
        auto* label = dynamic_cast<TQzLabel*>(editor.Components(i));
        // Other components give a null pointer from the cast, and hidden labels are passed over
        // because a person does not see them.
        if (!label || !label->Visible()) continue;
        EXPECT_NE(VarToStr(label->Value()), editor.Caption()) << label->Name();
    }
}

TEST_F(ComponentPrivileges, ThePageListsTheUsersAndTheChosenUsersLevelsRuleTheControls) {
    WriteUser("Jim", {2, 2, 2, 1, 2, 2, 2, 2});
    // Ann and Jim differ only in privilege 3, the one that rules QzEdit3: level 1 shows it
    // read-only and level 0 hides it.
    WriteUser("Ann", {2, 2, 2, 0, 2, 2, 2, 2});
    TFrPrivileges1& page = OpenPage<TFrPrivileges1>();
    ASSERT_EQ(page.CBUser->Items()->Count(), 2);
    EXPECT_EQ(VarToStr(page.CBUser->Value()), "Jim") << "the design value is kept when that user exists";
    // The validation is called by hand, as setting the value from code is not the same as a person
    // leaving the box. Settle then lets the page catch up before its controls are checked.
    page.CBUserValidate(page.CBUser);
    TDriver::Settle();
    EXPECT_TRUE(page.QzEdit3->IsEffectivelyVisible());
    EXPECT_TRUE(page.QzEdit3->IsEffectivelyReadOnly());
    EXPECT_FALSE(page.QzEdit2->IsEffectivelyReadOnly());
    page.CBUser->SetValue(Variant(String("Ann")));
    page.CBUserValidate(page.CBUser);
    TDriver::Settle();
    EXPECT_FALSE(page.QzEdit3->IsEffectivelyVisible());
    page.CBUser->SetValue(Variant(String("Nobody")));
    page.CBUserValidate(page.CBUser);
    TDriver::Settle();
    // QzEdit2 could be written to under Jim, so seeing it hidden here shows that an earlier user's
    // levels do not linger.
    EXPECT_FALSE(page.QzEdit2->IsEffectivelyVisible()) << "an unknown user has no access at all";
}

// A user who may only read the first edit sees its side buttons disabled:
// the maintenance card is dimmed with its lines still on it, not shaded into
// a solid block.
TEST_F(ComponentPrivileges, AReadOnlyEditsMaintenanceCardIsDimmedNotSolid) {
    // The pictures are added before the page opens, so the card has its lines to draw.
    AddSystemPictures(Application->PkgDisplay()->SystemImages());
    // Only privilege 0 is set to read, which is the one that rules QzEdit1.
    WriteUser("Jim", {1, 2, 2, 2, 2, 2, 2, 2});
    TFrPrivileges1& page = OpenPage<TFrPrivileges1>();
    page.CBUserValidate(page.CBUser);
    TDriver::Settle();
    ASSERT_TRUE(page.QzEdit1->IsEffectivelyReadOnly());
    TQzCustomSpeedButton* maintenance = nullptr;
    for (int i = 0; i < page.QzEdit1->ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(page.QzEdit1->Components(i));
            button && button->Tag() == edbMaint)
            maintenance = button;
    // The side buttons are components of the edit and are told apart by their tag, so the search
    // has to have found one before it is used.
    ASSERT_NE(maintenance, nullptr);
    ASSERT_FALSE(maintenance->Enabled());
    const std::unique_ptr<TBitmap> shot = Driver->Capture(page.Name());
    TRect window;
    GetWindowRect(page.Handle(), &window);
    // The picture starts at the window's corner, so the button's place goes from client to screen
    // and then has the window's corner taken off. A button at screen 340 with width 20, in a
    // window at 100, has its centre at 340 - 100 + 10 = 250.
    const TPoint at = maintenance->ClientToScreen(TPoint{0, 0});
    const int centreX = at.X - window.Left + maintenance->Width() / 2;
    const int centreY = at.Y - window.Top + maintenance->Height() / 2;
    // The middle of the card, across its lines.
    std::set<TColor> colours;
    // Looks at six by six pixels, from 3 before the centre to 2 after it. A solid block would give
    // a single colour; two or more mean the lines can still be told from the card.
    for (int y = centreY - 3; y < centreY + 3; ++y)
        for (int x = centreX - 3; x < centreX + 3; ++x) colours.insert(shot->Canvas()->Pixels(x, y));
    EXPECT_GE(colours.size(), 2u);
}

}  // namespace

namespace {

// OK keeps the record being edited and closes; a record that cannot be kept
// leaves the editor open with the reason said.
TEST_F(ComponentPrivileges, OkKeepsTheEditedRecordAndCloses) {
    struct TCase {
        const char* Typed;
        bool ChangeLevel;
        const char* Kept;
        bool Closed;
    };
    // In turn: a new name, a changed level under the old name, and a name wiped out. A null Typed
    // leaves the name alone, while an empty one clears it.
    const TCase cases[] = {{"Ann", false, "Ann", true}, {nullptr, true, "Jim", true}, {"", false, "Jim", false}};
    for (const TCase& c : cases) {
        WriteUser("Jim", {2, 2, 2, 2, 2, 2, 2, 2});
        // A user Ann left on disk would make the rename be refused as a name already taken.
        for (const char* other : {"Ann"})
            if (HasUser(other)) fs::remove(Folder / (String(other) + ".acc"));
        Asked.clear();
        TFrPrivilegesD& editor = OpenPage<TFrPrivilegesD>();
        // The result and the edit state are read after OK has closed the editor, so the form must
        // outlive its closing.
        editor.CForm->SetFormDestroy(false);
        if (c.Typed) TypeName(c.Typed);
        // The name wiped out: nothing to keep the record under.
        if (c.Typed && !*c.Typed) Driver->Press(VK_DELETE);
        if (c.ChangeLevel) {
            const TRect row = editor.QzLBPrivileges1->ItemRect(3);
            Driver->Click("FrPrivilegesD/QzLBPrivileges1", {row.Left + 8, (row.Top + row.Bottom) / 2});
        }
        ASSERT_NE(editor.EditState, 0);
        // Read before the click on OK, so it is the level the file must hold afterwards, changed
        // or not.
        const Byte level = editor.PkgPrivi->FindById(3)->Level();
        Driver->Click("FrPrivilegesD/BtnOk");
        TDriver::Settle();
        EXPECT_EQ(editor.ModalResult() == mrOk, c.Closed) << c.Kept;
        EXPECT_TRUE(HasUser(c.Kept)) << c.Kept;
        if (c.Closed) {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(Asked.empty()) << Asked.front();
            EXPECT_EQ(editor.EditState, 0);
            EXPECT_EQ(LevelsOf(c.Kept)[3], level);
        } else {
            EXPECT_EQ(Asked.size(), 1u);
            // The edit is still open, so nothing that was entered has been dropped.
            EXPECT_NE(editor.EditState, 0);
        }
        if (String(c.Kept) != "Jim") {
            EXPECT_FALSE(HasUser("Jim"));
        }
        // Clears the user kept in this round, so the next one starts with Jim alone.
        fs::remove(Folder / (String(c.Kept) + ".acc"));
    }
}

}  // namespace
