// A scroll box in a form file: its settings and its bars' settings are read
// back as written, and a range is written only while it is set by hand.
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/streams.h"
#include "scroll_box_fixture.h"

namespace {

// Round-trips a scroll box through form text in both directions. Read registers a text for the
// form class with the caller's property lines spliced into its box, then creates the form from it.
// Text goes the other way, streaming a live form to binary and converting that to text the tests
// can search. The box is found by its component name, so the name in the text and in the lookup
// must agree.
class TBoxForm : public TForm {
    QZ_OBJECT(TBoxForm, TForm)
public:
    explicit TBoxForm(TComponent* owner) : TForm(owner) {}
    TQzScrollBox* Box() const { return As<TQzScrollBox>(FindComponent("Box")); }
};

}  // namespace

QZ_DEFINE_CLASS(TBoxForm)

namespace {

class ScrollBoxFormFile : public ScrollBoxTest {
protected:
    // The lines passed in land inside the Box object, so each must end with a newline; an empty
    // string adds no settings beyond the size.
    TBoxForm* Read(const String& boxProperties) {
        RegisterClasses({TQzScrollBox::StaticClass()});
        RegisterFormText(TBoxForm::StaticClass(),
                         "object BoxForm: TBoxForm\n  Width = 500\n  Height = 400\n"
                         "  object Box: TQzScrollBox\n    Width = 300\n    Height = 200\n" +
                             boxProperties + "  end\nend\n");
        auto* form = CreateNewForm<TBoxForm>(nullptr);
        Forms.push_back(form);
        return form;
    }
    static String Text(TComponent& root) {
        TMemoryStream binary;
        {
            // The inner scope destroys the writer before the stream is read back.
            TWriter writer(binary);
            writer.WriteRootComponent(&root);
        }
        // Writing leaves the position at the end, so the conversion needs it rewound.
        binary.SetPosition(0);
        TStringStream text;
        ObjectBinaryToText(binary, text);
        return text.DataString();
    }
};

TEST_F(ScrollBoxFormFile, SettingsAndBarsAreReadBack) {
    TBoxForm* form = Read(
        "    AutoScroll = False\n    UniqueForm = False\n    MultiList = False\n"
        "    VertScrollBar.Range = 800\n    VertScrollBar.Increment = 20\n"
        "    HorzScrollBar.Margin = 5\n    VertScrollBar.Style = sbsCustom\n");
    TQzScrollBox* box = form->Box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->AutoScroll());
    EXPECT_FALSE(box->UniqueForm());
    EXPECT_FALSE(box->MultiList());
    EXPECT_EQ(box->VertScrollBar()->Range(), 800);
    EXPECT_EQ(box->VertScrollBar()->Increment(), 20);
    EXPECT_EQ(box->HorzScrollBar()->Margin(), 5);
    EXPECT_EQ(box->Bars()->Style(), sbsCustom);
    // The text never mentions the bevel, so this checks the value a box has without one.
    EXPECT_EQ(box->BevelOuter(), bes3DBottom);
}

TEST_F(ScrollBoxFormFile, ARangeIsWrittenOnlyWhileSetByHand) {
    TBoxForm* form = Read("");
    TQzScrollBox* box = form->Box();
    // The child's bottom edge at 700 gives the computed range of 700.
    NewChild(box, {0, 0, 100, 700});
    box->UpdateRange();
    ASSERT_EQ(box->VertScrollBar()->Range(), 700);
    EXPECT_EQ(Text(*form).find("VertScrollBar.Range"), String::npos);
    // Setting the range by hand also turns AutoScroll off, which the written text shows below.
    box->VertScrollBar()->SetRange(900);
    const String text = Text(*form);
    EXPECT_NE(text.find("AutoScroll = False"), String::npos) << text;
    EXPECT_NE(text.find("VertScrollBar.Range = 900"), String::npos) << text;
}

}  // namespace
