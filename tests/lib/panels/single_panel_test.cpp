// The panel base: frame widths, the rectangle left to aligned children, the
// state derived from privilege and parents, the repaint after a resize, the
// paint through a bitmap or directly, and the windowless elements.
#include <memory>

#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/single_panel.h"
#include "panels_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// A panel that tells what reached its hooks.
class TProbePanel : public TQzSinglePanel {
    QZ_OBJECT(TProbePanel, TQzSinglePanel)
public:
    using TQzSinglePanel::TQzSinglePanel;
    std::vector<TSize> Sizes;
    // Counted before the throw below, so a layout that fails still adds one.
    int Layouts = 0;
    // Makes the next AdjustLayout calls raise, to see what a resize does with an exception from a
    // hook.
    bool ThrowInLayout = false;
    using TQzSinglePanel::CanPaintBuffered;

protected:
    void SizeChanged(int width, int height) override { Sizes.push_back(TSize{width, height}); }
    void AdjustLayout() override {
        ++Layouts;
        if (ThrowInLayout) throw Exception("layout failed");
    }
};
QZ_DEFINE_CLASS(TProbePanel)

// An element that paints itself in one colour and counts its paints.
class TSwatch : public TQzPaintControl {
public:
    // The element starts without a panel; a test attaches it with SetParentPanel or
    // AddPaintControl.
    explicit TSwatch(TColor color) : TQzPaintControl(nullptr), Color(color) {}
    TColor Color;
    int Paints = 0;
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Color);
        // The rectangle is in the element's own coordinates, so a swatch at (20, 20) sized 30 x 10
        // fills 20..49 by 20..29 of its panel.
        Canvas()->FillRect(TRect{0, 0, Width(), Height()});
    }
};

class SinglePanelTest : public PanelsTest {
protected:
    // The parent is also passed as the owner, so nested panels hang on their outer panel and a
    // test never deletes them itself.
    TProbePanel* NewPanel(TWinControl* parent, int left, int top, int width, int height) {
        auto* panel = new TProbePanel(parent);
        panel->SetParent(parent);
        panel->SetBounds(left, top, width, height);
        return panel;
    }
    // Whether the point of the panel's client area waits to be repainted.
    static bool Invalid(TWinControl* control, int x, int y) {
        // GetUpdateRgn copies into a region that already exists, so an empty one is made first; it
        // belongs to this method and is deleted below.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // False means no background erase. The query leaves the update region pending, so a test
        // can ask about several points in a row before it settles.
        GetUpdateRgn(control->Handle(), region, false);
        const bool inside = PtInRegion(region, x, y);
        DeleteObject(region);
        return inside;
    }
};

// Each bevel counts 1, the border counts only beside an inner bevel, and each margin adds to its
// own axis. The row {besNone, besSingle, 2, 1, 0} gives 1 + 2 + 1 = 4 across and 1 + 2 + 0 = 3
// down.
TEST_F(SinglePanelTest, InsetsCountEachBevelTheBorderOnlyWithAnInnerBevelAndTheMargins) {
    struct TCase {
        TQzBevelStyle outer, inner;
        int border, marginLR, marginTB, insetX, insetY;
    };
    const TCase cases[] = {
        {besNone, besNone, 0, 0, 0, 0, 0},     {bes3DTop, besNone, 0, 0, 0, 1, 1},
        {besSingle, besNone, 5, 0, 0, 1, 1},  // no inner bevel: the border does not count
        {besNone, bes3DBottom, 0, 0, 0, 1, 1}, {bes3DBottom, besSingle, 3, 0, 0, 5, 5},
        {bes3DTop, besNone, 0, 2, 4, 3, 5},    {besNone, besSingle, 2, 1, 0, 4, 3},
    };
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    // One panel serves all the rows, so each pass must write all five properties or a value from
    // the row before would leak into the result.
    for (const TCase& c : cases) {
        panel->SetBevelOuter(c.outer);
        panel->SetBevelInner(c.inner);
        panel->SetBorderWidth(c.border);
        panel->SetMarginLeftRight(c.marginLR);
        panel->SetMarginTopBottom(c.marginTB);
        EXPECT_EQ(panel->GetInsetX(), c.insetX) << c.outer << " " << c.inner << " " << c.border;
        EXPECT_EQ(panel->GetInsetY(), c.insetY) << c.outer << " " << c.inner << " " << c.border;
    }
}

TEST_F(SinglePanelTest, AlignedChildrenFillTheRectangleInsideTheFrameAndTheOneSidedMargins) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    panel->SetBevelInner(besSingle);
    panel->SetBorderWidth(2);
    panel->SetMarginLeftRight(1);
    // The one-sided margins come on top of the inset and move one edge each: the left edge goes
    // from 5 to 9 and the bottom from 76 to 70, while top and right stay at the plain inset.
    panel->SetMarginLeft(4);
    panel->SetMarginBottom(6);
    auto* child = new TPanel(panel);
    child->SetParent(panel);
    child->SetAlign(alClient);
    panel->Realign();
    // Inset 1 + 3 + 1 = 5 across, 4 down.
    EXPECT_EQ(child->BoundsRect(), (TRect{5 + 4, 4, 100 - 5, 80 - 4 - 6}));
}

TEST_F(SinglePanelTest, NegativeMarginsAreStoredAsZero) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    panel->SetMarginTopBottom(-5);
    panel->SetMarginLeft(-1);
    EXPECT_EQ(panel->MarginTopBottom(), 0);
    EXPECT_EQ(panel->MarginLeft(), 0);
}

TEST_F(SinglePanelTest, KeepClientSizeGrowsTheControlWithItsFrame) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    // The bevel goes before the client size is kept, so its removal does not resize the panel and
    // the sums below start from 100 x 80.
    panel->SetBevelOuter(besNone);
    panel->SetKeepClientSize(true);
    panel->SetBevelOuter(besSingle);
    // The bevel is expected to widen the control by one pixel at each side, 100 + 2 = 102, with
    // the height left at 80.
    EXPECT_EQ(panel->Width(), 102);
    EXPECT_EQ(panel->Height(), 80);
    panel->SetMarginTopBottom(3);
    // A margin of 3 at top and bottom adds 2 x 3 = 6 to the height of 80.
    EXPECT_EQ(panel->Height(), 86);
    panel->SetMarginTopBottom(-5);  // stored as 0: back by 6
    EXPECT_EQ(panel->Height(), 80);
}

TEST_F(SinglePanelTest, PrivilegeLevelZeroHidesAtRunTimeButNotInTheDesigner) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    auto* child = NewPanel(panel, 5, 5, 20, 20);
    form->Show();
    // Ties the panel to privilege 2; the SetLevel calls for that same number then drive its state.
    panel->Privilege()->SetId(2);
    SetLevel(application, 2, 0);
    EXPECT_TRUE(panel->Visible());  // the request stays
    // The qualified call reads the effective state of the base control, while the panel's own
    // Visible() returns what was asked for. The two may differ, and the other state tests rely on
    // the same split for Enabled().
    EXPECT_FALSE(panel->TControl::Visible());
    // The child has no privilege of its own here; it stops showing because its parent is hidden.
    EXPECT_FALSE(child->Showing());

    SetLevel(application, 2, 2);
    EXPECT_TRUE(panel->TControl::Visible());
    EXPECT_TRUE(child->Showing());
}

TEST_F(SinglePanelTest, ReadLevelKeepsThePanelEnabledUnlessThePackageDisablesReadOnlyControls) {
    TQzCApplication* application = NewApplication();
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    TProbePanel* child = NewPanel(panel, 5, 5, 20, 20);
    form->Show();
    panel->Privilege()->SetId(1);
    application->Privileges()->SetReadStateDisableControl(false);
    SetLevel(application, 1, 1);
    EXPECT_TRUE(panel->IsAllowed());
    EXPECT_TRUE(panel->TControl::Enabled());
    EXPECT_TRUE(panel->IsReadOnly());
    // Read-only by privilege stays with the panel that has it, as long as that panel remains
    // enabled.
    EXPECT_FALSE(child->IsReadOnly());

    application->Privileges()->SetReadStateDisableControl(true);
    // The message makes the panel work out its state again under the changed setting, with the
    // level still at 1.
    SendMasterMessage(panel, mmcReapplyState, 0);
    EXPECT_FALSE(panel->IsAllowed());
    EXPECT_FALSE(panel->TControl::Enabled());
    EXPECT_TRUE(panel->IsReadOnly());
    // The children follow through code 60: their parent says it is disabled.
    EXPECT_FALSE(child->TControl::Enabled());
    // Unlike above, the child is read-only now, because its parent is disabled and not merely
    // read-only.
    EXPECT_TRUE(child->IsReadOnly());
    EXPECT_TRUE(child->Enabled());  // their own request is untouched
}

TEST_F(SinglePanelTest, DisablingAPanelDisablesItsLibraryChildrenAndEnablingBringsThemBack) {
    TForm* form = NewForm();
    TProbePanel* outer = NewPanel(form, 0, 0, 200, 150);
    TProbePanel* middle = NewPanel(outer, 10, 10, 150, 100);
    TProbePanel* inner = NewPanel(middle, 10, 10, 50, 50);
    form->Show();
    outer->SetEnabled(false);
    EXPECT_FALSE(outer->TControl::Enabled());
    EXPECT_FALSE(middle->TControl::Enabled());
    EXPECT_FALSE(inner->TControl::Enabled());
    // Only the outer panel was disabled by request, yet the middle one answers 1: the answer
    // covers a state inherited from above, so it can reach the inner panel two levels down.
    EXPECT_EQ(SendMasterMessage(middle, mmcParentDisabled, 0), 1);

    outer->SetEnabled(true);
    EXPECT_TRUE(middle->TControl::Enabled());
    EXPECT_TRUE(inner->TControl::Enabled());
    EXPECT_EQ(SendMasterMessage(middle, mmcParentDisabled, 0), 0);
}

TEST_F(SinglePanelTest, ATransparentPanelShowsTheSetOfTheFirstOpaqueAncestor) {
    TForm* form = NewForm();
    TProbePanel* base = NewPanel(form, 0, 0, 200, 150);
    TProbePanel* middle = NewPanel(base, 10, 10, 150, 100);
    TProbePanel* inner = NewPanel(middle, 10, 10, 50, 50);
    middle->SetTransparent(true);
    inner->SetTransparent(true);
    // The search passes over the transparent middle panel and stops at base, the first opaque one.
    EXPECT_EQ(inner->GetEffectiveBackGround(), base->SetBackGround());
    EXPECT_EQ(base->GetEffectiveBackGround(), base->SetBackGround());

    // Nobody answers above a transparent panel on a plain form.
    base->SetTransparent(true);
    EXPECT_EQ(inner->GetEffectiveBackGround(), static_cast<TQzSetBackGround*>(GlobalDefaultSetBackGround()));
}

TEST_F(SinglePanelTest, ASizeIsNotifiedOncePerNewWindowSize) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    form->Show();
    // Drops the sizes reported while the panel was created and shown, so only the three calls
    // below count.
    panel->Sizes.clear();
    panel->SetBounds(0, 0, 120, 80);
    panel->SetBounds(10, 10, 120, 80);  // moved only
    panel->SetBounds(10, 10, 120, 90);
    EXPECT_EQ(panel->Sizes, (std::vector<TSize>{{120, 80}, {120, 90}}));
}

TEST_F(SinglePanelTest, GrowingAPlainPanelRepaintsOnlyTheUncoveredStripsAndTheMovedFrame) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    form->Show();
    // Pending paints must be done first, or the whole window would still be invalid and the checks
    // after the resize would prove nothing.
    Settle();
    ASSERT_FALSE(Invalid(panel, 50, 40));
    panel->SetBounds(0, 0, 150, 120);
    EXPECT_TRUE(Invalid(panel, 99, 10)) << "the old right frame line";
    EXPECT_TRUE(Invalid(panel, 10, 79)) << "the old bottom frame line";
    EXPECT_TRUE(Invalid(panel, 140, 110));
    EXPECT_FALSE(Invalid(panel, 50, 40));
    // Column 97 lies just inside the old frame line at 99 and must stay valid, which shows that
    // only the line itself repaints and not a wider band.
    EXPECT_FALSE(Invalid(panel, 97, 10));
    // Clears the strips of the growth, so the checks below see the shrink alone.
    Settle();

    panel->SetBounds(0, 0, 100, 80);  // shrinking: the new frame lines repaint
    EXPECT_TRUE(Invalid(panel, 99, 10));
    EXPECT_TRUE(Invalid(panel, 10, 79));
    EXPECT_FALSE(Invalid(panel, 50, 40));
}

TEST_F(SinglePanelTest, APanelAskingForFullRepaintRepaintsEverythingOnResize) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    panel->SetFullRepaint(true);
    form->Show();
    Settle();
    panel->SetBounds(0, 0, 110, 80);
    // The same inner point stays valid when a plain panel grows, so only the full repaint setting
    // can invalidate it here.
    EXPECT_TRUE(Invalid(panel, 50, 40));
}

TEST_F(SinglePanelTest, ALayoutThatRaisesDuringAResizeIsSwallowedAndTheChildrenStillHear) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    TProbePanel* child = NewPanel(panel, 10, 10, 20, 20);
    // The child keeps its distance to the right edge: 100 - 10 - 20 = 70 before, so at a width of
    // 150 its left edge goes to 150 - 70 - 20 = 60.
    child->SetAlignHor(alhRight);
    form->Show();
    // Layouts run before this point are not part of the count; the resize must add exactly one.
    panel->Layouts = 0;
    panel->ThrowInLayout = true;
    EXPECT_NO_THROW(panel->SetBounds(0, 0, 150, 80));
    EXPECT_EQ(panel->Layouts, 1);
    EXPECT_EQ(child->Left(), 60) << "code 17 re-applied the child's following rule";
}

TEST_F(SinglePanelTest, APaintGoesThroughABitmapOnlyForAClipBoxBelowTheLimit) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    form->Show();
    Settle();
    HDC painted = nullptr;
    // Records the context the panel's canvas draws on during a paint. If it equals the context
    // handed in, the paint was direct; if not, it went through a bitmap.
    panel->OnPaint = [&](TObject*) { painted = panel->Canvas()->Handle(); };

    TBitmap small;
    small.SetSize(100, 80);
    HDC smallDC = small.Canvas()->Handle();
    // The context travels in the WPARAM, so the panel paints onto this bitmap instead of its
    // window. Its clip box is 100 x 80 = 8,000 square pixels, far below the limit.
    panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(smallDC), 0);
    EXPECT_NE(painted, smallDC) << "buffered";
    EXPECT_NE(painted, nullptr);

    // An empty clip box paints directly (so does one of 40,000,000 square
    // pixels or more: the library's limit).
    TBitmap other;
    other.SetSize(100, 80);
    HDC emptyDC = other.Canvas()->Handle();
    // Left and right are both 5, so the clip box has no width and is empty whatever its height.
    IntersectClipRect(emptyDC, 5, 5, 5, 8);
    EXPECT_FALSE(panel->CanPaintBuffered(emptyDC));
    panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(emptyDC), 0);
    EXPECT_EQ(painted, emptyDC) << "direct";

    // The context that was buffered at first is now painted directly, so the setting decides
    // before the size of the clip box matters.
    panel->SetBufferedPaint(false);
    panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(smallDC), 0);
    EXPECT_EQ(painted, smallDC);
}

TEST_F(SinglePanelTest, TheBufferedPaintShowsTheBevelAndTheElementsOnScreen) {
    TForm* form = NewForm(100, 100, 300, 200);
    TProbePanel* panel = NewPanel(form, 10, 10, 100, 80);
    TSwatch hidden(clRed);
    TSwatch swatch(clLime);
    swatch.SetBounds(20, 20, 30, 10);
    swatch.SetParentPanel(panel);
    hidden.SetBounds(60, 20, 10, 10);
    hidden.SetVisible(false);
    hidden.SetParentPanel(panel);
    // An invisible element stays in the panel's list; it is only left out when the panel paints.
    ASSERT_EQ(panel->PaintControlCount(), 2);
    form->Show();
    Settle();
    // The form stands at 100, the panel at 10 inside it, and 25 falls within the swatch (20..49
    // across, 20..29 down).
    EXPECT_EQ(ScreenPixel(100 + 10 + 25, 100 + 10 + 25), 0x00FF00u);
    EXPECT_EQ(hidden.Paints, 0);
    EXPECT_NE(ScreenPixel(100 + 10 + 65, 100 + 10 + 25), 0xFF0000u);
    // The raised outer bevel: light on the top, dark on the bottom.
    EXPECT_EQ(ScreenPixel(100 + 10 + 50, 100 + 10), RgbOf(FindDefaultSetColor("Dft_3DMLight")->GetColor()));
    EXPECT_EQ(ScreenPixel(100 + 10 + 50, 100 + 10 + 79), RgbOf(FindDefaultSetColor("Dft_3DShadow")->GetColor()));

    // The elements live on the stack, so the panel must not be left holding them when the test
    // ends.
    swatch.SetParentPanel(nullptr);
    hidden.SetParentPanel(nullptr);
    EXPECT_EQ(panel->PaintControlCount(), 0);
}

// Whatever the window showed before a repaint is gone after it, whether the
// panel paints straight onto its window or through a bitmap.
TEST_F(SinglePanelTest, ARepaintLeavesNothingOfWhatTheWindowShowedBefore) {
    TForm* form = NewForm(100, 100, 300, 200);
    auto* plain = new TQzSinglePanel(form);
    plain->SetParent(form);
    plain->SetBounds(10, 10, 100, 80);
    TProbePanel* probe = NewPanel(form, 150, 10, 100, 80);
    form->Show();
    Settle();
    for (TWinControl* panel : {static_cast<TWinControl*>(plain), static_cast<TWinControl*>(probe)}) {
        // Fills the window behind the panel's back with a colour that it does not use itself, so
        // each pixel the repaint misses can be told apart.
        HDC dc = GetDC(panel->Handle());
        const TBrushHandle magenta(CreateSolidBrush(RGB(255, 0, 255)));
        FillRect(dc, TRect{0, 0, panel->Width(), panel->Height()}, magenta.Get());
        ReleaseDC(panel->Handle(), dc);
        panel->Invalidate();
        Settle();
        int stale = 0;
        for (int y = 0; y < panel->Height(); ++y)
            for (int x = 0; x < panel->Width(); ++x) {
                const TPoint p = panel->ClientToScreen(TPoint{x, y});
                // The comparison adds 1 for each pixel that is still magenta, so a failure reports
                // how many were missed.
                stale += ScreenPixel(p.X, p.Y) == 0xFF00FFu;
            }
        EXPECT_EQ(stale, 0) << panel->ClassName();
    }
}

TEST_F(SinglePanelTest, APanelMostlyHiddenByItsChildrenPaintsNothingUnderThem) {
    TForm* form = NewForm(100, 100, 300, 200);
    TProbePanel* panel = NewPanel(form, 10, 10, 100, 80);
    // The child covers the upper 60 of 80 rows, three quarters of the panel, and leaves a strip
    // from row 60 down. The first swatch lies wholly under it, the second (rows 65..74) wholly in
    // the strip.
    NewPanel(panel, 0, 0, 100, 60);
    TSwatch under(clRed);
    under.SetBounds(20, 20, 30, 10);
    under.SetParentPanel(panel);
    TSwatch beside(clLime);
    beside.SetBounds(20, 65, 30, 10);
    beside.SetParentPanel(panel);
    form->Show();
    Settle();
    EXPECT_EQ(under.Paints, 0);
    // How often the visible swatch paints is left open; it must only paint at least once.
    EXPECT_GT(beside.Paints, 0);
    EXPECT_EQ(ScreenPixel(100 + 10 + 25, 100 + 10 + 70), 0x00FF00u);
    EXPECT_NE(ScreenPixel(100 + 10 + 25, 100 + 10 + 25), 0xFF0000u);
    under.SetParentPanel(nullptr);
    beside.SetParentPanel(nullptr);
}

TEST_F(SinglePanelTest, ElementsFreedBeforeTheirPanelLeaveItsList) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    auto first = std::make_unique<TSwatch>(clRed);
    auto* second = new TSwatch(clBlue);  // freed by the panel
    panel->AddPaintControl(first.get());
    panel->AddPaintControl(second);
    // A null element is ignored: of the three calls only two add an entry, and one is left after
    // the reset below.
    panel->AddPaintControl(nullptr);
    // Destroying the element takes it off the panel's list, so the panel keeps no dangling pointer
    // and the second one moves to index 0.
    first.reset();
    ASSERT_EQ(panel->PaintControlCount(), 1);
    EXPECT_EQ(panel->GetPaintControl(0), second);
    // AddPaintControl sets the element's parent as well, so both ways of attaching leave the same
    // links.
    EXPECT_EQ(second->ParentPanel(), panel);
}

TEST_F(SinglePanelTest, OnlyOneElementOfAPanelIsHot) {
    TForm* form = NewForm();
    TProbePanel* panel = NewPanel(form, 0, 0, 100, 80);
    TSwatch a(clRed), b(clBlue);
    a.SetParentPanel(panel);
    b.SetParentPanel(panel);
    a.SetHot(true);
    // Making b hot must clear a, since the panel allows one hot element at a time.
    b.SetHot(true);
    EXPECT_FALSE(a.Hot());
    EXPECT_TRUE(b.Hot());
    // Leaving the panel clears the hot element without another taking its place.
    panel->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(b.Hot());
    a.SetParentPanel(nullptr);
    b.SetParentPanel(nullptr);
}

TEST_F(SinglePanelTest, NonClientBordersShrinkTheClientAreaByTheInsets) {
    TForm* form = NewForm();
    auto* panel = new TQzSinglePanel(form, true, false, false);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 80);
    panel->SetBevelInner(besSingle);
    // The border counts because an inner bevel is set, which makes the frame 1 + 1 + 2 = 4 wide;
    // the margin adds 1 more at top and bottom.
    panel->SetBorderWidth(2);
    panel->SetMarginTopBottom(1);
    form->Show();
    panel->UpdateState();
    // Inset 1 + 3 across, 5 down.
    EXPECT_EQ(panel->ClientWidth(), 100 - 8);
    EXPECT_EQ(panel->ClientHeight(), 80 - 10);
    Settle();
    // Row 100 of the screen is the panel's top row, outside its client area here, so this checks
    // that the frame is painted there too.
    EXPECT_EQ(ScreenPixel(100 + 50, 100), RgbOf(FindDefaultSetColor("Dft_3DMLight")->GetColor()));
}

TEST_F(SinglePanelTest, AFocusFramePanelWithoutASelectionSetNeverShowsAHoverFrame) {
    TForm* form = NewForm();
    auto* panel = new TQzSinglePanel(form, false, false, true);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 80);
    form->Show();
    // Sent directly, so the hover logic runs wherever the mouse really is.
    panel->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(panel->Hovered());
}

}  // namespace
