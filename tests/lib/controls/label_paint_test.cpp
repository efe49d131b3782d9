// What a label paints, read back from the screen: its background set, the
// colours of positive, negative and zero values, the selected background
// and the colour of a disabled label, and a picture changed after a paint.
#include "../panels/graphic_controls_fixture.h"
#include "lib/groups/control_text_groups.h"
#include "lib/controls/label.h"
#include "lib/foundation/references/set_references.h"

#include <cstdlib>

namespace {

class LabelPaint : public GraphicControlsTest {
protected:
    void SetUp() override {
        GraphicControlsTest::SetUp();
        AddBackGround("Sky", RGB(120, 160, 220));
        AddBackGround("Lemon", RGB(250, 240, 120));
        FDisplay->SetsColor().Add("Red")->SetColor(RGB(200, 30, 30));
        FDisplay->SetsColor().Add("Green")->SetColor(RGB(20, 140, 40));
        Form = NewForm(300, 200);
        ShowAndSettle(Form);
    }
    TQzLabel* NewNumber(const Variant& value) {
        auto* label = new TQzLabel(Form);
        label->SetParent(Form);
        label->SetBounds(20, 20, 60, 20);
        label->SetDataType(dtyInteger);
        // Zero-padded, so that every value draws a few glyphs.
        label->Mask()->SetText("0");
        label->Mask()->SetSize(6);
        label->SetValue(value);
        label->Text()->SetColPositives()->SetName("Green");
        label->Text()->SetColNegatives()->SetName("Red");
        label->UpdateState();
        return label;
    }
    // How many pixels of the label's rectangle have the colour (or nearly:
    // text edges are smoothed).
    int Count(const TControl* label, uint32_t colour) {
        ProcessPendingMessages();
        auto near = [](uint32_t a, uint32_t b) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
            return true;
        };
        int count = 0;
        for (int y = 0; y < label->Height(); ++y)
            for (int x = 0; x < label->Width(); ++x)
                if (near(Pixel(Form, label->Left() + x, label->Top() + y), colour)) ++count;
        return count;
    }

    TForm* Form = nullptr;
    static constexpr uint32_t Red = 0xC81E1E;
    static constexpr uint32_t Green = 0x148C28;
};

}  // namespace

TEST_F(LabelPaint, TheBackgroundSetFillsTheLabelOnlyOnceNamed) {
    TQzLabel* label = NewNumber(Int64(1));
    EXPECT_EQ(Count(label, 0x78A0DC), 0);
    label->SetBackGround()->SetName("Sky");
    ProcessPendingMessages();
    EXPECT_EQ(Pixel(Form, label->Left() + 1, label->Top() + 1), 0x78A0DCu);
    EXPECT_EQ(Pixel(Form, label->Left() + label->Width() - 1, label->Top() + label->Height() - 1), 0x78A0DCu);
    EXPECT_EQ(Pixel(Form, label->Left() + label->Width() + 1, label->Top() + 1), 0xFFFFFFu);
}

TEST_F(LabelPaint, ValuesTakeThePositiveOrNegativeColourAndZeroCountsAsPositive) {
    struct TCase {
        Variant Value;
        uint32_t Colour;
        uint32_t Other;
    };
    const TCase cases[] = {{Int64(12), Green, Red}, {Int64(0), Green, Red}, {Int64(-12), Red, Green}};
    for (const TCase& c : cases) {
        TQzLabel* label = NewNumber(c.Value);
        EXPECT_GT(Count(label, c.Colour), 5) << label->Caption();
        EXPECT_EQ(Count(label, c.Other), 0) << label->Caption();
        delete label;
    }
    // A text label keeps its plain colour.
    TQzLabel* text = NewNumber(Int64(5));
    text->SetDataType(dtyString);
    EXPECT_EQ(Count(text, Green), 0);
}

TEST_F(LabelPaint, ASelectedLabelShowsOnlyItsSelectedBackground) {
    TQzLabel* label = NewNumber(Int64(-3));
    label->SetBackGround()->SetName("Sky");
    label->Text()->SetBGSelected()->SetName("Lemon");
    label->SetSelected(true);
    ProcessPendingMessages();
    EXPECT_EQ(Pixel(Form, label->Left() + 1, label->Top() + 1), 0xFAF078u);
    EXPECT_EQ(Count(label, 0x78A0DC), 0);
    EXPECT_EQ(Count(label, Red), 0);  // no value colours while selected
}

TEST_F(LabelPaint, ADisabledLabelDrawsInItsDisabledColourWhenItHasOne) {
    TQzLabel* label = NewNumber(Int64(7));
    label->Text()->SetColPositives()->SetName("");
    label->SetEnabled(false);
    EXPECT_EQ(Count(label, Red), 0);
    label->Text()->SetColDisabled()->SetName("Red");
    EXPECT_GT(Count(label, Red), 5);
}

// A label of a fixed size draws the picture it is given now: a change of its
// image alone, with the caption as it was, repaints it.
TEST_F(LabelPaint, AFixedLabelRepaintsWhenOnlyItsPictureChanges) {
    AddUserImage(1, *DrawingTest::MakeBitmap(16, 16, [](int, int) -> uint32_t { return 0xC81E1E; }));
    AddUserImage(2, *DrawingTest::MakeBitmap(16, 16, [](int, int) -> uint32_t { return 0x148C28; }));
    struct TCase {
        Integer From, To;  // the "User" image shown before and after, -1 for none
    };
    const TCase cases[] = {{1, 2}, {2, 1}, {1, -1}, {-1, 2}};
    // How much of the label each picture covers.
    const auto shown = [&](const TQzLabel* label, Integer image) {
        return image < 0 ? 0 : Count(label, image == 1 ? Red : Green);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " to " << c.To);
        auto* label = new TQzLabel(Form);
        label->SetParent(Form);
        label->SetAutoSize(false);
        label->SetBounds(20, 20, 40, 40);
        // Pictures of one colour, which is no transparent colour of theirs.
        label->Image()->SetTransparent(false);
        label->Image()->Image()->SetImage("User", c.From);
        label->UpdateState();
        EXPECT_EQ(shown(label, c.From), c.From < 0 ? 0 : 256);

        label->Image()->Image()->SetImage("User", c.To);
        EXPECT_EQ(shown(label, c.To), c.To < 0 ? 0 : 256);
        EXPECT_EQ(shown(label, c.From), 0);
        delete label;
        ProcessPendingMessages();
    }
}
