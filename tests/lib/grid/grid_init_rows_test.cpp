// The rows in the form file: the header, node records of every version,
// byte-exact round trips, and streams that are refused.
#include <array>
#include <vector>

#include "grid_fixture.h"
#include "init_rows_streams.h"
#include "lib/record_store/memory_field.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// A grid of an integer, a text and a picture column with rows nested three
// levels deep, labels, a Null cell and an empty picture.
TQzGrid* FilledGrid(GridTest& test, TQzGrid* grid) {
    // The three columns get the Ids 0, 1 and 2 in this order, and the cells below are set by these
    // numbers.
    grid->Columns()->Add()->SetDataType(dtyInteger);
    grid->Columns()->Add()->SetDataType(dtyString);
    grid->Columns()->Add()->SetDataType(dtyBinary);
    grid->Rebuild();
    TQzGridNode* top = grid->Root()->AddChild();
    top->SetValue(0, 1);
    top->SetValue(1, "top");
    top->SetLabelId("User", 12);
    TQzGridNode* middle = top->AddChild();
    // Only the integer is set here, so the text cell of this row stays Null.
    middle->SetValue(0, 2);
    // Nothing is written to the stream: the call alone makes an empty picture, which counts as a
    // value and not as Null.
    grid->Columns()->Items(2)->CreateBlobStream(middle);
    TQzGridNode* bottom = middle->AddChild();
    // 300 characters do not fit a length of one byte, so the long form of a text is covered as
    // well.
    bottom->SetValue(1, std::string(300, 'x'));
    // Below -32768, so the number does not fit 16 bits and needs the wider integer form.
    grid->Root()->AddChild()->SetValue(0, -70000);
    return grid;
}

TEST_F(GridTest, TheHeaderIsTheDescriptorPaddingAndVersionThree) {
    TQzGrid* grid = GridWithColumns({dtyInteger});
    const std::vector<Byte> bytes = WriteRows(grid);
    // 32 bytes of descriptor and 2 of version. Checked first, because the iterators below reach
    // that far.
    ASSERT_GE(bytes.size(), 34u);
    const std::vector<Byte> head(bytes.begin(), bytes.begin() + 34);
    // The first byte is the length of the text after it: 1 + 9 + 1 + 10 = 21, which is 0x15.
    std::vector<Byte> expected{0x15, 0x01, '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x01};
    for (char c : String("QzInitGrid")) expected.push_back(static_cast<Byte>(c));
    // Length and text take 22 bytes, so 10 zero bytes fill the descriptor up to 32.
    expected.resize(32, 0);
    // The version is a 16-bit number with its low byte first.
    expected.push_back(3);
    expected.push_back(0);
    EXPECT_EQ(head, expected);
    // What is left is the row count 0 in the writer's short integer form, a type byte and then the
    // value.
    EXPECT_EQ(std::vector<Byte>(bytes.begin() + 34, bytes.end()), (std::vector<Byte>{0x02, 0x00})) << "no rows";
}

TEST_F(GridTest, RowsRoundTripByteForByteWithLabelsNullsAndEmptyPictures) {
    TQzGrid* source = FilledGrid(*this, NewGrid());
    const std::vector<Byte> written = WriteRows(source);
    TQzGrid* copy = NewGrid();
    copy->Columns()->Add()->SetDataType(dtyInteger);
    copy->Columns()->Add()->SetDataType(dtyString);
    copy->Columns()->Add()->SetDataType(dtyBinary);
    // This row has to disappear when the stream is read; if it stayed, the bytes written again
    // would differ.
    copy->Root()->AddChild();
    ReadRows(copy, written);
    EXPECT_EQ(WriteRows(copy), written);

    // Equal bytes alone would not show something that writing drops both times, such as a label,
    // so single values are checked too.
    TQzGridNode* top = copy->Root()->Items(0);
    EXPECT_EQ(top->GetLabelPkgName(), "User");
    EXPECT_EQ(top->GetLabelId(), 12);
    TQzGridNode* middle = top->Items(0);
    EXPECT_TRUE(copy->Columns()->Items(1)->IsNull(middle)) << "a Null text stays Null";
    EXPECT_FALSE(copy->Columns()->Items(2)->IsNull(middle)) << "an empty picture stays a value";
    EXPECT_EQ(middle->Items(0)->GetValue(1).AsString(), std::string(300, 'x'));
    EXPECT_EQ(copy->Root()->Items(1)->GetValue(0).AsInteger(), -70000);
    // Back at zero, so the read ended every update it began.
    EXPECT_EQ(copy->GridUpdateCount(), 0);
}

TEST_F(GridTest, OlderVersionsCarryAValueInEveryCellAndAreWrittenAsThree) {
    TQzGrid* grid = GridWithColumns({dtyInteger, dtyString});
    // In version 2 the value follows the column Id directly. Version 3 puts a Boolean between
    // them: false when a value follows, true for a Null cell without one. An Id of -1 ends the
    // cells in both.
    const std::vector<Byte> v2 = StreamOf(2, [](TWriter& w) {
        w.WriteInteger(1);  // one row
        w.WriteString("");  // no label
        w.WriteInteger(-1);
        w.WriteInteger(0);  // column 0
        w.WriteInteger(42);
        w.WriteInteger(1);  // column 1
        w.WriteString("abc");
        w.WriteInteger(-1);     // end of cells
        w.WriteBoolean(false);  // no children
    });
    ReadRows(grid, v2);
    ASSERT_EQ(grid->Root()->Count(), 1);
    EXPECT_EQ(grid->Root()->Items(0)->GetValue(0).AsInteger(), 42);
    EXPECT_EQ(grid->Root()->Items(0)->GetValue(1).AsString(), "abc");
    const std::vector<Byte> again = WriteRows(grid);
    // Byte 32 is the low byte of the version, right behind the 32-byte descriptor.
    EXPECT_EQ(again[32], 3);
}

TEST_F(GridTest, ALowerCaseDescriptorIsReadAndOthersAreRefusedBeforeAnythingChanges) {
    TQzGrid* grid = GridWithColumns({dtyInteger});
    grid->Root()->AddChild()->SetValue(0, 9);
    ReadRows(grid, StreamOf(
                       3, [](TWriter& w) { w.WriteInteger(0); },
                       "\x01"
                       "123456789"
                       "\x01"
                       "qzinitgrid"));
    // The stream holds no rows, and reading it replaces the row that was there.
    EXPECT_EQ(grid->Root()->Count(), 0);
    // A new marker row, which both refused streams below have to leave in place.
    grid->Root()->AddChild()->SetValue(0, 9);

    struct TCase {
        const char* what;
        std::vector<Byte> bytes;
        const char* message;
    };
    // One stream has a version above 3, the other a descriptor that differs only in its last
    // letter.
    const TCase cases[] = {
        {"a newer version", StreamOf(4, [](TWriter& w) { w.WriteInteger(0); }), "(Grid1) Invalid Version."},
        {"another descriptor",
         StreamOf(
             3, [](TWriter& w) { w.WriteInteger(0); },
             "\x01"
             "123456789"
             "\x01"
             "QzInitGrix"),
         "(Grid1) Invalid Descriptor."},
    };
    for (const TCase& c : cases) {
        // Caught by hand and not with EXPECT_THROW, because the text of the message is compared as
        // well.
        try {
            ReadRows(grid, c.bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const Exception& e) {
            EXPECT_EQ(String(e.Message()), c.message) << c.what;
        }
        // The row with 9 is still there, so the header is checked before the old rows are removed.
        ASSERT_EQ(grid->Root()->Count(), 1) << c.what;
        EXPECT_EQ(grid->Root()->Items(0)->GetValue(0).AsInteger(), 9) << c.what;
    }
}

TEST_F(GridTest, BrokenRowsRaiseAndTheGridStillRebuilds) {
    const std::vector<Byte> whole = WriteRows(FilledGrid(*this, NewGrid()));
    struct TCase {
        const char* what;
        std::vector<Byte> bytes;
    };
    // The header is valid in each case, so the error arises while the rows are read. Id 7 matches
    // none of the columns 0 to 2. In the third stream the flag false announces a value for the
    // integer column, but a text follows. The last one promises two billion rows and then ends.
    const TCase cases[] = {
        {"cut short", std::vector<Byte>(whole.begin(), whole.end() - 5)},
        {"an Id without a column", StreamOf(3,
                                            [](TWriter& w) {
                                                w.WriteInteger(1);
                                                w.WriteString("");
                                                w.WriteInteger(-1);
                                                w.WriteInteger(7);
                                                w.WriteBoolean(true);
                                                w.WriteInteger(-1);
                                                w.WriteBoolean(false);
                                            })},
        {"a text where a number belongs", StreamOf(3,
                                                   [](TWriter& w) {
                                                       w.WriteInteger(1);
                                                       w.WriteString("");
                                                       w.WriteInteger(-1);
                                                       w.WriteInteger(0);
                                                       w.WriteBoolean(false);
                                                       w.WriteString("no number");
                                                   })},
        {"more rows than bytes", StreamOf(3, [](TWriter& w) { w.WriteInteger(2000000000); })},
    };
    for (const TCase& c : cases) {
        // A new grid for each stream, so that nothing left by one failure affects the next.
        TQzGrid* grid = NewGrid();
        grid->Columns()->Add()->SetDataType(dtyInteger);
        grid->Columns()->Add()->SetDataType(dtyString);
        grid->Columns()->Add()->SetDataType(dtyBinary);
        EXPECT_THROW(ReadRows(grid, c.bytes), Exception) << c.what;
        EXPECT_EQ(grid->GridUpdateCount(), 0) << c.what << ": the update ended";
        grid->Columns()->Add();
        // The fourth column gets the next Id after 0, 1 and 2, which shows that the grid still
        // builds after the failed read.
        EXPECT_EQ(grid->Columns()->Items(3)->Id(), 3) << c.what << ": the grid builds again";
    }
}

TEST_F(GridTest, RowsNestedBeyondTheLimitAreRefused) {
    const std::vector<Byte> deep = StreamOf(3, [](TWriter& w) {
        // Each pass writes one row without label or cells and announces children, so the next pass
        // is one level deeper. No level is ever closed.
        for (int level = 0; level < 5000; ++level) {
            w.WriteInteger(1);
            w.WriteString("");
            w.WriteInteger(-1);
            w.WriteInteger(-1);
            w.WriteBoolean(true);
        }
    });
    TQzGrid* grid = GridWithColumns({dtyInteger});
    EXPECT_THROW(ReadRows(grid, deep), Exception);
    // The error leaves from deep inside the nesting, and the update still has to be ended.
    EXPECT_EQ(grid->GridUpdateCount(), 0);
}

}  // namespace
