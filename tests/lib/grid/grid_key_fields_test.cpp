// Key fields: names resolved to columns, a missing name reported once, and
// the focused row's key values.
#include <vector>

#include "grid_fixture.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/grid/grid_key_fields.h"
#include "platform/data/data_source.h"
#include "platform/data/table.h"

namespace {

// Notes the texts of the styled message boxes shown while it lives.
class TMessageRecorder {
public:
    // The installed callback keeps a pointer to this object, so the recorder has to stay where it
    // was built until its destructor takes the callback out. Answering OK at once lets the code
    // that asked carry on.
    TMessageRecorder() {
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Texts.push_back(request.Text);
                return bkiOK;
            },
            nullptr, nullptr);
    }
    // All three callbacks are cleared, not put back to what they were, so recorders must not be
    // nested.
    ~TMessageRecorder() { SetMessageDialogs(nullptr, nullptr, nullptr); }
    std::vector<String> Texts;
};

class GridKeyFieldsTest : public GridTest {
protected:
    // A grid bound to a data set, with columns for CODE and NAME and a focused row.
    TQzGrid* BoundGrid() {
        TQzGrid* grid = NewGrid();
        Source.SetDataSet(&Table);
        grid->SetDataSource(&Source);
        for (const char* name : {"CODE", "NAME"}) grid->Columns()->Add()->SetFieldName(name);
        grid->Rebuild();
        TQzGridNode* row = grid->Root()->AddChild();
        // Values are stored under column ids, here 0 and 1, and the row is added by hand instead
        // of being read from the table.
        row->SetValue(0, "A1");
        row->SetValue(1, "Anne");
        row->SetRowIndex(0);
        grid->SetFocusedRowIndex(0);
        return grid;
    }
    // Declared before the source that points at it, so the table is destroyed after the source.
    TTable Table{nullptr};
    TDataSource Source{nullptr};
};

TEST_F(GridKeyFieldsTest, AMissingNameIsReportedOnceAndTheOthersBecomeKeys) {
    TQzGrid* grid = BoundGrid();
    // Created after the grid is set up, so it notes only what the key fields report.
    TMessageRecorder messages;
    grid->SetKeyFields("CODE;PRICE");
    // Every rebuild gives the grid another chance to report PRICE, yet one message is expected in
    // all.
    for (int i = 0; i < 3; ++i) grid->Rebuild();
    EXPECT_EQ(messages.Texts, (std::vector<String>{"Grid1 (TQzGrid): [PRICE] KeyField not found."}));
    EXPECT_EQ(grid->KeyFields(), "CODE;PRICE") << "the property keeps its text";
    ASSERT_EQ(grid->KeyFieldsObject().Count(), 1);
    EXPECT_EQ(grid->KeyFieldsObject().Columns(0)->FieldName(), "CODE");

    grid->SetKeyFields("NAME;PRICE");
    EXPECT_EQ(messages.Texts.size(), 2u) << "a new text is reported again";
}

TEST_F(GridKeyFieldsTest, KeyValuesComeFromTheFocusedRow) {
    TQzGrid* grid = BoundGrid();
    // The id changes after the row was filled, and "Anne" must still be found through the column.
    grid->Columns()->Items(1)->SetId(5);
    grid->SetKeyFields("CODE");
    String names;
    Variant values;
    grid->KeyFieldsObject().GetKeyValues(names, values);
    EXPECT_EQ(names, "CODE");
    EXPECT_EQ(values.AsString(), "A1");

    grid->SetKeyFields("CODE;NAME");
    grid->KeyFieldsObject().GetKeyIdValues(names, values);
    EXPECT_EQ(names, "0;5");
    // One key gives a plain value, while two give an array indexed from 0, so the high bound is 1
    // and element 1 belongs to NAME.
    ASSERT_TRUE(VarIsArray(values));
    EXPECT_EQ(VarArrayHighBound(values, 1), 1);
    EXPECT_EQ(VarArrayGet(values, 1).AsString(), "Anne");
}

TEST_F(GridKeyFieldsTest, ARemovedDataSourceLeavesTheRows) {
    TQzGrid* grid = BoundGrid();
    {
        // The source dies at the end of this block while the grid is still bound to it, so the
        // grid must forget the pointer by itself.
        TDataSource other(nullptr);
        grid->SetDataSource(&other);
    }
    EXPECT_EQ(grid->GetDataSource(), nullptr);
    EXPECT_EQ(grid->Root()->Count(), 1);
}

TEST_F(GridKeyFieldsTest, ADeletedKeyColumnStopsBeingAKey) {
    TQzGrid* grid = BoundGrid();
    grid->SetKeyFields("CODE;NAME");
    // Key fields refer to columns, so a deleted column has to leave the list, or the list would
    // keep a dangling pointer.
    delete grid->Columns()->Items(0);
    EXPECT_EQ(grid->KeyFieldsObject().Count(), 1);
}

}  // namespace
