// What a form file can say about a grid and a tree: the panel's settings,
// the scroll bars and every event, read back as written; and a cell the
// application draws itself through OnDrawCell.
#include "grid_keys_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/tree.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"

namespace {

// Checks that the settings and events of the grid and the tree can be found by name, and that
// values written as form text come back on a loaded form. Two small form classes serve as the root
// of that text, and each finds its control by the name the text gives it. In one direction
// hand-written text is registered and loaded into a live form. In the other a live form is turned
// into text, which is loaded into a second form. A separate test captures a grid whose cell is
// painted by a handler and reads the pixels back.
class TGridFormPublished : public TForm {
    QZ_OBJECT(TGridFormPublished, TForm)
public:
    explicit TGridFormPublished(TComponent* owner) : TForm(owner) {}
    TQzGrid* Grid() const { return As<TQzGrid>(FindComponent("Grid")); }
};

class TTreeFormPublished : public TForm {
    QZ_OBJECT(TTreeFormPublished, TForm)
public:
    explicit TTreeFormPublished(TComponent* owner) : TForm(owner) {}
    TQzTree* Tree() const { return As<TQzTree>(FindComponent("Tree")); }
};

// Writes the component tree in its binary form to memory and converts that to text, so the result
// holds just what the streaming would store. The writer has a block of its own: its destructor is
// done with the stream before the stream is read.
String FormTextOf(TComponent& root) {
    TMemoryStream binary;
    {
        TWriter writer(binary);
        writer.WriteRootComponent(&root);
    }
    // Writing left the position at the end, and the conversion reads from where the stream stands.
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

}  // namespace

QZ_DEFINE_CLASS(TGridFormPublished)
QZ_DEFINE_CLASS(TTreeFormPublished)

namespace {

using GridPublishedTest = GridKeysTest;

TEST_F(GridPublishedTest, EveryMemberTheGridsPublishCanBeNamed) {
    const char* shared[] = {
        "AlignHor",         "AlignVer",        "MarginLeftRight",  "MarginTopBottom",  "SetBackGround",
        "SetBGCorner",      "SetColBox",       "Transparent",      "CaptionId",        "ILabel",
        "Shadow",           "PopupMenu",       "Constraints",      "DragMode",         "DragKind",
        "VertScrollBar",    "HorzScrollBar",   "VertScrollBarVis", "HorzScrollBarVis", "SyncScrollBars",
        "OnDrawCell",       "OnLabelClick",    "OnLabelDblClick",  "OnCalcSummaries",  "OnInpStartEdit",
        "OnCellEnter",      "OnCellExit",      "BeforeCancel",     "AfterCancel",      "BeforeDelete",
        "AfterDelete",      "BeforeEdit",      "AfterEdit",        "BeforeInsert",     "AfterInsert",
        "BeforePost",       "AfterPost",       "OnTopRowChanged",  "OnDataSetScroll",  "OnDataSetCancel",
        "OnDataSetDelete",  "OnDataSetEdit",   "OnDataSetInsert",  "OnDataSetAppend",  "OnDataSetPost",
        "BeforeLoadRecord", "AfterLoadRecord", "OnMouseDown",      "OnKeyDown",        "OnDragDrop",
        "OnStartDock",
    };
    // Each name is looked up on both classes, and the message tells which class lacks which name.
    for (TClass grid : {TQzGrid::StaticClass(), TQzTree::StaticClass()})
        for (const char* name : shared) EXPECT_NE(GetPropInfo(grid, name), nullptr) << grid->Name << " " << name;
    // OnNewRecord is where the two differ: the grid publishes it and the tree must not.
    EXPECT_NE(GetPropInfo(TQzGrid::StaticClass(), "OnNewRecord"), nullptr);
    EXPECT_EQ(GetPropInfo(TQzTree::StaticClass(), "OnNewRecord"), nullptr);
}

TEST_F(GridPublishedTest, AFormFileHidingTheScrollBarsLoadsAndTheBarsStayHidden) {
    // The text names TQzGrid, so the class has to be registered before the form is created from
    // it.
    RegisterClasses({TQzGrid::StaticClass()});
    RegisterFormText(TGridFormPublished::StaticClass(),
                     "object GridFormPublished: TGridFormPublished\n"
                     "  object Grid: TQzGrid\n"
                     "    Width = 200\n    Height = 80\n"
                     "    VertScrollBarVis = False\n    HorzScrollBarVis = False\n"
                     "    SyncScrollBars = True\n    Transparent = True\n    AlignVer = alvCentered\n"
                     "    Columns = <\n      item\n        Caption = 'A'\n      end>\n"
                     "  end\nend\n");
    std::unique_ptr<TGridFormPublished> form(CreateNewForm<TGridFormPublished>(nullptr));
    TQzGrid* grid = form->Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->VertScrollBarVis());
    EXPECT_FALSE(grid->HorzScrollBarVis());
    EXPECT_FALSE(grid->VertScrollBar()->Visible());
    EXPECT_TRUE(grid->SyncScrollBars());
    EXPECT_TRUE(grid->Transparent());
    EXPECT_EQ(grid->AlignVer(), alvCentered);
    grid->BeginGridUpdate();
    // Forty rows cannot fit in a grid 80 pixels high, so a bar would be wanted here if it were not
    // switched off.
    for (int i = 0; i < 40; ++i) grid->Root()->AddChild();
    grid->EndGridUpdate();
    TDriver shown(*form);
    TDriver::Settle();
    // Without bars only the border separates the outer size from the client size, and it is the
    // same both ways. A vertical bar alone would make the width's difference the larger one.
    EXPECT_EQ(grid->Width() - grid->ClientWidth(), grid->Height() - grid->ClientHeight())
        << "no bar takes room although the rows do not fit";
}

TEST_F(GridPublishedTest, ACellTheApplicationDrawsShowsWhatItDrew) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"left", "right"}});
    std::vector<Integer> asked;
    grid->OnDrawCell = [&](TObject*, TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState) {
        // Column and row are packed into one number: 0 is column 0 of row 0, and 10 is column 1 of
        // row 0.
        asked.push_back(col * 10 + row);
        // Column 0 is noted but not painted, so the handler is seen to be asked for cells it
        // leaves alone.
        if (col != 1) return;
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
    };
    grid->Invalidate();
    const auto picture = Driver->Capture("Form1/" + grid->Name());
    const TRect drawn = grid->Columns()->Items(1)->GetCellRect(grid->NodeAtRowIndex(0));
    // The middle of the cell is far from its lines, so the pixel there shows the fill itself.
    EXPECT_EQ(picture->Canvas()->Pixels((drawn.Left + drawn.Right) / 2, (drawn.Top + drawn.Bottom) / 2), clRed);
    EXPECT_NE(std::find(asked.begin(), asked.end(), 0), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), 10), asked.end());
}

}  // namespace

namespace {

TEST_F(GridPublishedTest, ATreesLinesResizingAndIndicatorSwitchedOnComeBackFromItsFormFile) {
    RegisterClasses({TQzTree::StaticClass()});
    TForm source(nullptr);
    source.SetName("TreeFormPublished");
    auto* tree = new TQzTree(&source);
    tree->SetName("Tree");
    tree->SetParent(&source);
    // The text of an untouched tree comes first: none of the four names may be in it, so finding
    // them later is due to the setters.
    const String plain = FormTextOf(source);
    for (const char* name : {"VertLines", "HorzLines", "Resizables", "Indicator.Visible"})
        EXPECT_EQ(plain.find(name), String::npos) << name << " is written only where switched on";
    tree->RowsCfg()->SetVertLines(true);
    tree->RowsCfg()->SetHorzLines(true);
    tree->RowsCfg()->SetResizables(true);
    tree->Indicator()->SetVisible(true);
    String text = FormTextOf(source);
    // The source is a plain TForm, but the text is registered for TTreeFormPublished, so the class
    // in it is exchanged. The 7 is the length of ": TForm", and the first match is the root's own
    // line because the root is written first.
    text.replace(text.find(": TForm"), 7, ": TTreeFormPublished");
    RegisterFormText(TTreeFormPublished::StaticClass(), text);
    std::unique_ptr<TTreeFormPublished> form(CreateNewForm<TTreeFormPublished>(nullptr));
    ASSERT_NE(form->Tree(), nullptr) << text;
    EXPECT_TRUE(form->Tree()->RowsCfg()->VertLines()) << text;
    EXPECT_TRUE(form->Tree()->RowsCfg()->HorzLines());
    EXPECT_TRUE(form->Tree()->RowsCfg()->Resizables());
    EXPECT_TRUE(form->Tree()->Indicator()->Visible());
}

}  // namespace
