// Draw grids in text form files: their published properties, their own
// column widths and row heights, and their events bound by name.
#include <memory>
#include <string>

#include "platform/classes/properties.h"
#include "platform/controls/grids/draw_grid.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// The handlers are empty because the tests look only at whether events are bound to them by name.
// Their signatures must still match the grid's events.
class TGridForm : public TForm {
    QZ_OBJECT(TGridForm, TForm)
public:
    explicit TGridForm(TComponent* owner) : TForm(owner) {}
    void GridDrawCell(TObject*, int, int, const TRect&, TGridDrawState) {}
    void GridSelectCell(TObject*, int, int, bool&) {}
    void GridClick(TObject*) {}
    void GridKeyDown(TObject*, Word&, TShiftState) {}
};

// Grid1 names GridMenu before that object appears in the text, so the reference can be resolved
// only after the menu has been read. The size lists hold one entry per column and row, four widths
// and three heights, and mix default sizes with others. Grid2 is the smallest grid, with no fixed
// cells.
const char* const gridFormText = R"(object GridForm: TGridForm
  object Grid1: TDrawGrid
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    ColCount = 4
    RowCount = 3
    FixedCols = 0
    FixedRows = 2
    DefaultColWidth = 30
    DefaultRowHeight = 12
    GridLineWidth = 2
    Color = clInfoBk
    FixedColor = clYellow
    Font.Style = [fsBold]
    ParentFont = False
    Options = [goVertLine, goHorzLine, goRowSelect]
    ScrollBars = ssVertical
    DefaultDrawing = False
    PopupMenu = GridMenu
    TabOrder = 1
    TabStop = False
    Enabled = False
    ColWidths = (
      30
      50
      30
      7)
    RowHeights = (
      12
      20
      12)
    OnClick = GridClick
    OnDrawCell = GridDrawCell
    OnKeyDown = GridKeyDown
    OnSelectCell = GridSelectCell
  end
  object Grid2: TDrawGrid
    ColCount = 1
    RowCount = 1
    FixedCols = 0
    FixedRows = 0
    Visible = False
  end
  object GridMenu: TPopupMenu
  end
end
)";

}  // namespace

// Publishes only methods. The grids and the menu have no matching fields in the form, so tests
// look them up by component name.
QZ_PUBLISHED(TGridForm, TForm) {
    method("GridDrawCell", &T::GridDrawCell);
    method("GridSelectCell", &T::GridSelectCell);
    method("GridClick", &T::GridClick);
    method("GridKeyDown", &T::GridKeyDown);
}

namespace {

class TDrawGridStreamTest : public TControlsTest {
protected:
    // Creates the form and enters it in Forms. The caller fills it afterwards with ReadFormText,
    // so one form class serves both the fixed text and text written by a test.
    TGridForm* NewGridForm() {
        auto* form = CreateNewForm<TGridForm>(nullptr);
        Forms.push_back(form);
        return form;
    }
    // The name must be the one given in the form text, such as Grid1.
    static TDrawGrid* Grid(TComponent* form, const char* name) { return As<TDrawGrid>(form->FindComponent(name)); }
};

TEST_F(TDrawGridStreamTest, AGridComesFromAFormFileWithItsSizesAndEvents) {
    TGridForm* form = NewGridForm();
    ReadFormText(form, gridFormText);
    TDrawGrid* grid = Grid(form, "Grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->DefaultColWidth(), 30);
    EXPECT_EQ(grid->GridLineWidth(), 2);
    EXPECT_EQ(grid->Color(), clInfoBk);
    EXPECT_EQ(grid->FixedColor(), clYellow);
    EXPECT_TRUE(grid->Font()->Style().Contains(fsBold));
    EXPECT_EQ(grid->Options(), (TGridOptions{goVertLine, goHorzLine, goRowSelect}));
    EXPECT_EQ(grid->ScrollBars(), ssVertical);
    EXPECT_FALSE(grid->DefaultDrawing());
    // Compares against the component itself, which shows that the forward reference to the menu
    // was resolved and not merely stored as a name.
    EXPECT_EQ(grid->PopupMenu(), form->FindComponent("GridMenu"));
    EXPECT_FALSE(grid->TabStop());
    EXPECT_FALSE(grid->Enabled());
    // The default sizes came first; the lists then set each column and row.
    EXPECT_EQ(grid->ColWidths(1), 50);
    EXPECT_EQ(grid->ColWidths(3), 7);
    EXPECT_EQ(grid->RowHeights(1), 20);
    EXPECT_EQ(grid->RowHeights(2), 12);
    // A bound event keeps the name of its method, and that name is what writing the form puts back
    // into the text.
    EXPECT_EQ(grid->OnDrawCell.Name(), "GridDrawCell");
    EXPECT_EQ(grid->OnSelectCell.Name(), "GridSelectCell");
    EXPECT_EQ(grid->OnClick.Name(), "GridClick");
    EXPECT_EQ(grid->OnKeyDown.Name(), "GridKeyDown");

    // One column and one row, none fixed: the counts are read before the
    // fixed counts, which start at one.
    TDrawGrid* single = Grid(form, "Grid2");
    // Stops here if the object is missing, since the checks below use the pointer.
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->ColCount(), 1);
    EXPECT_EQ(single->RowCount(), 1);
    EXPECT_EQ(single->FixedCols(), 0);
    EXPECT_EQ(single->FixedRows(), 0);
    EXPECT_FALSE(single->Visible());
}

TEST_F(TDrawGridStreamTest, AGridGoesBackToItsFormFileAndReadsAgainTheSame) {
    TGridForm* form = NewGridForm();
    ReadFormText(form, gridFormText);
    const String written = WriteFormText(form);
    // Gone before the copy is read, which then takes the same name.
    Forms.clear();
    // Forms was emptied first, so the list holds no pointer to the deleted form.
    delete form;
    // Each entry is searched for as a piece of the text, without its indentation. For the two size
    // lists only the opening is looked for; their values are covered by the checks on the copy.
    for (const char* line :
         {"object Grid1: TDrawGrid", "ColCount = 4", "FixedCols = 0", "FixedRows = 2", "DefaultColWidth = 30",
          "Color = clInfoBk", "FixedColor = clYellow", "Options = [goVertLine, goHorzLine, goRowSelect]",
          "ScrollBars = ssVertical", "DefaultDrawing = False", "PopupMenu = GridMenu", "TabStop = False",
          "OnDrawCell = GridDrawCell", "OnSelectCell = GridSelectCell", "OnKeyDown = GridKeyDown", "ColWidths = (",
          "RowHeights = (", "object Grid2: TDrawGrid"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;

    TGridForm* again = NewGridForm();
    ReadFormText(again, written);
    // Writing the copy must give the very same text, so a property that changes on the way through
    // the reader or writer shows up even if it is not in the list above.
    EXPECT_EQ(WriteFormText(again), written);
    // Equal texts alone would not prove that values reached the grid. Both numbers differ from
    // what an unread grid would hold: the default width in the text is 30, and fixed columns start
    // at one.
    EXPECT_EQ(Grid(again, "Grid1")->ColWidths(1), 50);
    EXPECT_EQ(Grid(again, "Grid2")->FixedCols(), 0);
}

// A fresh grid says nothing its defaults already say.
TEST_F(TDrawGridStreamTest, AFreshGridWritesNoDefaults) {
    TForm* form = NewForm();
    form->SetName("Form1");
    auto* grid = new TDrawGrid(form);
    grid->SetName("Grid1");
    grid->SetParent(form);
    const String written = WriteFormText(form);
    EXPECT_NE(written.find("object Grid1: TDrawGrid"), String::npos) << written;
    // The four spaces are the indentation of a property of an object directly inside the form.
    // They keep the form's own Color, indented by two, from matching, and keep Color from being
    // found inside FixedColor or ParentColor.
    for (const char* name : {"ColCount", "FixedCols", "DefaultColWidth", "Color", "ParentColor", "Options",
                             "ScrollBars", "DefaultDrawing", "TabStop", "ColWidths", "RowHeights"})
        EXPECT_EQ(written.find(String("    ") + name + " ="), String::npos) << name << "\n" << written;
}

// A grid written against the grid it descends from carries the sizes only
// when they differ.
TEST_F(TDrawGridStreamTest, ADescendantWritesItsSizesOnlyWhenTheyDiffer) {
    // Builds equal grids that already differ from a fresh one, with column 2 at width 10. A writer
    // that compared with the defaults instead of the ancestor would therefore write ColWidths and
    // fail the first check.
    auto newGrid = [] {
        auto grid = std::make_unique<TDrawGrid>(nullptr);
        grid->SetName("Grid1");
        grid->SetColWidths(2, 10);
        return grid;
    };
    auto ancestor = newGrid();
    auto same = newGrid();
    EXPECT_EQ(WriteDescendentFormText(same.get(), ancestor.get()).find("ColWidths"), String::npos);
    auto other = newGrid();
    // Changes only a row height, so the two lists must be decided separately: RowHeights is
    // written while ColWidths, still equal to the ancestor's, is left out.
    other->SetRowHeights(0, 5);
    const String written = WriteDescendentFormText(other.get(), ancestor.get());
    EXPECT_EQ(written.find("ColWidths"), String::npos) << written;
    EXPECT_NE(written.find("RowHeights"), String::npos) << written;
}

// A size list that cannot belong to the grid is refused whole.
TEST_F(TDrawGridStreamTest, ABadSizeListIsRefusedAndChangesNothing) {
    struct TCase {
        const char* what;
        const char* sizes;
    };
    // Each case meets a grid of two columns. In the second, the first width, 10, is valid and only
    // the second is not, so storing entries while reading would already have changed column 0.
    const TCase cases[] = {
        {"more widths than columns", "ColWidths = (\n 10\n 10\n 10)"},
        {"a negative width", "ColWidths = (\n 10\n -1)"},
        {"a height that is not a number", "RowHeights = (\n 'x')"},
        {"no list at all", "ColWidths = 10"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        form->SetName("Form1");
        auto* grid = new TDrawGrid(form);
        grid->SetName("Grid1");
        grid->SetParent(form);
        grid->SetColCount(2);
        // Sizes that are neither the defaults nor in the cases, so both a partial update and a
        // reset to defaults would be noticed.
        grid->SetColWidths(0, 33);
        grid->SetRowHeights(0, 44);
        // The word inherited makes the reader look for the existing Grid1 instead of creating one,
        // so the name here must match the one set above.
        const String text =
            String("object Form1: TForm\n  inherited Grid1: TDrawGrid\n    ") + c.sizes + "\n  end\nend\n";
        EXPECT_THROW(ReadFormText(form, text), EReadError) << c.what;
        EXPECT_EQ(grid->ColWidths(0), 33) << c.what;
        EXPECT_EQ(grid->RowHeights(0), 44) << c.what;
    }
}

}  // namespace
