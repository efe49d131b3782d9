// The wheel over a scroll box with the window's own bars: over its content,
// a form it hosts included, it scrolls by the system's lines per notch, once.
#include "lib/foundation/runtime/mouse_wheel.h"
#include "scroll_box_fixture.h"

namespace {

TEST_F(ScrollBoxTest, TheWheelOverTheContentScrollsTheBoxOnce) {
    struct TCase {
        const char* What;
        bool HostsForm;
    };
    const TCase cases[] = {{"a panel in it", false}, {"a form it hosts", true}};
    for (const TCase& c : cases) {
        TQzScrollBox* box = NewBox(300, 200);
        ASSERT_EQ(box->VertScrollBar()->Style(), sbsWindows);
        if (c.HostsForm) {
            THostedForm* form = NewHostedForm(nullptr, 250, 150, true);
            Forms.push_back(form);
            GetCForm(form)->SetMinWidth(250);
            GetCForm(form)->SetMinHeight(1000);
            box->ShowForm(form, nullptr, false);
        } else {
            NewChild(box, {0, 0, 250, 1000});
        }
        Settle();
        ASSERT_TRUE(box->VertScrollBar()->IsScrollable()) << c.What;
        Display->MouseMove(100 + 50, 100 + 50);
        Display->Wheel(-WHEEL_DELTA);
        Settle();
        const Integer step = box->VertScrollBar()->Increment() * WheelScrollLines();
        ASSERT_GT(step, 0);
        EXPECT_EQ(box->VertScrollBar()->Position(), step) << c.What;
        Display->Wheel(WHEEL_DELTA);
        Settle();
        EXPECT_EQ(box->VertScrollBar()->Position(), 0) << c.What;
    }
}

}  // namespace
