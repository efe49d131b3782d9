// The data-aware grid's typed events: a handler asked about a row reads that
// row's record through the data set's fields, and the data set's current
// record is the same after it; the grid publishes them, and its columns
// publish every column property.
#include <set>

#include "db_grid_fixture.h"
#include "platform/classes/basic_action.h"
#include "platform/classes/properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

namespace {

using DbGridEventsTest = DbGridTest;

TEST_F(DbGridEventsTest, APaintedCellsAttributesSeeTheirRowsRecord) {
    AddCustomers(5);
    TQzDbGrid* grid = ShownGrid();
    // The current record is put on row 3, neither the first nor the last of the five, so a paint
    // that left the data set at either end would show up in the check of the current name
    // afterwards.
    ClickCell(grid, 1, 3);
    ASSERT_EQ(CurrentName(), "Customer 04");
    std::vector<std::pair<String, String>> seen;  // (the row's shown name, the record's name)
    // The handler compares two sources for the same row: the text the grid shows and the field of
    // the data set's current record. They agree only if the grid has made the painted row's record
    // readable before it asks. Other columns return early, so the yellow can reach only Name
    // cells.
    grid->OnCellAttributesC = [&](TObject*, TQzDbGridNode* row, TQzDbGridColumn* column, TColor&, TColor& bgColor,
                                  TFont*, bool&) {
        if (column->FieldName() != "Name") return;
        seen.emplace_back(CellText(grid, 1, row->Index()), Customers->FieldByName("Name")->AsString());
        if (Customers->FieldByName("City")->AsString() == "Paris") bgColor = clYellow;
    };
    grid->Invalidate();
    // Invalidate only marks the grid for repainting; UpdateWindow paints it at once, so the
    // handler has run before its notes are read.
    UpdateWindow(grid->Handle());
    // Every row was painted, each with its own record.
    std::set<String> rows;
    // A row may be painted more than once, so the set keeps distinct names. Its size also catches
    // a handler that was never called, which this loop alone would let pass.
    for (const auto& [shown, record] : seen) {
        EXPECT_EQ(shown, record);
        rows.insert(shown);
    }
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(CurrentName(), "Customer 04");
    // The handler's colour reached the Paris rows (the second and the fifth).
    std::unique_ptr<TBitmap> shot = Driver->Capture("Form1/DbGrid1");
    // The pixel is taken 6 inside the column's right edge and at half the row's height, which
    // keeps it off the borders.
    const auto yellowAt = [&](Integer row) {
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(1);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        return shot->Canvas()->Pixels(column.Right - 6, (node.Top + node.Bottom) / 2) == clYellow;
    };
    // Row indexes count from zero, so the second and fifth records are rows 1 and 4. Row 2 is the
    // counter-check: its city is not Paris and it must keep its own colour.
    EXPECT_TRUE(yellowAt(1));
    EXPECT_TRUE(yellowAt(4));
    EXPECT_FALSE(yellowAt(2));
}

TEST_F(DbGridEventsTest, SelectingACellAsksWithTheTargetRecordAndCanRefuse) {
    AddCustomers(4);
    TQzDbGrid* grid = ShownGrid();
    std::vector<String> asked;
    // The question comes before the move: the fields already read as the target record, yet a
    // refusal leaves the current record where it was. The answer is set on every call, true as
    // well as false.
    grid->OnSelectCell = [&](TObject*, TQzDbGridColumn* column, bool& canSelect) {
        asked.push_back(column->FieldName() + " " + Customers->FieldByName("Name")->AsString());
        canSelect = Customers->FieldByName("City")->AsString() != "Nantes";
    };
    ClickCell(grid, 1, 1);
    EXPECT_EQ(CurrentName(), "Customer 02");
    ClickCell(grid, 1, 2);  // Nantes: refused
    EXPECT_EQ(CurrentName(), "Customer 02");
    // The size check guards the index below, as size() - 2 would wrap round on a shorter list.
    // Looking at the last two entries tolerates earlier questions, but the second click must ask
    // exactly once.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2], "Name Customer 02");
    EXPECT_EQ(asked.back(), "Name Customer 03");
}

TEST_F(DbGridEventsTest, AClickOnACellTellsTheApplicationItsColumnOnTheClickedRecord) {
    AddCustomers(4);
    TQzDbGrid* grid = ShownGrid();
    std::vector<String> clicked;
    // The current name is read inside the handler, so the data set must already stand on the
    // clicked record when the event comes. Comparing the whole list also proves one event per
    // click.
    grid->OnCellClick = [&](TObject*, TQzDbGridColumn* column) {
        clicked.push_back(column->FieldName() + " " + CurrentName());
    };
    ClickCell(grid, 2, 1);
    ClickCell(grid, 1, 3);
    EXPECT_EQ(clicked, (std::vector<String>{"City Customer 02", "Name Customer 04"}));
}

TEST_F(DbGridEventsTest, ACellTheApplicationDrawsReadsItsOwnRecord) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    std::set<String> drawn;
    // The handler reads the current record rather than looking its row up, so three different
    // names in the set mean that the grid switched records for each row drawn.
    grid->OnDrawCell = [&](TObject*, TCanvas* canvas, Integer col, Integer, const TRect& rect, TQzGridDrawState) {
        if (col != 1) return;
        drawn.insert(CurrentName());
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
    };
    grid->Invalidate();
    const auto picture = Driver->Capture("Form1/DbGrid1");
    EXPECT_EQ(drawn, (std::set<String>{"Customer 01", "Customer 02", "Customer 03"}));
    EXPECT_EQ(CurrentName(), "Customer 01") << "the data set stays where it was";
    // The last row's cell is probed at its centre: red there means that the grid painted nothing
    // over the handler's fill.
    const TRect cell = grid->Columns()->Items(1)->GetCellRect(grid->NodeAtRowIndex(2));
    EXPECT_EQ(picture->Canvas()->Pixels((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2), clRed);
    EXPECT_NE(GetPropInfo(TQzDbGrid::StaticClass(), "OnDrawCell"), nullptr);
}

// The application may draw past a cell's rectangle: what it draws stays
// inside the cell, as on any cell of a grid that draws its texts unclipped.
TEST_F(DbGridEventsTest, WhatTheApplicationDrawsStaysInsideItsCell) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    grid->OnDrawCell = [](TObject*, TCanvas* canvas, Integer col, Integer, const TRect& rect, TQzGridDrawState) {
        if (col != 1) return;
        canvas->Brush()->SetColor(clRed);
        // The fill overshoots by 8 on each side and the probes below sit 3 outside the cell. For a
        // cell from 100 to 200 it spans 92 to 208, so unclipped drawing would turn 97 and 203 red.
        // Only the sides can tell: the cells above and below belong to the same column and are
        // filled red themselves.
        canvas->FillRect(Rect(rect.Left - 8, rect.Top - 8, rect.Right + 8, rect.Bottom + 8));
    };
    grid->Invalidate();
    const auto picture = Driver->Capture("Form1/DbGrid1");
    const TRect cell = grid->Columns()->Items(1)->GetCellRect(grid->NodeAtRowIndex(1));
    const Integer middleY = (cell.Top + cell.Bottom) / 2;
    EXPECT_EQ(picture->Canvas()->Pixels((cell.Left + cell.Right) / 2, middleY), clRed);
    EXPECT_NE(picture->Canvas()->Pixels(cell.Right + 3, middleY), clRed) << "the next column";
    EXPECT_NE(picture->Canvas()->Pixels(cell.Left - 3, middleY), clRed) << "the column before";
}

TEST_F(DbGridEventsTest, TheGridAndItsColumnsPublishTheirFullLists) {
    for (const char* name :
         {"OnCellAttributes", "OnCellAttributesC", "OnSelectCell",   "OnChanging",     "OnCanEditCell",
          "OnCellHint",       "OnCellClick",       "OnCellDblClick", "OnClickButton",  "OnVisibleButton",
          "OnInplaceType",    "OnCurrencyFormat",  "OnDrawFooter",   "OnOrderChanged", "OnFilterApply",
          "OnFilterDialog",   "OnFilterMask",      "Bands",          "HeaderCfg",      "GroupSummary",
          "Sequenced"})
        EXPECT_NE(GetPropInfo(TQzDbGrid::StaticClass(), name), nullptr) << name;
    // A name that is not published gives null, which shows that the lookups above can fail.
    EXPECT_EQ(GetPropInfo(TQzDbGrid::StaticClass(), "Notes"), nullptr);
    for (const char* name : {"FieldName", "Mask", "InplaceType", "InpLookup", "Privilege", "SummaryType", "OrderAct",
                             "FilterOperator1", "SetBGColumn", "ReadOnlyOnEdit"})
        EXPECT_NE(GetPropInfo(TQzDbGridColumn::StaticClass(), name), nullptr) << name;
}

// A data-set action: it handles data sources only and notes what it acted on.
class TDbGridSourceAction : public TBasicAction {
public:
    TDbGridSourceAction() : TBasicAction(nullptr) {}
    // The grid itself is turned down here, as is a null target, so the action can run only if the
    // grid offers its data source in its own place.
    bool HandlesTarget(TObject* target) override { return dynamic_cast<TDataSource*>(target) != nullptr; }
    void ExecuteTarget(TObject* target) override { Executed.push_back(target); }
    void UpdateTarget(TObject* target) override { Updated.push_back(target); }
    std::vector<TObject*> Executed, Updated;
};

TEST_F(DbGridEventsTest, DataSetActionsAimedAtTheGridReachItsDataSource) {
    AddCustomers(2);
    TQzDbGrid* grid = ShownGrid();
    TDbGridSourceAction action;
    EXPECT_TRUE(grid->ExecuteAction(&action));
    EXPECT_TRUE(grid->UpdateAction(&action));
    // Comparing whole lists checks both the target and the count: one execution and one update,
    // each on the grid's data source.
    EXPECT_EQ(action.Executed, std::vector<TObject*>{grid->GetDataSource()});
    EXPECT_EQ(action.Updated, std::vector<TObject*>{grid->GetDataSource()});
}

}  // namespace
