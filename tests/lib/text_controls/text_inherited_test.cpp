// An inherited form writes the text of its memo or rich edit only where it
// differs from the ancestor's.
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "tests/lib/text_controls/text_fixture.h"

namespace {

// The form text of `root` written against `ancestor`.
String DescendentText(TComponent* root, TComponent* ancestor) {
    TMemoryStream binary;
    {
        // The inner scope ends the writer before the stream is rewound, so that whatever it still
        // buffers has reached the stream.
        TWriter writer(binary);
        writer.WriteDescendent(root, ancestor);
    }
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

// Looks only for the property's name, so an empty value that was written counts as written.
bool WritesData(const String& text) { return text.find("Data = ") != String::npos; }

}  // namespace

using TextInheritedTest = TextControlTest;

TEST_F(TextInheritedTest, TheTextIsWrittenOnlyWhereItDiffersFromTheAncestors) {
    TForm* form = NewForm();
    auto* ancestor = NewControl<TQzMemo>(form);
    auto* memo = NewControl<TQzMemo>(form, 20, 150);
    ancestor->SetName("Notes");
    // One form owns both controls, and components of one owner may not share a name.
    memo->SetName("Notes2");
    ancestor->Lines()->SetText("same");
    memo->Lines()->SetText("same");
    EXPECT_FALSE(WritesData(DescendentText(memo, ancestor)));
    // Leaving the empty text out would make a loaded descendant show the ancestor's "same" again.
    memo->Lines()->SetText("");
    EXPECT_TRUE(WritesData(DescendentText(memo, ancestor))) << "emptied in the descendant";

    auto* richAncestor = NewControl<TQzRichEdit>(form, 240, 40);
    auto* rich = NewControl<TQzRichEdit>(form, 240, 150);
    richAncestor->SetName("Letter");
    rich->SetName("Letter2");
    richAncestor->LoadRichText("{\\rtf1 same}");
    rich->LoadRichText("{\\rtf1 same}");
    EXPECT_FALSE(WritesData(DescendentText(rich, richAncestor)));
    // Bold changes the rich text but not the letters, so comparing plain text would lose the
    // formatting in the inherited form.
    rich->LoadRichText("{\\rtf1 {\\b same}}");
    EXPECT_TRUE(WritesData(DescendentText(rich, richAncestor))) << "the same letters, formatted";
}
