// The grid layout: item rectangles in columns and rows, breaks, lines,
// separators, the shortcut column, banners and the panel-button zone.
#include "lib/controls/menu_layout.h"
#include "menu_fixture.h"

namespace {

// Each test adds items under a root, calls LayoutGrid with the available width and height, and
// then reads the root's Grid() and the items' Layout(). Expected widths and heights come from
// MeasureMenuItem on the same items, so the tests hold for whatever font the fixture uses.
class MenuLayoutTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Form = NewForm();
        Popup = new TQzPopupMenu(Form);
        Root = Popup->Items();
    }
    // Without a parent the item goes into the popup's root. The bar tests below must pass Bar,
    // because Root still means the popup there.
    TQzMenuItem* Add(const String& caption, TQzMenuItem* parent = nullptr) {
        return NewItem(Form, caption, parent ? parent : Root);
    }
    // Returns what the last LayoutGrid call stored, so after a change to items or settings the
    // grid must be laid out again before this is read.
    static TRect R(TQzMenuItem* item) { return item->Layout().ItemRect; }
    TForm* Form = nullptr;
    TQzPopupMenu* Popup = nullptr;
    TQzMenuItem* Root = nullptr;
};

TEST_F(MenuLayoutTest, AVerticalGridStacksItemsInOneColumn) {
    TQzMenuItem* a = Add("Open");
    TQzMenuItem* separator = Add("-");
    TQzMenuItem* b = Add("Save as");
    LayoutGrid(Root, 1000, 1000);
    TQzMenuGridState& s = Root->Grid();
    // A popup's frame is 3D (1 pixel) inside margins of 2.
    EXPECT_EQ(s.InsetLeft, 3);
    EXPECT_EQ(s.InsetTop, 3);
    const TSize sa = MeasureMenuItem(Root, a), sb = MeasureMenuItem(Root, b);
    // The separator has no part in the column's width: it takes the width of the wider caption.
    const int cw = std::max(sa.cx, sb.cx);
    EXPECT_EQ(R(a), (TRect{3, 3, 3 + cw, 3 + sa.cy}));
    EXPECT_EQ(R(separator), (TRect{3, 3 + sa.cy, 3 + cw, 3 + sa.cy + 6}));  // 2 x SpacingSeparators + 2
    EXPECT_EQ(R(b).Top, R(separator).Bottom);
    EXPECT_EQ(s.ContentWidth, 3 + cw + 3);
    EXPECT_EQ(s.ContentHeight, R(b).Bottom + 3);
    EXPECT_EQ(a->Layout().ItemWidth, cw);  // every item takes the column's width
}

TEST_F(MenuLayoutTest, ABreakStartsANewColumnBeyondTheSpacing) {
    TQzMenuItem* a = Add("First");
    TQzMenuItem* b = Add("Second");
    b->SetBreak(mbrBreak);
    LayoutGrid(Root, 1000, 1000);
    const int cw = std::max(MeasureMenuItem(Root, a).cx, MeasureMenuItem(Root, b).cx);
    // The gap between columns is 6 pixels, made up like the height of a separator. With an inset
    // of 3 and a column 50 wide, the second column starts at 3 + 50 + 6 = 59.
    EXPECT_EQ(R(b).Left, Root->Grid().InsetLeft + cw + 2 * 2 + 2);
    EXPECT_EQ(R(b).Top, Root->Grid().InsetTop);
}

TEST_F(MenuLayoutTest, SixtyItemsWrapIntoColumnsUnlessTheGridScrolls) {
    for (int i = 0; i < 60; ++i) Add("Item " + std::to_string(i));
    LayoutGrid(Root, 1000, 300);
    // Items of one column share their left edge, so the number of distinct left edges is the
    // number of columns.
    std::set<int> columns;
    for (int i = 0; i < Root->Count(); ++i) {
        columns.insert(R(Root->Items(i)).Left);
        EXPECT_LE(R(Root->Items(i)).Bottom, 300 - Root->Grid().InsetBottom) << i;
    }
    EXPECT_GT(columns.size(), 2u);
    EXPECT_EQ(Root->Grid().ButtonsInfo, nullptr);

    // Scrolling replaces wrapping: the same sixty items in the same 300 pixels now stay in one
    // column, and the panel buttons appear. The new setting shows only after the next LayoutGrid.
    Root->SubMenu()->SetScroll(true);
    LayoutGrid(Root, 1000, 300);
    columns.clear();
    for (int i = 0; i < Root->Count(); ++i) columns.insert(R(Root->Items(i)).Left);
    EXPECT_EQ(columns.size(), 1u);
    const TQzMenuButtonsInfo* info = Root->Grid().ButtonsInfo.get();
    // Must be an ASSERT, since the lines below read through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->HasScroll);
    EXPECT_FALSE(info->HasMdi);
    // Back and forward side by side at the top, above the first item.
    const TRect back = info->Rects[mpbBack], forward = info->Rects[mpbForward];
    EXPECT_EQ(back.Top, forward.Top);
    EXPECT_LT(back.Right, forward.Left);
    EXPECT_EQ(back.Width(), forward.Width());
    EXPECT_EQ(forward.Left - back.Right, 2);  // SpacingButtons
    EXPECT_LE(back.Bottom, R(Root->Items(0)).Top);
    // The button zone is added to the frame and margin: with a zone of 20 the items start at 3 +
    // 20 = 23.
    EXPECT_EQ(Root->Grid().InsetTop, 3 + info->ZoneSize);
    EXPECT_EQ(info->ZoneSize, 2 * 1 + 18);  // margins and one row of buttons
}

TEST_F(MenuLayoutTest, TheShortCutAndArrowColumnsWidenTheColumn) {
    TQzMenuItem* a = Add("Copy");
    // The lambda lays the grid out before the shortcut is set, so this keeps the width of the
    // caption alone for the comparisons below.
    const int plain = [&] {
        LayoutGrid(Root, 1000, 1000);
        return R(a).Width();
    }();
    a->SetShortCut(ShortCut('C', TShiftState{ssCtrl}));
    LayoutGrid(Root, 1000, 1000);
    const int withShortCut = R(a).Width();
    // Only a lower bound, because the width of the shortcut's text depends on the font.
    EXPECT_GT(withShortCut, plain + 6);  // SpacingShortCuts and the text "Ctrl+C"
    Add("Sub", a);                       // an item with children reserves the arrow column
    LayoutGrid(Root, 1000, 1000);
    const TQzMenuGridState& s = Root->Grid();
    // The arrow has 9 pixels on either side, so an arrow of 7 adds 7 + 18 = 25 to the column.
    EXPECT_EQ(R(a).Width(), withShortCut + s.ArrowSize + 2 * 9);
    EXPECT_EQ(s.ArrowSize % 2, 1);
    // Setting the lowest bit keeps the arrow's size odd: a character height of 13 gives 6 | 1 = 7,
    // and 16 gives 8 | 1 = 9.
    EXPECT_EQ(s.ArrowSize, (s.CharHeight / 2) | 1);
    // The item keeps its shortcut and its child. Only the two columns are switched off, which must
    // bring back exactly the first width.
    Root->SubMenu()->SetShowShortCuts(false);
    Root->SubMenu()->SetShowArrows(false);
    LayoutGrid(Root, 1000, 1000);
    EXPECT_EQ(R(a).Width(), plain);
}

TEST_F(MenuLayoutTest, ALeftBannerWidensTheLeftInsetByItsTurnedText) {
    Add("Item");
    LayoutGrid(Root, 1000, 1000);
    // Copied as a number, because the next layout writes to the same grid state.
    const int before = Root->Grid().InsetLeft;
    TQzMenuBanner* banner = Root->SubMenu()->Banner();
    banner->SetText("Menu");
    banner->SetVisible(true);
    LayoutGrid(Root, 1000, 1000);
    const TQzMenuGridState& s = Root->Grid();
    // With a character height of 13 the banner is 13 + 4 = 17 wide, and the inset grows from 3 to
    // 3 + 17 + 2 = 22.
    EXPECT_EQ(s.InsetLeft, before + s.BannerWidth + 2);
    // The turned text's height is its line height; frame none, margin 2 on both sides.
    EXPECT_EQ(s.BannerWidth, s.CharHeight + 2 * 2);
    EXPECT_GT(s.BannerHeight, s.BannerWidth);  // the text runs upward
}

class MenuBarLayoutTest : public MenuLayoutTest {
protected:
    void SetUp() override {
        MenuLayoutTest::SetUp();
        Main = new TQzMainMenu(Form);
        Bar = Main->Items();
        // The tests call LayoutGrid directly on the bar's root, so the direction is set here,
        // before the first layout.
        Bar->Grid().Horizontal = true;
    }
    TQzMainMenu* Main = nullptr;
    TQzMenuItem* Bar = nullptr;
};

TEST_F(MenuBarLayoutTest, ABarLaysItsItemsInRows) {
    TQzMenuItem* a = Add("File", Bar);
    TQzMenuItem* b = Add("Edit", Bar);
    LayoutGrid(Bar, 400, 100);
    const TQzMenuGridState& s = Bar->Grid();
    EXPECT_EQ(s.InsetLeft, 2);  // no frame on a bar, margin 2
    const TSize sa = MeasureMenuItem(Bar, a), sb = MeasureMenuItem(Bar, b);
    // All items of a row share the height of the tallest one plus 4.
    const int rh = std::max(sa.cy, sb.cy) + 2 * 2;
    // An item is 4 wider than its measure and the next one starts right at its edge: a measure of
    // 30 gives 2 to 36, and the second item begins at 36.
    EXPECT_EQ(R(a), (TRect{2, 2, 2 + sa.cx + 4, 2 + rh}));
    EXPECT_EQ(R(b), (TRect{R(a).Right, 2, R(a).Right + sb.cx + 4, 2 + rh}));
    EXPECT_EQ(s.ContentHeight, 2 + rh + 2);
    // The bar root shows no image column and keeps no minimum height for it.
    TSize box{};
    EXPECT_FALSE(MenuImageBox(Bar, a, box));
}

TEST_F(MenuBarLayoutTest, IntegralSizeGivesEveryItemTheWidestWidth) {
    TQzMenuItem* a = Add("W", Bar);
    TQzMenuItem* b = Add("A much longer caption", Bar);
    Main->SetIntegralSize(true);
    LayoutGrid(Bar, 1000, 100);
    EXPECT_EQ(R(a).Width(), R(b).Width());
    EXPECT_EQ(R(a).Width(), MeasureMenuItem(Bar, b).cx + 4);
}

TEST_F(MenuBarLayoutTest, LinesWidenEveryItemAndDrawBeforeFollowers) {
    std::vector<TQzMenuItem*> items = {Add("One", Bar), Add("Two", Bar), Add("-", Bar), Add("Three", Bar)};
    LayoutGrid(Bar, 1000, 100);
    // The widths without lines are copied first, as the second layout overwrites the rectangles
    // they come from.
    std::vector<int> plain;
    for (TQzMenuItem* item : items) plain.push_back(R(item).Width());
    Main->Lines()->SetStyle(pesSolid);
    LayoutGrid(Bar, 1000, 100);
    // Each item gains 1 pixel, and an item with a line before it gains one more.
    const std::vector<int> extra = {1, 2, 1, 1};  // "Two" follows an item; "Three" follows a separator
    const std::vector<bool> line = {false, true, false, false};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(R(items[i]).Width(), plain[i] + extra[i]) << i;
        EXPECT_EQ(items[i]->Layout().LineBefore, line[i]) << i;
    }
}

TEST_F(MenuBarLayoutTest, ItemsThatDoNotFitWrapIntoANewRow) {
    TQzMenuItem* a = Add("First item", Bar);
    TQzMenuItem* b = Add("Second item", Bar);
    // The first item needs its measure plus 4, and the insets take 2 on each side. That leaves 20
    // - 8 = 12 pixels, too few for the second item.
    LayoutGrid(Bar, MeasureMenuItem(Bar, a).cx + 20, 100);
    EXPECT_EQ(R(b).Left, 2);
    EXPECT_EQ(R(b).Top, R(a).Bottom);
}

TEST_F(MenuBarLayoutTest, AMaximizedChildReservesTheMdiButtons) {
    Add("File", Bar);
    // The flag is set by hand, so the test needs no real child window.
    Bar->Grid().MdiMaximized = true;
    LayoutGrid(Bar, 400, 100);
    const TQzMenuButtonsInfo* info = Bar->Grid().ButtonsInfo.get();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->HasMdi);
    EXPECT_FALSE(info->HasScroll);
    // Close at the right edge, restore and minimize to its left, SpacingButtons apart.
    EXPECT_EQ(info->Rects[mpbClose].Right, 400 - 2 - 1);
    // In a width of 400, close spans 379 to 397, restore 359 to 377 and minimize 339 to 357.
    EXPECT_EQ(info->Rects[mpbRestore].Right + 2, info->Rects[mpbClose].Left);
    EXPECT_EQ(info->Rects[mpbMinimize].Right + 2, info->Rects[mpbRestore].Left);
    EXPECT_EQ(info->Rects[mpbClose].Width(), 18);
    // Adds up to 62: margin 2, zone margins 2, three buttons 54 and two gaps 4. The items' area
    // therefore ends at 338, one pixel before the minimize button.
    EXPECT_EQ(Bar->Grid().InsetRight, 2 + 2 * 1 + 3 * 18 + 2 * 2);
}

}  // namespace
