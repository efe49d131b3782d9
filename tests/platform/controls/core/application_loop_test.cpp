// Members the library calls whose behaviour no other test shows: the
// application's ProcessMessages and a control or form brought to the front.
#include "tests/platform/controls/controls_fixture.h"

namespace {

TEST_F(TControlsTest, ProcessMessagesHandlesWhatWaitsAndReturns) {
    TForm* form = NewForm();
    form->Show();
    Settle();
    int handled = 0;
    TWndMethod previous = form->WindowProc();
    form->SetWindowProc([&handled, previous](TMessage& message) {
        if (message.Msg == WM_USER + 7) ++handled;
        previous(message);
    });
    PostMessage(form->Handle(), WM_USER + 7, 0, 0);
    PostMessage(form->Handle(), WM_USER + 7, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(handled, 2);
    // Nothing waits: it returns at once instead of waiting for more.
    Application->ProcessMessages();
    EXPECT_EQ(handled, 2);
    form->SetWindowProc(previous);
}

TEST_F(TControlsTest, BringToFrontPaintsAControlOverItsSiblings) {
    TForm* form = NewForm(100, 100);
    auto* below = new TSpot(form);
    below->SetParent(form);
    below->Fill = clRed;
    auto* above = new TSpot(form);
    above->SetParent(form);
    above->Fill = clBlue;
    form->Show();
    Settle();
    ASSERT_EQ(Display->GetScreenPixel(110, 110), RGB(0, 0, 255));
    below->BringToFront();
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(110, 110), RGB(255, 0, 0));
}

// A form has no parent control: it moves among the top-level windows.
TEST_F(TControlsTest, BringToFrontAndSendToBackRestackForms) {
    TForm* first = NewForm(100, 100);
    TForm* second = NewForm(120, 120);
    first->SetColor(clRed);
    second->SetColor(clBlue);
    first->Show();
    second->Show();
    Settle();
    ASSERT_EQ(Display->GetScreenPixel(130, 130), RGB(0, 0, 255));
    first->BringToFront();
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(130, 130), RGB(255, 0, 0));
    first->SendToBack();
    Settle();
    EXPECT_EQ(Display->GetScreenPixel(130, 130), RGB(0, 0, 255));
}

}  // namespace
