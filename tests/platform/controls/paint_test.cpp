/*
 * Checks how a panel paints by reading colours back from the test display: bevel, face and child
 * in one test, the caption's place in the other. Each test builds a form with a panel, shows it,
 * lets the display settle, saves a picture and then compares screen pixels.
 */
#include <cstdlib>

#include "controls_fixture.h"

namespace {

// Without QZ_TEST_OUTPUT the picture goes to the current folder.
String OutputFile(const char* name) {
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    return String(folder ? folder : ".") + "/" + name;
}

}  // namespace

// A raised panel: light edge left and top, dark edge right and bottom, its
// colour inside, and windowless children painted over it.
TEST_F(TControlsTest, APanelPaintsItsBevelsFaceAndChildren) {
    TForm* form = NewForm(100, 100, 200, 150);
    form->SetColor(clWhite);
    auto* panel = new TPanel(form);
    panel->SetBounds(20, 20, 120, 80);
    panel->SetColor(clYellow);
    panel->SetBevelWidth(2);
    panel->SetParent(form);
    auto* spot = new TSpot(panel);
    spot->SetBounds(80, 40, 20, 20);
    spot->Fill = clBlue;
    spot->SetParent(panel);
    form->Show();
    Settle();
    Display->SaveScreenPng(OutputFile("controls_panel.png"));

    const int x0 = 120, y0 = 120;  // the panel's top left on the screen
    struct Case {
        const char* what;
        int x, y;
        TColor colour;
    };
    // The panel spans 0 to 119 across and 0 to 79 down with a bevel 2 wide, so x0 + 118 is still
    // edge. The dark edge owns both corners it shares with the light one. The child is probed at
    // its centre, (80 + 10, 40 + 10).
    const Case cases[] = {
        {"form around", 110, 110, clWhite},
        {"outer top left", x0, y0, clBtnHighlight},
        {"second row of the top edge", x0 + 10, y0 + 1, clBtnHighlight},
        {"top right corner", x0 + 119, y0, clBtnShadow},
        {"right edge", x0 + 118, y0 + 40, clBtnShadow},
        {"bottom edge", x0 + 60, y0 + 79, clBtnShadow},
        {"bottom left corner", x0, y0 + 79, clBtnShadow},
        {"face", x0 + 10, y0 + 10, clYellow},
        {"child", x0 + 90, y0 + 50, clBlue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Display->GetScreenPixel(c.x, c.y), COLORREF(ColorToRGB(c.colour))) << c.what;

    // The child moved: its old place shows the face again.
    spot->SetLeft(10);
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(x0 + 90, y0 + 50), COLORREF(ColorToRGB(clYellow)));
    EXPECT_EQ(Display->GetScreenPixel(x0 + 20, y0 + 50), COLORREF(ColorToRGB(clBlue)));
}

TEST_F(TControlsTest, ACaptionIsDrawnInTheFontColourInTheMiddle) {
    TForm* form = NewForm(100, 100, 200, 150);
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 200, 40);
    // With no outer bevel and a white face, red pixels can come from the caption alone.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    panel->Font()->SetColor(clRed);
    panel->Font()->SetHeight(-20);
    panel->SetCaption("MMMM");
    panel->SetParent(form);
    form->Show();
    Settle();
    Display->SaveScreenPng(OutputFile("controls_caption.png"));
    // The starting values are crossed: with no red pixel found, right stays below left and the
    // assertion stops the test before the middle is worked out.
    int left = 1000, right = -1;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 40; ++y)
            if (Display->GetScreenPixel(100 + x, 100 + y) == COLORREF(ColorToRGB(clRed))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no caption drawn";
    EXPECT_NEAR((left + right) / 2, 100, 3);
}
