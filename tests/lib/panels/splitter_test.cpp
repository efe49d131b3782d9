// The splitter: its neighbour, the limits of a drag by mouse, Esc, the knob
// that collapses and restores, and the position kept in the settings store.
#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/panels/splitter.h"
#include "panels_fixture.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/panel.h"

namespace {

class SplitterTest : public PanelsTest {
protected:
    // Left panel | splitter | client panel, in a 400 x 300 form at (100, 100).
    void Build(TAlign side = alLeft) {
        Form = NewForm();
        Neighbour = new TPanel(Form);
        Neighbour->SetParent(Form);
        Neighbour->SetAlign(side);
        if (side == alLeft || side == alRight) Neighbour->SetWidth(100);
        else Neighbour->SetHeight(100);
        Splitter = new TQzSplitter(Form);
        Splitter->SetName("Split1");
        Splitter->SetParent(Form);
        Splitter->SetAlign(side);
        if (side == alLeft) Splitter->SetLeft(100);
        if (side == alTop) Splitter->SetTop(100);
        if (side == alRight) Splitter->SetLeft(0);
        if (side == alBottom) Splitter->SetTop(0);
        Client = new TPanel(Form);
        Client->SetParent(Form);
        Client->SetAlign(alClient);
        Form->Show();
        Settle();
    }

    // Drags the splitter by (dx, dy) from its middle with the mouse.
    void Drag(int dx, int dy, bool release = true) {
        const TPoint from = Splitter->ClientToScreen(TPoint{Splitter->Width() / 2, Splitter->Height() / 2});
        Display->MouseMove(from.X, from.Y);
        Display->MouseDown();
        Settle();
        Display->MouseMove(from.X + dx / 2, from.Y + dy / 2);
        Display->MouseMove(from.X + dx, from.Y + dy);
        Settle();
        if (!release) return;
        Display->MouseUp();
        Settle();
    }

    TForm* Form = nullptr;
    TPanel* Neighbour = nullptr;
    TQzSplitter* Splitter = nullptr;
    TPanel* Client = nullptr;
};

TEST_F(SplitterTest, TheNeighbourIsTheControlOfTheSameAlignThatTouchesTheBar) {
    Build();
    EXPECT_EQ(Splitter->FindControl(), Neighbour);
    EXPECT_EQ(Splitter->FindClientControl(), Client);
    EXPECT_EQ(Splitter->Position(), 100);
    Neighbour->SetAlign(alNone);
    EXPECT_EQ(Splitter->FindControl(), nullptr);
    EXPECT_EQ(Splitter->Position(), 0);
    Splitter->SetPosition(50);  // ignored without a neighbour
    EXPECT_EQ(Neighbour->Width(), 100);
}

TEST_F(SplitterTest, WritingThePositionKeepsTheNeighboursOuterEdge) {
    struct TCase {
        TAlign side;
        TRect expected;
    };
    const TCase cases[] = {
        {alLeft, {0, 0, 60, 300}},
        {alTop, {0, 0, 400, 60}},
        {alRight, {340, 0, 400, 300}},
        {alBottom, {0, 240, 400, 300}},
    };
    for (const TCase& c : cases) {
        Build(c.side);
        Splitter->SetPosition(60);
        EXPECT_EQ(Neighbour->BoundsRect(), c.expected) << c.side;
        Splitter->SetPosition(0);
        EXPECT_EQ(Splitter->Position(), 1) << c.side;
    }
}

TEST_F(SplitterTest, DraggingResizesTheNeighbourByTheMouse) {
    Build();
    int moves = 0, starts = 0;
    Splitter->OnStartMove = [&](TObject*) { ++starts; };
    Splitter->OnMoved = [&](TObject*) { ++moves; };
    Drag(70, 0);
    EXPECT_EQ(Neighbour->Width(), 170);
    EXPECT_EQ(Splitter->Left(), 170);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(Splitter->LineVisible());
    EXPECT_EQ(Splitter->ControlledControl(), nullptr);
}

TEST_F(SplitterTest, ADragStopsAtTheNeighboursMinimum) {
    Build();
    Splitter->SetMinSizeMain(40);
    Drag(-90, 0);
    EXPECT_EQ(Neighbour->Width(), 40);
}

// The inverted line of a drag shows over the panels beside the bar, though
// the form clips its children when it paints, and stops at the minimum.
TEST_F(SplitterTest, TheDragLineShowsOverThePanelsAndStopsAtTheMinimum) {
    struct TCase {
        int dx;
        int lineAt;    // where the line's left edge stands on the form
        int besideAt;  // a point of the same panel off the line
    };
    const TCase cases[] = {{70, 170, 200}, {-90, 40, 20}};
    for (const TCase& c : cases) {
        Build();
        Splitter->SetMinSizeMain(40);
        const TPoint origin = Form->ClientToScreen(TPoint{0, 0});
        auto at = [&](int x) { return Display->GetScreenPixel(origin.X + x, origin.Y + 150); };
        const COLORREF before = at(c.lineAt + 1), beside = at(c.besideAt);
        Drag(c.dx, 0, false);
        EXPECT_TRUE(Splitter->LineVisible());
        EXPECT_EQ(at(c.lineAt + 1), before ^ 0xFFFFFF) << c.dx;
        EXPECT_EQ(at(c.lineAt + Splitter->Width() - 1), before ^ 0xFFFFFF) << c.dx;
        EXPECT_EQ(at(c.lineAt + Splitter->Width()), before) << c.dx;
        EXPECT_EQ(at(c.lineAt - 1), before) << c.dx;
        EXPECT_EQ(at(c.besideAt), beside) << c.dx;
        Display->MouseUp();
        Settle();
        EXPECT_EQ(Neighbour->Width(), c.lineAt) << c.dx;
    }
}

// The line is drawn on a context kept for the whole drag: each move of it
// must still be handed to the display, not only when the drag ends.
TEST_F(SplitterTest, EachMoveOfTheDragLineReachesTheDisplay) {
    Build();
    const TPoint from = Splitter->ClientToScreen(TPoint{Splitter->Width() / 2, Splitter->Height() / 2});
    Display->MouseMove(from.X, from.Y);
    Display->MouseDown();
    Settle();
    for (int dx : {20, 40}) {
        const int presented = Display->PresentCount();
        Display->MouseMove(from.X + dx, from.Y);
        Settle();
        EXPECT_GT(Display->PresentCount(), presented) << dx;
    }
    Display->MouseUp();
    Settle();
    EXPECT_EQ(Neighbour->Width(), 140);
}

TEST_F(SplitterTest, ADragStopsWhereTheClientKeepsTheLargestMinimumOfItsSplitters) {
    Build();
    Client->Constraints()->SetMinWidth(50);
    auto* right = new TPanel(Form);
    right->SetParent(Form);
    right->SetAlign(alRight);
    right->SetWidth(60);
    auto* second = new TQzSplitter(Form);
    second->SetParent(Form);
    second->SetAlign(alRight);
    second->SetLeft(300);
    second->SetMinSizeSlave(80);
    Form->Realign();
    ASSERT_EQ(second->Left() + second->Width(), right->Left());
    ASSERT_EQ(Client->Left() + Client->Width(), second->Left());
    Drag(300, 0);
    // 400 - 60 - 10 - 10 - 80 = 240 for the neighbour; the client keeps 80.
    EXPECT_EQ(Neighbour->Width(), 240);
    EXPECT_EQ(Client->Width(), 80);
}

TEST_F(SplitterTest, EscapeCancelsTheDragAndStillReportsTheEnd) {
    Build();
    auto* edit = new TEdit(Form);
    edit->SetParent(Client);
    edit->SetFocus();
    Settle();
    ASSERT_EQ(Form->ActiveControl(), edit);
    int moves = 0;
    Splitter->OnMoved = [&](TObject*) { ++moves; };
    Drag(50, 0, false);
    ASSERT_NE(Splitter->ControlledControl(), nullptr);
    Display->KeyDown(VK_ESCAPE);
    Display->KeyUp(VK_ESCAPE);
    Settle();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(Splitter->ControlledControl(), nullptr);
    EXPECT_FALSE(edit->OnKeyDown) << "the edit has its own handler back";
    Display->MouseUp();
    Settle();
    EXPECT_EQ(Neighbour->Width(), 100);
}

TEST_F(SplitterTest, TheKnobCollapsesTheNeighbourAndTheNextClickRestoresIt) {
    Build();
    Splitter->SetStyle(sstAdvanced);
    Splitter->SetWidth(16);
    Form->Realign();
    Neighbour->SetWidth(200);
    Form->Realign();
    Settle();
    TRect knob;
    Splitter->GetKnobRect(knob);
    const TPoint at = Splitter->ClientToScreen(TPoint{(knob.Left + knob.Right) / 2, (knob.Top + knob.Bottom) / 2});
    Display->MouseMove(at.X, at.Y);
    Settle();
    ASSERT_TRUE(Splitter->Hot());
    Display->Click(at.X, at.Y);
    Settle();
    EXPECT_TRUE(Splitter->Minimized());
    EXPECT_EQ(Neighbour->Width(), 30);
    EXPECT_EQ(Splitter->OldPosition(), 200);
    EXPECT_FALSE(Splitter->LineVisible());

    const TPoint again = Splitter->ClientToScreen(TPoint{(knob.Left + knob.Right) / 2, (knob.Top + knob.Bottom) / 2});
    Display->MouseMove(again.X, again.Y);
    Display->Click(again.X, again.Y);
    Settle();
    EXPECT_FALSE(Splitter->Minimized());
    EXPECT_EQ(Neighbour->Width(), 200);
}

// Without a neighbour no drag runs, and a knob click must not draw a drag
// line on a device context that was never taken.
TEST_F(SplitterTest, AKnobClickWithoutADragLeavesNoLineBehind) {
    Build();
    Splitter->SetStyle(sstAdvanced);
    Splitter->SetWidth(16);
    Neighbour->SetAlign(alNone);
    Neighbour->SetBounds(0, 0, 10, 10);
    Form->Realign();
    Settle();
    int moves = 0;
    Splitter->OnMoved = [&](TObject*) { ++moves; };
    TRect knob;
    Splitter->GetKnobRect(knob);
    const TPoint at = Splitter->ClientToScreen(TPoint{(knob.Left + knob.Right) / 2, (knob.Top + knob.Bottom) / 2});
    Display->MouseMove(at.X, at.Y);
    Display->Click(at.X, at.Y);
    Settle();
    EXPECT_EQ(Splitter->ControlledControl(), nullptr);
    EXPECT_FALSE(Splitter->LineVisible());
    EXPECT_EQ(moves, 1);
}

TEST_F(SplitterTest, KnobRectangleLiesAcrossTheMiddleOfTheBar) {
    Build();
    Splitter->SetHeight(200);
    TRect knob;
    Splitter->GetKnobRect(knob);
    // Before any paint the arrows count 5: (3 + 3) x 8 - 3 + 20 + 12 + 6 = 83.
    const int off = (Splitter->Height() - 83) / 2;
    EXPECT_EQ(knob, (TRect{3, off, 7, off + 83}));
    Splitter->SetBeveled(false);
    Splitter->GetKnobRect(knob);
    EXPECT_EQ(knob, (TRect{1, off, 9, off + 83}));

    Build(alTop);
    Splitter->SetHeight(16);
    Splitter->SetStyle(sstAdvanced);
    Settle();  // painted: the arrows are 3 now
    Splitter->GetKnobRect(knob);
    const int length = 45 + 12 + 12 + 6;
    EXPECT_EQ(knob, (TRect{(400 - length) / 2, 3, (400 - length) / 2 + length, 13}));
}

TEST_F(SplitterTest, SwitchingBetweenVerticalAndHorizontalSwapsTheDefaultCursor) {
    Build();
    EXPECT_EQ(Splitter->Cursor(), crHSplit);
    Splitter->SetAlign(alTop);
    EXPECT_EQ(Splitter->Cursor(), crVSplit);
    Splitter->SetAlign(alRight);
    EXPECT_EQ(Splitter->Cursor(), crHSplit);
}

// The form companion keeps the values in the application's User variables.
class SplitterSettingsTest : public SplitterTest {
protected:
    void SetUp() override {
        SplitterTest::SetUp();
        NewApplication();
    }
    void BuildWithCompanion() {
        Build();
        Companion = new TQzCForm(Form);
    }
    void Save() { Companion->SaveSettings(); }
    void Restore() { Companion->RestoreSettings(); }
    // The form-wide section, the same whichever way the form is shown.
    Integer Stored(const String& name, Integer def = -99) {
        return Companion->ReadInteger(true, "Split1/" + name, def);
    }

    TQzCForm* Companion = nullptr;
};

TEST_F(SplitterSettingsTest, ThePositionTravelsThroughTheStoreAndBack) {
    BuildWithCompanion();
    int loads = 0;
    Splitter->OnLoadRegistry = [&](TObject*) { ++loads; };
    Splitter->SetPosition(150);
    Save();
    EXPECT_EQ(Stored("Position"), 150);
    EXPECT_FALSE(Companion->ReadBoolean(true, "Split1/Minimized", true));
    EXPECT_EQ(Companion->ReadInteger(false, "Split1/Position", -99), -99) << "nothing under the display mode";
    EXPECT_NE(Stored("OldPos"), -99);
    Splitter->SetPosition(80);
    Restore();
    EXPECT_EQ(Neighbour->Width(), 150);
    EXPECT_EQ(Splitter->OldPosition(), 30);
    EXPECT_EQ(loads, 1);
}

TEST_F(SplitterSettingsTest, NothingStoredLeavesThePositionAndACollapsedStateCollapses) {
    BuildWithCompanion();
    int loads = 0;
    Splitter->OnLoadRegistry = [&](TObject*) { ++loads; };
    Restore();
    EXPECT_EQ(Neighbour->Width(), 100);
    EXPECT_FALSE(Splitter->Minimized());
    EXPECT_EQ(loads, 0);

    // Values another party stored form-wide are taken.
    Companion->WriteBoolean(true, "Split1/Minimized", true);
    Companion->WriteInteger(true, "Split1/OldPos", 170);
    Companion->WriteInteger(true, "Split1/Position", 170);
    Restore();
    EXPECT_TRUE(Splitter->Minimized());
    EXPECT_EQ(Neighbour->Width(), 30);
    EXPECT_EQ(Splitter->OldPosition(), 170);
}

TEST_F(SplitterSettingsTest, WithoutANeighbourNothingIsSavedOrRestored) {
    BuildWithCompanion();
    Neighbour->SetAlign(alNone);
    Save();
    EXPECT_EQ(Stored("Position"), -99);
}

}  // namespace

namespace {

// Settings keys are made of the Name; an unnamed splitter must not make a
// key the store refuses while its form is saved or closed.
TEST_F(SplitterSettingsTest, AnUnnamedSplitterKeepsNoSettings) {
    BuildWithCompanion();
    Splitter->SetName("");
    EXPECT_NO_THROW(Save());
    EXPECT_NO_THROW(Restore());
    EXPECT_EQ(Neighbour->Width(), 100);
}

}  // namespace
