// The skinned form frame: its place on the form, its title bar, the size
// limits it sets, the window region of its skin, and the form driven by the
// mouse: moved by its title, sized by a corner, its system menu opened from
// the icon.
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/panels/image_form.h"
#include "platform/controls/stock/panel.h"
#include "platform/rtl/exceptions.h"
#include "skinned_form_fixture.h"

namespace {

// Checks the frame that skins a form, from its layout up to the form's reaction to the mouse.
// MakeSkinnedForm builds a form with its Frame and the companion CForm, and a test adds an icon or
// a skin only where it needs one. Drags and clicks run through the simulated display, followed by
// a settle, and the results are read from the form's bounds or its window region. SystemMenuTest
// adds a record of the popups that opened, so tests can also prove that none did.
TEST_F(SkinnedFormTest, TheFrameFillsTheFormAndTakesItsControls) {
    TSkinnedForm* form =
        MakeSkinnedForm("fmsSizeable", "  object Panel1: TPanel\n    Left = 10\n    Top = 40\n  end\n");
    ASSERT_NE(form->Frame, nullptr);
    EXPECT_EQ(FindImageForm(form), form->Frame);
    EXPECT_EQ(form->Frame->Align(), alClient);
    // The form file declares the panel directly on the form, yet its parent is the frame: the
    // frame takes over the form's controls while the form loads.
    auto* panel = As<TPanel>(form->FindComponent("Panel1"));
    EXPECT_EQ(panel->Parent(), form->Frame);
    EXPECT_EQ(form->BorderStyle(), bsNone) << "the skin's region replaces the border";
    EXPECT_EQ(form->Frame->MarginLeft(), 2);
}

TEST_F(SkinnedFormTest, AFrameOnAnythingButAFormIsRefused) {
    TSkinnedForm* form = MakeSkinnedForm();
    auto* panel = new TPanel(form);
    panel->SetParent(form->Frame);
    try {
        // The panel lies on the frame itself, so accepting it as parent would also close a circle
        // of parents.
        form->Frame->SetParent(panel);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(String(e.Message()).find("(Frame)"), String::npos) << e.Message();
    }
    // The refusal must come before anything is changed: the frame still has its old parent after
    // the exception.
    EXPECT_EQ(form->Frame->Parent(), form);
}

TEST_F(SkinnedFormTest, TheTitleBarShowsOnlyWithTheHeaderAndTheRegion) {
    TSkinnedForm* form = MakeSkinnedForm("fmsSizeable", "", "");
    EXPECT_FALSE(form->Frame->TitleVisible());
    TRect rect;
    // A hidden title gives an empty rectangle, which is how callers learn that a part has no
    // place.
    form->Frame->GetHeaderRect(hrkTitle, rect);
    EXPECT_TRUE(IsRectEmpty(rect));
    form->Frame->Header()->SetVisible(true);
    EXPECT_TRUE(form->Frame->TitleVisible());
    form->Frame->Skin()->SetWinRgn(false);
    EXPECT_FALSE(form->Frame->HasWindowRegion());
}

TEST_F(SkinnedFormTest, TheTitleIsLaidOutFromTheRightWithTheFormsBorderIcons) {
    TSkinnedForm* form = MakeSkinnedForm();
    // The icon's place and the title's left edge checked below depend on there being an icon.
    UseIcon(form);
    const int w = form->Frame->Width();
    TRect close, maximize, minimize, icon, title;
    form->Frame->GetHeaderRect(hrkClose, close);
    form->Frame->GetHeaderRect(hrkMaximize, maximize);
    form->Frame->GetHeaderRect(hrkMinimize, minimize);
    form->Frame->GetHeaderRect(hrkIcon, icon);
    form->Frame->GetHeaderRect(hrkTitle, title);
    // The bar runs from 2 to 30, and a 16-pixel button is centred in it: 2 + (28 - 16) / 2 = 8,
    // down to 24. The parts follow from the right edge inwards with gaps of 2.
    EXPECT_EQ(close, (TRect{w - 4 - 16, 8, w - 4, 24}));
    EXPECT_EQ(maximize.Right, close.Left - 2);
    EXPECT_EQ(minimize.Right, maximize.Left - 2);
    EXPECT_EQ(icon, (TRect{4, 8, 20, 24}));
    // The title takes what is left over: it starts 2 pixels after the icon, 20 + 2 = 22, and ends
    // 2 pixels before the minimize button.
    EXPECT_EQ(title, (TRect{22, 2, minimize.Left - 2, 30}));
    // The children start below the title.
    EXPECT_EQ(form->Frame->ClientRect().Top + 28 + 2, 30);
}

TEST_F(SkinnedFormTest, SizeLimitsFollowTheCompanionsStyle) {
    TSkinnedForm* dialog = MakeSkinnedForm("fmsDialog");
    EXPECT_TRUE(dialog->Frame->LimitsReady());
    // Minimum and maximum are both the present size, so the form cannot be sized at all. The
    // sizeable form below gets only the minimum; its maximum width of -1 sets no limit.
    EXPECT_EQ(dialog->CForm->MinWidth(), dialog->Width());
    EXPECT_EQ(dialog->CForm->MaxWidth(), dialog->Width());
    EXPECT_EQ(dialog->CForm->MaxHeight(), dialog->Height());
    delete Main;
    // Main would otherwise still point at the deleted form.
    Main = nullptr;

    TSkinnedForm* sizeable = MakeSkinnedForm("fmsSizeable");
    EXPECT_EQ(sizeable->CForm->MinWidth(), sizeable->Width());
    EXPECT_EQ(sizeable->CForm->MaxWidth(), -1);
}

TEST_F(SkinnedFormTest, TheFormTakesTheShapeOfItsSkin) {
    TSkinnedForm* form = MakeSkinnedForm();
    form->Show();
    UseSkin(form);
    Settle();
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR for a window without a region, and the copy is the caller's to delete.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(form->Handle(), region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 1, 1)) << "the rounded corner is cut away";
    EXPECT_TRUE(PtInRegion(region, 12, 1));
    EXPECT_TRUE(PtInRegion(region, 200, 150));
    EXPECT_FALSE(PtInRegion(region, form->Width() - 1, form->Height() - 1));
    DeleteObject(region);

    form->Frame->Skin()->SetWinRgn(false);
    // Frame and form each change by one pixel so that both really are resized before the region is
    // looked up again; bounds equal to the old ones might cause no resize.
    form->Frame->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight() - 1);
    form->Frame->Realign();
    form->SetBounds(form->Left(), form->Top(), form->Width(), form->Height() + 1);
    region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(form->Handle(), region), ERROR) << "the region goes with WinRgn";
    DeleteObject(region);
}

TEST_F(SkinnedFormTest, DraggingTheTitleMovesTheForm) {
    TSkinnedForm* form = MakeSkinnedForm();
    form->Show();
    Settle();
    const TRect before = form->BoundsRect();
    // The point is grabbed at y = 15, within the title's 2 to 30. The unchanged width shows that
    // the drag moved the form and did not size it.
    DragWindow(form, 150, 15, 40, 25);
    EXPECT_EQ(form->Left(), before.Left + 40);
    EXPECT_EQ(form->Top(), before.Top + 25);
    EXPECT_EQ(form->Width(), before.Width());
}

TEST_F(SkinnedFormTest, DraggingTheLowerRightCornerSizesTheForm) {
    TSkinnedForm* form = MakeSkinnedForm();
    form->Show();
    Settle();
    const TRect before = form->BoundsRect();
    // Three pixels in from both edges is still inside the sizing corner. Left stays put while
    // width and height grow by exactly the drag, 50 and 30.
    DragWindow(form, form->Width() - 3, form->Height() - 3, 50, 30);
    EXPECT_EQ(form->Left(), before.Left);
    EXPECT_EQ(form->Width(), before.Width() + 50);
    EXPECT_EQ(form->Height(), before.Height() + 30);
    EXPECT_EQ(form->Frame->Width(), before.Width() + 50) << "the frame follows the form";
}

TEST_F(SkinnedFormTest, AFrameThatIsNotSizeableOnlyMoves) {
    TSkinnedForm* form = MakeSkinnedForm("fmsDialog");
    form->Show();
    Settle();
    const TRect before = form->BoundsRect();
    // The grab and the drag are the same as in the sizing test. With this style the corner moves
    // the form, so Left grows by 50 and the width stays.
    DragWindow(form, form->Width() - 3, form->Height() - 3, 50, 30);
    EXPECT_EQ(form->Width(), before.Width());
    EXPECT_EQ(form->Left(), before.Left + 50);
}

// A menu that opens closes again at an Esc typed as it opens.
class SystemMenuTest : public SkinnedFormTest {
protected:
    void Watch(TSkinnedForm* form) {
        auto* menu = dynamic_cast<TQzPopupMenu*>(form->Frame->GetSystemMenu());
        // A failed ASSERT leaves only this helper; the calling test runs on without the watch.
        ASSERT_NE(menu, nullptr);
        // The menu may already have a handler of its own. It is copied and called from the new
        // one, so watching does not switch it off.
        const TNotifyEvent skin = menu->OnPopup;
        menu->OnPopup = [this, menu, skin](TObject* sender) {
            TPoint cursor;
            GetCursorPos(&cursor);
            Popups.push_back({menu, cursor});
            if (skin) skin(sender);
            Display->KeyDown(VK_ESCAPE);
            Display->KeyUp(VK_ESCAPE);
        };
    }
    void ClickFrame(int x, int y) {
        // The click goes to Main, the form made last by the fixture, in coordinates of its frame.
        const TPoint p = Main->Frame->ClientToScreen(TPoint{x, y});
        Display->Click(p.X, p.Y);
        Settle();
    }
    struct TPopup {
        TQzPopupMenu* Menu;
        TPoint At;
    };
    std::vector<TPopup> Popups;
};

TEST_F(SystemMenuTest, TheDefaultSystemMenuHoldsTheWindowCommands) {
    TSkinnedForm* form = MakeSkinnedForm();
    auto* menu = dynamic_cast<TQzPopupMenu*>(form->Frame->GetSystemMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 7);
    EXPECT_TRUE(menu->Images()->Visible());
    const TQzMenuItemDefaultAction actions[] = {mdaRestore,  mdaMove,  mdaSize, mdaMinimize,
                                                mdaMaximize, mdaClick, mdaClose};
    // Six of the seven items are window commands. The one at index 5 is the separator, which
    // carries mdaClick.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(menu->Items()->Items(i)->DefaultAction(), actions[i]) << i;
    EXPECT_EQ(menu->Items()->Items(5)->Caption(), "-");
    // A second call returns the same menu, so the default menu is made once and kept, and a
    // handler put on it by Watch stays in place.
    EXPECT_EQ(form->Frame->GetSystemMenu(), menu);

    auto* own = new TQzPopupMenu(form);
    form->Frame->Header()->SetSystemMenu(own);
    EXPECT_EQ(form->Frame->GetSystemMenu(), own);
    // Deleting a menu that the header refers to must clear the reference, or GetSystemMenu would
    // hand out a dead pointer.
    delete own;
    EXPECT_EQ(form->Frame->Header()->SystemMenu(), nullptr);
}

// The frame answers the mouse itself only on its icon; the form beneath
// answers every other point (its companion moves and sizes it).
TEST_F(SystemMenuTest, TheFrameTakesTheMouseOnlyOnItsIcon) {
    TSkinnedForm* form = MakeSkinnedForm();
    UseIcon(form);
    form->Show();
    Settle();
    auto hit = [&](int x, int y) {
        // WM_NCHITTEST carries screen coordinates, so the frame's point is converted first.
        const TPoint p = form->Frame->ClientToScreen(TPoint{x, y});
        return form->Frame->Perform(WM_NCHITTEST, 0, PointToLParam(p));
    };
    // (10, 14) lies in the icon's place, 4 to 20 across and 8 to 24 down. HTTRANSPARENT for the
    // other points makes Windows pass the mouse on to the window beneath, here the form.
    EXPECT_EQ(hit(10, 14), HTCLIENT);
    EXPECT_EQ(hit(150, 14), HTTRANSPARENT);
    EXPECT_EQ(hit(150, 150), HTTRANSPARENT);
}

// Without an icon the icon has no place: a press where the close button
// sits must not open the system menu.
TEST_F(SystemMenuTest, WithoutAnIconNoPlaceOpensTheSystemMenu) {
    TSkinnedForm* form = MakeSkinnedForm();
    form->Show();
    Settle();
    Watch(form);
    TRect close;
    form->Frame->GetHeaderRect(hrkClose, close);
    ClickFrame((close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2);
    ClickFrame(10, 14);
    EXPECT_TRUE(Popups.empty());
}

TEST_F(SystemMenuTest, ReleasingOutsideTheIconOpensNoMenu) {
    TSkinnedForm* form = MakeSkinnedForm();
    UseIcon(form);
    form->Show();
    Settle();
    Watch(form);
    const TPoint icon = form->Frame->ClientToScreen(TPoint{10, 14});
    Display->MouseMove(icon.X, icon.Y);
    Display->MouseDown();
    // The press is handled while the cursor is still on the icon; only then does the mouse move
    // away and release. A menu that opened on the press alone would show up in Popups.
    Settle();
    Display->MouseMove(icon.X + 60, icon.Y + 60);
    Display->MouseUp();
    Settle();
    EXPECT_TRUE(Popups.empty());
}

TEST_F(SkinnedFormTest, HeaderSizesAreNeverNegative) {
    TSkinnedForm* form = MakeSkinnedForm();
    // Both setters raise a negative value to 0. The layout adds these sizes up, so a negative one
    // would shift what lies below the title upwards.
    form->Frame->Header()->SetTitleHeight(-1);
    form->Frame->Header()->SetMarginAfterTitle(-3);
    EXPECT_EQ(form->Frame->Header()->TitleHeight(), 0);
    EXPECT_EQ(form->Frame->Header()->MarginAfterTitle(), 0);
}

}  // namespace
