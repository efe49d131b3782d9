// What an edit paints, read back from the screen: the display text aligned
// by the mask until the edit takes the focus, the colours of negative and
// positive numbers, the background of a read-only edit and the frame that
// marks the focus; and a picture of edits of every type and state.
#include <cstdlib>

#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/controls/stock/shape.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/streams.h"
#include "tests/lib/drawing/appearance_fixture.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

// Gives the edits a display package with named colours and reads back what they paint. The pixel
// helpers settle first and compare with a tolerance, because smoothed glyphs hold few pixels of
// the exact colour.
class EditLookTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        // Packages owns the display package and is a member of the fixture, so Display_ is a plain
        // pointer that stays good until after TearDown.
        Display_ = new TQzPkgDisplay(&Packages);
        Host = std::make_unique<TDrawingDisplayHost>(Display_);
        Display_->SetsColor().Add("Red")->SetColor(RGB(200, 30, 30));
        Display_->SetsColor().Add("Green")->SetColor(RGB(20, 140, 40));
        Display_->SetsBackGround().Add("Lemon")->SetColor(RGB(250, 240, 120));
    }
    void TearDown() override {
        // The base goes first, so that its clean-up still finds the drawing host in place.
        EditTest::TearDown();
        Host.reset();
    }

    // Each of the three colour bytes may differ by up to 60. Red and Green are far enough apart
    // for this: their red parts are 200 and 20, a difference of 180.
    static bool Near(uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 60) return false;
        return true;
    }
    // Pixels of the client area that have the colour (or nearly: glyph edges are smoothed).
    int Count(const TControl& edit, uint32_t colour) {
        Settle();
        int count = 0;
        for (int y = 0; y < edit.ClientHeight(); ++y)
            for (int x = 0; x < edit.ClientWidth(); ++x)
                if (Near(ControlPixel(edit, x, y), colour)) ++count;
        return count;
    }
    // The first and last client column that holds a dark (text) pixel; -1 when none.
    std::pair<int, int> InkColumns(const TControl& edit) {
        // Dark means that each colour byte is at most 60. Light text on a dark selection turns
        // this round, which is why tests clear the selection before they measure a focused edit.
        Settle();
        int first = -1, last = -1;
        for (int x = 0; x < edit.ClientWidth(); ++x)
            for (int y = 0; y < edit.ClientHeight(); ++y)
                if (Near(ControlPixel(edit, x, y), 0x000000)) {
                    if (first < 0) first = x;
                    last = x;
                    // One dark pixel is enough for a column. The scan then moves on, so last ends
                    // at the rightmost column with ink.
                    break;
                }
        return {first, last};
    }

    TComponent Packages{nullptr};
    TQzPkgDisplay* Display_ = nullptr;
    std::unique_ptr<TDrawingDisplayHost> Host;
    // These repeat the colours added in SetUp, written with red in the highest byte: 200, 30, 30
    // becomes C8, 1E, 1E. A change in one place needs the same change in the other.
    static constexpr uint32_t Red = 0xC81E1E;
    static constexpr uint32_t Green = 0x148C28;
    static constexpr uint32_t Lemon = 0xFAF078;
};

// The focus leaves the text where it stands: a click on it lands on the
// character under the pointer.
TEST_F(EditLookTest, ARightAlignedNumberStaysOnTheRightWhileFocused) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyInteger, ">");
    NewEdit(form, dtyInteger, "", 100, 60);
    edit->SetValue(Variant(Int64(12345)));
    const auto [firstShown, lastShown] = InkColumns(*edit);
    // InkColumns gives -1 when nothing dark was painted, and the comparisons that follow would
    // then say nothing about alignment.
    ASSERT_GE(firstShown, 0);
    EXPECT_GT(firstShown, edit->ClientWidth() / 2);
    EXPECT_GE(lastShown, edit->ClientWidth() - 6);
    Focus(edit);
    // Without the selection, whose text shows light on dark.
    edit->SetSelStart(0);
    edit->SetSelLength(0);
    const auto [firstEdited, lastEdited] = InkColumns(*edit);
    // Two pixels of play allow for small differences between the text as shown and the text as
    // edited. A jump to the left edge would be far larger.
    EXPECT_LE(std::abs(firstEdited - firstShown), 2);
    EXPECT_GE(lastEdited, edit->ClientWidth() - 6);
}

TEST_F(EditLookTest, NegativeNumbersTakeTheirColourAndZeroThePositiveOne) {
    struct TCase {
        Variant value;
        uint32_t colour;
        uint32_t other;
    };
    const TCase cases[] = {
        {Variant(Int64(-5)), Red, Green}, {Variant(Int64(0)), Green, Red}, {Variant(Int64(8)), Green, Red}};
    for (const TCase& c : cases) {
        // A new form and edit for each value, so no colour or text from the case before can be
        // counted.
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, dtyInteger);
        edit->EditText()->SetColNegatives()->SetName("Red");
        edit->EditText()->SetColPositives()->SetName("Green");
        edit->SetValue(c.value);
        // A few near pixels could be chance, so more than 3 are asked for, while the other colour
        // may not appear at all. Zero expects Green, as 8 does.
        EXPECT_GT(Count(*edit, c.colour), 3) << VarToStr(c.value);
        EXPECT_EQ(Count(*edit, c.other), 0) << VarToStr(c.value);
    }
}

TEST_F(EditLookTest, AReadOnlyEditTakesItsReadOnlyBackground) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->EditText()->SetBGReadOnly()->SetName("Lemon");
    // The pixel at 2, 2 lies in the corner, where it shows background and not text. The colour is
    // already assigned here but must not show before the edit is read-only.
    EXPECT_FALSE(Near(ControlPixel(*edit, 2, 2), Lemon));
    edit->SetReadOnly(true);
    EXPECT_TRUE(Near(ControlPixel(*edit, 2, 2), Lemon));
}

TEST_F(EditLookTest, TheSelectionFrameMarksTheHoveredAndTheFocusedEdit) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    NewEdit(form, dtyString, "", 100, 60);
    edit->SetColSelBox()->SetName("Red");
    // The frame's top-left pixel, one outside the client area and the margin.
    const int outside = -(edit->Margin() + 1);
    // The coordinates are negative because the frame lies outside the client area. Nothing is
    // hovered or focused yet, so this is the state without a frame.
    EXPECT_FALSE(Near(ControlPixel(*edit, outside, outside), Red));
    const TPoint inside = edit->ClientToScreen(TPoint{10, 5});
    Display->MouseMove(inside.X, inside.Y);
    Settle();
    EXPECT_TRUE(Near(ControlPixel(*edit, outside, outside), Red)) << "hovered";
    // The pointer goes from 25 to about 125 on the form, which takes it past the second edit at 60
    // as well.
    Display->MouseMove(inside.X, inside.Y + 100);
    Settle();
    EXPECT_FALSE(Near(ControlPixel(*edit, outside, outside), Red)) << "left";
    // The pointer is still away from the edit, so the frame seen next comes from the focus alone.
    Focus(edit);
    EXPECT_TRUE(Near(ControlPixel(*edit, outside, outside), Red)) << "focused";
}

TEST_F(EditLookTest, AnImageTakesTheLeftOfTheEditAndTheTextStartsAfterIt) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    NewEdit(form, dtyString, "", 100, 60);
    edit->SetValue(Variant(String("WWW")));
    // Where the text starts without an image, kept as the base for the shift measured below.
    const int plainInk = InkColumns(*edit).first;
    std::vector<TRect> drawn;
    // This test adds no image to the package, so the size comes from this handler and the painting
    // is left to OnDrawImage, which notes the rectangle it is given.
    edit->OnMeasureImage = [](TObject*, Integer& width, Integer& height) {
        width = 20;
        height = 10;
    };
    edit->OnDrawImage = [&](TObject*, const TRect& rect) { drawn.push_back(rect); };
    edit->Image()->Image()->SetPkgName("User");
    edit->Image()->Image()->SetId(1);
    edit->Image()->SetVisible(true);
    Settle();
    ASSERT_FALSE(drawn.empty());
    // The rectangle is one pixel in from the left and has the measured width of 20, but its height
    // is the whole client height and not the measured 10.
    EXPECT_EQ(drawn.back().Left, 1);
    EXPECT_EQ(drawn.back().Width(), 20);
    EXPECT_EQ(drawn.back().Height(), edit->ClientHeight());
    const int imageInk = InkColumns(*edit).first;
    EXPECT_GE(imageInk, plainInk + 20);
    Focus(edit);
    edit->SetSelStart(0);
    edit->SetSelLength(0);
    // The image takes columns 1 to 20, so text that starts at 23 or later is clear of it while
    // being edited.
    EXPECT_GE(InkColumns(*edit).first, 23) << "the window edits beside the image too";
    // The taller of the text line and the image decides, plus 6 pixels. With a line height of 13
    // that would be 19; with one of 8 the image would win and give 16.
    EXPECT_EQ(edit->CalcEditHeight(1, true), std::max(edit->GetLineHeight(), 10) + 6);
}

TEST_F(EditLookTest, TheShadowFollowsTheEditThreePixelsOff) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->SetShadow(true);
    Settle();
    ASSERT_NE(edit->ShadowShape(), nullptr);
    // The same size as the edit, moved by 3 both ways: an edit at 100, 20 of 160 x 21 has its
    // shadow from 103, 23 to 263, 44.
    EXPECT_EQ(
        edit->ShadowShape()->BoundsRect(),
        (TRect{edit->Left() + 3, edit->Top() + 3, edit->Left() + 3 + edit->Width(), edit->Top() + 3 + edit->Height()}));
    edit->SetBounds(50, 70, 120, 21);
    Settle();
    EXPECT_EQ(edit->ShadowShape()->Left(), 53);
    EXPECT_EQ(edit->ShadowShape()->Top(), 73);
    edit->SetShadow(false);
    // The shape is hidden and not freed when the shadow is switched off, so the pointer can still
    // be used here.
    EXPECT_FALSE(edit->ShadowShape()->Visible());
}

TEST_F(EditLookTest, AShadowFreedWithItsFormIsForgottenByTheEdit) {
    TForm* form = NewForm();
    // Without an owner the edit survives the form and has to be deleted by the test itself.
    auto* edit = new TQzEdit(nullptr);
    edit->SetParent(form);
    edit->SetBounds(20, 20, 100, 21);
    edit->SetShadow(true);
    ASSERT_NE(edit->ShadowShape(), nullptr);
    // The edit leaves; its shadow stays on the form, which frees it.
    edit->SetParent(nullptr);
    delete form;
    // The form is the only one this test made, so it is last in the list; its entry must go along
    // with it.
    Forms.pop_back();
    // The form has freed the shape by now. An edit that still held the pointer would reach freed
    // memory the next time it moved its shadow.
    EXPECT_EQ(edit->ShadowShape(), nullptr);
    delete edit;
}

// Edits of every data type in every state, with their caption labels, for a
// person to look at.
TEST_F(EditLookTest, PictureOfEditsByTypeAndState) {
    TForm* form = NewForm(20, 20, 760, 300);
    form->SetColor(clBtnFace);
    struct TRow {
        const char* caption;
        TQzDataType dataType;
        const char* mask;
        Variant value;
    };
    const TRow rows[] = {
        {"Name", dtyString, "", Variant(String("Lumatrix"))},
        {"Code", dtyString, "d;##-####;_", Variant(String("123456"))},
        {"Count", dtyInteger, ">", Variant(Int64(-1250))},
        {"Price", dtyCurrency, "&>.@", Variant(Currency(1234.5))},
        {"Ratio", dtyDouble, ">.", Variant(0.125)},
        {"Date", dtyDateTime, "dmy hn", Variant(EncodeDate(2026, 12, 12) + EncodeTime(9, 30, 0, 0))},
    };
    const char* const states[] = {"normal", "focused", "disabled", "read-only", "required, empty"};
    TQzEdit* focused = nullptr;
    // The bounds 6 and 5 are the lengths of rows and states and have to follow them when a row or
    // state is added.
    for (int r = 0; r < 6; ++r) {
        for (int s = 0; s < 5; ++s) {
            // Columns are 140 apart and rows 36, from 60, 30. The focused edit, r = 3 and s = 1,
            // therefore stands at 200, 138.
            TQzEdit* edit = NewEdit(form, rows[r].dataType, rows[r].mask, 60 + s * 140, 30 + r * 36, 110);
            // The ratio 0.125 needs three decimals to show in full; the others are given two.
            edit->Mask()->SetDecimals(rows[r].dataType == dtyDouble ? 3 : 2);
            edit->EditText()->SetColNegatives()->SetName("Red");
            edit->ILabel()->SetCaption(s == 0 ? rows[r].caption : "");
            // In the top row the state's name replaces the caption set just above and moves to the
            // top left, so it heads its column.
            if (r == 0) {
                edit->ILabel()->SetExtLayout(eclTopLeft);
                edit->ILabel()->SetCaption(states[s]);
            }
            // The last state stays without a value, since it shows a required edit that is empty.
            if (s != 4) edit->SetValue(rows[r].value);
            if (s == 2) edit->SetEnabled(false);
            if (s == 3) {
                edit->SetReadOnly(true);
                edit->EditText()->SetBGReadOnly()->SetName("Lemon");
            }
            if (s == 4) edit->SetRequired(true);
            // One edit at a time can have the focus, so a single price edit is picked and kept
            // until everything else has been built.
            if (s == 1 && r == 3) focused = edit;
        }
    }
    // An edit of two lines, and one that shows an image at its left.
    TQzEdit* notes = NewEdit(form, dtyString, "", 60, 246, 250);
    notes->ILabel()->SetCaption("Notes");
    notes->SetEditLines(2);
    // The height is worked out for two lines with the edit's own measure, so it follows the font
    // instead of a fixed number.
    notes->SetHeight(notes->CalcEditHeight(2, true));
    notes->SetValue(Variant(String("Two lines of text that wrap at the edge of the edit when it is narrow")));
    TBitmap mark;
    // A blue square with a white centre on a transparent corner colour.
    mark.SetSize(16, 16);
    mark.Canvas()->Brush()->SetColor(clFuchsia);
    mark.Canvas()->FillRect(TRect{0, 0, 16, 16});
    mark.Canvas()->Brush()->SetColor(TColor(RGB(30, 110, 200)));
    mark.Canvas()->FillRect(TRect{2, 2, 14, 14});
    mark.Canvas()->Brush()->SetColor(clWhite);
    mark.Canvas()->FillRect(TRect{5, 5, 11, 11});
    TMemoryStream stream;
    mark.SaveToStream(stream);
    // Saving leaves the stream at its end, and loading reads from the current position, so it has
    // to go back to the start.
    stream.SetPosition(0);
    // The number 1 here is the one the edit below asks for with SetImage("User", 1).
    Display_->UserImages().Images().Add(1)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    TQzEdit* pictured = NewEdit(form, dtyString, "", 480, 252, 180);
    pictured->ILabel()->SetCaption("Image");
    pictured->Image()->Image()->SetImage("User", 1);
    pictured->Image()->SetVisible(true);
    pictured->SetValue(Variant(String("with an image")));
    Settle();
    Focus(focused);
    Display->SaveWindowPng(form->Handle(), TestOutputFile("edit_states.png"));
    // The picture itself is compared with nothing. This checks that the edit meant to show the
    // focus really had it.
    EXPECT_TRUE(focused->Focused());
}

}  // namespace
