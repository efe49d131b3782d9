// Pictures of the value controls as a user sees them: a radio group in two
// columns with a chosen and a disabled item, an up-down beside its edit,
// rulers in each unit on each edge, and a page bar half-way through sliding
// its next page in. Compared with the reviewed references.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "lib/bars/outlook_bar.h"
#include "lib/bars/radio_group.h"
#include "lib/bars/ruler.h"
#include "lib/bars/up_down.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/backend.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/panels/graphic_controls_fixture.h"
#include "tests/support/driver.h"

namespace {

// Each test lays out its controls on a form called Form1, shows and settles it, and has a driver
// capture the form by that name for comparison with a stored picture. Backgrounds and "User"
// images are registered first, and the controls then refer to them by name or number. Place gives
// every control a name, which is also how the driver's click paths, such as Form1/Vertical, reach
// it. The page bar test takes one more picture from inside the slide, through a step hook that
// copies the form's window buffer while the click is still being handled.
class BarsPicture : public GraphicControlsTest {
protected:
    // `parent` becomes both owner and parent of the new control. The right and bottom of `bounds`
    // are edges, not sizes: {10, 10, 290, 120} gives a control 280 wide and 110 high.
    template <class T>
    T* Place(TWinControl* parent, const char* name, TRect bounds) {
        auto* control = new T(parent);
        control->SetName(name);
        control->SetParent(parent);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return control;
    }
    // A 12 x 14 "User" image: a dark triangle on white.
    void AddArrowImage(Integer id, std::initializer_list<TPoint> corners) {
        TBitmap bitmap;
        bitmap.SetSize(12, 14);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect{0, 0, 12, 14});
        canvas.Brush()->SetColor(RGB(30, 30, 30));
        // The outline has the colour of the fill, so the triangle shows no edge of its own.
        canvas.Pen()->SetColor(RGB(30, 30, 30));
        const std::vector<TPoint> points(corners);
        canvas.Polygon(points);
        AddUserImage(id, bitmap);
    }
    // The point is in the bar's own coordinates, as the driver's click wants it. It comes from the
    // present layout, so it holds only until the captions move.
    static TPoint CaptionCentre(TQzOutLookBar& bar, Integer index) {
        const TRect rect = bar.CaptionRect(bar.Pages(index));
        return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }
};

TEST_F(BarsPicture, RadioGroupInColumns) {
    TForm* form = NewForm(300, 130);
    form->SetName("Form1");
    AddBackGround("Chosen", RGB(40, 90, 170));
    auto* group = Place<TQzRadioGroup>(form, "Group", TRect{10, 10, 290, 120});
    group->Texts()->SetBGSelected()->SetName("Chosen");
    group->Title()->SetCaption("Delivery");
    group->SetColumns(2);
    group->Radios()->SetStyle(rasShape);
    group->Radios()->Shape()->SetShape(shaEllipse);
    group->Items()->BeginUpdate();
    // Five items in two columns make three rows: Post, Courier and Pick-up fill the first column,
    // Drone and Pigeon the second.
    for (const char* text : {"&Post", "Courier", "Pick-up", "Drone", "Pigeon"}) {
        TQzRadioGroupItem* item = group->Items()->Add();
        item->SetDescription(text);
    }
    group->Items()->EndUpdate();
    // Index 3 is Drone, the top item of the second column.
    group->Items()->Items(3)->SetEnabled(false);
    group->SetAlwaysSelected(true);
    ShowAndSettle(form);
    group->UpdateState();
    group->SetValue(Variant(String("2")));
    // The value changed after the form had settled, so the messages it caused are handled before
    // the picture is taken.
    ProcessPendingMessages();
    TDriver driver(*form);
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "radio_group_columns"));
}

TEST_F(BarsPicture, UpDownBesideItsEdit) {
    TForm* form = NewForm(200, 70);
    form->SetName("Form1");
    // Arrows of the "User" package: the test display has no "System" images.
    AddArrowImage(1, {TPoint{2, 10}, TPoint{6, 4}, TPoint{10, 10}});
    AddArrowImage(2, {TPoint{2, 4}, TPoint{6, 10}, TPoint{10, 4}});
    AddArrowImage(3, {TPoint{9, 2}, TPoint{3, 7}, TPoint{9, 12}});
    AddArrowImage(4, {TPoint{3, 2}, TPoint{9, 7}, TPoint{3, 12}});
    auto* edit = Place<TQzEdit>(form, "Edit", TRect{50, 10, 90, 31});
    edit->SetDataType(dtyInteger);
    auto* vertical = Place<TQzUpDown>(form, "Vertical", TRect{100, 10, 117, 32});
    vertical->SetAssociate(edit);
    auto* horizontal = Place<TQzUpDown>(form, "Horizontal", TRect{130, 40, 170, 58});
    horizontal->SetOrientation(udoHorizontal);
    for (TQzUpDown* upDown : {vertical, horizontal}) {
        // The order has to match the image numbers registered above: up is 1, down 2, left 3 and
        // right 4, so button i takes image i + 1.
        TQzUpDownButton* const buttons[] = {upDown->ButtonUp(), upDown->ButtonDown(), upDown->ButtonLeft(),
                                            upDown->ButtonRight()};
        for (Integer i = 0; i < 4; ++i) {
            TQzUpDownButtonImages& images = *buttons[i]->Images();
            // All three states get the same arrow, so the picture does not depend on which of them
            // a button is in.
            for (TQzMemoryImage* image : {images.ImageUp(), images.ImageDown(), images.ImageOver()})
                image->SetImage("User", i + 1);
        }
    }
    ShowAndSettle(form);
    edit->SetValue(Variant(Int64(41)));
    TDriver driver(*form);
    // The point is relative to the up-down, which is 17 wide and 22 high. A y of 5 lies in its
    // upper half, on the up button, and one click takes the edit from 41 to 42.
    driver.Click("Form1/Vertical", TPoint{8, 5});
    EXPECT_EQ(edit->Value().AsString(), "42");
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "up_down"));
}

TEST_F(BarsPicture, RulersInEachUnit) {
    TForm* form = NewForm(420, 300);
    form->SetName("Form1");
    struct TRulerPlace {
        const char* Name;
        TQzRulerPosition Position;
        TQzUnit Units;
        Integer Zoom;
        TRect Bounds;
    };
    // The bounds have no thickness: top equals bottom for the lying rulers, left equals right for
    // the standing ones. The loop below gives each ruler its 10 pixels.
    const TRulerPlace places[] = {
        {"Centimetres", rupTop, ruuCentimeter, 100, {40, 10, 410, 10}},
        {"Millimetres", rupBottom, ruuMillimeter, 100, {40, 60, 410, 60}},
        {"Inches", rupTop, ruuInch, 150, {40, 110, 410, 110}},
        {"Pixels", rupTop, ruuPixel, 200, {40, 160, 410, 160}},
        {"Left", rupLeft, ruuCentimeter, 50, {5, 10, 5, 290}},
        {"Right", rupRight, ruuMillimeter, 100, {380, 200, 380, 290}},
    };
    for (const TRulerPlace& place : places) {
        auto* ruler = Place<TQzRuler>(form, place.Name, place.Bounds);
        ruler->SetPosition(place.Position);
        ruler->SetUnits(place.Units);
        ruler->SetZoom(place.Zoom);
        // Only the first entry meets both conditions: Inches and Pixels also sit on top but in
        // other units, and Left has centimetres on another edge.
        if (place.Position == rupTop && place.Units == ruuCentimeter)
            ruler->SetOptions(TQzRulerOptions{ruoCornerLeftTop, ruoPaintCornerLeftTop, ruoShowUnit});
        if (place.Position == rupLeft) ruler->SetBounds(5, 10, 10, 280);
        // The else belongs to this second test, so it must leave out the left ruler, which was
        // sized one line above. The remaining four become 300 wide, not the 370 of their table
        // entry (410 - 40).
        if (place.Position == rupRight) ruler->SetBounds(380, 200, 10, 90);
        else if (place.Position != rupLeft) ruler->SetBounds(place.Bounds.Left, place.Bounds.Top, 300, 10);
    }
    ShowAndSettle(form);
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto* ruler = dynamic_cast<TQzRuler*>(form->Controls(i))) ruler->UpdateState();
    ProcessPendingMessages();
    TDriver driver(*form);
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "rulers"));
}

TEST_F(BarsPicture, PageBarMidAnimation) {
    TForm* form = NewForm(200, 260);
    form->SetName("Form1");
    AddBackGround("PageOne", RGB(200, 220, 255));
    AddBackGround("PageThree", RGB(255, 230, 180));
    auto* bar = Place<TQzOutLookBar>(form, "Bar", TRect{10, 10, 190, 250});
    bar->Shapes()->SetMargin(1);
    bar->SetInternalTopBottom(4);
    for (const char* caption : {"Mail", "Calendar", "Contacts"}) {
        // The form owns the pages, and SetOutLookBar puts them into the bar in the order of
        // creation: Pages(0) is Mail and Pages(2) Contacts.
        auto* page = new TQzOutLookBarPage(form);
        page->SetName(String("Page") + caption);
        page->SetOutLookBar(bar);
        page->SetCaption(caption);
    }
    bar->Pages(0)->SetBackGround()->SetName("PageOne");
    bar->Pages(2)->SetBackGround()->SetName("PageThree");
    // A child on the incoming page, so that the pictures also cover what a page carries with it.
    auto* inside = new TQzPanel(form);
    inside->SetParent(bar->Pages(2));
    inside->SetBounds(20, 20, 80, 40);
    // A page set in code slides as well, so animation is off while the first page is made active
    // and comes on again for the click.
    bar->SetAnimation(false);
    bar->SetActivePage(bar->Pages(0));
    bar->SetAnimation(true);
    bar->SetAnimationStyle(assLineal);
    ShowAndSettle(form);

    // Half-way the captions of pages 1 and 2 have left the bottom and the
    // top of page 2 shows below them, page 1's last rows above.
    std::unique_ptr<TBitmap> halfWay;
    int steps = 0;
    SetOutLookBarStepHook([&](TQzOutLookBar&, Integer) {
        // The hook runs at every step, but only the tenth is copied; the calls before and after it
        // just count.
        if (++steps != 10) return;
        const HWND top = form->Handle();
        const TSurfacePixels pixels = GetSurfacePixels(WindowBuffer(top));
        halfWay = std::make_unique<TBitmap>();
        halfWay->SetPixelFormat(pf24bit);
        halfWay->SetSize(pixels.Width, pixels.Height);
        for (int y = 0; y < pixels.Height; ++y)
            std::memcpy(halfWay->ScanLine(y), pixels.Bits + y * pixels.Stride, size_t(pixels.Width) * 4);
    });
    TDriver driver(*form);
    driver.Click("Form1/Bar", CaptionCentre(*bar, 2));
    // The hook refers to locals of this test, so it is taken away before they go out of scope.
    SetOutLookBarStepHook(nullptr);
    EXPECT_EQ(bar->ActivePage(), bar->Pages(2));
    // With fewer than ten steps no frame was copied, and the comparison below would dereference
    // null.
    ASSERT_TRUE(halfWay);
    EXPECT_TRUE(MatchesReferencePicture(*halfWay, "page_bar_mid_animation"));
    std::unique_ptr<TBitmap> after = driver.Capture("Form1");
    EXPECT_TRUE(MatchesReferencePicture(*after, "page_bar_after"));
}

}  // namespace
