// The open and save dialogs, answered through typed keys and clicks.
#include <filesystem>
#include <fstream>

#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/file_dialog_filter.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "tests/platform/controls/controls_fixture.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own with a known set of files. Choosing a file can change the
// current folder, which belongs to the whole process, so that is saved and restored around each
// test. As Execute waits for the dialog to close, the user's steps run from OnShow.
class TFileDialogTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        OldCurrent = fs::current_path();
        // The test's name is part of the path, so tests do not meet each other's files, and
        // remove_all clears what an earlier run may have left there.
        Root = fs::temp_directory_path() /
               ("qz_dialog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(Root / "sub");
        for (const char* name : {"a.txt", "b.txt", "Pic.PNG", "notes", "sub/c.txt"}) std::ofstream(Root / name) << "x";
        // Has to come after the folder is created, since canonical fails on a path that does not
        // exist. It resolves symbolic links, so that paths built from Root compare equal to what
        // current_path reports.
        Root = fs::canonical(Root);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, because the dialog may have made it or its sub
        // folder the current one.
        fs::current_path(OldCurrent);
        fs::remove_all(Root);
        TControlsTest::TearDown();
    }

    // Queues what the user does once the dialog is on the screen.
    void WhenShown(TOpenDialog& dialog, std::function<void(TFileDialogForm&)> act) {
        dialog.OnShow = [act](TObject* sender) {
            act(*static_cast<TFileDialogForm*>(static_cast<TOpenDialog*>(sender)->Form()));
        };
    }
    // Sends the keys without calling Settle, so a row of keys can reach different windows: one
    // Enter brings up a notice, the next answers it, and Escape then goes to the dialog.
    void Keys(std::initializer_list<Word> keys) {
        for (Word key : keys) {
            Display->KeyDown(key);
            Display->KeyUp(key);
        }
    }
    void TypeAndEnter(const String& text) {
        Display->TypeText(text);
        Keys({VK_RETURN});
    }
    void ClickRow(TDialogList* list, int row, bool ctrl = false) {
        const TRect r = list->RowRect(row);
        // RowRect is in the list's own coordinates and Click wants screen ones. The point lies 10
        // pixels inside the row at half its height.
        const TPoint p = list->ClientToScreen(TPoint{r.Left + 10, r.Top + r.Height() / 2});
        // Control stays down just for the click. Without the release below, keys sent later would
        // count as Control combinations.
        if (ctrl) Display->KeyDown(VK_CONTROL);
        Display->Click(p.X, p.Y);
        if (ctrl) Display->KeyUp(VK_CONTROL);
    }

    fs::path OldCurrent;
    fs::path Root;
};

}  // namespace

TEST(FileDialogFilterTest, ParsesNamesAndMasks) {
    // Names and masks alternate between the bars, and a semicolon separates the masks of one
    // entry, with the blank after it dropped. A last name without masks, such as Lonely, accepts
    // every file. An empty filter gives no entries at all.
    const auto entries = ParseFileFilter("Text files (*.txt)|*.txt|Pictures|*.png; *.bmp|Lonely");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, "Text files (*.txt)");
    EXPECT_EQ(entries[0].Masks, std::vector<String>{"*.txt"});
    EXPECT_EQ(entries[1].Masks, (std::vector<String>{"*.png", "*.bmp"}));
    EXPECT_EQ(entries[2].Masks, std::vector<String>{"*"});
    EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(FileDialogFilterTest, MatchesMasks) {
    struct TCase {
        const char* name;
        const char* mask;
        bool matches;
    };
    // Case does not matter, a question mark stands for exactly one character, and *.* also takes
    // names without a dot. For abab against *ab the first ab found is not at the end, so the star
    // has to take more and try again. The last case has several stars and no c to find, so it must
    // fail after such retries.
    const TCase cases[] = {
        {"a.txt", "*.txt", true},
        {"A.TXT", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"notes", "*.*", true},
        {"ab.c", "a?.c", true},
        {"abc.c", "a?.c", false},
        {"x", "*", true},
        {"", "*", true},
        {"abab", "*ab", true},
        {"aaaaaaaaaaaaaaab", "*a*a*a*c", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(FileNameMatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

TEST_F(TFileDialogTest, TypedNameIsChosenAndItsFolderBecomesCurrent) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    // The current folder is deliberately a different one, so the typed sub/c.txt can only be found
    // if it is taken relative to the folder the dialog shows.
    fs::current_path(fs::temp_directory_path());
    WhenShown(dialog, [&](TFileDialogForm&) { TypeAndEnter("sub/c.txt"); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), (Root / "sub" / "c.txt").string());
    ASSERT_EQ(dialog.Files()->Count(), 1);
    EXPECT_EQ(dialog.Files()->Strings(0), dialog.FileName());
    // Accepting moves the process to the folder of the chosen file, here sub, and not merely to
    // the folder that was listed.
    EXPECT_EQ(fs::current_path(), Root / "sub");
}

TEST_F(TFileDialogTest, NoChangeDirKeepsTheCurrentFolder) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetOptions(TOpenOptions{ofNoChangeDir});
    const fs::path before = fs::temp_directory_path();
    fs::current_path(before);
    WhenShown(dialog, [&](TFileDialogForm&) { TypeAndEnter("a.txt"); });
    ASSERT_TRUE(dialog.Execute());
    // current_path reports a resolved path, while the temporary folder may be reached through a
    // symbolic link, so the expected side is resolved as well.
    EXPECT_EQ(fs::current_path(), fs::canonical(before));
}

TEST_F(TFileDialogTest, EscapeCancelsAndKeepsTheEarlierName) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetFileName("earlier.txt");
    bool closed = false;
    dialog.OnClose = [&](TObject*) { closed = true; };
    WhenShown(dialog, [&](TFileDialogForm&) {
        Display->TypeText("other");
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    // The text typed before Escape is dropped and the name set earlier remains. OnClose is raised
    // for a cancelled dialog too.
    EXPECT_EQ(dialog.FileName(), "earlier.txt");
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialog.Form(), nullptr);
}

TEST_F(TFileDialogTest, FileMustExistRefusesAMissingFile) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetOptions(TOpenOptions{ofFileMustExist, ofPathMustExist});
    // Enter on the name, Enter on the notice, then give up.
    WhenShown(dialog, [&](TFileDialogForm&) {
        TypeAndEnter("missing.txt");
        Keys({VK_RETURN, VK_ESCAPE});
    });
    // Answering the notice returns to the dialog instead of closing it, so it takes the Escape to
    // end Execute, and no name is stored.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "");
    Settle();
}

TEST_F(TFileDialogTest, PathMustExistRefusesAMissingFolder) {
    TSaveDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetOptions(TOpenOptions{ofPathMustExist});
    WhenShown(dialog, [&](TFileDialogForm&) {
        // Only the folder is required to exist here, so it is the missing nowhere that is refused
        // and not the new file name.
        TypeAndEnter("nowhere/new.txt");
        Keys({VK_RETURN, VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    Settle();
}

TEST_F(TFileDialogTest, SaveAppendsTheDefaultExtensionOnlyWhenTheNameHasNone) {
    struct TCase {
        const char* typed;
        const char* chosen;
    };
    // The name pic.png keeps its ending although it differs from the default: any extension is
    // enough to stop txt from being added.
    for (const TCase& c : {TCase{"report", "report.txt"}, TCase{"pic.png", "pic.png"}}) {
        TSaveDialog dialog(nullptr);
        dialog.SetInitialDir(Root.string());
        dialog.SetDefaultExt("txt");
        WhenShown(dialog, [&](TFileDialogForm&) { TypeAndEnter(c.typed); });
        ASSERT_TRUE(dialog.Execute()) << c.typed;
        EXPECT_EQ(dialog.FileName(), (Root / c.chosen).string());
    }
}

TEST_F(TFileDialogTest, OverwritePromptAsksBeforeReplacing) {
    struct TCase {
        // An initializer_list does not own its keys. They stay alive here because the table is
        // filled directly from nested braces, which ties their lifetime to cases; filling it from
        // a list made elsewhere would leave it dangling.
        std::initializer_list<Word> answer;  // after Enter on the name
        bool taken;
    };
    // No (the default) keeps the dialog open, so Escape then cancels it; Tab to Yes replaces.
    const TCase cases[] = {{{VK_RETURN, VK_ESCAPE}, false}, {{VK_TAB, VK_RETURN}, true}};
    for (const TCase& c : cases) {
        TSaveDialog dialog(nullptr);
        dialog.SetInitialDir(Root.string());
        dialog.SetOptions(TOpenOptions{ofOverwritePrompt});
        WhenShown(dialog, [&](TFileDialogForm&) {
            TypeAndEnter("a.txt");
            Keys(c.answer);
        });
        EXPECT_EQ(dialog.Execute(), c.taken);
        // A refused overwrite leaves the name empty, as it was in the new dialog. Each case makes
        // its own dialog so that no earlier choice shows up here.
        EXPECT_EQ(dialog.FileName(), c.taken ? (Root / "a.txt").string() : String());
        Settle();
    }
}

TEST_F(TFileDialogTest, CanCloseFalseKeepsTheDialogAndTheEarlierChoice) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetFileName("earlier.txt");
    String seen;
    dialog.OnCanClose = [&](TObject*, bool& canClose) {
        // While OnCanClose runs, FileName already gives the new choice, so the handler can judge
        // it. Answering false puts earlier.txt back and leaves the dialog open until Escape.
        seen = dialog.FileName();
        canClose = false;
    };
    WhenShown(dialog, [&](TFileDialogForm&) {
        TypeAndEnter("b.txt");
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(seen, (Root / "b.txt").string());
    EXPECT_EQ(dialog.FileName(), "earlier.txt");
}

TEST_F(TFileDialogTest, ListShowsFoldersThenFilesOfTheChosenType) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    std::vector<String> textItems, allItems;
    int typeChanges = 0;
    dialog.OnTypeChange = [&](TObject*) { ++typeChanges; };
    WhenShown(dialog, [&](TFileDialogForm& form) {
        // Read before any click, so this is the list for the first filter entry, which is the one
        // in use when no index is set.
        textItems = form.FileList()->Items();
        ClickRow(form.TypeList(), 1);
        Keys({VK_ESCAPE});
    });
    dialog.OnClose = [&](TObject*) {};
    EXPECT_FALSE(dialog.Execute());
    // The masks apply to files only: the parent entry and the folder stay, with a slash after the
    // folder's name, while notes and Pic.PNG are left out.
    EXPECT_EQ(textItems, (std::vector<String>{"..", "sub/", "a.txt", "b.txt"}));
    // Opening with the first type does not count as a change; the one event comes from the click
    // on the second row.
    EXPECT_EQ(typeChanges, 1);
}

TEST_F(TFileDialogTest, ChosenTypeIsGivenBackAsFilterIndex) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    std::vector<String> allItems;
    WhenShown(dialog, [&](TFileDialogForm& form) {
        ClickRow(form.TypeList(), 1);
        // Set after the click and still called for it, because ClickRow only sends the events and
        // they are handled later. When the handler runs, the list already holds the files of the
        // new type.
        form.OnTypeChanged = [&] { allItems = form.FileList()->Items(); };
        // The click on the type list took the focus away from the name edit, so a click brings it
        // back before the typing.
        const TPoint edit = form.NameEdit()->ClientToScreen(TPoint{5, 5});
        Display->Click(edit.X, edit.Y);
        TypeAndEnter("notes");
    });
    ASSERT_TRUE(dialog.Execute());
    // FilterIndex counts from 1 while rows count from 0, so row 1 comes back as 2.
    EXPECT_EQ(dialog.FilterIndex(), 2);
    // Folders come before files, and files are sorted without regard to case: by character codes
    // Pic.PNG would stand before notes.
    EXPECT_EQ(allItems, (std::vector<String>{"..", "sub/", "a.txt", "b.txt", "notes", "Pic.PNG"}));
}

TEST_F(TFileDialogTest, DoubleClicksNavigateFoldersAndChooseFiles) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir((Root / "sub").string());
    std::vector<String> folders;
    dialog.OnFolderChange = [&](TObject* sender) {
        folders.push_back(static_cast<TFileDialogForm*>(static_cast<TOpenDialog*>(sender)->Form())->Folder().string());
    };
    WhenShown(dialog, [&](TFileDialogForm& form) {
        // "..", then (in Root) "sub/", then (in sub) "c.txt".
        const TPoint p = form.FileList()->ClientToScreen(TPoint{20, form.FileList()->RowHeight() / 2});
        Display->DoubleClick(p.X, p.Y);
        Display->DoubleClick(p.X, p.Y + form.FileList()->RowHeight());
        Display->DoubleClick(p.X, p.Y + form.FileList()->RowHeight());
    });
    ASSERT_TRUE(dialog.Execute());
    // The starting folder is not reported: the first entry is Root, reached through the parent
    // row, and the second is sub again.
    EXPECT_EQ(folders, (std::vector<String>{Root.string(), (Root / "sub").string()}));
    EXPECT_EQ(dialog.FileName(), (Root / "sub" / "c.txt").string());
}

TEST_F(TFileDialogTest, TypedFolderAndMaskChangeWhatIsListed) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    std::vector<String> listed;
    WhenShown(dialog, [&](TFileDialogForm& form) {
        // A typed mask narrows the list and leaves the dialog open, so Enter does not choose
        // anything here.
        TypeAndEnter("*.png");
        form.OnSelectionChanged = [&] { listed = form.FileList()->Items(); };
        // Behind the parent entry and sub/, row 2 is the first file. Selecting it raises
        // OnSelectionChanged, which records the narrowed list.
        ClickRow(form.FileList(), 2);
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(listed, (std::vector<String>{"..", "sub/", "Pic.PNG"}));
}

TEST_F(TFileDialogTest, CtrlClicksChooseSeveralFiles) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetOptions(TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
    dialog.SetFilter("Text files (*.txt)|*.txt");
    WhenShown(dialog, [&](TFileDialogForm& form) {
        // Rows 0 and 1 are the parent entry and sub/, so rows 2 and 3 are a.txt and b.txt. The
        // Control click adds the second file to the selection instead of replacing the first.
        ClickRow(form.FileList(), 2);
        ClickRow(form.FileList(), 3, true);
        Keys({VK_RETURN});
    });
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(dialog.Files()->Count(), 2);
    EXPECT_EQ(dialog.Files()->Strings(0), (Root / "a.txt").string());
    EXPECT_EQ(dialog.Files()->Strings(1), (Root / "b.txt").string());
}

TEST_F(TFileDialogTest, MissingInitialDirStartsInTheCurrentFolder) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir((Root / "gone").string());
    // Changed after SetInitialDir and still honoured, so the replacement for a missing folder is
    // looked up when the dialog opens and not when the property is set.
    fs::current_path(Root / "sub");
    String shownFolder;
    WhenShown(dialog, [&](TFileDialogForm& form) {
        shownFolder = form.Folder().string();
        Settle();
        Display->SaveWindowPng(form.Handle(), TestOutputFile("dialog_open.png"));
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shownFolder, (Root / "sub").string());
}

TEST_F(TFileDialogTest, PictureDialogPreviewsTheSelectedPictureAndSkipsABrokenOne) {
    {
        TBitmap bitmap;
        bitmap.SetWidth(20);
        bitmap.SetHeight(10);
        bitmap.SaveToFile((Root / "good.bmp").string());
    }
    std::ofstream(Root / "broken.bmp") << "not a bitmap";
    TOpenPictureDialog dialog(nullptr);
    dialog.SetInitialDir(Root.string());
    dialog.SetOptions(TOpenOptions{ofFileMustExist, ofPathMustExist});
    int goodWidth = -1;
    bool brokenEmpty = false;
    WhenShown(dialog, [&](TFileDialogForm& form) {
        const auto& items = form.FileList()->Items();
        // Rows are looked up by name, so the test does not depend on what else is listed. A name
        // that is not found gives the number of items, which is past the last row.
        const int broken = int(std::find(items.begin(), items.end(), "broken.bmp") - items.begin());
        const int good = int(std::find(items.begin(), items.end(), "good.bmp") - items.begin());
        ASSERT_LT(good, int(items.size()));
        // The handler runs for clicks handled after this function has returned, so good, a local,
        // is copied. The other captures refer to things that live on until the dialog closes.
        dialog.OnSelectionChange = [&, good](TObject*) {
            if (form.FileList()->ItemIndex() == good) goodWidth = dialog.PreviewPicture()->Width();
            else brokenEmpty = dialog.PreviewPicture()->Graphic() == nullptr || dialog.PreviewPicture()->Width() == 0;
        };
        ClickRow(form.FileList(), good);
        // Selected after the good picture, so an empty preview also shows that the earlier picture
        // was cleared and not left standing.
        ClickRow(form.FileList(), broken);
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(goodWidth, 20);
    EXPECT_TRUE(brokenEmpty);
}

TEST_F(TFileDialogTest, CreatePromptAsksBeforeTakingANewName) {
    struct TCase {
        std::initializer_list<Word> answer;  // after Enter on the name
        bool taken;
    };
    // No (the default) keeps the dialog open, so Escape then cancels it; Tab to Yes takes the name.
    const TCase cases[] = {{{VK_RETURN, VK_ESCAPE}, false}, {{VK_TAB, VK_RETURN}, true}};
    for (const TCase& c : cases) {
        TOpenDialog dialog(nullptr);
        dialog.SetInitialDir(Root.string());
        dialog.SetOptions(TOpenOptions{ofCreatePrompt});
        WhenShown(dialog, [&](TFileDialogForm&) {
            TypeAndEnter("new.txt");
            Keys(c.answer);
        });
        EXPECT_EQ(dialog.Execute(), c.taken);
        // Accepting the prompt gives back the full path of a file that SetUp did not make;
        // refusing it leaves the name empty.
        EXPECT_EQ(dialog.FileName(), c.taken ? (Root / "new.txt").string() : String());
        Settle();
    }
}

TEST_F(TFileDialogTest, EveryTypeReadsWholeBesideTheButtons) {
    struct TCase {
        bool picture;
        const char* filter;
    };
    const char* pictures =
        "All (*.bmp;*.ico;*.wmf;*.emf;*.jpg;*.jpeg;*.gif;*.png;*.tif;*.tiff;*.imqz)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp";
    // The same long picture filter is tried with and without the preview, because the preview
    // takes part in the layout and could leave less room for the type names.
    for (const TCase c : {TCase{true, pictures}, TCase{false, pictures},
                          TCase{false, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"}}) {
        // Both kinds are held as a TOpenDialog, so one set of steps and checks serves them.
        std::unique_ptr<TOpenDialog> dialog =
            c.picture ? std::make_unique<TOpenPictureDialog>(nullptr) : std::make_unique<TOpenDialog>(nullptr);
        dialog->SetInitialDir(Root.string());
        dialog->SetFilter(c.filter);
        WhenShown(*dialog, [&](TFileDialogForm& form) {
            TDialogList* types = form.TypeList();
            ASSERT_GE(types->Count(), 2);
            // Each name has to fit the list's inner width with 4 pixels to spare, so that none is
            // cut off at the edge.
            for (const String& item : types->Items())
                EXPECT_LE(types->Canvas()->TextWidth(item) + 4, types->ClientWidth()) << item;
            EXPECT_GE(form.OkButton()->Left(), types->Left() + types->Width());
            EXPECT_GE(form.CancelButton()->Left(), types->Left() + types->Width());
            // Together with the checks above, this keeps both buttons to the right of the types,
            // with the OK button ending no further right than the file list.
            EXPECT_LE(form.OkButton()->Left() + form.OkButton()->Width(),
                      form.FileList()->Left() + form.FileList()->Width());
            EXPECT_LE(form.FileList()->Left() + form.FileList()->Width(), form.ClientWidth());
            // The plain dialog has no preview area and gives null here, so its position is checked
            // only where there is one.
            if (form.PreviewArea()) {
                EXPECT_GE(form.PreviewArea()->Left(), form.FileList()->Left() + form.FileList()->Width());
            }
            Keys({VK_ESCAPE});
        });
        EXPECT_FALSE(dialog->Execute());
    }
}
