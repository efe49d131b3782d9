// The owner's background through a transparent control: the band of the
// owner's gradient that lies behind it, found by asking the parent.
#include "appearance_fixture.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/messages.h"

namespace {

// A panel that answers the background query with its own set.
class TAnsweringPanel : public TCustomControl {
    // Needs its QZ_DEFINE_CLASS counterpart at the end of the source.
    QZ_OBJECT(TAnsweringPanel, TCustomControl)
public:
    explicit TAnsweringPanel(TComponent* owner) : TCustomControl(owner) {}
    TQzSetBackGround* Set = nullptr;

protected:
    void WndProc(TMessage& message) override {
        // The query travels as a pointer in LParam and is answered by filling the record in place.
        // Returning at once keeps the inherited handler from changing the answer.
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcBackGroundQuery)) {
            auto* query = reinterpret_cast<TQzBackGroundQuery*>(message.LParam);
            query->SetBackGround = Set;
            query->Control = this;
            query->WindowRect = true;
            return;
        }
        inherited::WndProc(message);
    }
};

// The control in front: it adds no handling of its own, so the background has to come from its
// parent.
class TSpot : public TCustomControl {
    QZ_OBJECT(TSpot, TCustomControl)
public:
    explicit TSpot(TComponent* owner) : TCustomControl(owner) {}
};

class ParentBackGroundTest : public DrawingTest {
protected:
    void SetUp() override {
        // The headless backend must be in place before the form and its controls are made.
        UseHeadlessBackend();
        FinalizeQzMain();
        InitializeQzMain();
    }
    // The form owns the panel and the spot, so this deletes all three. If a test ends before
    // making a form, the pointer is null and nothing happens.
    void TearDown() override { delete FForm; }
    TForm* FForm = nullptr;
};

TEST_F(ParentBackGroundTest, TransparentControlShowsTheBandBehindIt) {
    TQzPkgDisplaySetBackGround* bands = AddBackGround("Bands");
    // A style with two colours is needed: with a plain fill each band would look alike and a wrong
    // offset would pass.
    bands->SetStyle(1);
    bands->SetColor1(RGB(0, 0, 0));
    bands->SetColor2(RGB(0, 250, 200));
    TQzSetBackGround set;
    set.SetName("Bands");

    FForm = CreateNewForm<TForm>(nullptr);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(50, 50, 300, 250);
    auto* panel = new TAnsweringPanel(FForm);
    panel->SetParent(FForm);
    panel->SetBounds(10, 10, 200, 200);
    panel->Set = &set;
    auto* spot = new TSpot(FForm);
    spot->SetParent(panel);
    spot->SetBounds(30, 70, 50, 40);

    TPaper whole(200, 200, 0);
    // The reference is the gradient over the panel's full 200 x 200, painted directly.
    FillBackGround(whole.Canvas(), Rect(0, 0, 200, 200), &set);
    TPaper behind(50, 40, 0);
    DrawParentBackGround(behind.Canvas(), Rect(0, 0, 50, 40), Rect(0, 0, 0, 0), spot, false, false, nullptr, true);
    // The spot sits at (30, 70) in the panel, so its pixel (25, y) must match (30 + 25, 70 + y) of
    // the reference.
    for (int y = 0; y < 40; y += 3) EXPECT_EQ(behind.Pixel(25, y), whole.Pixel(55, 70 + y)) << y;
    // Guards the comparison above: the colours really do change over the height of the spot.
    EXPECT_NE(behind.Pixel(0, 0), behind.Pixel(0, 39));

    // An excluded part keeps its pixels.
    TPaper part(50, 40, 0x123456);
    // The second rectangle is the part to leave alone, here the upper left 10 x 10. Outside it the
    // band is the same as before: (25, 25) matches (55, 95).
    DrawParentBackGround(part.Canvas(), Rect(0, 0, 50, 40), Rect(0, 0, 10, 10), spot, false, false, nullptr, true);
    EXPECT_EQ(part.Pixel(5, 5), 0x123456u);
    EXPECT_EQ(part.Pixel(25, 25), whole.Pixel(55, 95));
}

}  // namespace

QZ_DEFINE_CLASS(TAnsweringPanel)
QZ_DEFINE_CLASS(TSpot)
