// A rich edit placed in a text form file: its published properties read,
// written back and read again the same.
#include <memory>

#include "platform/classes/properties.h"
#include "platform/controls/rich/rich_edit.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// The two handlers do nothing, because the test compares the names held by the events and never
// fires them. They take the parameters that OnChange and OnProtectChange pass, and their published
// names at the end of the file are the ones the form text refers to.
class TRichNotesForm : public TForm {
    QZ_OBJECT(TRichNotesForm, TForm)
public:
    explicit TRichNotesForm(TComponent* owner) : TForm(owner) {}
    void NotesChange(TObject*) {}
    void NotesProtectChange(TObject*, int, int, bool&) {}
};

// Every published property away from its default.
const char* const NotesForm = R"(object RichNotesForm: TRichNotesForm
  Left = 80
  Top = 40
  Caption = 'Notes'
  ClientWidth = 400
  ClientHeight = 260
  object Notes: TRichEdit
    Left = 8
    Top = 8
    Width = 380
    Height = 240
    Align = alClient
    Alignment = taCenter
    BorderStyle = bsNone
    Color = clInfoBk
    Font.Color = clNavy
    Font.Height = -15
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    HideScrollBars = False
    HideSelection = False
    Lines.Strings = (
      'first line'
      '{\rtf1 kept as written}')
    MaxLength = 500
    ParentFont = False
    PlainText = True
    ReadOnly = True
    ScrollBars = ssBoth
    TabOrder = 0
    TabStop = False
    WantReturns = False
    WantTabs = True
    WordWrap = False
    OnChange = NotesChange
    OnProtectChange = NotesProtectChange
  end
end
)";

class TRichEditFormFileTest : public TControlsTest {
protected:
    // Reads the text into a fresh form and returns the child named "Notes". The form itself is
    // reached through the edit's Owner(), so callers check the result for null before going on.
    TRichEdit* ReadNotes(const String& text) {
        auto* form = CreateNewForm<TRichNotesForm>(nullptr);
        Forms.push_back(form);
        ReadFormText(form, text);
        return As<TRichEdit>(form->FindComponent("Notes"));
    }
};

TEST_F(TRichEditFormFileTest, PublishedPropertiesGoThroughTheFormFile) {
    TRichEdit* notes = ReadNotes(NotesForm);
    ASSERT_NE(notes, nullptr);
    // One set of checks serves the first reading and the copy, so both are held to the same
    // values. An ASSERT inside a lambda leaves just the lambda: a wrong line count skips the rest
    // of that call, but the test goes on.
    auto check = [](TRichEdit* edit) {
        EXPECT_EQ(edit->Align(), alClient);
        EXPECT_EQ(edit->Alignment(), taCenter);
        EXPECT_EQ(edit->BorderStyle(), bsNone);
        EXPECT_EQ(edit->Color(), clInfoBk);
        EXPECT_EQ(edit->Font()->Name(), "Courier New");
        EXPECT_EQ(edit->Font()->Color(), clNavy);
        EXPECT_TRUE(edit->Font()->Style().Contains(fsBold));
        EXPECT_FALSE(edit->HideScrollBars());
        EXPECT_FALSE(edit->HideSelection());
        ASSERT_EQ(edit->Lines()->Count(), 2);
        EXPECT_EQ(edit->Lines()->Strings(1), "{\\rtf1 kept as written}") << "lines are strings, not rich text";
        EXPECT_EQ(edit->MaxLength(), 500);
        EXPECT_TRUE(edit->PlainText());
        EXPECT_TRUE(edit->ReadOnly());
        EXPECT_EQ(edit->ScrollBars(), ssBoth);
        EXPECT_EQ(edit->TabOrder(), 0);
        EXPECT_FALSE(edit->TabStop());
        EXPECT_FALSE(edit->WantReturns());
        EXPECT_TRUE(edit->WantTabs());
        EXPECT_FALSE(edit->WordWrap());
        EXPECT_EQ(edit->OnChange.Name(), "NotesChange");
        EXPECT_EQ(edit->OnProtectChange.Name(), "NotesProtectChange");
    };
    check(notes);

    // Written before the form is renamed, so the text still carries the first name and can be
    // compared with what the copy writes.
    const String written = WriteFormText(notes->Owner());
    // Forms are known by name: the copy reads under its own once this one steps aside.
    notes->Owner()->SetName("Original");
    TRichEdit* again = ReadNotes(written);
    ASSERT_NE(again, nullptr) << written;
    check(again);
    // Comparing whole texts also covers what the checks above leave out, such as the bounds and
    // Font.Height.
    EXPECT_EQ(WriteFormText(again->Owner()), written);
}

TEST_F(TRichEditFormFileTest, DefaultsAreNotWritten) {
    auto* form = CreateNewForm<TRichNotesForm>(nullptr);
    Forms.push_back(form);
    auto* edit = new TRichEdit(form);
    edit->SetName("Notes");
    // Named, the edit took its name as text; emptied, it holds only defaults.
    edit->SetText(String());
    edit->SetParent(form);
    const String all = WriteFormText(form);
    // Cut to the edit's own part, so that a property of the form with the same name, such as
    // Color, is not found by mistake.
    const String written = all.substr(all.find("object Notes"));
    // The leading spaces and the " =" make the search match whole names: "  Color =" does not
    // match "Font.Color =", and "  ScrollBars =" does not match "HideScrollBars =".
    for (const char* name :
         {"Alignment", "BorderStyle", "Color", "HideScrollBars", "HideSelection", "MaxLength", "PlainText", "ReadOnly",
          "ScrollBars", "TabStop", "WantReturns", "WantTabs", "WordWrap", "Lines.Strings"})
        EXPECT_EQ(written.find("  " + String(name) + " ="), String::npos) << name << "\n" << written;
}

}  // namespace

// These strings must stay equal to the names in the form text, where OnChange = NotesChange is
// looked up.
QZ_PUBLISHED(TRichNotesForm, TForm) {
    method("NotesChange", &T::NotesChange);
    method("NotesProtectChange", &T::NotesProtectChange);
}
