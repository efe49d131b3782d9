// Pictures of a tree's rows (lines through the levels, expand images, check
// boxes in their three states and a node image), of the footer lines under
// the branches a row ends, and of band headers over their columns. Compared
// with the reviewed references.
#include <memory>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/tree.h"
#include "platform/rtl/scope_exit.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/grid/grid_picture_fixture.h"

namespace {

using TreePicture = GridPicture;

TEST_F(TreePicture, TreeRowsWithLinesChecksAndImages) {
    // These numbers are the "User" image ids used below: 1 and 2 for expand and contract, 3 for
    // the image on Nuts, 4 to 6 for checked, unchecked and grayed.
    AddGlyph(1, 'p');
    AddGlyph(2, 'm');
    AddGlyph(3, '>');
    AddGlyph(4, 'v');
    AddGlyph(5, 'o');
    AddGlyph(6, 'g');
    TForm* form = NewForm(300, 190);
    form->SetName("Form1");
    auto* tree = new TQzTree(form);
    tree->SetName("Grid1");
    tree->SetParent(form);
    tree->SetBounds(0, 0, 300, 190);
    tree->SetAdjustGrid(true);
    tree->Tree()->SetVisibleLines(true);
    tree->Tree()->ImageExpand()->SetImage("User", 1);
    tree->Tree()->ImageContract()->SetImage("User", 2);
    tree->Indicator()->SetVisible(false);
    tree->CheckStates()->ImageChecked()->SetImage("User", 4);
    tree->CheckStates()->ImageUnChecked()->SetImage("User", 5);
    tree->CheckStates()->ImageGrayed()->SetImage("User", 6);
    tree->CheckStates()->SetVisible(true);
    TQzTreeColumn* name = tree->Columns()->Add();
    name->SetCaption("Name");
    name->SetWidth(170);
    TQzTreeColumn* rank = tree->Columns()->Add();
    rank->SetCaption("Rank");
    rank->SetDataType(dtyInteger);
    rank->SetWidth(60);
    // Cells are addressed by column Id, not by position. No Id is set here, so each column is
    // asked for the one it has.
    auto add = [&](TQzTreeNode* parent, const char* text, Integer value) {
        TQzTreeNode* node = parent->AddChild();
        node->SetValue(name->Id(), String(text));
        node->SetValue(rank->Id(), value);
        return node;
    };
    tree->BeginGridUpdate();
    TQzTreeNode* fruit = add(tree->Root(), "Fruit", 1);
    TQzTreeNode* apple = add(fruit, "Apple", 2);
    TQzTreeNode* pear = add(fruit, "Pear", 3);
    add(pear, "Conference", 4);
    TQzTreeNode* vegetables = add(tree->Root(), "Vegetables", 5);
    add(vegetables, "Carrot", 6);
    TQzTreeNode* nuts = add(tree->Root(), "Nuts", 7);
    tree->EndGridUpdate();
    TQzMemoryImage arrow("", false, -1);
    arrow.SetImage("User", 3);
    nuts->SetImage(&arrow);
    tree->FullExpand();
    // Folded after FullExpand, which would open it again if the order were reversed. Fruit and
    // Pear stay open and Vegetables is closed, so the picture holds both expand images, and Carrot
    // has no row.
    vegetables->SetExpanded(false);
    // With Apple checked and Pear not, Fruit becomes grayed. Together with Vegetables, which is
    // checked, and Nuts, which is left unchecked, all three check images appear in one picture.
    apple->SetCheckState(cksChecked);
    vegetables->SetCheckState(cksChecked);
    std::unique_ptr<TBitmap> picture = Capture(form);
    EXPECT_TRUE(MatchesReferencePicture(*picture, "tree_rows"));
}

// Pear's branch ends with Conference, and Fruit's with it: two footer lines
// under Conference, the outer one without Fruit's line going on to Nuts'
// level; Carrot's single footer line keeps the root's line through to Nuts.
TEST_F(TreePicture, FooterLinesUnderTheBranchesARowEnds) {
    AddGlyph(1, 'p');
    AddGlyph(2, 'm');
    TForm* form = NewForm(260, 200);
    form->SetName("Form1");
    auto* tree = new TQzTree(form);
    tree->SetName("Grid1");
    tree->SetParent(form);
    tree->SetBounds(0, 0, 260, 200);
    tree->SetAdjustGrid(true);
    tree->Tree()->SetVisibleLines(true);
    tree->Tree()->ImageExpand()->SetImage("User", 1);
    tree->Tree()->ImageContract()->SetImage("User", 2);
    tree->Indicator()->SetVisible(false);
    // The row picture above does not have this setting; it brings in the footer lines that this
    // one is about.
    tree->GroupSummary()->SetVisible(true);
    TQzTreeColumn* name = tree->Columns()->Add();
    name->SetCaption("Name");
    name->SetWidth(200);
    tree->BeginGridUpdate();
    auto add = [&](TQzTreeNode* parent, const char* text) {
        TQzTreeNode* node = parent->AddChild();
        node->SetValue(name->Id(), String(text));
        return node;
    };
    TQzTreeNode* fruit = add(tree->Root(), "Fruit");
    add(fruit, "Apple");
    // The lambda returns the new node, so the calls nest: the inner one makes Pear and the outer
    // one puts Conference under it. The whole tree is
    // Fruit(Apple,Pear(Conference)),Vegetables(Carrot),Nuts.
    add(add(fruit, "Pear"), "Conference");
    add(add(tree->Root(), "Vegetables"), "Carrot");
    add(tree->Root(), "Nuts");
    tree->EndGridUpdate();
    // All branches must be open, since the footer lines stand under the last rows of the branches
    // and a folded one would hide its last row.
    tree->FullExpand();
    std::unique_ptr<TBitmap> picture = Capture(form);
    EXPECT_TRUE(MatchesReferencePicture(*picture, "tree_footer_lines"));
}

TEST_F(TreePicture, BandHeadersOverTheirColumns) {
    TForm* form = NewForm(360, 120);
    form->SetName("Form1");
    TQzGrid* grid = NewGrid(form, TRect{0, 0, 360, 120});
    grid->BandsCfg()->SetVisible(true);
    grid->BeginGridUpdate();
    grid->Bands()->Add()->SetCaption("Customer");
    TQzGridBand* order = grid->Bands()->Add();
    order->SetCaption("Order placed");
    order->SetAlignment(aliLeft);
    const char* captions[] = {"Name", "City", "Date", "Amount"};
    TQzGridColumn* city = nullptr;
    for (Integer i = 0; i < 4; ++i) {
        TQzGridColumn* column = AddColumn(grid, captions[i], dtyString, 80);
        // Columns 0 and 1 go to the first band, 2 and 3 to the second. Each column is 80 wide and
        // each band is set to 160 below, so the edges of the headers meet the edges of their
        // columns.
        column->SetBandIndex(i < 2 ? 0 : 1);
        if (i == 1) city = column;
    }
    grid->Bands()->Items(0)->SetWidth(160);
    order->SetWidth(160);
    grid->EndGridUpdate();
    // Only City gets a value, so the other three cells of both rows are left empty.
    for (const char* text : {"Lyon", "Porto"}) grid->Root()->AddChild()->SetValue(city->Id(), String(text));
    std::unique_ptr<TBitmap> picture = Capture(form);
    EXPECT_TRUE(MatchesReferencePicture(*picture, "grid_band_headers"));
}

// The first band's image stands left of its caption and makes its header as
// tall as itself; the second band shows its label's text, not its own caption.
TEST_F(TreePicture, ABandsImageAndCaptionLabel) {
    TQzPkgLanguage language(nullptr);
    // Label 5 is the one the second band refers to below. Its text differs from that band's own
    // caption, so the picture shows which of the two was used.
    language.UserStrings().Labels().Add(5, "Order placed", "");
    // The source is set outside this test's scope and its lambda refers to a local. The guard on
    // the next line is declared after the language and so is destroyed before it, which clears the
    // source while the language still exists, even when the test ends early.
    SetActiveLanguageSource([&language] { return &language; });
    TScopeExit noLanguage([] { SetActiveLanguageSource(nullptr); });
    // A white margin, which the drawing takes as transparent, round a bar.
    TBitmap tall;
    tall.SetSize(12, 30);
    tall.Canvas()->Brush()->SetColor(clWhite);
    tall.Canvas()->FillRect(TRect{0, 0, 12, 30});
    tall.Canvas()->Brush()->SetColor(RGB(60, 110, 170));
    // The bar covers x 2 to 9 and y 1 to 28 of the 12 by 30 bitmap, which leaves a white margin of
    // 2 pixels at the sides and 1 above and below.
    tall.Canvas()->FillRect(TRect{2, 1, 10, 29});
    AddUserImage(7, tall);
    TForm* form = NewForm(360, 120);
    form->SetName("Form1");
    TQzGrid* grid = NewGrid(form, TRect{0, 0, 360, 120});
    grid->BandsCfg()->SetVisible(true);
    grid->BeginGridUpdate();
    TQzGridBand* customer = grid->Bands()->Add();
    customer->SetCaption("Customer");
    customer->Image()->SetImage("User", 7);
    customer->SetAlignment(aliLeft);
    TQzGridBand* order = grid->Bands()->Add();
    order->SetCaption("Own caption");
    order->CaptionId()->SetLabel("User", 5);
    // One column per band, as wide as the band itself: Name under the first, Date under the
    // second.
    for (Integer i = 0; i < 2; ++i) AddColumn(grid, i == 0 ? "Name" : "Date", dtyString, 160)->SetBandIndex(i);
    customer->SetWidth(160);
    order->SetWidth(160);
    grid->EndGridUpdate();
    std::unique_ptr<TBitmap> picture = Capture(form);
    // 30 is the height of the bitmap made above, so the header must grow to the image and leave at
    // least 2 pixels more.
    EXPECT_GE(grid->Geometry().BandsHeight, 30 + 2);
    // Checks the label's text apart from the picture, so a failed lookup can be told from a
    // difference in drawing.
    EXPECT_EQ(order->ShownCaption(), "Order placed");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "grid_band_image_label"));
}

}  // namespace
