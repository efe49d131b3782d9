// The stand-alone scroll bar: the ordinary scroll bar interface on top of
// one of the engine's bars, its thickness, Kind switches, mirroring a text's
// scroll state with SetParams, and its form-file properties.
#include <string>

#include "lib/panels/ext_scroll_bar.h"
#include "panels_fixture.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"

namespace {

// Drives the scroll bar control through its public properties, the engine's bars behind them and
// simulated mouse clicks. NewBar puts a bar on a form and hooks OnChange, so the positions it
// reports collect in Changes; ShownBar also shows the form and settles pending messages. The
// control holds a vertical and a horizontal engine bar at once, and Kind decides which of them has
// a range while the other's is 0. Tests of thickness and clicks settle again after a change before
// they read sizes or geometry.
class ExtScrollBarTest : public PanelsTest {
protected:
    TQzExtScrollBar* NewBar(TForm* form, TRect bounds = Bounds(10, 10, 40, 150)) {
        auto* bar = new TQzExtScrollBar(form);
        bar->SetParent(form);
        bar->SetBoundsRect(bounds);
        // The handler reads Position() while the event runs, so Changes records the value already
        // in force at that moment and not the one that was asked for.
        bar->OnChange = [this, bar](TObject*) { Changes.push_back(bar->Position()); };
        return bar;
    }
    TQzExtScrollBar* ShownBar(TRect bounds = Bounds(10, 10, 40, 150)) {
        TForm* form = NewForm();
        TQzExtScrollBar* bar = NewBar(form, bounds);
        form->Show();
        Settle();
        return bar;
    }
    std::vector<Integer> Changes;
};

TEST_F(ExtScrollBarTest, ANewBarIsVerticalFrom0To100WithLiveTracking) {
    TForm* form = NewForm();
    TQzExtScrollBar* bar = NewBar(form);
    EXPECT_EQ(bar->Kind(), sbVertical);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->PageSize(), 0);
    // Range counts positions and includes both ends: 0 to 100 gives 100 - 0 + 1 = 101. The bar
    // that Kind leaves out has range 0.
    EXPECT_EQ(bar->VertScrollBar()->Range(), 101);
    EXPECT_EQ(bar->HorzScrollBar()->Range(), 0);
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 1);
    EXPECT_TRUE(bar->Tracking());
    EXPECT_FALSE(bar->SyncLargeChange());
    EXPECT_FALSE(bar->AutoScroll());
    EXPECT_FALSE(bar->BarsAtDesignTime());
    EXPECT_FALSE(bar->ControlStyle().Contains(csAcceptsControls));
    EXPECT_TRUE(bar->ControlStyle().Contains(csReplicatable));
    EXPECT_EQ(bar->BevelOuter(), bes3DBottom);
}

TEST_F(ExtScrollBarTest, TheThicknessIsTheFrameAndTheButtons) {
    struct TCase {
        TQzBevelStyle outer, inner;
        int borderWidth;
        Integer thickness;
    };
    const TCase cases[] = {
        {bes3DBottom, besNone, 0, 19},                                 // 4 + 15
        {besNone, besNone, 5, 15},                                     // the border counts only with an inner bevel
        {bes3DBottom, besSingle, 0, 21}, {besNone, besSingle, 3, 25},  // 2 * 3 + 4 + 15
        {besSingle, bes3DTop, -1, 19},                                 // 4 + (2 * -1 + 2) + 15
    };
    for (const TCase& c : cases) {
        TQzExtScrollBar* bar = ShownBar();
        bar->SetBevelOuter(c.outer);
        bar->SetBevelInner(c.inner);
        bar->SetBorderWidth(c.borderWidth);
        EXPECT_EQ(bar->RequiredThickness(), c.thickness) << c.outer << " " << c.inner << " " << c.borderWidth;
        // InnerSize takes off only the frame, not the 15 pixels of the buttons: with thickness 19
        // the frame is 4, so 100 leaves 96.
        EXPECT_EQ(bar->InnerSize(100), 100 - (c.thickness - 15));
    }
}

TEST_F(ExtScrollBarTest, TheBarKeepsItsThicknessAcrossResizesAndKindChanges) {
    TQzExtScrollBar* bar = ShownBar(Bounds(10, 10, 40, 150));
    bar->VertScrollBar()->SetStyle(sbsCustom);
    Settle();
    EXPECT_EQ(bar->Width(), 19);
    // In a control of 19 x 150 the bar lies one pixel in from each edge, which makes it 17 across
    // and 148 long. The horizontal check at the end expects the same 17.
    EXPECT_EQ(bar->Bars()->Geometry(sbVertical).BarRect, (TRect{1, 1, 18, 149})) << "the bar fills the frame";
    EXPECT_EQ(bar->Height(), 150);
    // Only the length of a request is free. Of 60 x 160 the width falls back to 19, so the
    // thickness is enforced on later resizes too and not just when the bar is first shown.
    bar->SetBounds(10, 10, 60, 160);
    Settle();
    EXPECT_EQ(bar->Width(), 19);

    // The page is set while the bar is still vertical, so the switch has to carry it, together
    // with the range of 101, to the horizontal bar and empty the vertical one.
    bar->SetPageSize(10);
    bar->SetKind(sbHorizontal);
    Settle();
    EXPECT_EQ(bar->HorzScrollBar()->Range(), 101);
    EXPECT_EQ(bar->HorzScrollBar()->Page(), 10);
    EXPECT_EQ(bar->VertScrollBar()->Range(), 0);
    EXPECT_EQ(bar->Height(), 19);
    // Length and thickness have changed places: now Width takes the 200 asked for and Height stays
    // at 19.
    bar->SetWidth(200);
    Settle();
    EXPECT_EQ(bar->Height(), 19);
    EXPECT_EQ(bar->Width(), 200);
    EXPECT_EQ(bar->Bars()->Geometry(sbHorizontal).BarRect.Height(), 17);
}

// The positions of the new bar count from Min as the old bar's did.
TEST_F(ExtScrollBarTest, AKindChangeKeepsTheRangeOfPositions) {
    TQzExtScrollBar* bar = ShownBar();
    bar->SetMin(10);
    bar->SetMax(20);
    bar->SetKind(sbHorizontal);
    // Both ends are tried after the switch. 20 can be reached because it is Max, and 3 is raised
    // to Min, 10; a bar that had lost its offset would miss one of them.
    bar->SetPosition(20);
    EXPECT_EQ(bar->Position(), 20);
    bar->SetPosition(3);
    EXPECT_EQ(bar->Position(), 10);
}

TEST_F(ExtScrollBarTest, MinAndMaxBoundThePosition) {
    TQzExtScrollBar* bar = ShownBar();
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100) << "no page clamp: the last position";
    // Lowering Max pulls the position along, from 100 to 60, and the range becomes 60 - 0 + 1 =
    // 61.
    bar->SetMax(60);
    EXPECT_EQ(bar->Position(), 60);
    EXPECT_EQ(bar->VertScrollBar()->Range(), 61);
    // 60 - 70 + 1 would be -9, so the range is held at 1, and the one position left is Min.
    bar->SetMin(70);
    EXPECT_EQ(bar->VertScrollBar()->Range(), 1) << "Max below Min: one position";
    EXPECT_EQ(bar->Position(), 70);
    bar->SetPageSize(500);
    EXPECT_EQ(bar->PageSize(), 60) << "at most Max";
}

TEST_F(ExtScrollBarTest, PositionChangesFireOnChangeButSetParamsDoesNot) {
    TQzExtScrollBar* bar = ShownBar();
    bar->SetPosition(30);
    // The same value a second time is no change, so Changes keeps a single 30.
    bar->SetPosition(30);
    EXPECT_EQ(Changes, (std::vector<Integer>{30}));

    bar->SetParams(0, 200, 50, 190);  // beyond 200 - 50 + 1: the highest position, 151
    EXPECT_EQ(bar->Position(), 151);
    EXPECT_EQ(bar->VertScrollBar()->Range(), 201);
    // After SetParams the engine's bar and the control's fields disagree: the range is 201 while
    // Max() still answers 100. Code that needs the range in use has to ask the engine's bar.
    EXPECT_EQ(bar->Max(), 100) << "the control's own fields are not touched";
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(ExtScrollBarTest, AClickOnTheArrowScrollsAndTellsTheScrollCode) {
    TQzExtScrollBar* bar = ShownBar();
    bar->VertScrollBar()->SetStyle(sbsCustom);
    Settle();
    // IncRect counts from the corner of the bar's window. Adding the window's screen corner to the
    // middle of the rectangle gives the point to click.
    const TRect inc = bar->Bars()->Geometry(sbVertical).IncRect;
    TRect window;
    GetWindowRect(bar->Handle(), &window);
    Display->Click(window.Left + (inc.Left + inc.Right) / 2, window.Top + (inc.Top + inc.Bottom) / 2);
    Settle();
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(bar->GetScrollCode(), SB_LINEDOWN);
    EXPECT_EQ(Changes, (std::vector<Integer>{1}));
}

TEST_F(ExtScrollBarTest, SyncSettingsGoToBothBars) {
    TQzExtScrollBar* bar = ShownBar();
    bar->SetPageSize(25);
    bar->SetLargeChange(7);
    EXPECT_EQ(bar->LargeChange(), 7);
    // While synced, LargeChange answers the page size, 25, and the 7 set before no longer shows.
    bar->SetSyncLargeChange(true);
    EXPECT_TRUE(bar->HorzScrollBar()->SyncLargeChange());
    EXPECT_EQ(bar->LargeChange(), 25);
    bar->SetLargeChange(3);
    EXPECT_EQ(bar->LargeChange(), 25) << "ignored while synced";

    // One setter on the control reaches both engine bars, also the one not in use, so the setting
    // still holds after a change of Kind.
    bar->SetSyncButtonsSize(false);
    EXPECT_FALSE(bar->VertScrollBar()->SyncButtonsSize());
    EXPECT_FALSE(bar->HorzScrollBar()->SyncButtonsSize());
}

TEST_F(ExtScrollBarTest, AWrittenBarReadsBackTheSame) {
    RegisterClasses({TQzExtScrollBar::StaticClass()});
    TForm* form = NewForm();
    TQzExtScrollBar* bar = NewBar(form);
    bar->SetName("Bar1");
    bar->SetKind(sbHorizontal);
    bar->SetMin(-5);
    bar->SetMax(50);
    bar->SetPosition(12);
    bar->SetSmallChange(3);
    // These settings go to the vertical bar although Kind is horizontal; they must survive the
    // round trip for the bar that is not in use as well.
    bar->VertScrollBar()->SetSyncWidths(false);
    bar->VertScrollBar()->SetButtonsWidth(21);
    bar->VertScrollBar()->SetStyle(sbsCustom);
    TMemoryStream stream;
    {
        // The writer ends with this block, so whatever it still does when destroyed has reached
        // the stream before its bytes are read.
        TWriter writer(stream);
        writer.WriteComponent(bar);
    }
    // The length is passed explicitly because the stream is binary and may hold zero bytes, at
    // which a plain C string would end.
    const std::string bytes(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    EXPECT_NE(bytes.find("PageSize"), std::string::npos) << "always written";
    EXPECT_NE(bytes.find("SyncLargeChange"), std::string::npos) << "False differs from the declared default";

    stream.SetPosition(0);
    // The copy belongs to a second form: it takes over the name Bar1 when read, and one owner
    // cannot hold two components of the same name.
    TQzExtScrollBar* copy = NewBar(NewForm());
    TReader(stream).ReadComponent(copy);
    EXPECT_EQ(copy->Kind(), sbHorizontal);
    EXPECT_EQ(copy->Min(), -5);
    EXPECT_EQ(copy->Max(), 50);
    EXPECT_EQ(copy->Position(), 12);
    EXPECT_EQ(copy->SmallChange(), 3);
    EXPECT_FALSE(copy->SyncLargeChange());
    EXPECT_EQ(copy->Bars()->Style(), sbsCustom);
    EXPECT_EQ(copy->Bars()->ButtonsWidth(sbVertical), 21);
    EXPECT_EQ(copy->Bars()->ButtonsHeight(sbHorizontal), 15) << "the horizontal default survives SyncWidths off";
}

}  // namespace
