// An edit that a grid uses in its place: the bus codes between them (the
// stand-in for the remembered focus, the frame of a copy painted into a cell,
// the design-time notes of changes and of the edit's end).
#include <vector>

#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/appearance_fixture.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

// Stands for the grid: notes the bus codes it is sent, with their sender.
class TBusListener : public TCustomControl {
    QZ_OBJECT(TBusListener, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    std::vector<std::pair<Integer, LPARAM>> Seen;

protected:
    // Bus messages are noted and swallowed: Result stays as it came and the base class does not
    // see them. Every other message goes on to the base, so the control still works as a normal
    // window.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage()) {
            Seen.emplace_back(static_cast<Integer>(message.WParam), message.LParam);
            return;
        }
        inherited::WndProc(message);
    }
};

}  // namespace

QZ_DEFINE_CLASS(TBusListener)

namespace {

class EditInplaceTest : public EditTest {
protected:
    // The base goes first because it installs the headless window system and starts the library.
    // Display_ is the display package, owned by Packages; Display in the base is the window
    // system.
    void SetUp() override {
        EditTest::SetUp();
        Display_ = new TQzPkgDisplay(&Packages);
        Host = std::make_unique<TDrawingDisplayHost>(Display_);
        Display_->SetsColor().Add("Red")->SetColor(RGB(200, 30, 30));
    }
    void TearDown() override {
        // The forms, and the edits on them, are freed here while the display host still exists;
        // only then is the host dropped. Packages frees Display_ later, when the fixture itself is
        // destroyed.
        EditTest::TearDown();
        Host.reset();
    }
    // The edit painted as a copy into a bitmap of its size; the colour of the
    // middle of its left edge.
    static TColor CopyLeftEdge(TQzEdit& edit) {
        TBitmap copy;
        copy.SetSize(edit.Width(), edit.Height());
        // A white ground makes an undrawn frame readable: the sampled pixel then differs from the
        // frame's red.
        copy.Canvas()->Brush()->SetColor(clWhite);
        copy.Canvas()->FillRect(TRect{0, 0, edit.Width(), edit.Height()});
        TControlState state = edit.ControlState();
        // csPaintCopy is set only around the paint, and the target's device context travels in
        // WParam. The flag is taken out again so that later painting of the edit is ordinary.
        state.Include(csPaintCopy);
        edit.SetControlState(state);
        edit.Perform(WM_PAINT, reinterpret_cast<WPARAM>(copy.Canvas()->Handle()), 0);
        state.Exclude(csPaintCopy);
        edit.SetControlState(state);
        return copy.Canvas()->Pixels(0, edit.Height() / 2);
    }

    TComponent Packages{nullptr};
    TQzPkgDisplay* Display_ = nullptr;
    std::unique_ptr<TDrawingDisplayHost> Host;
};

TEST_F(EditInplaceTest, TheGridStandsForItsEditorWhenTheFocusIsRemembered) {
    TForm* form = NewForm();
    auto* grid = new TBusListener(form);
    grid->SetParent(form);
    TQzEdit* edit = NewEdit(form);
    // Without an in-place owner the answer is 0; with one it is the owner's pointer, returned as
    // the message result.
    EXPECT_EQ(SendMasterMessage(edit, mmcFocusStandIn, 0), 0);
    edit->SetInplaceOwner(grid);
    EXPECT_EQ(SendMasterMessage(edit, mmcFocusStandIn, 0), reinterpret_cast<LRESULT>(grid));
}

TEST_F(EditInplaceTest, ACopyShowsItsFrameUnlessThePainterDrawsFramesItself) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form);
    edit->SetBorderStyle(ebsSingle);
    edit->SetColBox()->SetName("Red");
    Settle();
    EXPECT_EQ(ColorToRGB(CopyLeftEdge(*edit)), RGB(200, 30, 30)) << "the frame in the copy";
    // The mode is a state of the edit that holds until 0 is sent, so the last check shows the
    // frame coming back.
    SendMasterMessage(edit, mmcPaintToDCMode, 1);
    EXPECT_NE(ColorToRGB(CopyLeftEdge(*edit)), RGB(200, 30, 30)) << "the painter draws the frame";
    SendMasterMessage(edit, mmcPaintToDCMode, 0);
    EXPECT_EQ(ColorToRGB(CopyLeftEdge(*edit)), RGB(200, 30, 30));
}

TEST_F(EditInplaceTest, AtDesignTimeTheGridHearsOfItsEditorsChangesAndEnd) {
    TForm* form = NewForm();
    auto* grid = new TBusListener(form);
    grid->SetParent(form);
    TQzEdit* edit = NewEdit(form);
    edit->SetInplaceOwner(grid);
    const auto sender = reinterpret_cast<LPARAM>(edit);
    edit->SetMargin(3);
    EXPECT_TRUE(grid->Seen.empty()) << "only at design time";
    edit->SetDesigning(true);
    // The value differs from the 3 set before, so this is a real change. Only the last note is
    // compared, which leaves room for several notes per change.
    edit->SetMargin(2);
    ASSERT_FALSE(grid->Seen.empty());
    EXPECT_EQ(grid->Seen.back(), (std::pair<Integer, LPARAM>{mmcDesignControlChanged, sender}));
    // Cleared so that the comparison after the delete proves exactly one note. By then sender is
    // only compared as a number, not followed.
    grid->Seen.clear();
    delete edit;
    EXPECT_EQ(grid->Seen, (std::vector<std::pair<Integer, LPARAM>>{{mmcDesignControlDestroyed, sender}}));
}

TEST_F(EditInplaceTest, AnEditorOfAGridLeavesTheRequiredCheckToTheGrid) {
    TForm* form = NewForm();
    auto* grid = new TBusListener(form);
    grid->SetParent(form);
    TQzEdit* edit = NewEdit(form);
    edit->SetRequired(true);
    // Shows first that the empty edit does raise by itself, so the silence below comes from the
    // owner.
    EXPECT_NE(RaisedBy([&] { edit->CheckRequired(); }), "(nothing raised)");
    edit->SetInplaceOwner(grid);
    EXPECT_EQ(RaisedBy([&] { edit->CheckRequired(); }), "(nothing raised)");
}

}  // namespace
