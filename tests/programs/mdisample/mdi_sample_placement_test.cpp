// Where MdiSample's children open: centred in the client the first time,
// where the user left them after, and never with the caption out of reach.
#include <algorithm>

#include "mdi_sample_fixture.h"
#include "platform/windows/windows.h"

namespace {

// A child's window in the coordinates of the client it lies in.
TRect PlacedInClient(TForm1& main, TCustomForm& child) {
    TRect placed;
    GetWindowRect(child.Handle(), &placed);
    MapWindowPoints(nullptr, main.ClientHandle(), &placed);
    return placed;
}

TRect ClientArea(TForm1& main) {
    TRect client;
    GetClientRect(main.ClientHandle(), &client);
    return client;
}

}  // namespace

// Each child opens for the first time centred in the client; one taller
// than the client starts at its top.
TEST_F(MdiSampleTest, AChildOpenedTheFirstTimeIsCentredInTheClient) {
    struct TCase {
        const char* What;
        void (TForm1::*Open)(TObject*);
        TCustomForm* TForm1::*Reference;
        TSize Client;
        bool TooTall;
    };
    const TCase cases[] = {
        {"room all round", &TForm1::miCustomersClick, &TForm1::Form2, {900, 700}, false},
        {"the program's size",
         &TForm1::miSuppliersClick,
         &TForm1::Form3,
         {Main->ClientWidth(), Main->ClientHeight()},
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Main->SetClientWidth(c.Client.cx);
        Main->SetClientHeight(c.Client.cy);
        TDriver::Settle();
        // The client as the child finds it: scroll bars come after.
        const TRect client = ClientArea(*Main);
        (Main->*c.Open)(nullptr);
        TDriver::Settle();
        ASSERT_NE(Main->*c.Reference, nullptr);
        const TRect placed = PlacedInClient(*Main, *(Main->*c.Reference));
        const int freeWidth = client.Width() - placed.Width(), freeHeight = client.Height() - placed.Height();
        ASSERT_GT(freeWidth, 0);
        ASSERT_EQ(freeHeight < 0, c.TooTall);
        EXPECT_EQ(placed.TopLeft(), (TPoint{freeWidth / 2, std::max(0, freeHeight / 2)}));
        Main->miCloseAllClick(nullptr);
        TDriver::Settle();
    }
}

// A child moved, closed and opened again comes back where it was left, also
// after another child was opened and closed meanwhile.
TEST_F(MdiSampleTest, AChildOpenedAgainComesBackWhereItWasMoved) {
    Main->SetClientWidth(900);
    Main->SetClientHeight(700);
    Main->miCustomersClick(nullptr);
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    const TRect opened = PlacedInClient(*Main, *Main->Form2);
    // Dragged by its caption, 70 pixels left and 50 up. The move runs a loop
    // of its own from the press on, so the whole drag is queued first.
    const TPoint caption = Driver->ScreenPoint("Form2", {60, -GetSystemMetrics(SM_CYCAPTION) / 2});
    THeadlessBackend& display = Driver->Display();
    display.MouseMove(caption.X, caption.Y);
    display.MouseDown();
    display.MouseMove(caption.X - 70, caption.Y - 50);
    display.MouseUp();
    TDriver::Settle();
    const TRect moved = PlacedInClient(*Main, *Main->Form2);
    ASSERT_EQ(moved.TopLeft(), (TPoint{opened.Left - 70, opened.Top - 50})) << "the drag moved the child";

    SendMessage(Main->Form2->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TDriver::Settle();
    ASSERT_EQ(Main->Form2, nullptr);
    Main->miSuppliersClick(nullptr);
    TDriver::Settle();
    Main->miCloseAllClick(nullptr);
    TDriver::Settle();
    Main->miCustomersClick(nullptr);
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    EXPECT_EQ(PlacedInClient(*Main, *Main->Form2), moved);
}

// A child opened while another stands where it would open goes one step
// down and right of it, as the window system cascades new windows: the
// caption of the one before stays in sight, so the user sees a new child came.
TEST_F(MdiSampleTest, EachNewChildOpensACascadeStepFromTheOneBefore) {
    Main->SetClientWidth(900);
    Main->SetClientHeight(700);
    TDriver::Settle();
    Main->miCustomersClick(nullptr);
    TDriver::Settle();
    Main->miSuppliersClick(nullptr);
    TDriver::Settle();
    Main->miItemsClick(nullptr);
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    ASSERT_NE(Main->Form3, nullptr);
    ASSERT_NE(Main->Form4, nullptr);
    const TRect customers = PlacedInClient(*Main, *Main->Form2);
    const TRect suppliers = PlacedInClient(*Main, *Main->Form3);
    const TRect items = PlacedInClient(*Main, *Main->Form4);
    const int step = suppliers.Top - customers.Top;
    EXPECT_GE(step, GetSystemMetrics(SM_CYCAPTION)) << "the caption of Customers is hidden";
    EXPECT_EQ(suppliers.Left - customers.Left, step);
    EXPECT_EQ(items.TopLeft(), (TPoint{suppliers.Left + step, suppliers.Top + step}));
}
