/*
 * Checks how a label sizes itself and how its accelerator behaves. The sizing tests compare
 * measurements with each other instead of fixed pixel counts, so they hold whatever font the
 * machine supplies. The other tests call the accelerator search directly, or show a form and drive
 * it through the test display with keys and pixel reads, calling Settle before they look at the
 * result.
 */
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
    // Taken while the caption is empty and the label still sizes itself, so a label that went on
    // following would grow with the long caption below.
    const int blankWidth = label.Width();
    label.SetAutoSize(false);
    label.SetCaption("Hello, world, and more");
    EXPECT_EQ(label.Width(), blankWidth);  // no longer following
}

// A label measured once and then changed takes the size a label made with
// the change from the start takes, whatever part of the text or face it was.
TEST_F(TControlsTest, AnAutoSizedLabelMeasuresAgainWhatItsSizeDependsOn) {
    struct TCase {
        const char* what;
        void (*change)(TLabel&);
        bool resizes;
    };
    const TCase cases[] = {
        {"face name", [](TLabel& l) { l.Font()->SetName("Courier New"); }, true},
        {"bold", [](TLabel& l) { l.Font()->SetStyle(TFontStyles{fsBold}); }, true},
        {"height", [](TLabel& l) { l.Font()->SetHeight(-20); }, true},
        {"colour", [](TLabel& l) { l.Font()->SetColor(clRed); }, false},
        {"accelerator shown", [](TLabel& l) { l.SetShowAccelChar(false); }, true},
        {"a parent's font",
         [](TLabel& l) {
             // The lambda must capture nothing to convert to the plain function pointer in TCase.
             static TFont parentFont;
             parentFont.SetStyle(TFontStyles{fsBold});
             l.Font()->Assign(&parentFont);
         },
         true},
    };
    TLabel plain(nullptr);
    // With accelerators shown, "&&" draws as one ampersand; with them off, both are drawn. Without
    // the pair, the "accelerator shown" case would have no width to change.
    plain.SetCaption("Hello && world");
    for (const TCase& c : cases) {
        TLabel changed(nullptr);
        changed.SetCaption("Hello && world");
        c.change(changed);
        EXPECT_EQ(changed.Width() != plain.Width() || changed.Height() != plain.Height(), c.resizes) << c.what;
        // The fresh label gets the change before its caption, so it has no earlier measurement
        // that could be stale.
        TLabel fresh(nullptr);
        c.change(fresh);
        fresh.SetCaption("Hello && world");
        EXPECT_EQ(changed.Width(), fresh.Width()) << c.what;
        EXPECT_EQ(changed.Height(), fresh.Height()) << c.what;
    }
}

TEST_F(TControlsTest, ARightAlignedLabelKeepsItsRightEdge) {
    TLabel label(nullptr);
    label.SetAlignment(taRightJustify);
    label.SetCaption("ab");
    // Needs the width of "ab" first: a width of 14 would give a left of 186 and a right edge of
    // 200.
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
    // A doubled ampersand is literal text and marks nothing, so "A&&B &Cde" answers to C and not
    // to B. Case is ignored.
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
    // VK_MENU is Alt, held down while S is pressed.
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
    // The label covers 10 to 89 across and 10 to 39 down in the form, so (80, 30) is inside it.
    // The empty caption leaves no text there.
    EXPECT_EQ(Display->GetScreenPixel(100 + 80, 100 + 30), COLORREF(ColorToRGB(clAqua)));
    label->SetTransparent(true);
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(100 + 80, 100 + 30), COLORREF(ColorToRGB(clWhite)));
}
