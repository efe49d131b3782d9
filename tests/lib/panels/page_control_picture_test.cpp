// What page controls look like: a picture for a person to look at (tabs on
// each of the four sides, a multi-line strip, a scrolled single-line strip
// and button tabs, each with a label on its active page), and the pixels
// that show the active tab open into its page and a tab's caption colours.
#include <algorithm>
#include <array>
#include <span>
#include "lib/groups/shape_groups.h"

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/references/set_references.h"
#include "page_control_fixture.h"
#include "platform/controls/stock/label.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

namespace {

// Builds page controls on a form and judges them by what reaches the screen. Place creates and
// fills a control, a value then picks the active tab, and Label writes on the page that is active
// at that moment, so the value has to be set between the two calls. The picture test saves the
// whole window for a person and asserts just one scroll offset, while the other two tests compare
// screen pixels and rectangles. All three call Settle after their last state change and before
// they read anything back, because layout and painting depend on that state.
class PageControlPicture : public PageControlTest {
protected:
    // The form is both owner and parent, so it frees the control together with itself and the
    // returned pointer must not be deleted.
    TQzPageControl* Place(TForm* form, TRect bounds, std::initializer_list<const char*> captions) {
        auto* pages = new TQzPageControl(form);
        pages->SetParent(form);
        pages->SetBoundsRect(bounds);
        // The captions double as values, so the control has to hold text; an integer type would
        // turn its value into a number.
        pages->SetDataType(dtyString);
        pages->BeginUpdate();
        for (const char* caption : captions) {
            TQzTabControl* tab = pages->Tabs()->Add();
            // Value is what SetValue on the control is compared with, and the description is the
            // text shown. Both get the same string, so the tab "&Orders" also has the ampersand in
            // its value.
            tab->SetValue(caption);
            tab->SetDescription(caption);
        }
        pages->EndUpdate();
        // Has the control work out the state of its tabs once the whole batch is in.
        pages->UpdateState();
        return pages;
    }
    // A "System" arrow image: a black triangle pointing `direction`
    // (0 left, 1 right, 2 up, 3 down) on the button face colour.
    static void AddArrow(TQzCApplication* application, Integer id, int direction) {
        TBitmap bitmap;
        bitmap.SetSize(8, 8);
        bitmap.Canvas()->Brush()->SetColor(clBtnFace);
        bitmap.Canvas()->FillRect(TRect{0, 0, 8, 8});
        // Polygon fills with the brush and outlines with the pen, so both must be black to give a
        // solid triangle.
        bitmap.Canvas()->Brush()->SetColor(clBlack);
        bitmap.Canvas()->Pen()->SetColor(clBlack);
        // One row for each direction, indexed without a check, so direction must be 0 to 3. Row 0
        // has its upright edge at x = 5 and its tip at (2, 4), which points left.
        const TPoint shapes[4][3] = {
            {{5, 1}, {5, 7}, {2, 4}}, {{2, 1}, {2, 7}, {5, 4}}, {{1, 5}, {7, 5}, {4, 2}}, {{1, 2}, {7, 2}, {4, 5}}};
        bitmap.Canvas()->Polygon(std::span<const TPoint>(shapes[direction], 3));
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // Saving leaves the stream at its end; without going back to the start the image would
        // find nothing to read.
        stream.SetPosition(0);
        application->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream,
                                                                                          TBitmap::StaticClass());
    }
    // Labels the page that is active now, not one that is selected later. The page owns the label
    // and frees it.
    static void Label(TQzPageControl* pages, const char* text) {
        auto* page = As<TWinControl>(pages->GetActivePage());
        // Without an active page the label is left out silently, and only the picture would show
        // it.
        if (!page) return;
        auto* label = new TLabel(page);
        label->SetParent(page);
        label->SetBounds(8, 8, 150, 16);
        label->SetCaption(text);
    }
};

TEST_F(PageControlPicture, TabsOnFourSidesMultiLineScrolledAndButtons) {
    TQzCApplication* application = NewApplication();
    application->LoadPackages();
    // The image ids are in the order up, down, left, right, while AddArrow counts left, right, up,
    // down. The array translates: direction 0 (left) gets id 73 and direction 2 (up) gets 71.
    for (int direction = 0; direction < 4; ++direction)
        AddArrow(application, std::array<Integer, 4>{73, 74, 71, 72}[size_t(direction)], direction);
    TForm* form = NewForm(0, 0, 760, 520);
    form->SetColor(clBtnFace);
    form->Show();

    // Four boxes of 240 by 160 in two rows of two, with gaps of 10 between them.
    const struct {
        TQzTabsPosition position;
        TRect bounds;
        const char* text;
    } sides[] = {
        {tapTop, {10, 10, 250, 170}, "tabs on top, focused"},
        {tapBottom, {260, 10, 500, 170}, "tabs at the bottom"},
        {tapLeft, {10, 180, 250, 340}, "tabs on the left"},
        {tapRight, {260, 180, 500, 340}, "tabs on the right"},
    };
    TQzPageControl* focused = nullptr;
    for (const auto& side : sides) {
        TQzPageControl* pages = Place(form, side.bounds, {"&Orders", "Customers", "Stock"});
        pages->SetTabsPosition(side.position);
        pages->SetValue(String("Customers"));
        Label(pages, side.text);
        // Keeps the first control, the one with tabs on top, whose label says it has the focus.
        if (!focused) focused = pages;
    }

    TQzPageControl* multi =
        Place(form, {510, 10, 750, 170}, {"January", "February", "March", "April", "May", "June", "July"});
    // Seven month names share a strip 240 wide, so they need more than one row.
    multi->SetMultiLine(true);
    multi->SetValue(String("February"));
    Label(multi, "multi-line, second row active");

    TQzPageControl* scrolled =
        Place(form, {510, 180, 750, 340}, {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"});
    // Choosing the last of seven tabs on a single row forces the strip to scroll; the check at the
    // end of the test depends on this choice.
    scrolled->SetValue(String("Golf"));
    Label(scrolled, "single line, scrolled");

    TQzPageControl* buttons = Place(form, {10, 350, 370, 510}, {"First", "Second", "Third"});
    buttons->SetStyle(pcsButton);
    buttons->Buttons()->SetMargin(1);
    buttons->SetValue(String("Second"));
    Label(buttons, "button tabs");

    TQzPageControl* flat = Place(form, {380, 350, 750, 510}, {"Left", "Middle", "Right"});
    flat->SetStyle(pcsButton);
    flat->SetTabsPosition(tapBottom);
    flat->Buttons()->SetFlat(true);
    flat->Buttons()->SetShape(shaRoundRect);
    flat->SetValue(String("Middle"));
    Label(flat, "flat round buttons at the bottom");

    // The focus is set before the window is settled and saved, so that the focused look is in the
    // picture.
    focused->SetFocus();
    Settle();
    Display->SaveWindowPng(form->Handle(), TestOutputFile("page_controls.png"));
    EXPECT_NE(scrolled->ScrollOffset(), 0) << "the active tab was scrolled into view";
}

}  // namespace

namespace {

// The active tab is open towards its page on every side: the page frame is
// not drawn across it, while it is beside the other tabs.
TEST_F(PageControlTest, TheActiveTabOpensIntoItsPageOnEverySide) {
    for (TQzTabsPosition position : {tapTop, tapBottom, tapLeft, tapRight}) {
        TQzPageControl* pages = NewPages({"a", "b", "c"});
        pages->SetTabsPosition(position);
        pages->SetValue(String("b"));
        Settle();
        // Taken after Settle, since the page's place depends on the side the tabs are on.
        const TRect page = pages->PageRect();
        // Gives the point of the page's edge that faces the tabs, at the middle of the given tab.
        // Right and Bottom lie just outside a rectangle, hence the - 1: a page with Bottom 170 has
        // its last row at 169.
        auto frameBeside = [&](const TRect& tab) {
            switch (position) {
                case tapTop: return TPoint{(tab.Left + tab.Right) / 2, page.Top};
                case tapBottom: return TPoint{(tab.Left + tab.Right) / 2, page.Bottom - 1};
                case tapLeft: return TPoint{page.Left, (tab.Top + tab.Bottom) / 2};
                case tapRight: return TPoint{page.Right - 1, (tab.Top + tab.Bottom) / 2};
            }
            // The switch returns for each of the four positions in the loop; this gives the lambda
            // a result on the path after it.
            return TPoint{};
        };
        // Rectangles are in the control's client coordinates and ScreenPixel wants screen ones, so
        // each point is converted first.
        auto pixel = [&](TPoint p) {
            const TPoint s = pages->ClientToScreen(p);
            return ScreenPixel(s.X, s.Y);
        };
        const uint32_t background = RgbOf(pages->SetBGTabs()->GetColor());
        // Tab 1 is the active one, so the tabs' background runs through where the frame would be;
        // at its neighbour, tab 2, the frame's own colour interrupts it.
        EXPECT_EQ(pixel(frameBeside(pages->GetTabRect(Tab(pages, 1)))), background) << position;
        EXPECT_NE(pixel(frameBeside(pages->GetTabRect(Tab(pages, 2)))), background) << position;
    }
}

}  // namespace

namespace {

TEST_F(PageControlTest, ATabTakesItsCaptionColoursAndLayoutFromWhereItsFlagsSay) {
    TQzCApplication* application = NewApplication();
    application->LoadPackages();
    // The two colour sets are registered under names, and the references below find them by the
    // same names.
    application->PkgDisplay()->SetsColor().Add("Red")->SetColor(clRed);
    application->PkgDisplay()->SetsColor().Add("Blue")->SetColor(clBlue);
    TQzPageControl* pages = NewPages({"a", "bbbbbb"});
    TQzSetColor blue, red;
    blue.SetName("Blue");
    red.SetName("Red");
    // The control's text settings say blue and the tab's own say red, so the tint on the screen
    // tells which of them was used.
    pages->Texts()->SetSetColText(&blue);
    TQzTabControl* tab = Tab(pages, 1);
    tab->Text()->SetSetColText(&red);
    tab->Text()->SetWidth(90);
    // Pixels of the rectangle whose red (or blue) channel clearly leads:
    // text edges are smoothed, so exact colours are rare.
    auto countTinted = [&](const TRect& rect, uint32_t channel) {
        int count = 0;
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x) {
                const TPoint s = pages->ClientToScreen(TPoint{x, y});
                const uint32_t c = ScreenPixel(s.X, s.Y);
                // Splits a 0x00RRGGBB pixel into its three channels.
                const int r = int(c >> 16) & 255, g = int(c >> 8) & 255, b = int(c) & 255;
                // The wanted channel is measured against the larger of the other two, so white and
                // grey never count however bright they are.
                const int strong = channel == 0xFF0000 ? r : b, weak = std::max(g, channel == 0xFF0000 ? b : r);
                // A smoothed red edge of (200, 90, 90) counts, as 200 > 120 and 200 - 90 = 110 >
                // 80; a grey of (200, 200, 200) has a lead of 0 and does not.
                if (strong > 120 && strong - weak > 80) ++count;
            }
        return count;
    };
    struct TCase {
        bool parentText, parentTextColor;
        uint32_t color;
        bool ownWidth;
    };
    // The control's blue shows only with both flags on. Turning off either one gives the tab's
    // red, but the tab's own width of 90 comes in only when parentText is off.
    const TCase cases[] = {
        {true, true, 0x0000FF, false},
        {true, false, 0xFF0000, false},
        {false, true, 0xFF0000, true},
    };
    for (const TCase& c : cases) {
        // Both flags are set on every pass, so no case depends on the one before it.
        tab->SetParentText(c.parentText);
        tab->SetParentTextColor(c.parentTextColor);
        Settle();
        // Read again for each case, because the flags change the width of the tab.
        const TRect content = pages->GetTabContentRect(tab);
        const uint32_t other = c.color == 0xFF0000 ? 0x0000FF : 0xFF0000;
        EXPECT_GT(countTinted(content, c.color), 0) << c.parentText << c.parentTextColor;
        // Rules out a mixture: not one pixel may lean towards the colour of the other source.
        EXPECT_EQ(countTinted(content, other), 0) << c.parentText << c.parentTextColor;
        EXPECT_EQ(tab->TabRect().Width() > 90, c.ownWidth) << "the caption block of the own text is 90 wide";
    }
}

}  // namespace
