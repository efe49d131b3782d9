#include "platform/controls/stock/label.h"
#include "tests/platform/controls/controls_fixture.h"

TEST_F(TControlsTest, AnAutoSizedLabelFollowsItsCaption) {
    TLabel label(nullptr);
    label.SetCaption("Hi");
    const int shortWidth = label.Width();
    const int lineHeight = label.Height();
    label.SetCaption("Hello, world");
    EXPECT_GT(label.Width(), shortWidth);
    EXPECT_EQ(label.Height(), lineHeight);
    label.SetCaption("");
    EXPECT_EQ(label.Height(), lineHeight);  // still one line high
    label.Font()->SetHeight(-30);
    EXPECT_GT(label.Height(), lineHeight);
    const int blankWidth = label.Width();
    label.SetAutoSize(false);
    label.SetCaption("Hello, world, and more");
    EXPECT_EQ(label.Width(), blankWidth);  // no longer following
}

TEST_F(TControlsTest, ARightAlignedLabelKeepsItsRightEdge) {
    TLabel label(nullptr);
    label.SetAlignment(taRightJustify);
    label.SetCaption("ab");
    label.SetLeft(200 - label.Width());
    label.SetCaption("abcdef");
    EXPECT_EQ(label.Left() + label.Width(), 200);
}

TEST_F(TControlsTest, AccelCharactersAreFound) {
    struct TCase {
        char32_t key;
        const char* caption;
        bool accel;
    };
    const TCase cases[] = {
        {'n', "&Name", true}, {'N', "&name", true},     {'a', "&Name", false},
        {'b', "A&&B", false}, {'c', "A&&B &Cde", true}, {'x', "no accel", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAccel(c.key, c.caption), c.accel) << c.caption;
}

TEST_F(TControlsTest, ALabelsAcceleratorFocusesItsControl) {
    TForm* form = NewForm();
    auto* first = new TFocusBox(form);
    first->SetParent(form);
    auto* second = new TFocusBox(form);
    second->SetTop(50);
    second->SetParent(form);
    auto* label = new TLabel(form);
    label->SetCaption("&Second");
    label->SetFocusControl(second);
    label->SetParent(form);
    form->Show();
    Settle();
    ASSERT_TRUE(first->Focused());
    Display->KeyDown(VK_MENU);
    Press('S');
    Display->KeyUp(VK_MENU);
    Settle();
    EXPECT_TRUE(second->Focused());
    // The focus control going away is forgotten.
    delete second;
    EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(TControlsTest, AnOpaqueLabelFillsItsRectangleATransparentOneDoesNot) {
    TForm* form = NewForm(100, 100, 200, 100);
    form->SetColor(clWhite);
    auto* label = new TLabel(form);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 80, 30);
    label->SetColor(clAqua);
    label->SetCaption("");
    label->SetParent(form);
    form->Show();
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(100 + 80, 100 + 30), COLORREF(ColorToRGB(clAqua)));
    label->SetTransparent(true);
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(100 + 80, 100 + 30), COLORREF(ColorToRGB(clWhite)));
}
