#include <memory>
#include <vector>

#include "platform/controls/images/cursor_image.h"
#include "platform/controls/images/image_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

const COLORREF FormColor = COLORREF(ColorToRGB(clYellow));
const COLORREF Red = COLORREF(ColorToRGB(clRed));
const COLORREF Blue = COLORREF(ColorToRGB(clBlue));
const COLORREF Black = COLORREF(ColorToRGB(clBlack));
const COLORREF White = COLORREF(ColorToRGB(clWhite));

// A `width` x `height` bitmap in `fill` with a one-pixel `cross` through its middle.
std::unique_ptr<TBitmap> Picture(int width, int height, TColor fill, TColor cross) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(fill);
    bitmap->Canvas()->FillRect({0, 0, width, height});
    bitmap->Canvas()->Brush()->SetColor(cross);
    bitmap->Canvas()->FillRect({width / 2, 0, width / 2 + 1, height});
    bitmap->Canvas()->FillRect({0, height / 2, width, height / 2 + 1});
    return bitmap;
}

int TopLevelWindowCount() {
    int count = 0;
    EnumWindows([&](HWND) { return ++count > 0; });
    return count;
}

class TDragImageTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        Form = NewForm(100, 100, 400, 300);
        Form->SetColor(clYellow);
        Form->Show();
        Images.SetWidth(20);
        Images.SetHeight(10);
        Settle();
    }

    COLORREF At(int x, int y) { return Display->GetScreenPixel(x, y); }

    TForm* Form = nullptr;
    TImageList Images{nullptr};
};

TEST_F(TDragImageTest, TheImageFollowsDragMoveAndTheFormShowsWhereItWas) {
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    ASSERT_TRUE(Images.SetDragImage(0, 10, 5));
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    ASSERT_EQ(active, Form->Handle());

    ASSERT_TRUE(Images.BeginDrag(GetDesktopWindow(), 150, 150));
    EXPECT_TRUE(Images.Dragging());
    Settle();
    // The hotspot (the blue cross's centre) sits on the point.
    EXPECT_EQ(At(150, 150), Blue);
    EXPECT_EQ(At(140, 145), Red);
    EXPECT_EQ(At(159, 154), Red);
    EXPECT_EQ(At(139, 145), FormColor);
    EXPECT_EQ(At(160, 155), FormColor);

    ASSERT_TRUE(Images.DragMove(250, 200));
    Settle();
    Display->SaveScreenPng(TestOutputFile("drag_image_moved.png"));
    EXPECT_EQ(At(141, 146), FormColor);
    EXPECT_EQ(At(250, 200), Blue);
    EXPECT_EQ(At(241, 196), Red);
    // Showing and moving it took neither the activation nor the focus, and
    // its window tells the display not to list it among the program's windows.
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(GetFocus(), focus);
    const HWND image = GetTopWindow(nullptr);
    ASSERT_NE(image, Form->Handle());
    EXPECT_EQ(GetWindowLongPtr(image, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_APPWINDOW),
              WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
}

TEST_F(TDragImageTest, PositionsCountFromTheTopLeftCornerOfTheDragWindow) {
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    Images.SetDragImage(0, 0, 0);
    TForm* framed = NewForm(600, 400, 200, 150);
    framed->SetBorderStyle(bsSingle);
    framed->SetColor(clYellow);
    framed->Show();
    Settle();
    TRect frame;
    GetWindowRect(framed->Handle(), &frame);

    struct TCase {
        HWND Window;
        TPoint Given;
        TPoint OnScreen;
    };
    const std::vector<TCase> cases{
        {GetDesktopWindow(), {300, 250}, {300, 250}},
        {Form->Handle(), {10, 20}, {110, 120}},
        {framed->Handle(), {5, 7}, {frame.Left + 5, frame.Top + 7}},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(Images.BeginDrag(c.Window, c.Given.X, c.Given.Y));
        Settle();
        EXPECT_EQ(At(c.OnScreen.X, c.OnScreen.Y), Red) << c.OnScreen.X << "," << c.OnScreen.Y;
        EXPECT_NE(At(c.OnScreen.X - 1, c.OnScreen.Y - 1), Red);
        // DragMove stays with the window the drag began on.
        Images.DragMove(c.Given.X + 30, c.Given.Y);
        Settle();
        EXPECT_EQ(At(c.OnScreen.X + 30, c.OnScreen.Y), Red);
        EXPECT_TRUE(Images.EndDrag());
    }
}

TEST_F(TDragImageTest, LeftOutPixelsShowWhatLiesBeneath) {
    // Only the blue cross is drawn: red is the mask colour.
    auto crossOnRed = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(crossOnRed.get(), clRed);
    // The same picture with a mask that leaves out its left half.
    auto mask = Picture(20, 10, clBlack, clBlack);
    mask->Canvas()->Brush()->SetColor(clWhite);
    mask->Canvas()->FillRect({0, 0, 10, 10});
    Images.Add(crossOnRed.get(), mask.get());

    Images.SetDragImage(0, 0, 0);
    ASSERT_TRUE(Images.BeginDrag(GetDesktopWindow(), 200, 200));
    Settle();
    EXPECT_EQ(At(200 + 10, 200 + 2), Blue);
    EXPECT_EQ(At(200 + 3, 200 + 5), Blue);
    EXPECT_EQ(At(200 + 3, 200 + 2), FormColor);
    EXPECT_EQ(At(200 + 15, 200 + 8), FormColor);

    ASSERT_TRUE(Images.SetDragImage(1, 0, 0));
    Settle();
    EXPECT_EQ(At(200 + 3, 200 + 5), FormColor);  // the mask leaves the left half out
    EXPECT_EQ(At(200 + 15, 200 + 2), Red);
    EXPECT_EQ(At(200 + 15, 200 + 5), Blue);
}

TEST_F(TDragImageTest, ThePointerPassesThroughTheImageToTheFormBelow) {
    auto* box = new TFocusBox(Form);
    box->SetParent(Form);
    box->SetBounds(100, 100, 100, 60);
    auto* spot = new TSpot(Form);
    spot->SetParent(Form);
    spot->SetBounds(250, 100, 40, 40);
    std::vector<TPoint> presses;
    spot->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { presses.push_back({x, y}); };
    Settle();
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    Images.SetDragImage(0, 10, 5);
    Images.BeginDrag(GetDesktopWindow(), 250, 230);
    Settle();
    ASSERT_EQ(At(250, 230), Blue);
    EXPECT_EQ(WindowFromPoint({250, 230}), box->Handle());
    EXPECT_EQ(WindowFromPoint({245, 228}), box->Handle());

    Images.DragMove(370, 220);
    Settle();
    ASSERT_EQ(At(370, 220), Blue);
    EXPECT_EQ(WindowFromPoint({370, 220}), Form->Handle());
    Display->Click(370, 220);
    Settle();
    EXPECT_EQ(presses, (std::vector<TPoint>{TPoint{20, 20}}));
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

TEST_F(TDragImageTest, TheImageStaysAboveWindowsOpenedDuringTheDrag) {
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    Images.SetDragImage(0, 0, 0);
    Images.BeginDrag(GetDesktopWindow(), 300, 300);
    TForm* onTop = NewForm(280, 280, 100, 100);
    onTop->SetFormStyle(fsStayOnTop);
    onTop->SetColor(clLime);
    onTop->Show();
    Settle();
    EXPECT_EQ(At(305, 305), COLORREF(ColorToRGB(clLime)));  // the new window covers it for now

    Images.DragMove(310, 310);
    Settle();
    EXPECT_EQ(At(313, 312), Red);
    Images.HideDragImage();
    Images.ShowDragImage();
    Settle();
    EXPECT_EQ(At(313, 312), Red);
}

TEST_F(TDragImageTest, HideShowAndEndDrag) {
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    Images.SetDragImage(0, 0, 0);
    const int windows = TopLevelWindowCount();

    // Nothing to do before a drag: every call answers false and changes nothing.
    EXPECT_FALSE(Images.EndDrag());
    EXPECT_FALSE(Images.DragMove(10, 10));
    EXPECT_FALSE(Images.ShowDragImage());
    EXPECT_FALSE(Images.HideDragImage());
    EXPECT_FALSE(Images.Dragging());
    EXPECT_EQ(TopLevelWindowCount(), windows);

    ASSERT_TRUE(Images.BeginDrag(GetDesktopWindow(), 200, 200));
    EXPECT_EQ(TopLevelWindowCount(), windows + 1);
    EXPECT_TRUE(Images.HideDragImage());
    Images.DragMove(220, 220);  // moving a hidden image keeps it hidden
    Settle();
    EXPECT_EQ(At(200, 200), FormColor);
    EXPECT_EQ(At(220, 220), FormColor);
    EXPECT_TRUE(Images.ShowDragImage());
    Settle();
    EXPECT_EQ(At(220, 220), Red);

    // A second BeginDrag replaces the first drag window.
    ASSERT_TRUE(Images.BeginDrag(GetDesktopWindow(), 300, 300));
    EXPECT_EQ(TopLevelWindowCount(), windows + 1);
    EXPECT_TRUE(Images.EndDrag());
    EXPECT_FALSE(Images.Dragging());
    EXPECT_FALSE(Images.EndDrag());
    EXPECT_EQ(TopLevelWindowCount(), windows);
    Settle();
    EXPECT_EQ(At(300, 300), FormColor);
    EXPECT_EQ(At(220, 220), FormColor);

    // A list freed during a drag takes its window with it.
    {
        TImageList dropped(nullptr);
        dropped.AddMasked(red.get(), clNone);
        ASSERT_TRUE(dropped.BeginDrag(GetDesktopWindow(), 0, 0));
        EXPECT_EQ(TopLevelWindowCount(), windows + 1);
    }
    EXPECT_EQ(TopLevelWindowCount(), windows);
}

TEST_F(TDragImageTest, ADragNeedsAWindowAndAnImage) {
    EXPECT_FALSE(Images.BeginDrag(GetDesktopWindow(), 0, 0));  // an empty list
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    EXPECT_FALSE(Images.SetDragImage(1, 3, 3));
    EXPECT_FALSE(Images.SetDragImage(-1, 3, 3));
    EXPECT_EQ(Images.DragIndex(), 0);
    EXPECT_EQ(Images.DragHotspot(), (TPoint{0, 0}));
    EXPECT_FALSE(Images.BeginDrag(nullptr, 0, 0));
    TForm* gone = NewForm();
    const HWND stale = gone->Handle();
    Forms.pop_back();
    delete gone;
    EXPECT_FALSE(Images.BeginDrag(stale, 0, 0));
    EXPECT_FALSE(Images.Dragging());
}

TEST_F(TDragImageTest, ChangesToTheListShowWhileDragging) {
    auto red = Picture(20, 10, clRed, clBlue);
    Images.AddMasked(red.get(), clNone);
    Images.SetDragImage(0, 0, 0);
    Images.BeginDrag(GetDesktopWindow(), 200, 200);
    Settle();
    ASSERT_EQ(At(202, 202), Red);

    auto lime = Picture(20, 10, clLime, clBlue);
    Images.Replace(0, lime.get(), nullptr);
    Settle();
    EXPECT_EQ(At(202, 202), COLORREF(ColorToRGB(clLime)));
    // A new hotspot moves the image, not the point it is at.
    Images.SetDragHotspot({5, 5});
    Settle();
    EXPECT_EQ(At(196, 196), COLORREF(ColorToRGB(clLime)));
    EXPECT_EQ(At(216, 206), FormColor);
    // Without images nothing is left to show.
    Images.Clear();
    Settle();
    EXPECT_EQ(At(196, 196), FormColor);
}

TEST_F(TDragImageTest, CursorPicturesExistForTheDragCursors) {
    TBitmap image, mask;
    TPoint hotSpot{-1, -1};
    for (TCursor cursor : {crArrow, crDrag, crNoDrop}) {
        ASSERT_TRUE(GetCursorImage(Screen->Cursors(cursor), &image, &mask, &hotSpot)) << cursor;
        EXPECT_EQ(image.Width(), GetSystemMetrics(SM_CXCURSOR));
        EXPECT_EQ(mask.Height(), GetSystemMetrics(SM_CYCURSOR));
        EXPECT_EQ(hotSpot, (TPoint{0, 0}));
        EXPECT_EQ(image.Canvas()->Pixels(0, 0), clBlack);  // the arrow's tip
        EXPECT_EQ(mask.Canvas()->Pixels(0, 0), clBlack);
        EXPECT_EQ(mask.Canvas()->Pixels(31, 0), clWhite);  // right of the arrow: not drawn
    }
    // The drag and no-drop pictures differ from the arrow below it.
    auto below = [&](TCursor cursor) {
        GetCursorImage(Screen->Cursors(cursor), &image, &mask, &hotSpot);
        return mask.Canvas()->Pixels(20, 26);
    };
    EXPECT_EQ(below(crArrow), clWhite);
    EXPECT_EQ(below(crDrag), clBlack);
    EXPECT_EQ(below(crNoDrop), clBlack);

    image.SetSize(3, 3);
    EXPECT_FALSE(GetCursorImage(Screen->Cursors(crIBeam), &image, &mask, &hotSpot));
    EXPECT_FALSE(GetCursorImage(nullptr, &image, &mask, &hotSpot));
    EXPECT_EQ(image.Width(), 3);
}

// What the tree grid does while a column is dragged: an opaque image of the
// column title, begun off screen, with the drag cursor drawn over it.
TEST_F(TDragImageTest, TheDragCursorIsDrawnOverTheImageAtTheHotspot) {
    auto title = Picture(80, 18, clRed, clRed);
    Images.SetWidth(80);
    Images.SetHeight(18);
    Images.AddMasked(title.get(), clNone);
    Images.SetDragImage(0, 40, 9);
    ASSERT_TRUE(Images.BeginDrag(GetDesktopWindow(), -30000, -30000));

    auto useCursor = [&](TCursor cursor) {
        TImageList cursors(nullptr);
        cursors.SetWidth(GetSystemMetrics(SM_CXCURSOR));
        cursors.SetHeight(GetSystemMetrics(SM_CYCURSOR));
        TBitmap image, mask;
        TPoint hotSpot;
        ASSERT_TRUE(GetCursorImage(Screen->Cursors(cursor), &image, &mask, &hotSpot));
        cursors.Add(&image, &mask);
        Images.SetDragCursorImage(&cursors, 0, hotSpot.X, hotSpot.Y);
    };
    useCursor(crDrag);
    Images.ShowDragImage();
    Images.DragMove(200, 200);
    Settle();
    Display->SaveScreenPng(TestOutputFile("drag_image_cursor.png"));
    // The title around the pointer, the arrow's tip on it.
    EXPECT_EQ(At(200 - 40, 200 - 9), Red);
    EXPECT_EQ(At(200 + 39, 200 + 8), Red);
    EXPECT_EQ(At(200, 200), Black);
    EXPECT_EQ(At(201, 203), White);           // inside the arrow
    EXPECT_EQ(At(220, 200 + 24), Black);      // the sheet's lines, below the title
    EXPECT_EQ(At(230, 200 + 24), FormColor);  // the cursor picture's left-out part
    EXPECT_EQ(At(205, 200 + 1), Red);         // the title right of the arrow
    EXPECT_EQ(WindowFromPoint({220, 224}), Form->Handle());

    // The cursor list freed, the forbidden picture replaces the allowed one.
    useCursor(crNoDrop);
    Settle();
    Display->SaveScreenPng(TestOutputFile("drag_image_nodrop.png"));
    EXPECT_EQ(At(200, 200), Black);
    EXPECT_EQ(At(222, 200 + 20), White);  // inside the ring
    EXPECT_EQ(At(219, 200 + 22), Black);  // its bar
    // A hotspot far off the image leaves the cursor out instead of making a
    // picture as large as the distance.
    Images.SetDragHotspot({30000, 30000});
    Images.DragMove(30200, 30200);
    Settle();
    EXPECT_EQ(At(205, 205), Red);
    Images.SetDragHotspot({40, 9});
    Images.DragMove(200, 200);
    Settle();
    EXPECT_EQ(At(200, 200), Black);
    // No cursor image: the title alone.
    Images.SetDragCursorImage(nullptr, 0, 0, 0);
    Settle();
    EXPECT_EQ(At(200, 200), Red);
    EXPECT_EQ(At(220, 200 + 24), FormColor);
    EXPECT_TRUE(Images.EndDrag());
}

}  // namespace
