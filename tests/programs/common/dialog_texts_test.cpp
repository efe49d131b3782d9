// The open and save dialogs, and the question they ask before a file is
// replaced, speak the session's language; a program without language
// packages keeps their English.
#include <algorithm>
#include <fstream>
#include <vector>

#include "lib/application/application.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/dialogs/font_dialog.h"
#include "platform/controls/dialogs/font_dialog_form.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/label.h"
#include "programs/common/system_texts.h"
#include "support/library_forms_fixture.h"
#include "support/modal_answers.h"
#include "support/scoped_folder.h"

namespace {

// Opens the file, find, replace and font dialogs under French, German and no language packages,
// and compares their titles and some inner texts with the row of Cases for that session.
// UseSession must come before the dialog is opened. The open, save and font dialogs are modal, so
// a WhenActive callback copies their texts into locals and presses the keys that end them, and the
// checks follow Execute. Find and replace are read directly while open.
constexpr int NoPackages = -1;
constexpr int FrenchPackage = 2;
constexpr int GermanPackage = 3;

struct TCase {
    const char* Name;
    int Language;
    const char* OpenTitle;
    const char* SaveTitle;
    const char* FileNameLabel;
    const char* FilesOfTypeLabel;
    const char* Cancel;
    const char* FindTitle;
    const char* ReplaceTitle;
    const char* FontTitle;
    const char* Question;
    const char* Yes;
    const char* No;
};

// The row without packages sets no language of its own, so it passes only if nothing of the German
// session before it is left. The questions name notes.txt, the file the save test creates and
// types.
const TCase Cases[] = {
    {"French", FrenchPackage, "Ouvrir", "Enregistrer sous", "Nom du fichier :", "Type de fichier :", "Annuler",
     "Rechercher", "Remplacer", "Police", "Le fichier 'notes.txt' existe déjà. Voulez-vous le remplacer ?", "&Oui",
     "&Non"},
    {"German", GermanPackage, "Öffnen", "Speichern unter", "Dateiname:", "Dateityp:", "Abbrechen", "Suchen", "Ersetzen",
     "Schrift", "Die Datei 'notes.txt' ist bereits vorhanden. Möchten Sie sie ersetzen?", "&Ja", "&Nein"},
    {"without packages", NoPackages, "Open", "Save As", "File name:", "Files of type:", "Cancel", "Find", "Replace",
     "Font", "notes.txt already exists.\nDo you want to replace it?", "&Yes", "&No"},
};

String ButtonCaption(const TForm& form, const char* name) {
    const auto* button = dynamic_cast<TButton*>(form.FindComponent(name));
    // A missing button gives a text such as "(no YesButton)", which fails the comparison and names
    // the button, where using the null pointer would crash.
    return button ? button->Caption() : String("(no " + String(name) + ")");
}

std::vector<String> LabelCaptions(const TForm& form) {
    std::vector<String> captions;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (const auto* label = dynamic_cast<TLabel*>(form.Components(i))) captions.push_back(label->Caption());
    return captions;
}

bool Holds(const std::vector<String>& texts, const String& text) {
    // The whole text must match: "Dateiname" alone would not count as "Dateiname:".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class DialogTextsTest : public LibraryFormsTest {
protected:
    void UseSession(int language) {
        // No application is started here, so the dialogs get no System strings from this fixture
        // and keep their own English.
        if (language == NoPackages) return;
        TQzPkgStrings& system = NewApplication()->PkgLanguage()->SystemStrings();
        LoadStandardSystemStrings(system);
        TranslateSystemTexts(system, language);
    }
    void Press(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
    }
    void TearDown() override {
        // Cleared first, so that no handler left from a test runs while the base takes the fixture
        // down.
        Screen->OnActiveFormChange = nullptr;
        LibraryFormsTest::TearDown();
    }
};

TEST_F(DialogTextsTest, TheOpenDialogSpeaksTheSessionsLanguage) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        UseSession(c.Language);
        String title, ok, cancel;
        std::vector<String> labels;
        WhenActive<TFileDialogForm>([&](TFileDialogForm& form) {
            title = form.Caption();
            ok = ButtonCaption(form, "OkButton");
            cancel = ButtonCaption(form, "CancelButton");
            labels = LabelCaptions(form);
            // Escape ends the modal Execute and makes it return false; without it the test would
            // not get past Execute.
            Press(VK_ESCAPE);
        });
        TOpenDialog dialog(nullptr);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(title, c.OpenTitle);
        EXPECT_TRUE(Holds(labels, c.FileNameLabel)) << c.FileNameLabel;
        EXPECT_TRUE(Holds(labels, c.FilesOfTypeLabel)) << c.FilesOfTypeLabel;
        EXPECT_EQ(cancel, c.Cancel);
        EXPECT_EQ(ok, "OK");
        // The framework calls these once per test, not per case, so the loop does it by hand; the
        // last SetUp leaves a fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// The memo bar and the image bar save through this dialog, so their
// save-over question is this one.
TEST_F(DialogTextsTest, TheReplaceQuestionSpeaksTheSessionsLanguage) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        UseSession(c.Language);
        TScopedFolder folder;
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the dialog opens; without it there would be nothing to replace and no
        // question.
        std::ofstream(folder.Path() / "notes.txt") << "kept";
        String title, question, yes, no;
        WhenActive<TFileDialogForm>([&](TFileDialogForm& form) {
            title = form.Caption();
            // Registered before any key is pressed, since the box comes up only when the first
            // Enter meets the existing file.
            WhenActive<TForm>([&](TForm& box) {
                if (const auto* text = dynamic_cast<TLabel*>(box.FindComponent("MessageText")))
                    question = text->Caption();
                yes = ButtonCaption(box, "YesButton");
                no = ButtonCaption(box, "NoButton");
            });
            Display->TypeText("notes.txt");
            // Enter asks, Enter answers No (the default), Escape leaves the dialog.
            for (Word key : {VK_RETURN, VK_RETURN, VK_ESCAPE}) Press(key);
        });
        TSaveDialog dialog(nullptr);
        // The name is typed without a folder, so this must be the folder that holds notes.txt.
        dialog.SetInitialDir(folder.Path().string());
        dialog.SetOptions(TOpenOptions{ofOverwritePrompt});
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(title, c.SaveTitle);
        EXPECT_EQ(question, c.Question);
        EXPECT_EQ(yes, c.Yes);
        EXPECT_EQ(no, c.No);
        TearDown();
        SetUp();
    }
}

TEST_F(DialogTextsTest, TheFindAndReplaceDialogsAreTitledInTheSessionsLanguage) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        UseSession(c.Language);
        TForm* main = NewHiddenForm(0, 0, 200, 100);
        main->Show();
        {
            TFindDialog find(main);
            // Execute returns while the dialog is still open, so its form can be read here without
            // a callback.
            ASSERT_TRUE(find.Execute());
            ASSERT_NE(find.Form(), nullptr);
            EXPECT_EQ(find.Form()->Caption(), c.FindTitle);
            EXPECT_EQ(ButtonCaption(*find.Form(), "CancelButton"), c.Cancel);
            find.CloseDialog();
        }
        {
            TReplaceDialog replace(main);
            ASSERT_TRUE(replace.Execute());
            ASSERT_NE(replace.Form(), nullptr);
            EXPECT_EQ(replace.Form()->Caption(), c.ReplaceTitle);
            replace.CloseDialog();
        }
        TearDown();
        SetUp();
    }
}

TEST_F(DialogTextsTest, TheFontDialogIsTitledInTheSessionsLanguage) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        UseSession(c.Language);
        String title, cancel;
        // Had the callback not run, both locals would stay empty and the comparisons after Execute
        // would fail.
        WhenActive<TFontDialogForm>([&](TFontDialogForm& form) {
            title = form.Caption();
            cancel = ButtonCaption(form, "CancelButton");
            Press(VK_ESCAPE);
        });
        TFontDialog dialog(nullptr);
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(title, c.FontTitle);
        EXPECT_EQ(cancel, c.Cancel);
        TearDown();
        SetUp();
    }
}

}  // namespace
