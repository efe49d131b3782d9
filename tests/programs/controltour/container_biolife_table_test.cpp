// The Biolife table as the builder writes it: its fish in key order, notes
// a rich-text reader accepts, and pictures the image controls read back.
#include <gtest/gtest.h>

#include <set>

#include "container_biolife_folder.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/data/engine_errors.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/rtl/streams.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

// Checks the table that the builder writes by opening it directly, with no forms or database name
// between. Each test gets a folder in which the table has already been written, then opens it and
// walks or searches its records. The checks cover keys, lengths, rich-text notes and pictures, and
// that an existing table is not overwritten.
class BiolifeTableTest : public ::testing::Test {
protected:
    void OpenTable() {
        FTable.SetDatabaseName(FFolder.Path());
        FTable.SetTableName(BiolifeTableName);
        FTable.Open();
    }

    TBiolifeFolder FFolder;
    TTable FTable{nullptr};
};

TEST_F(BiolifeTableTest, HoldsEveryFishOnceInKeyOrderWithBothLengths) {
    OpenTable();
    EXPECT_EQ(FTable.RecordCount(), BiolifeRecordCount);
    std::set<String> names;
    double previous = 0;
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        const double key = FTable.FieldByName("Species No")->AsFloat();
        // Strictly greater than the key before, which proves the order and rules out duplicates in
        // one check.
        EXPECT_GT(key, previous);
        previous = key;
        names.insert(FTable.FieldByName("Common_Name")->AsString());
        EXPECT_FALSE(FTable.FieldByName("Category")->AsString().empty());
        EXPECT_FALSE(FTable.FieldByName("Species Name")->AsString().empty());
        const double cm = FTable.FieldByName("Length (cm)")->AsFloat();
        // The tolerance leaves room for inches rounded to two decimals, which are off by at most
        // 0.005: 48 / 2.54 is 18.8976, and 18.90 lies 0.0024 away.
        EXPECT_NEAR(FTable.FieldByName("Length_In")->AsFloat(), cm / 2.54, 0.006) << key;
    }
    // A set drops repeats, so its size matches the record count only if no two fish share a name.
    EXPECT_EQ(names.size(), static_cast<size_t>(BiolifeRecordCount));
}

TEST_F(BiolifeTableTest, FindsAFishByItsSpeciesNumber) {
    OpenTable();
    ASSERT_TRUE(FTable.FindKey({90050.0}));
    EXPECT_EQ(FTable.FieldByName("Common_Name")->AsString(), "Giant Maori Wrasse");
    EXPECT_FALSE(FTable.FindKey({12345.0}));
}

TEST_F(BiolifeTableTest, NotesAreRichTextNamingTheFish) {
    OpenTable();
    ASSERT_TRUE(FTable.FindKey({90290.0}));
    const String notes = FTable.FieldByName("Notes")->AsString();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(notes.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(notes.find("{\\b\\cf1 Spotted Trunkfish}"), String::npos);
    EXPECT_NE(notes.find("{\\i Lactophrys bicaudalis}"), String::npos);
    EXPECT_NE(notes.find("Length: 48.00 cm (18.90 in)"), String::npos);
    EXPECT_EQ(notes.back(), '}');
}

// Every picture reads back as a bitmap the way the image controls read it,
// and shows the fish's own colours over the water.
TEST_F(BiolifeTableTest, PicturesReadBackAsDrawnBitmaps) {
    OpenTable();
    std::set<TColor> bodies;
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        TField* field = FTable.FieldByName("Graphic");
        ASSERT_FALSE(field->IsNull());
        const auto stream = FTable.CreateBlobStream(field, bmRead);
        TQzPicture picture;
        // Set before loading, since it governs how the stream is read.
        picture.SetStoreClassName(true);
        picture.LoadFromStream(*stream);
        auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width(), 160);
        EXPECT_EQ(bitmap->Height(), 100);
        TCanvas& canvas = *bitmap->Canvas();
        EXPECT_EQ(canvas.Pixels(1, 1), RGB(200, 225, 245));
        // This point lies on the fish, while (1, 1) above lies in the water around it. The set
        // keeps one entry for each distinct body colour.
        bodies.insert(canvas.Pixels(95, 35));
    }
    // The fishes differ from one another, not one picture for all.
    EXPECT_GT(bodies.size(), 10u);
}

TEST_F(BiolifeTableTest, RefusesToWriteOverAnExistingTable) {
    try {
        // The folder's constructor has already written a table here, so this second call must
        // throw.
        WriteBiolifeTable(FFolder.Path());
        FAIL() << "a second table was written";
    } catch (const EDBEngineError& error) {
        EXPECT_EQ(String(error.what()).rfind("Table already exists.", 0), 0u) << error.what();
    }
    // The refused call must leave the first table whole and readable.
    OpenTable();
    EXPECT_EQ(FTable.RecordCount(), BiolifeRecordCount);
}

}  // namespace
