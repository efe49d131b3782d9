// Bookmarks, Locate, Lookup and filtered datasets.
#include <gtest/gtest.h>

#include "data_fixtures.h"

namespace {
std::unique_ptr<TMemoryDataSet> MakePeople() {
    auto data = std::make_unique<TMemoryDataSet>();
    data->SetName("People");
    data->AddColumn("ID", ftInteger);
    data->AddColumn("NAME", ftString, 20);
    data->AddColumn("CITY", ftString, 20);
    data->AddRow({1, "Smith", "Paris"});
    data->AddRow({2, "smithers", "Rome"});
    data->AddRow({3, "Jones", "Paris"});
    data->AddRow({4, "Brown", Null()});
    data->AddRow({5, "Smith", "Rome"});
    return data;
}

std::vector<Integer> VisibleIds(TDataSet& data) {
    std::vector<Integer> ids;
    for (data.First(); !data.Eof(); data.Next()) ids.push_back(CurrentId(data));
    return ids;
}
}  // namespace

TEST(Bookmarks, GoBackToAMarkedRecord) {
    auto data = MakeNumbers(50);
    data->Open();
    data->MoveBy(30);
    TBookmark mark = data->GetBookmark();
    data->First();
    data->GotoBookmark(mark);
    EXPECT_EQ(CurrentId(*data), 31);
    data->FreeBookmark(mark);
    EXPECT_TRUE(mark.empty());
    data->GotoBookmark(mark);  // an empty bookmark does nothing
    EXPECT_EQ(CurrentId(*data), 31);
}

TEST(Bookmarks, OrderAndValidity) {
    auto data = MakeNumbers(5);
    data->Open();
    const TBookmarkStr first = data->Bookmark();
    data->Last();
    const TBookmarkStr last = data->Bookmark();
    EXPECT_EQ(data->CompareBookmarks(first, last), -1);
    EXPECT_EQ(data->CompareBookmarks(last, first), 1);
    EXPECT_EQ(data->CompareBookmarks(last, last), 0);
    EXPECT_EQ(data->CompareBookmarks("", first), -1);
    EXPECT_EQ(data->CompareBookmarks("", ""), 0);
    EXPECT_TRUE(data->BookmarkValid(last));
    data->Delete();
    EXPECT_FALSE(data->BookmarkValid(last));
    EXPECT_THROW(data->SetBookmark(last), EDatabaseError);
    data->Insert();
    EXPECT_EQ(data->Bookmark(), "");
}

TEST(Locate, MatchesByOptions) {
    struct TCase {
        const char* fields;
        Variant values;
        TLocateOptions options;
        Integer found;  // ID, 0 for none
    };
    const TCase cases[] = {
        {"NAME", "Jones", {}, 3},
        {"NAME", "jones", {}, 0},
        {"NAME", "jones", {loCaseInsensitive}, 3},
        {"NAME", "Smi", {}, 0},
        {"NAME", "Smi", {loPartialKey}, 1},
        {"NAME", "smi", {loPartialKey}, 2},
        {"NAME", "SMITHE", {loPartialKey, loCaseInsensitive}, 2},
        {"NAME;CITY", VarArrayOf({"Smith", "Rome"}), {}, 5},
        {"name;city", VarArrayOf({"Jones", "Rome"}), {}, 0},
        {"CITY", Null(), {}, 4},
        {"ID", 4, {}, 4},
        {"ID", "5", {}, 5},
    };
    for (const TCase& c : cases) {
        auto data = MakePeople();
        data->Open();
        data->Last();
        const bool found = data->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.found != 0) << c.fields << " " << VarToStr(c.values);
        // Not found: the record stays where it was.
        EXPECT_EQ(CurrentId(*data), c.found ? c.found : 5) << c.fields << " " << VarToStr(c.values);
    }
}

TEST(Locate, WrongKeysAreErrors) {
    auto data = MakePeople();
    data->Open();
    EXPECT_THROW(data->Locate("NOPE", 1, {}), EDatabaseError);
    EXPECT_THROW(data->Locate("NAME;CITY", "Smith", {}), EVariantError);
}

TEST(Lookup, ReadsOtherFieldsWithoutMoving) {
    auto data = MakePeople();
    data->Open();
    data->Next();
    int scrolls = 0;
    data->AfterScroll = [&](TDataSet*) { ++scrolls; };
    EXPECT_EQ(data->Lookup("ID", 3, "NAME").AsString(), "Jones");
    const Variant both = data->Lookup("NAME;CITY", VarArrayOf({"Smith", "Rome"}), "ID;CITY");
    ASSERT_TRUE(VarIsArray(both));
    EXPECT_EQ(VarArrayGet(both, 0).AsInteger(), 5);
    EXPECT_EQ(VarArrayGet(both, 1).AsString(), "Rome");
    EXPECT_TRUE(VarIsNull(data->Lookup("ID", 99, "NAME")));
    EXPECT_EQ(CurrentId(*data), 2);
    EXPECT_EQ(scrolls, 0);
    data->Next();
    EXPECT_EQ(CurrentId(*data), 3);
}

TEST(FilteredDataSet, ShowsOnlyAcceptedRecords) {
    auto data = MakePeople();
    data->SetFilter("CITY = 'Paris'");
    data->SetFiltered(true);
    data->Open();
    EXPECT_EQ(VisibleIds(*data), (std::vector<Integer>{1, 3}));
    EXPECT_EQ(data->RecordCount(), 2);
    EXPECT_FALSE(data->IsSequenced());
    data->Last();
    EXPECT_EQ(data->RecNo(), 2);
    data->SetRecNo(1);
    EXPECT_EQ(CurrentId(*data), 1);
    EXPECT_TRUE(data->Locate("ID", 3, {}));
    EXPECT_FALSE(data->Locate("ID", 2, {}));

    data->SetFilter("NAME = 'smi*'");
    data->SetFilterOptions({foCaseInsensitive});
    EXPECT_EQ(VisibleIds(*data), (std::vector<Integer>{1, 2, 5}));
    data->SetFiltered(false);
    EXPECT_EQ(data->RecordCount(), 5);
    EXPECT_TRUE(data->IsSequenced());
}

TEST(FilteredDataSet, OnFilterRecordJoinsTheFilterText) {
    auto data = MakePeople();
    data->SetFilter("NAME = 'Smith'");
    data->SetOnFilterRecord([](TDataSet* d, bool& accept) {
        EXPECT_EQ(d->State(), dsFilter);
        accept = d->FieldByName("CITY")->AsString() == "Rome";
    });
    data->SetFiltered(true);
    data->Open();
    EXPECT_EQ(VisibleIds(*data), std::vector<Integer>{5});
    data->SetFilter("");
    EXPECT_EQ(VisibleIds(*data), (std::vector<Integer>{2, 5}));
}

TEST(FilteredDataSet, ABadFilterKeepsTheOldOne) {
    auto data = MakePeople();
    data->SetFilter("ID > 3");
    data->SetFiltered(true);
    data->Open();
    EXPECT_THROW(data->SetFilter("ID >"), EDatabaseError);
    EXPECT_EQ(data->Filter(), "ID > 3");
    EXPECT_EQ(VisibleIds(*data), (std::vector<Integer>{4, 5}));

    // A bad text is only noticed once it is in force.
    data->SetFiltered(false);
    data->SetFilter("Nowhere = 1");
    EXPECT_THROW(data->SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(data->Filtered());
}

TEST(FilteredDataSet, AnEditedRecordThatNoLongerPassesLeavesTheView) {
    auto data = MakePeople();
    data->SetFilter("CITY = 'Paris'");
    data->SetFiltered(true);
    data->Open();
    data->Edit();
    data->FieldByName("CITY")->SetAsString("Oslo");
    data->Post();
    EXPECT_EQ(CurrentId(*data), 3);
    EXPECT_EQ(VisibleIds(*data), std::vector<Integer>{3});
}
