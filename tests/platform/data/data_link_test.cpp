/*
 * Checks the window of records that a data link keeps over a dataset, and the notifications it
 * receives as the dataset moves, edits and closes. The recording link appends each notification to
 * Log, followed when LogWindow is set by the active row and the record count, as in "[0/4]". Tests
 * usually open the dataset, clear the log, take one step, then compare the log, the IDs in the
 * window or the stored rows with what that step should give. Rows count from 0, while the IDs of
 * the generated records start at 1.
 */
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "platform/data/data_source.h"
#include "recording_link.h"

namespace {
// Ties a dataset, a source and a link together in that order of declaration, so the link is
// destroyed first and the dataset last. The dataset is left closed, so a test can add links or
// handlers before opening it.
struct TLinkedNumbers {
    explicit TLinkedNumbers(int count, int bufferCount) : data(MakeNumbers(count)), source(nullptr) {
        source.SetDataSet(data.get());
        link.SetBufferCount(bufferCount);
        link.SetDataSource(&source);
        link.LogWindow = true;
    }
    // The IDs of the records in the link's window, as a grid would read them.
    std::vector<Integer> Window() {
        // Fields read whichever row is active, so each row is made active in turn and the saved
        // one restored at the end; without that, later reads and moves would start from the wrong
        // row. The loop stops at RecordCount because the window may hold fewer records than it has
        // buffers. A row with a null ID reads as 0.
        std::vector<Integer> ids;
        const Integer saved = link.ActiveRecord();
        for (Integer i = 0; i < link.RecordCount(); ++i) {
            link.SetActiveRecord(i);
            ids.push_back(CurrentId(*data));
        }
        link.SetActiveRecord(saved);
        return ids;
    }
    std::unique_ptr<TMemoryDataSet> data;
    TDataSource source;
    TRecordingLink link;
};

using TIds = std::vector<Integer>;
}  // namespace

TEST(DataLinkWindow, OpeningFillsTheWindowFromTheFirstRecord) {
    TLinkedNumbers t(10, 4);
    t.data->Open();
    EXPECT_TRUE(t.link.Active());
    EXPECT_EQ(t.link.Log, std::vector<String>{"active [0/4]"});
    EXPECT_EQ(t.Window(), (TIds{1, 2, 3, 4}));
    EXPECT_EQ(t.link.ActiveRecord(), 0);
}

TEST(DataLinkWindow, SmallDataSetGivesFewerRecordsThanBuffers) {
    TLinkedNumbers t(3, 10);
    t.data->Open();
    EXPECT_EQ(t.link.RecordCount(), 3);
    t.data->Last();
    EXPECT_EQ(t.link.ActiveRecord(), 2);
    EXPECT_EQ(t.Window(), (TIds{1, 2, 3}));
}

TEST(DataLinkWindow, TheWindowSlidesOnlyWhenTheActiveRecordLeavesIt) {
    TLinkedNumbers t(10, 4);
    t.data->Open();
    t.link.Clear();
    t.data->Next();
    // Next and this move end on record 4, the last row of the window 1 to 4, so nothing slides
    // yet.
    t.data->MoveBy(2);
    EXPECT_EQ(t.Window(), (TIds{1, 2, 3, 4}));
    t.data->Next();  // record 5: one below the window
    EXPECT_EQ(t.Window(), (TIds{2, 3, 4, 5}));
    // From 5 to 8 the window slides just far enough to bring record 8 onto its last row: its first
    // record goes from 2 to 5.
    t.data->MoveBy(3);  // record 8
    EXPECT_EQ(t.Window(), (TIds{5, 6, 7, 8}));
    t.data->MoveBy(-2);  // record 6: inside
    EXPECT_EQ(t.Window(), (TIds{5, 6, 7, 8}));
    t.data->MoveBy(-4);  // record 2
    EXPECT_EQ(t.Window(), (TIds{2, 3, 4, 5}));
    // The number is how far the window slid, not how far the cursor moved: 0 when only the active
    // row changed, 3 for a first record going from 2 to 5, and -3 for 5 back to 2.
    EXPECT_EQ(t.link.Log, (std::vector<String>{"scrolled 0 [1/4]", "scrolled 0 [3/4]", "scrolled 1 [3/4]",
                                               "scrolled 3 [3/4]", "scrolled 0 [1/4]", "scrolled -3 [0/4]"}));
}

// A grid's "line down" on its last row moves by (records in the window -
// active record): the window scrolls by one and the active row stays last.
TEST(DataLinkWindow, LineDownOnTheLastRowScrollsByOne) {
    TLinkedNumbers t(20, 5);
    t.data->Open();
    t.data->MoveBy(4);
    t.link.Clear();
    // Record 5 is on row 4 of 5, so the distance is 5 - 4 = 1.
    const Integer moved = t.data->MoveBy(t.link.RecordCount() - t.link.ActiveRecord());
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(t.link.Log, std::vector<String>{"scrolled 1 [4/5]"});
    EXPECT_EQ(t.Window(), (TIds{2, 3, 4, 5, 6}));
    // and "line up" on the first row: -(active record) - 1.
    t.data->MoveBy(-4);
    t.link.Clear();
    // The move by -4 went from record 6 to record 2, which is row 0 of the window 2 to 6, so the
    // distance is -0 - 1 = -1.
    EXPECT_EQ(t.data->MoveBy(-t.link.ActiveRecord() - 1), -1);
    EXPECT_EQ(t.link.Log, std::vector<String>{"scrolled -1 [0/5]"});
    EXPECT_EQ(t.Window(), (TIds{1, 2, 3, 4, 5}));
}

// Sliding turns the window's buffers round like a ring; inserting, growing
// and shrinking after slides that leave it turned part way still show the
// records in order.
TEST(DataLinkWindow, TheWindowStaysInOrderAfterSlidesThatTurnItPartWay) {
    TLinkedNumbers t(20, 5);
    t.data->Open();
    t.data->MoveBy(7);  // record 8: the window slid by 3
    EXPECT_EQ(t.Window(), (TIds{4, 5, 6, 7, 8}));
    t.data->MoveBy(-6);  // record 2: slid back by 2
    EXPECT_EQ(t.Window(), (TIds{2, 3, 4, 5, 6}));
    t.data->MoveBy(7);  // record 9: slid by 3
    EXPECT_EQ(t.Window(), (TIds{5, 6, 7, 8, 9}));
    t.data->MoveBy(-2);  // record 7, in the middle of the window
    t.data->Insert();
    EXPECT_EQ(t.link.ActiveRecord(), 2);
    // The blank record reads as 0 and takes row 2; record 9 drops out because the window holds
    // only five.
    EXPECT_EQ(t.Window(), (TIds{5, 6, 0, 7, 8}));
    t.data->Cancel();
    EXPECT_EQ(CurrentId(*t.data), 7);
    EXPECT_EQ(t.Window(), (TIds{5, 6, 7, 8, 9}));
    // Records 10 to 12 follow the window, so growing adds them at the end and the first record
    // stays put.
    t.link.SetBufferCount(8);
    EXPECT_EQ(t.Window(), (TIds{5, 6, 7, 8, 9, 10, 11, 12}));
    t.data->MoveBy(9);  // record 16
    EXPECT_EQ(t.Window(), (TIds{9, 10, 11, 12, 13, 14, 15, 16}));
    t.link.SetBufferCount(3);
    EXPECT_EQ(CurrentId(*t.data), 16);
    // Shrinking promises only that the current record stays in the window, so its row is looked up
    // rather than assumed.
    EXPECT_EQ(t.Window()[t.link.ActiveRecord()], 16);
    t.data->MoveBy(-4);  // record 12
    // Any three-record window holding 16 starts at 14 or later, so record 12 lies above it and
    // becomes the first row.
    EXPECT_EQ(t.Window(), (TIds{12, 13, 14}));
}

TEST(DataLinkWindow, FirstAndLastRebuildTheWindow) {
    TLinkedNumbers t(10, 4);
    t.data->Open();
    t.link.Clear();
    t.data->Last();
    EXPECT_EQ(t.Window(), (TIds{7, 8, 9, 10}));
    t.data->First();
    EXPECT_EQ(t.Window(), (TIds{1, 2, 3, 4}));
    // Jumps to either end are logged as "changed", not as "scrolled" with a distance.
    EXPECT_EQ(t.link.Log, (std::vector<String>{"changed [3/4]", "changed [0/4]"}));
}

TEST(DataLinkWindow, GrowingAndShrinkingTheBufferCountKeepsTheActiveRecord) {
    TLinkedNumbers t(10, 3);
    t.data->Open();
    t.data->SetRecNo(9);
    ASSERT_EQ(CurrentId(*t.data), 9);
    // Near the end, growing fills the window with the records before it.
    t.link.SetBufferCount(6);
    // Only record 10 follows record 9, so the other buffers are filled backwards, down to record
    // 5.
    EXPECT_EQ(t.Window(), (TIds{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(CurrentId(*t.data), 9);
    t.link.SetBufferCount(2);
    EXPECT_EQ(t.link.RecordCount(), 2);
    EXPECT_EQ(CurrentId(*t.data), 9);
    EXPECT_EQ(t.Window()[t.link.ActiveRecord()], 9);
    t.data->Next();
    EXPECT_EQ(CurrentId(*t.data), 10);
}

TEST(DataLinkWindow, LinksOfDifferentSizesEachKeepTheirOwnWindow) {
    TLinkedNumbers t(30, 3);
    // Declared after the fixture, so it is destroyed before the source it is attached to. Its
    // LogWindow is not set here, so its entries carry no row figures.
    TRecordingLink big;
    big.SetBufferCount(8);
    big.SetDataSource(&t.source);
    t.data->Open();
    t.data->MoveBy(5);  // record 6
    // Record 6 is the last row of the small window 4 to 6, but row 5 of the big one, which still
    // shows 1 to 8.
    EXPECT_EQ(t.link.ActiveRecord(), 2);
    EXPECT_EQ(big.ActiveRecord(), 5);
    EXPECT_EQ(t.Window(), (TIds{4, 5, 6}));
    big.Clear();
    t.data->MoveBy(4);  // record 10: the big window scrolls by 2
    EXPECT_EQ(big.Log, std::vector<String>{"scrolled 2"});
    EXPECT_EQ(big.ActiveRecord(), 7);
    EXPECT_EQ(big.RecordCount(), 8);
    EXPECT_EQ(t.link.ActiveRecord(), 2);
    EXPECT_EQ(t.Window(), (TIds{8, 9, 10}));
}

TEST(DataLinkWindow, ActiveRecordShowsAnotherBufferedRecordWithoutMoving) {
    TLinkedNumbers t(10, 5);
    std::vector<String> scrolls;
    t.data->AfterScroll = [&](TDataSet*) { scrolls.push_back("scroll"); };
    t.data->Open();
    // Drops whatever the open reported, so that only the row changes below are judged.
    scrolls.clear();
    t.link.SetActiveRecord(3);
    EXPECT_EQ(t.data->FieldByName("NAME")->AsString(), "Name 4");
    t.link.SetActiveRecord(0);
    EXPECT_TRUE(scrolls.empty());
    // Five records allow rows 0 to 4, so row 5 is already out of range.
    EXPECT_THROW(t.link.SetActiveRecord(5), EListError);
}

TEST(DataLinkNotifications, EditPostAndCancelInOrder) {
    TLinkedNumbers t(5, 3);
    t.link.LogWindow = false;
    t.link.LogChecks = true;
    t.data->Open();
    t.link.Clear();
    t.data->Edit();
    EXPECT_EQ(t.link.Log, (std::vector<String>{"editing", "record"}));
    t.link.Clear();
    t.data->FieldByName("NAME")->SetAsString("Changed");
    EXPECT_EQ(t.link.Log, std::vector<String>{"record NAME"});
    t.link.Clear();
    t.data->Post();
    EXPECT_EQ(t.link.Log, (std::vector<String>{"update", "check", "not editing", "changed"}));
    EXPECT_EQ(t.data->Stored(0, "NAME").AsString(), "Changed");

    t.data->Edit();
    t.data->FieldByName("NAME")->SetAsString("Dropped");
    t.link.Clear();
    t.data->Cancel();
    // Same sequence as the post, but without the "update" at its start.
    EXPECT_EQ(t.link.Log, (std::vector<String>{"check", "not editing", "changed"}));
    EXPECT_EQ(t.data->FieldByName("NAME")->AsString(), "Changed");
}

TEST(DataLinkNotifications, InsertOpensARowAtTheActiveRecord) {
    TLinkedNumbers t(10, 4);
    t.data->Open();
    t.data->MoveBy(2);  // record 3, row 2
    t.link.Clear();
    t.data->Insert();
    EXPECT_EQ(t.link.Log, (std::vector<String>{"editing [2/4]", "changed [2/4]"}));
    EXPECT_EQ(t.link.ActiveRecord(), 2);
    EXPECT_TRUE(t.data->FieldByName("ID")->IsNull());
    t.data->FieldByName("ID")->SetAsInteger(99);
    t.data->Post();
    // The new record went before record 3 and stays on its row.
    EXPECT_EQ(t.Window(), (TIds{1, 2, 99, 3}));
    EXPECT_EQ(CurrentId(*t.data), 99);
    EXPECT_EQ(t.data->Stored(2, "ID").AsInteger(), 99);
}

TEST(DataLinkNotifications, InsertOnTheLastRowOfAFullWindowKeepsTheRecordAfterIt) {
    TLinkedNumbers t(10, 3);
    t.data->Open();
    t.data->MoveBy(2);  // record 3 on the last row
    t.data->Insert();
    // The window gives up record 1 rather than record 3, leaving record 2, the new row and record
    // 3; the new row is therefore row 1, not row 2.
    EXPECT_EQ(t.link.ActiveRecord(), 1);
    t.data->FieldByName("ID")->SetAsInteger(50);
    t.data->Post();
    EXPECT_EQ(t.data->Stored(2, "ID").AsInteger(), 50);
    EXPECT_EQ(t.data->Stored(3, "ID").AsInteger(), 3);
    t.data->Next();
    EXPECT_EQ(CurrentId(*t.data), 3);
}

TEST(DataLinkNotifications, AppendGoesToTheEndAndCancelReturns) {
    TLinkedNumbers t(10, 4);
    t.data->Open();
    t.link.Clear();
    t.data->Append();
    // The window moves to the end, with records 8 to 10 above the new row; cancelling brings
    // record 7 back to fill it.
    EXPECT_EQ(t.link.Log, (std::vector<String>{"editing [3/4]", "changed [3/4]"}));
    EXPECT_EQ(t.Window().size(), 4u);
    t.link.Clear();
    t.link.LogChecks = true;
    t.data->Cancel();
    EXPECT_EQ(t.link.Log, (std::vector<String>{"check [3/4]", "not editing [3/4]", "changed [3/4]"}));
    EXPECT_EQ(t.Window(), (TIds{7, 8, 9, 10}));
    EXPECT_EQ(t.data->Rows().size(), 10u);

    t.data->Append();
    t.data->FieldByName("ID")->SetAsInteger(11);
    t.data->Post();
    EXPECT_EQ(t.Window(), (TIds{8, 9, 10, 11}));
    EXPECT_EQ(t.data->Stored(10, "ID").AsInteger(), 11);
}

TEST(DataLinkNotifications, DeleteMovesToTheNextRecordOrTheLast) {
    TLinkedNumbers t(6, 4);
    t.data->Open();
    t.data->Next();
    t.link.Clear();
    t.link.LogChecks = true;
    t.data->Delete();
    EXPECT_EQ(t.link.Log, (std::vector<String>{"check [1/4]", "changed [1/4]"}));
    // Record 3 moves up into the row of the deleted record 2, so the active row stays 1.
    EXPECT_EQ(CurrentId(*t.data), 3);
    EXPECT_EQ(t.Window(), (TIds{1, 3, 4, 5}));
    t.data->Last();
    t.data->Delete();
    // No record follows the deleted 6, so the cursor falls back to 5 and the window refills from
    // the start with the four that remain.
    EXPECT_EQ(CurrentId(*t.data), 5);
    EXPECT_EQ(t.Window(), (TIds{1, 3, 4, 5}));
    EXPECT_EQ(t.link.ActiveRecord(), 3);
}

TEST(DataLinkNotifications, DisabledControlsHearOneChangeAtTheEnd) {
    TLinkedNumbers t(10, 3);
    t.data->Open();
    t.link.Clear();
    t.data->DisableControls();
    // Disabling nests: two calls need two calls to enable, and the first of those must neither
    // switch controls back on nor notify the link.
    t.data->DisableControls();
    for (t.data->First(); !t.data->Eof(); t.data->Next()) {}
    t.data->First();
    t.data->EnableControls();
    EXPECT_TRUE(t.data->ControlsDisabled());
    EXPECT_TRUE(t.link.Log.empty());
    t.data->EnableControls();
    EXPECT_FALSE(t.data->ControlsDisabled());
    // The whole pass over ten records comes down to one entry, showing the place where the last
    // First left the cursor.
    EXPECT_EQ(t.link.Log, std::vector<String>{"changed [0/3]"});
}

TEST(DataLinkNotifications, ClosingMakesLinksInactive) {
    TLinkedNumbers t(3, 2);
    t.data->Open();
    t.link.Clear();
    t.data->Close();
    EXPECT_EQ(t.link.Log, std::vector<String>{"inactive"});
    EXPECT_EQ(t.link.RecordCount(), 0);
    EXPECT_EQ(t.link.ActiveRecord(), 0);
}

TEST(DataLinkNotifications, ReadOnlyLinkDoesNotEdit) {
    TLinkedNumbers t(3, 1);
    t.data->Open();
    t.link.SetReadOnly(true);
    EXPECT_FALSE(t.link.Edit());
    EXPECT_EQ(t.data->State(), dsBrowse);
    t.link.SetReadOnly(false);
    EXPECT_TRUE(t.link.Edit());
    EXPECT_EQ(t.data->State(), dsEdit);
    // Back to browsing first, so that the refusal below comes from AutoEdit being off and the
    // state check can tell whether an edit began.
    t.data->Cancel();
    t.source.SetAutoEdit(false);
    EXPECT_FALSE(t.link.Edit());
    EXPECT_EQ(t.data->State(), dsBrowse);
}

TEST(DataLinkNotifications, FixedDataSourceCannotChange) {
    TLinkedNumbers t(3, 1);
    // Fixed only after the fixture has attached the source, since every change after this is
    // refused, even to null, and the link keeps the source it had.
    t.link.SetDataSourceFixed(true);
    try {
        t.link.SetDataSource(nullptr);
        FAIL() << "changed";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Operation not allowed in a DBCtrlGrid");
    }
    EXPECT_EQ(t.link.DataSource(), &t.source);
}
