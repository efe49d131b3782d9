// How MdiSample's children hand the activation on and where they go back to.
#include "mdi_sample_fixture.h"
#include "platform/windows/windows.h"

namespace {

TRect PlaceInClient(TForm1& main, TCustomForm& child) {
    TRect placed;
    GetWindowRect(child.Handle(), &placed);
    MapWindowPoints(nullptr, main.ClientHandle(), &placed);
    return placed;
}

}  // namespace

// Minimised, the active child leaves the activation to the one below it, as
// the user minimises it: by its window state, by its system command, or
// while it fills the client.
TEST_F(MdiSampleTest, MinimisingTheActiveChildActivatesTheOneBelow) {
    struct TCase {
        const char* How;
        bool Maximised;
        bool ByCommand;
    };
    const TCase cases[] = {
        {"window state", false, false},
        {"system command", false, true},
        {"maximised, system command", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.How);
        Main->miCustomersClick(nullptr);
        Main->miSuppliersClick(nullptr);
        TDriver::Settle();
        ASSERT_NE(Main->Form2, nullptr);
        ASSERT_NE(Main->Form3, nullptr);
        TCustomForm& customers = *Main->Form2;
        TCustomForm& suppliers = *Main->Form3;
        ASSERT_EQ(Main->ActiveMDIChild(), &suppliers);
        if (c.Maximised) suppliers.SetWindowState(wsMaximized);
        TDriver::Settle();
        if (c.ByCommand) SendMessage(suppliers.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        else suppliers.SetWindowState(wsMinimized);
        TDriver::Settle();
        EXPECT_TRUE(IsIconic(suppliers.Handle()));
        EXPECT_EQ(Main->ActiveMDIChild(), &customers);
        EXPECT_TRUE(customers.Active());
        EXPECT_FALSE(suppliers.Active());
        // Closed as an icon, it would open as one next time.
        suppliers.SetWindowState(wsNormal);
        Main->miCloseAllClick(nullptr);
        TDriver::Settle();
    }
}

// A child opened while another fills the client fills it too; restored, it
// goes where it would have opened with nothing maximised: centred the first
// time, where the user left it after.
TEST_F(MdiSampleTest, AChildOpenedOverAMaximisedOneRestoresToItsOwnPlace) {
    Main->SetClientWidth(900);
    Main->SetClientHeight(700);
    TDriver::Settle();
    Main->miSuppliersClick(nullptr);
    TDriver::Settle();
    ASSERT_NE(Main->Form3, nullptr);
    const TRect centred = PlaceInClient(*Main, *Main->Form3);
    TRect moved = centred;
    OffsetRect(moved, -60, -40);
    Main->Form3->SetBounds(moved.Left, moved.Top, moved.Width(), moved.Height());
    Main->miCloseAllClick(nullptr);
    TDriver::Settle();

    struct TCase {
        const char* What;
        void (TForm1::*Open)(TObject*);
        TCustomForm* TForm1::*Reference;
        TRect Expected;
    };
    // Items has the size of Suppliers: centred, it stands where Suppliers first stood.
    const TCase cases[] = {
        {"its stored place", &TForm1::miSuppliersClick, &TForm1::Form3, moved},
        {"centred the first time", &TForm1::miItemsClick, &TForm1::Form4, centred},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Main->miCustomersClick(nullptr);
        TDriver::Settle();
        Main->Form2->SetWindowState(wsMaximized);
        TDriver::Settle();
        (Main->*c.Open)(nullptr);
        TDriver::Settle();
        TCustomForm* child = Main->*c.Reference;
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(IsZoomed(child->Handle()));
        SendMessage(child->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        TDriver::Settle();
        ASSERT_FALSE(IsZoomed(child->Handle()));
        EXPECT_EQ(PlaceInClient(*Main, *child), c.Expected);
        Main->miCloseAllClick(nullptr);
        TDriver::Settle();
    }
}
