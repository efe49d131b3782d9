// Where a click leaves the caret in a masked edit, and what is typed after
// it: a click into the blanks of a picture puts the caret on the first slot
// still to fill, so no typed character is lost behind the picture.
#include "lib/foundation/values/variant_utils.h"
#include "platform/controls/stock/edit_messages.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/variant.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

class EditClickCaretTest : public EditTest {
protected:
    // The place of a click: on a character of the text, or a share of the
    // field's width from its left edge (past the text in a wide field).
    enum TClickAt { ClickOnChar, ClickAtWidth };

    TPoint ClickPoint(TQzEdit& edit, TClickAt at, int where) {
        if (at == ClickAtWidth) return TPoint{edit.ClientWidth() * where / 100, edit.ClientHeight() / 2};
        const LRESULT pos = edit.Perform(EM_POSFROMCHAR, WPARAM(where), 0);
        return TPoint{int(short(LOWORD(pos))) + 1, int(short(HIWORD(pos))) + 3};
    }

    void ClickInto(TQzEdit& edit, TPoint at) {
        const TPoint screen = edit.ClientToScreen(at);
        Display->Click(screen.X, screen.Y);
        Settle();
    }
};

// Dates and times type into their picture; numbers and plain texts, which
// have none, keep the caret where the click put it.
TEST_F(EditClickCaretTest, AClickIntoTheBlanksOfAPicturePutsTheCaretOnTheFirstFreeSlot) {
    struct TCase {
        TQzDataType DataType;
        const char* Mask;
        const char* TypedBefore;  // with the focus, before the click
        TClickAt At;
        int Where;  // a character, or a share of the width in percent
        int Caret;  // after the click
        const char* TypedAfter;
        const char* Shown;
    };
    const TCase cases[] = {
        {dtyDateTime, "dmy", "", ClickOnChar, 0, 0, "12252026", "12/25/2026"},
        {dtyDateTime, "dmy", "", ClickOnChar, 4, 0, "12252026", "12/25/2026"},
        {dtyDateTime, "dmy", "", ClickAtWidth, 50, 0, "12252026", "12/25/2026"},
        {dtyDateTime, "dmy", "", ClickAtWidth, 95, 0, "12252026", "12/25/2026"},
        {dtyDateTime, "dmy", "12", ClickAtWidth, 50, 3, "252026", "12/25/2026"},
        {dtyDateTime, "dmy", "122", ClickOnChar, 8, 4, "52026", "12/25/2026"},
        // A click on what is typed stays there, to type over it.
        {dtyDateTime, "dmy", "12252026", ClickOnChar, 3, 3, "1", "12/15/2026"},
        {dtyDateTime, "hn", "", ClickAtWidth, 50, 0, "1730", "17:30"},
        {dtyDateTime, "hn", "1", ClickOnChar, 4, 1, "730", "17:30"},
        {dtyString, "d;##-####;_", "", ClickAtWidth, 50, 0, "12345", "12-345_"},
        {dtyInteger, "", "", ClickAtWidth, 50, 0, "42", "42"},
        {dtyInteger, "", "12", ClickOnChar, 1, 1, "3", "132"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.DataType, c.Mask);
        Focus(edit);
        Type(c.TypedBefore);
        const String label = String(c.Mask) + " / " + c.TypedBefore + " / " + std::to_string(c.Where);
        ClickInto(*edit, ClickPoint(*edit, c.At, c.Where));
        EXPECT_EQ(edit->SelStart(), c.Caret) << label;
        Type(c.TypedAfter);
        EXPECT_EQ(edit->Text(), c.Shown) << label;
        Press(VK_RETURN);
        EXPECT_FALSE(VarIsNull(edit->Value())) << label;
        EXPECT_TRUE(Errors.empty()) << label << ": " << (Errors.empty() ? "" : Errors.front());
        Errors.clear();
        // Freed with the focus, a date edit gives the insert mode back.
        Forms.pop_back();
        delete form;
    }
}

// The leftmost and rightmost columns of the edit's client area holding the
// text's ink, a dark pixel on its light background.
std::pair<int, int> InkColumns(THeadlessBackend& display, TQzEdit& edit) {
    const TPoint origin = edit.ClientToScreen(TPoint{0, 0});
    int first = -1, last = -1;
    for (int x = 2; x < edit.ClientWidth() - 2; ++x)
        for (int y = 2; y < edit.ClientHeight() - 2; ++y) {
            const COLORREF pixel = display.GetScreenPixel(origin.X + x, origin.Y + y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) > 3 * 96) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    return {first, last};
}

// A click on a digit of a centred or right-aligned value that gives the edit
// the focus leaves the text where it was drawn and the caret where the
// click was: Backspace then takes the digit before the click, not the last.
TEST_F(EditClickCaretTest, AClickOnAnAlignedValuePutsTheCaretUnderThePointer) {
    struct TCase {
        TQzDataType DataType;
        const char* Mask;
        Variant Value;
        int Char;  // clicked on the left half of this character
        const char* AfterBackspace;
    };
    const TCase cases[] = {
        {dtyDateTime, "%dmy", VarFromDateTime(EncodeDate(2026, 12, 16)), 4, "12/_6/2026"},
        {dtyDateTime, ">dmy", VarFromDateTime(EncodeDate(2026, 12, 16)), 1, "_2/16/2026"},
        {dtyInteger, "%", Variant(Integer(98765)), 2, "9765"},
        {dtyInteger, ">", Variant(Integer(98765)), 3, "9865"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* other = NewEdit(form, dtyString, "", 100, 60);
        TQzEdit* edit = NewEdit(form, c.DataType, c.Mask);
        edit->SetValue(c.Value);
        Focus(other);
        const String label = String(c.Mask) + " " + edit->Text();
        const std::pair<int, int> before = InkColumns(*Display, *edit);
        ASSERT_GT(before.first, 10) << label << ": drawn aligned away from the left edge";

        // Just right of where the clicked character begins in the drawn
        // text, measured in the edit's own font from the ink's left edge.
        const String text = edit->Text();
        TBitmap measure;
        measure.Canvas()->Font()->Assign(edit->Font());
        const int x = before.first + measure.Canvas()->TextWidth(text.substr(0, size_t(c.Char))) + 1;
        ClickInto(*edit, TPoint{x, edit->ClientHeight() / 2});
        ASSERT_TRUE(edit->Focused()) << label;
        const std::pair<int, int> after = InkColumns(*Display, *edit);
        EXPECT_LE(std::abs(after.first - before.first), 2) << label << ": the text moved when focused";
        EXPECT_EQ(edit->SelStart(), c.Char) << label;
        Press(VK_BACK);
        EXPECT_EQ(edit->Text(), c.AfterBackspace) << label;
        Press(VK_ESCAPE);
        Forms.pop_back();
        delete form;
    }
}

// The caret can still reach the blanks by keys: what is typed there goes
// into the first free slot instead of nowhere.
TEST_F(EditClickCaretTest, DigitsTypedBehindThePictureFillItsFirstFreeSlot) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyDateTime, "dmy");
    Focus(edit);
    Press(VK_END);
    Type("12252026");
    EXPECT_EQ(edit->Text(), "12/25/2026");
    Press(VK_RETURN);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(EncodeDate(2026, 12, 25)))) << VarToStr(edit->Value());
}

}  // namespace
