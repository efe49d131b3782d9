/*
 * Runs the MDI sample's main form and its children Form2, Form3 and Form4 as a user would, then
 * checks window state, references, placement and pixels. Children are opened either by driver
 * clicks on the speed buttons or by clicking menu items found by name. Between opening a child and
 * reading its state stands a TDriver::Settle() call, so a new step needs one too. The main form's
 * references are the shared state: a test reads them to reach a child and expects null once that
 * child is gone. Geometry checks first bring rectangles into the MDI client's coordinates, because
 * GetWindowRect answers in screen coordinates.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "lib/bars/status_bar.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/entry/edit.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "mdi_sample_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// The cast gives null both for an unknown name and for a component of another type, so either one
// throws here with the name in the message instead of failing later on a null item. The form keeps
// the item; callers must not delete it.
TQzMenuItem& MdiMenuItem(TForm1& form, const char* name) {
    auto* item = dynamic_cast<TQzMenuItem*>(form.FindComponent(name));
    if (!item) throw Exception(String("no menu item ") + name);
    return *item;
}

// Pixels of `color` on the main window as it shows now.
int PixelsOfColour(TDriver& driver, TColor color) {
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    int count = 0;
    // Each comparison adds 0 or 1. Only an exact match counts, so a blended shade at the edge of a
    // line or letter adds nothing.
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) count += picture->Canvas()->Pixels(x, y) == color;
    return count;
}

}  // namespace

TEST_F(MdiSampleTest, ButtonsOpenEachChildOnceAndBringItForward) {
    Driver->Click("Form1/QzPanel1/QzSpeedButton1");
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    // Kept to compare identity at the end: a second click that opened another form would change
    // Form2 or raise the child count to 3.
    TCustomForm* customers = Main->Form2;
    EXPECT_EQ(customers->Caption(), "Customers");
    Driver->Click("Form1/QzPanel1/QzSpeedButton2");
    TDriver::Settle();
    ASSERT_NE(Main->Form3, nullptr);
    EXPECT_EQ(Main->ActiveMDIChild(), Main->Form3);

    // The second button's child is active by now, so this click has something to bring forward.
    Driver->Click("Form1/QzPanel1/QzSpeedButton1");
    TDriver::Settle();
    EXPECT_EQ(Main->Form2, customers);
    EXPECT_EQ(Main->MDIChildCount(), 2);
    EXPECT_EQ(Main->ActiveMDIChild(), customers);
}

// A user moves the main window by its caption and sizes it by the grip at
// the foot of its status bar.
TEST_F(MdiSampleTest, TheWindowMovesByItsCaptionAndSizesByItsGrip) {
    const TRect before = Main->BoundsRect();
    // The search starts at the top edge, halfway across, and goes down one row at a time until the
    // window itself reports its caption. The first rows may belong to the sizing border, where a
    // drag would size the window instead of moving it. With no caption found, the point ends at
    // the bottom edge, outside the window, and the bounds check fails.
    TPoint caption{(before.Left + before.Right) / 2, before.Top};
    while (caption.Y < before.Bottom &&
           SendMessage(Main->Handle(), WM_NCHITTEST, 0, PointToLParam(caption)) != LRESULT(HTCAPTION))
        ++caption.Y;
    Driver->DragOnScreen(caption, TPoint{caption.X + 40, caption.Y + 30});
    // All four edges shift by the same 40 and 30, so a drag that also changed the size fails.
    EXPECT_EQ(Main->BoundsRect(), (TRect{before.Left + 40, before.Top + 30, before.Right + 40, before.Bottom + 30}));

    const TRect moved = Main->BoundsRect();
    // Three pixels in from the bottom right corner of the status bar, in screen coordinates as
    // DragOnScreen takes them.
    const TPoint grip = Main->SB->ClientToScreen(TPoint{Main->SB->Width() - 3, Main->SB->Height() - 3});
    Driver->DragOnScreen(grip, TPoint{grip.X + 60, grip.Y + 50});
    // Left and Top must stand still: only the dragged corner follows, by 60 and 50.
    EXPECT_EQ(Main->BoundsRect(), (TRect{moved.Left, moved.Top, moved.Right + 60, moved.Bottom + 50}));
}

TEST_F(MdiSampleTest, MenuItemsOpenTheirChildren) {
    struct TCase {
        const char* Item;
        // A pointer to member names the field, not its value, so the loop can read it from Main
        // after the click has filled it.
        TCustomForm* TForm1::*Reference;
        const char* Caption;
    };
    const TCase cases[] = {{"miCustomers", &TForm1::Form2, "Customers"},
                           {"miSuppliers", &TForm1::Form3, "Suppliers"},
                           {"miItems", &TForm1::Form4, "Items"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        MdiMenuItem(*Main, c.Item).Click();
        TDriver::Settle();
        // Stops the test before the next line would go through a null reference.
        ASSERT_NE(Main->*c.Reference, nullptr);
        EXPECT_EQ((Main->*c.Reference)->Caption(), c.Caption);
        EXPECT_EQ(Main->ActiveMDIChild(), Main->*c.Reference);
    }
    // The loop closes nothing, so the three children add up.
    EXPECT_EQ(Main->MDIChildCount(), 3);
}

TEST_F(MdiSampleTest, ADestroyedChildClearsItsReferenceAndOpensAnew) {
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    // Deleting the form leaves the pointer variable as it was, so Form2 is null below only if the
    // main form learns of the destruction and clears it.
    delete Main->Form2;
    TDriver::Settle();
    EXPECT_EQ(Main->Form2, nullptr);
    EXPECT_EQ(Main->MDIChildCount(), 0);

    // A stale reference would make this click bring forward a form that no longer exists; a
    // cleared one makes it open a new child.
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    EXPECT_EQ(Main->MDIChildCount(), 1);
}

TEST_F(MdiSampleTest, CloseAllClosesEveryChildAndNothingWithoutOne) {
    // The first click comes with no child open and must simply do nothing.
    MdiMenuItem(*Main, "miCloseAll").Click();
    TDriver::Settle();
    EXPECT_EQ(Main->MDIChildCount(), 0);

    for (const char* item : {"miCustomers", "miSuppliers", "miItems"}) MdiMenuItem(*Main, item).Click();
    TDriver::Settle();
    // Without three open children the checks for null and zero below would prove nothing.
    ASSERT_EQ(Main->MDIChildCount(), 3);
    MdiMenuItem(*Main, "miCloseAll").Click();
    TDriver::Settle();
    // Closed is gone: no child lies minimised, every reference is cleared.
    EXPECT_EQ(Main->MDIChildCount(), 0);
    EXPECT_EQ(Main->Form2, nullptr);
    EXPECT_EQ(Main->Form3, nullptr);
    EXPECT_EQ(Main->Form4, nullptr);
    EXPECT_EQ(Main->Windows->Count(), 0) << "the Windows list lists no closed child";
    EXPECT_TRUE(Main->Visible());
}

TEST_F(MdiSampleTest, WindowsItemListsTheChildrenAndSwitchesBetweenThem) {
    for (const char* item : {"miCustomers", "miSuppliers", "miItems"}) MdiMenuItem(*Main, item).Click();
    TDriver::Settle();
    ASSERT_EQ(Main->Windows->Count(), 3);
    for (int index = 0; index < Main->Windows->Count(); ++index) {
        TQzMenuItem* entry = Main->Windows->Items(index);
        // Taken before the click, so the check below uses the entry's text as it was chosen,
        // whatever the click does to the list.
        const String caption = entry->Caption();
        SCOPED_TRACE(caption);
        entry->Click();
        TDriver::Settle();
        ASSERT_NE(Main->ActiveMDIChild(), nullptr);
        // The child's caption has only to occur within the entry's text, which leaves the entry
        // room for more, such as a number before it.
        EXPECT_NE(caption.find(Main->ActiveMDIChild()->Caption()), String::npos);
    }
}

TEST_F(MdiSampleTest, TheThreeChildrenTileAndCascadeInTheClient) {
    for (const char* item : {"miCustomers", "miSuppliers", "miItems"}) MdiMenuItem(*Main, item).Click();
    TDriver::Settle();
    TCustomForm* const children[] = {Main->Form2, Main->Form3, Main->Form4};
    // Maps a child's window rectangle from the screen into its parent window, frame included, so
    // it can be compared with the client rectangle below.
    const auto boundsOf = [](TCustomForm* child) {
        TRect r;
        GetWindowRect(child->Handle(), &r);
        MapWindowPoints(nullptr, GetParent(child->Handle()), &r);
        return r;
    };
    TRect client;
    GetClientRect(Main->ClientHandle(), &client);

    Main->SetTileMode(tbVertical);
    Main->Tile();
    TDriver::Settle();
    // Tiled side by side, each child spans the full height and the widths share out the client.
    // They must add up exactly: a client 601 wide may be split into 200, 200 and 201, but three
    // times 200 would leave a strip and fail.
    int width = 0;
    for (TCustomForm* child : children) {
        const TRect r = boundsOf(child);
        EXPECT_EQ(r.Top, 0);
        EXPECT_EQ(r.Bottom, client.Bottom);
        width += r.Width();
    }
    EXPECT_EQ(width, client.Width());

    Main->Cascade();
    TDriver::Settle();
    EXPECT_EQ(boundsOf(Main->Form2).TopLeft(), (TPoint{0, 0}));
    // Only the order is checked, not the size of the cascade's step, which may differ with the
    // caption height.
    EXPECT_LT(boundsOf(Main->Form3).Left, boundsOf(Main->Form4).Left);
    EXPECT_EQ(Main->ActiveMDIChild(), Main->Form4);
}

TEST_F(MdiSampleTest, AChildIsMinimisedAndRestored) {
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form3, nullptr);
    Main->Form3->SetWindowState(wsMinimized);
    TDriver::Settle();
    // IsIconic asks the window, WindowState the form; the test looks at both after restoring, so
    // the two cannot drift apart unnoticed.
    EXPECT_TRUE(IsIconic(Main->Form3->Handle()));
    Main->Form3->SetWindowState(wsNormal);
    TDriver::Settle();
    EXPECT_FALSE(IsIconic(Main->Form3->Handle()));
    EXPECT_EQ(Main->Form3->WindowState(), wsNormal);
}

// Exit closes the main form, which ends the program; the form here refuses,
// so that the test's application lives on.
TEST_F(MdiSampleTest, ExitAsksTheMainFormToClose) {
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    bool asked = false;
    Main->OnCloseQuery = [&](TObject*, bool& canClose) {
        asked = true;
        canClose = false;
    };
    MdiMenuItem(*Main, "miExit").Click();
    TDriver::Settle();
    // The two checks below would also hold if the menu item did nothing; this one shows that the
    // close was really asked for.
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Main->Visible());
}

TEST_F(MdiSampleTest, PictureOfTheMainWindowWithItsChildren) {
    for (const char* item : {"miCustomers", "miSuppliers", "miItems"}) MdiMenuItem(*Main, item).Click();
    TDriver::Settle();
    // Saved ahead of the checks, so the picture is there to look at even when one of them fails.
    Driver->SavePng("Form1", OutputFile("mdisample_main.png"));
    // The active child lies on top: its caption is what the frame shows there.
    ASSERT_NE(Main->ActiveMDIChild(), nullptr);
    EXPECT_EQ(Main->ActiveMDIChild(), Main->Form4);
}

// A child's own close button closes it: the child is freed, its reference
// cleared, and the next click opens a new child with nothing typed in it.
TEST_F(MdiSampleTest, AChildsCloseButtonClosesItAndTheNextClickOpensANewOne) {
    Driver->Click("Form1/QzPanel1/QzSpeedButton1");
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    TCustomForm* customers = Main->Form2;
    Driver->TypeInto("Form2/Edit1", "Smith");
    TDriver::Settle();

    // The typed name is dropped after the question, answered OK.
    int asked = 0;
    // Answers in place of the message box, which would otherwise wait for a user, and counts the
    // questions.
    SetMessageDialogs(
        [&](const TQzMessageBoxRequest&) {
            ++asked;
            return bkiOK;
        },
        nullptr, nullptr);
    // The handler refers to the local counter, so it must be gone before that counter is. Declared
    // later, this guard is destroyed first, also when an ASSERT leaves the test early.
    TScopeExit restore([] { SetMessageDialogs(nullptr, nullptr, nullptr); });
    // The close button sends this same system command. SendMessage returns only after the window
    // has handled it; from here on the customers pointer may no longer be used.
    SendMessage(customers->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TDriver::Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Main->Form2, nullptr);
    EXPECT_EQ(Main->MDIChildCount(), 0);

    Driver->Click("Form1/QzPanel1/QzSpeedButton1");
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    EXPECT_EQ(Main->ActiveMDIChild(), Main->Form2);
    EXPECT_EQ(Main->MDIChildCount(), 1);
    EXPECT_FALSE(IsIconic(Main->Form2->Handle()));
    // Empty text shows that the child was built anew and the old one, with "Smith" in it, was not
    // merely shown again.
    EXPECT_EQ(Driver->Find<TQzEdit>("Form2/Edit1").Text(), "");
}

// Chosen from the Windows list, a minimised child comes back restored.
TEST_F(MdiSampleTest, AMinimisedChildChosenInTheWindowsListIsRestored) {
    MdiMenuItem(*Main, "miCustomers").Click();
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    TCustomForm* customers = Main->Form2;
    ASSERT_NE(customers, nullptr);
    customers->SetWindowState(wsMinimized);
    TDriver::Settle();
    // Makes sure the child really was an icon; otherwise the checks for a restored window would
    // pass without any restoring.
    ASSERT_TRUE(IsIconic(customers->Handle()));
    TQzMenuItem* entry = nullptr;
    // The entry is looked up by caption, so the test does not depend on the order of the list.
    // With no match it stays null and the assertion below ends the test.
    for (int index = 0; index < Main->Windows->Count(); ++index)
        if (Main->Windows->Items(index)->Caption().find("Customers") != String::npos)
            entry = Main->Windows->Items(index);
    ASSERT_NE(entry, nullptr);
    entry->Click();
    TDriver::Settle();
    EXPECT_FALSE(IsIconic(customers->Handle()));
    EXPECT_EQ(customers->WindowState(), wsNormal);
    EXPECT_EQ(Main->ActiveMDIChild(), customers);
}

TEST_F(MdiSampleTest, OpeningAMinimisedChildAgainRestoresItAndMakesItActive) {
    MdiMenuItem(*Main, "miCustomers").Click();
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    TCustomForm* customers = Main->Form2;
    ASSERT_NE(customers, nullptr);
    customers->SetWindowState(wsMinimized);
    TDriver::Settle();
    ASSERT_TRUE(IsIconic(customers->Handle()));

    // The same item that opened the child: with its reference still set, the click must reuse that
    // form, which the identity check below confirms.
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    EXPECT_EQ(Main->Form2, customers);
    EXPECT_FALSE(IsIconic(customers->Handle()));
    EXPECT_EQ(customers->WindowState(), wsNormal);
    EXPECT_EQ(Main->ActiveMDIChild(), customers);
}

TEST_F(MdiSampleTest, AMaximisedChildsButtonsInTheMenuBarTakeThePenColourSet) {
    // The colour the sample's display package gives "sc23".
    const TColor pen = TColor(0x000080);
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    // The colour may already occur on the window, so only the increase counts. With 40 such pixels
    // before, at least 51 are needed after; the margin keeps a few stray pixels from passing for
    // drawn buttons.
    const int before = PixelsOfColour(*Driver, pen);
    Main->Form2->SetWindowState(wsMaximized);
    TDriver::Settle();
    EXPECT_GT(PixelsOfColour(*Driver, pen), before + 10);
    Driver->SavePng("Form1", OutputFile("mdisample_maximised_child.png"));
}

namespace {

// Maximised in the main window at its designed size, each child covers the
// client area and shows its buttons whole.
TEST_F(MdiSampleTest, AMaximisedChildFillsTheClientAndShowsItsButtonsWhole) {
    for (const char* item : {"miCustomers", "miSuppliers", "miItems"}) {
        SCOPED_TRACE(item);
        MdiMenuItem(*Main, item).Click();
        TDriver::Settle();
        // Whichever item was clicked, the child just opened is the active one, so the loop needs
        // no table of references.
        TCustomForm* child = Main->ActiveMDIChild();
        ASSERT_NE(child, nullptr);
        child->SetWindowState(wsMaximized);
        TDriver::Settle();
        TRect client;
        GetClientRect(Main->ClientHandle(), &client);
        TRect covered;
        GetWindowRect(child->Handle(), &covered);
        MapWindowPoints(nullptr, Main->ClientHandle(), &covered);
        // The window must contain the client, not equal it, because a maximised child's frame lies
        // outside: in an 800 by 600 client, a window from -4,-4 to 804,604 passes.
        EXPECT_TRUE(covered.Left <= 0 && covered.Top <= 0 && covered.Right >= client.Right &&
                    covered.Bottom >= client.Bottom);
        for (const char* button : {"BitBtn1", "BitBtn2"}) {
            TRect onScreen;
            GetWindowRect(dynamic_cast<TWinControl&>(*child->FindComponent(button)).Handle(), &onScreen);
            MapWindowPoints(nullptr, Main->ClientHandle(), &onScreen);
            TRect whole;
            // The intersection equals the button's own rectangle only when the button lies wholly
            // inside. With its right edge at 810 in a client 800 wide, the intersection ends at
            // 800 and the check fails.
            IntersectRect(whole, onScreen, client);
            EXPECT_EQ(whole, onScreen) << button << " is cut";
        }
        // Left maximised, this child would make the next one open maximised too, and the loop
        // would no longer test maximising from the designed size.
        child->SetWindowState(wsNormal);
        TDriver::Settle();
    }
}

}  // namespace

// Minimised and brought back, a child shows its picture again as before.
TEST_F(MdiSampleTest, ARestoredChildsPictureFillsItAgain) {
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    TCustomForm* suppliers = Main->Form3;
    ASSERT_NE(suppliers, nullptr);
    const std::unique_ptr<TBitmap> before = Driver->Capture("Form3");
    suppliers->SetWindowState(wsMinimized);
    TDriver::Settle();
    // Restores by the system command, as the window's own button does, and not by SetWindowState.
    SendMessage(suppliers->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    TDriver::Settle();
    ASSERT_FALSE(IsIconic(suppliers->Handle()));
    const std::unique_ptr<TBitmap> after = Driver->Capture("Form3");
    // The loop reads both pictures at the same coordinates, so their sizes must agree first.
    ASSERT_EQ(after->Width(), before->Width());
    ASSERT_EQ(after->Height(), before->Height());
    int differing = 0;
    for (int y = 0; y < before->Height(); ++y)
        for (int x = 0; x < before->Width(); ++x)
            differing += before->Canvas()->Pixels(x, y) != after->Canvas()->Pixels(x, y);
    EXPECT_EQ(differing, 0);
}

// The Suppliers child's amount takes a number with decimals as typed.
TEST_F(MdiSampleTest, TheAmountTakesDecimals) {
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    Driver->TypeInto("Form3/Edit4", "1234.56");
    // Four digits before the point and two after it would reveal an inserted thousands separator
    // as well as a lost or rounded decimal.
    EXPECT_EQ(Driver->Find<TQzEdit>("Form3/Edit4").Text(), "1234.56");
}

// A child closed while maximised comes back maximised, filling the client.
TEST_F(MdiSampleTest, AChildClosedMaximisedOpensAgainFillingTheClient) {
    MdiMenuItem(*Main, "miItems").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form4, nullptr);
    Main->Form4->SetWindowState(wsMaximized);
    TDriver::Settle();
    MdiMenuItem(*Main, "miCloseAll").Click();
    TDriver::Settle();
    // The old form has to be gone: only then must the maximised state of the next one come from
    // something that outlived it.
    ASSERT_EQ(Main->Form4, nullptr);

    MdiMenuItem(*Main, "miItems").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form4, nullptr);
    TCustomForm& child = *Main->Form4;
    TRect client;
    GetClientRect(Main->ClientHandle(), &client);
    TRect covered;
    GetWindowRect(child.Handle(), &covered);
    MapWindowPoints(nullptr, Main->ClientHandle(), &covered);
    EXPECT_TRUE(IsWindowVisible(child.Handle()));
    EXPECT_TRUE(covered.Left <= 0 && covered.Top <= 0 && covered.Right >= client.Right &&
                covered.Bottom >= client.Bottom);
}

// However often children are opened and closed, each new one is placed where
// its caption shows in the client.
TEST_F(MdiSampleTest, ChildrenOpenedAgainAndAgainStayInTheClient) {
    TRect client;
    GetClientRect(Main->ClientHandle(), &client);
    // Eight rounds of three make 24 openings, enough for a placement that steps onward each time
    // without starting over to run out of the client.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        for (const char* item : {"miCustomers", "miSuppliers", "miItems"}) {
            MdiMenuItem(*Main, item).Click();
            TDriver::Settle();
            TRect placed;
            GetWindowRect(Main->ActiveMDIChild()->Handle(), &placed);
            MapWindowPoints(nullptr, Main->ClientHandle(), &placed);
            // A point 40 pixels into the caption and halfway down it. With a caption 22 high, a
            // child placed at 590 in a client 600 high gives 601 and fails, although its top edge
            // is still inside.
            const TPoint caption{placed.Left + 40, placed.Top + GetSystemMetrics(SM_CYCAPTION) / 2};
            EXPECT_TRUE(PtInRect(client, caption)) << item << " at " << placed.Left << "," << placed.Top;
        }
        MdiMenuItem(*Main, "miCloseAll").Click();
        TDriver::Settle();
    }
}

// The amount's label stands beside its edit as the other edits' captions do.
TEST_F(MdiSampleTest, TheAmountsLabelLinesUpWithTheOtherCaptions) {
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form3, nullptr);
    // Returns the gap between label and edit, and how far their vertical centres differ. The
    // second value is doubled, which avoids halves: a label from 10 to 30 and an edit from 8 to 32
    // both sum to 40 and give 0.
    auto place = [&](const char* label, const char* edit) {
        const TRect l = dynamic_cast<TControl&>(*Main->Form3->FindComponent(label)).BoundsRect();
        const TRect e = dynamic_cast<TControl&>(*Main->Form3->FindComponent(edit)).BoundsRect();
        return std::pair{e.Left - l.Right, (l.Top + l.Bottom) - (e.Top + e.Bottom)};
    };
    // An edit with its own attached caption serves as the measure, so the test holds no pixel
    // values of its own.
    auto& name = dynamic_cast<TQzEdit&>(*Main->Form3->FindComponent("Edit1"));
    const TControl* caption = dynamic_cast<TQzCustomILabel&>(*name.ILabel()).CaptionLabel();
    ASSERT_NE(caption, nullptr);
    const TRect c = caption->BoundsRect();
    const TRect e = name.BoundsRect();
    EXPECT_EQ(place("Label4", "Edit4"), (std::pair{e.Left - c.Right, (c.Top + c.Bottom) - (e.Top + e.Bottom)}));
}

// The Customers child's check box shows its "Active" caption over the picture;
// a click on the caption toggles the box and focuses it, and the focused box
// frames its caption.
TEST_F(MdiSampleTest, TheActiveCaptionShowsTogglesAndFramesTheFocus) {
    // Room for the whole child wherever it opens.
    Main->SetClientWidth(900);
    Main->SetClientHeight(700);
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    auto& check = Driver->Find<TQzCheckBox>("Form2/CheckBox1");
    TControl* caption = dynamic_cast<TQzCustomILabel&>(*check.ILabel()).CaptionLabel();
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->Visible());
    // BoundsRect is relative to the parent, so it can be compared with the parent's client
    // rectangle without mapping.
    const TRect room = caption->Parent()->ClientRect(), shown = caption->BoundsRect();
    EXPECT_TRUE(shown.Left >= 0 && shown.Top >= 0 && shown.Right <= room.Right && shown.Bottom <= room.Bottom)
        << "the caption is cut";
    // The caption's pixels as the child shows them, relative to its window.
    auto captionPixels = [&] {
        std::unique_ptr<TBitmap> picture = Driver->Capture("Form2");
        TRect window;
        GetWindowRect(Main->Form2->Handle(), &window);
        // The caption's screen position less the window's corner gives the place in the captured
        // picture: a caption at 340 in a window at 300 starts in column 40.
        const TPoint origin = caption->ClientToScreen(TPoint{0, 0});
        std::vector<TColor> pixels;
        for (int y = 0; y < caption->Height(); ++y)
            for (int x = 0; x < caption->Width(); ++x)
                pixels.push_back(picture->Canvas()->Pixels(origin.X - window.Left + x, origin.Y - window.Top + y));
        return pixels;
    };
    // Taken before the click, as the picture to compare with once the box has the focus.
    const std::vector<TColor> unfocused = captionPixels();
    // The three channels add up to 0 for black and 765 for white; below 200 counts as text, so a
    // light background does not.
    const auto dark = [](TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; };
    EXPECT_GT(std::count_if(unfocused.begin(), unfocused.end(), dark), 10) << "no text in the caption";

    ASSERT_FALSE(check.Checked());
    // Clicked by screen position and not by control name, so whatever lies under that point
    // receives the click.
    const TPoint centre = caption->ClientToScreen(TPoint{caption->Width() / 2, caption->Height() / 2});
    Driver->Display().Click(centre.X, centre.Y, rmbLeft);
    TDriver::Settle();
    EXPECT_TRUE(check.Checked());
    EXPECT_TRUE(check.Focused());
    EXPECT_TRUE(captionPixels() != unfocused) << "no focus frame around the caption";
}

// A child opened while another is maximised is maximised in its turn and
// fills the client; the one before goes back to where it stood.
TEST_F(MdiSampleTest, AChildOpenedOverAMaximisedOneFillsTheClient) {
    MdiMenuItem(*Main, "miCustomers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form2, nullptr);
    TCustomForm& customers = *Main->Form2;
    // Read before maximising, since this is the place the child must return to.
    const TRect before = customers.BoundsRect();
    customers.SetWindowState(wsMaximized);
    TDriver::Settle();
    MdiMenuItem(*Main, "miSuppliers").Click();
    TDriver::Settle();
    ASSERT_NE(Main->Form3, nullptr);
    TCustomForm& suppliers = *Main->Form3;
    EXPECT_EQ(Main->ActiveMDIChild(), &suppliers);
    EXPECT_TRUE(IsZoomed(suppliers.Handle()));
    TRect client;
    GetClientRect(Main->ClientHandle(), &client);
    TRect inner;
    // The child's client area is measured here, not its window: the frame lies outside the MDI
    // client, so the inner area can be required to match it exactly.
    GetClientRect(suppliers.Handle(), &inner);
    MapWindowPoints(suppliers.Handle(), Main->ClientHandle(), &inner);
    EXPECT_EQ(inner, client);
    EXPECT_FALSE(IsZoomed(customers.Handle()));
    EXPECT_EQ(customers.BoundsRect(), before);
}
