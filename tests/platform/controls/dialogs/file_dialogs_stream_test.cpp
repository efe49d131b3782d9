// The file and picture dialogs in text form files.
#include <memory>

#include "platform/classes/properties.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// Reads the open, save and picture dialogs from form text and writes them back, to see that
// properties and event handlers survive the trip. The form class supplies empty methods for the
// events to bind to, and the published list after the text ties those methods to their names. One
// test compares the dialogs after reading; the other writes the form, frees it, reads the result
// into a second form and expects the same text again.
class TDialogsForm : public TForm {
    QZ_OBJECT(TDialogsForm, TForm)
public:
    explicit TDialogsForm(TComponent* owner) : TForm(owner) {}
    void DialogCanClose(TObject*, bool&) {}
    void DialogShow(TObject*) {}
    void DialogClose(TObject*) {}
    void DialogChange(TObject*) {}
};

// OpenPictureDialog1 gives no Filter while SavePictureDialog1 gives its own, so the tests see both
// a kept default and a replaced one. SaveDialog1 leaves FilterIndex out for the same reason.
const char* const dialogsFormText = R"(object DialogsForm: TDialogsForm
  object OpenDialog1: TOpenDialog
    DefaultExt = 'txt'
    FileName = 'notes.txt'
    Filter = 'Text files (*.txt)|*.txt|All files (*.*)|*.*'
    FilterIndex = 2
    InitialDir = 'docs'
    Options = [ofPathMustExist, ofFileMustExist]
    Title = 'Open notes'
    HelpContext = 120
    OnCanClose = DialogCanClose
    OnShow = DialogShow
    OnClose = DialogClose
    OnFolderChange = DialogChange
    OnSelectionChange = DialogChange
    OnTypeChange = DialogChange
  end
  object SaveDialog1: TSaveDialog
    Options = [ofOverwritePrompt, ofCreatePrompt]
  end
  object OpenPictureDialog1: TOpenPictureDialog
    FileName = 'photo.png'
  end
  object SavePictureDialog1: TSavePictureDialog
    DefaultExt = 'png'
    Filter = 'PNG images (*.png)|*.png'
  end
end
)";

}  // namespace

// Each method that the text names as a handler needs its entry here, as the name in the text is
// tied to a method through this list.
QZ_PUBLISHED(TDialogsForm, TForm) {
    method("DialogCanClose", &T::DialogCanClose);
    method("DialogShow", &T::DialogShow);
    method("DialogClose", &T::DialogClose);
    method("DialogChange", &T::DialogChange);
}

namespace {

class TFileDialogsStreamTest : public TControlsTest {
protected:
    // The form is put in the fixture's list before reading, so a caller that wants to delete it
    // must take it out of the list first.
    TDialogsForm* ReadDialogsForm(const String& text) {
        auto* form = CreateNewForm<TDialogsForm>(nullptr);
        Forms.push_back(form);
        ReadFormText(form, text);
        return form;
    }
};

TEST_F(TFileDialogsStreamTest, TheDialogsComeFromAFormFile) {
    TDialogsForm* form = ReadDialogsForm(dialogsFormText);
    auto* open = As<TOpenDialog>(form->FindComponent("OpenDialog1"));
    ASSERT_NE(open, nullptr);
    // As would accept a descendant too, so the exact class is checked as well.
    EXPECT_EQ(open->ClassType(), TOpenDialog::StaticClass());
    EXPECT_EQ(open->DefaultExt(), "txt");
    EXPECT_EQ(open->FileName(), "notes.txt");
    EXPECT_EQ(open->Filter(), "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(open->FilterIndex(), 2);
    EXPECT_EQ(open->InitialDir(), "docs");
    EXPECT_EQ(open->Options(), (TOpenOptions{ofPathMustExist, ofFileMustExist}));
    EXPECT_EQ(open->Title(), "Open notes");
    EXPECT_EQ(open->HelpContext(), 120);
    // Handlers are compared by published name; the last three events share DialogChange.
    EXPECT_EQ(open->OnCanClose.Name(), "DialogCanClose");
    EXPECT_EQ(open->OnShow.Name(), "DialogShow");
    EXPECT_EQ(open->OnClose.Name(), "DialogClose");
    EXPECT_EQ(open->OnFolderChange.Name(), "DialogChange");
    EXPECT_EQ(open->OnSelectionChange.Name(), "DialogChange");
    EXPECT_EQ(open->OnTypeChange.Name(), "DialogChange");

    auto* save = As<TSaveDialog>(form->FindComponent("SaveDialog1"));
    ASSERT_NE(save, nullptr);
    // The whole set is compared, so an option left over from the defaults would fail as surely as
    // a missing one.
    EXPECT_EQ(save->Options(), (TOpenOptions{ofOverwritePrompt, ofCreatePrompt}));

    // A picture dialog not told otherwise keeps the filter of every picture format.
    auto* openPicture = As<TOpenPictureDialog>(form->FindComponent("OpenPictureDialog1"));
    ASSERT_NE(openPicture, nullptr);
    // A fresh dialog supplies the expected filter, so the test need not list the formats. The next
    // check rules out that both are merely empty.
    EXPECT_EQ(openPicture->Filter(), TOpenPictureDialog(nullptr).Filter());
    EXPECT_FALSE(openPicture->Filter().empty());
    EXPECT_EQ(openPicture->FileName(), "photo.png");
    auto* savePicture = As<TSavePictureDialog>(form->FindComponent("SavePictureDialog1"));
    ASSERT_NE(savePicture, nullptr);
    EXPECT_EQ(savePicture->Filter(), "PNG images (*.png)|*.png");
}

TEST_F(TFileDialogsStreamTest, TheDialogsGoBackToTheFormFileAndReadAgainTheSame) {
    String written;
    {
        // Gone before the copy is read, which then takes the same name.
        std::unique_ptr<TDialogsForm> first(ReadDialogsForm(dialogsFormText));
        // From here the unique_ptr alone is to delete the form; left in the list, its pointer
        // would dangle after the block ends.
        Forms.clear();
        written = WriteFormText(first.get());
    }
    for (const char* line :
         {"object OpenDialog1: TOpenDialog", "DefaultExt = 'txt'", "FilterIndex = 2",
          "Options = [ofPathMustExist, ofFileMustExist]", "Title = 'Open notes'", "HelpContext = 120",
          "OnCanClose = DialogCanClose", "OnShow = DialogShow", "object SaveDialog1: TSaveDialog",
          "object SavePictureDialog1: TSavePictureDialog", "Filter = 'PNG images (*.png)|*.png'"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
    // The default picture filter and the defaults of the others stay out.
    const auto openPicture = written.find("object OpenPictureDialog1");
    // Both searches start at OpenPictureDialog1. If that dialog wrote a filter of its own, the
    // first search would stop there; finding the same place twice means the next filter belongs to
    // SavePictureDialog1, which is written after it.
    EXPECT_EQ(written.find("Filter", openPicture), written.find("Filter = 'PNG", openPicture)) << written;
    const auto save = written.find("object SaveDialog1");
    // The piece cut out runs from SaveDialog1 up to OpenPictureDialog1, so the FilterIndex that
    // OpenDialog1 does write cannot be found by mistake.
    EXPECT_EQ(written.substr(save, openPicture - save).find("FilterIndex"), String::npos) << written;

    // The form made here takes the name that the first one gave up when it was deleted.
    EXPECT_EQ(WriteFormText(ReadDialogsForm(written)), written);
}

}  // namespace
