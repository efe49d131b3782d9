/*
 * Shows controls on a simulated screen, or paints them into a bitmap, and reads single pixels back
 * to check what was drawn. Each screen test places its form at (100, 100), so a screen point is
 * 100 plus the offsets of the parents and the control. Settle comes before pixels are read, so
 * that pending painting is done. Expected colours go through ColorToRGB, which turns system
 * colours such as clBtnShadow into the plain values a pixel holds.
 */
#include "platform/graphics/bitmap.h"
#include "tests/platform/controls/controls_fixture.h"

// A raised panel: light edge left and top, dark edge right and bottom, its
// colour inside, and windowless children painted over it.
TEST_F(TControlsTest, APanelPaintsItsBevelsFaceAndChildren) {
    TForm* form = NewForm(100, 100, 200, 150);
    form->SetColor(clWhite);
    auto* panel = new TPanel(form);
    panel->SetBounds(20, 20, 120, 80);
    panel->SetColor(clYellow);
    // On a panel of 120 by 80 the bevel takes columns 0, 1, 118 and 119 and rows 0, 1, 78 and 79.
    // The cases below probe both the outermost and the inner lines of it.
    panel->SetBevelWidth(2);
    panel->SetParent(form);
    auto* spot = new TSpot(panel);
    spot->SetBounds(80, 40, 20, 20);
    spot->Fill = clBlue;
    spot->SetParent(panel);
    form->Show();
    Settle();
    // Leaves a picture to look at when a check fails; no check reads it.
    Display->SaveScreenPng(TestOutputFile("controls_panel.png"));

    // The form's 100 plus the panel's 20 in each direction.
    const int x0 = 120, y0 = 120;  // the panel's top left on the screen
    struct TCase {
        const char* what;
        int x, y;
        TColor colour;
    };
    // The corners where a light and a dark edge meet, top right and bottom left, belong to the
    // dark edge.
    const TCase cases[] = {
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
    for (const auto& c : cases) EXPECT_EQ(Display->GetScreenPixel(c.x, c.y), COLORREF(ColorToRGB(c.colour))) << c.what;

    // The child moved: its old place shows the face again.
    spot->SetLeft(10);
    Settle();
    // The child covered columns 80 to 99 of the panel and now covers 10 to 29, in the same rows.
    // So column 90 must be face again and column 20 must be child.
    EXPECT_EQ(Display->GetScreenPixel(x0 + 90, y0 + 50), COLORREF(ColorToRGB(clYellow)));
    EXPECT_EQ(Display->GetScreenPixel(x0 + 20, y0 + 50), COLORREF(ColorToRGB(clBlue)));
}

TEST_F(TControlsTest, ACaptionIsDrawnInTheFontColourInTheMiddle) {
    TForm* form = NewForm(100, 100, 200, 150);
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 200, 40);
    // Without a bevel, the caption is the only thing drawn on the white face.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    panel->Font()->SetColor(clRed);
    panel->Font()->SetHeight(-20);
    panel->SetCaption("MMMM");
    panel->SetParent(form);
    form->Show();
    Settle();
    Display->SaveScreenPng(TestOutputFile("controls_caption.png"));
    // Both start outside the scanned range and on the wrong sides. If no red pixel is found, right
    // stays below left and the assertion stops the test before a middle is worked out from them.
    int left = 1000, right = -1;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 40; ++y)
            if (Display->GetScreenPixel(100 + x, 100 + y) == COLORREF(ColorToRGB(clRed))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no caption drawn";
    // The panel is 200 wide, so its middle is at 100. The tolerance allows for uneven space beside
    // the letters and for the rounding of the division.
    EXPECT_NEAR((left + right) / 2, 100, 3);
}

// A panel painted into a bitmap: its face, its windowed child with that
// child's own windowless child, all at the offset asked for; nothing of the
// panel's siblings.
TEST_F(TControlsTest, PaintToDrawsAControlAndItsChildrenIntoAnotherCanvas) {
    TForm* form = NewForm(100, 100, 300, 200);
    auto* panel = new TPanel(form);
    panel->SetBounds(10, 10, 120, 80);
    panel->SetColor(clYellow);
    panel->SetBevelOuter(bvNone);
    panel->SetParent(form);
    // Created with the form as owner but placed in the panel: it is the parent, not the owner,
    // that decides where a control is painted and whether PaintTo reaches it.
    auto* inner = new TPanel(form);
    inner->SetBounds(60, 30, 50, 40);
    inner->SetColor(clRed);
    inner->SetBevelOuter(bvNone);
    inner->SetParent(panel);
    auto* spot = new TSpot(form);
    spot->SetBounds(5, 5, 10, 10);
    spot->Fill = clBlue;
    spot->SetParent(inner);
    auto* sibling = new TSpot(form);
    // Starts 130 to the right of the panel and level with its top, so if it were painted it would
    // begin at (150, 30) in the picture. The last case looks at (160, 30) for that reason.
    sibling->SetBounds(140, 10, 30, 30);
    sibling->SetParent(form);
    form->Show();
    Settle();

    TBitmap picture;
    picture.SetWidth(200);
    picture.SetHeight(150);
    // The bitmap is made white first, so the cases outside the panel can tell untouched pixels
    // from painted ones.
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect(TRect{0, 0, 200, 150});
    // The offset replaces the panel's own position on the form. The panel fills 20 to 139 across
    // and 30 to 109 down, which puts the child's corner at (80, 60) and the grandchild's at (85,
    // 65).
    panel->PaintTo(picture.Canvas()->Handle(), 20, 30);
    struct TCase {
        const char* what;
        int x, y;
        TColor colour;
    };
    const TCase cases[] = {
        {"left of the offset", 19, 40, clWhite},
        {"panel face", 21, 31, clYellow},
        {"panel's last pixel", 139, 109, clYellow},
        {"below the panel", 139, 110, clWhite},
        {"windowed child", 20 + 60 + 1, 30 + 30 + 1, clRed},
        {"its windowless child", 20 + 60 + 5 + 2, 30 + 30 + 5 + 2, clBlue},
        {"sibling's place", 160, 30, clWhite},
    };
    for (const TCase& c : cases) EXPECT_EQ(picture.Canvas()->Pixels(c.x, c.y), ColorToRGB(c.colour)) << c.what;
}

// Scrolling moves every child, windowed or not, and the picture with them.
TEST_F(TControlsTest, ScrollByMovesTheChildrenAndThePicture) {
    TForm* form = NewForm(100, 100, 300, 200);
    form->SetColor(clWhite);
    auto* spot = new TSpot(form);
    spot->SetBounds(10, 10, 20, 20);
    spot->SetParent(form);
    auto* box = new TPanel(form);
    box->SetBounds(100, 50, 40, 30);
    box->SetColor(clRed);
    box->SetBevelOuter(bvNone);
    box->SetParent(form);
    form->Show();
    Settle();
    // Positive moves right and negative moves up: (10, 10) becomes (25, 5) and (100, 50) becomes
    // (115, 45), with sizes unchanged.
    form->ScrollBy(15, -5);
    Settle();
    EXPECT_EQ(spot->BoundsRect(), (TRect{25, 5, 45, 25}));
    EXPECT_EQ(box->BoundsRect(), (TRect{115, 45, 155, 75}));
    // The panel has a window of its own, which must move along with the bounds the control
    // reports.
    TRect window;
    GetWindowRect(box->Handle(), &window);
    EXPECT_EQ(window.TopLeft(), (TPoint{100 + 115, 100 + 45}));
    EXPECT_EQ(Display->GetScreenPixel(100 + 26, 100 + 6), ColorToRGB(clLime));
    EXPECT_EQ(Display->GetScreenPixel(100 + 11, 100 + 26), ColorToRGB(clWhite));  // where it was
    EXPECT_EQ(Display->GetScreenPixel(100 + 116, 100 + 46), ColorToRGB(clRed));
}

// A windowless control that covers all it paints, made smaller or moved,
// leaves its parent's colour where it stood, not the picture it had there.
TEST_F(TControlsTest, AnOpaqueControlMadeSmallerOrMovedLeavesItsParentBehind) {
    struct TCase {
        const char* What;
        TRect Bounds;
    };
    // Each of these bounds leaves out the point (35, 35), which the first bounds of 10 to 39
    // cover.
    const TCase cases[] = {
        {"narrower", TRect{10, 10, 20, 40}},
        {"lower", TRect{10, 10, 40, 20}},
        {"moved", TRect{60, 60, 90, 90}},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm(100, 100, 200, 150);
        form->SetColor(clWhite);
        auto* spot = new TSpot(form);
        spot->SetControlStyle(spot->ControlStyle().Include(csOpaque));
        spot->SetBounds(10, 10, 30, 30);
        spot->SetParent(form);
        form->Show();
        Settle();
        // Proves that the control was painted at this point, so that white there later means the
        // parent has been repainted.
        ASSERT_EQ(Display->GetScreenPixel(100 + 35, 100 + 35), ColorToRGB(clLime)) << c.What;
        spot->SetBoundsRect(c.Bounds);
        Settle();
        EXPECT_EQ(Display->GetScreenPixel(100 + 35, 100 + 35), ColorToRGB(clWhite)) << c.What;
        EXPECT_EQ(Display->GetScreenPixel(100 + c.Bounds.Left + 2, 100 + c.Bounds.Top + 2), ColorToRGB(clLime))
            << c.What;
        // The next case puts its form in the same place, so this one has to go first. It is then
        // taken off the end of Forms, so that the list keeps no pointer to a deleted form.
        delete form;
        Forms.pop_back();
    }
}
