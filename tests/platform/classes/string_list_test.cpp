/*
 * Tests the string list: its text and comma-separated forms, name=value lines, sorting, change
 * notifications, assignment, and saving to files and streams. Most tests fill a list, act on it
 * and compare its whole contents with a plain vector of strings, often from a table of cases.
 * Refused operations are checked for the exception's type and exact message, and several also for
 * a list left as it was. The failed-save test swaps a shared table of system calls and must put it
 * back for the tests that follow.
 */
#include "platform/classes/string_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"
#include "tests/platform/rtl/rtl_test_support.h"

namespace {

using TLines = std::vector<String>;

// Copies the strings out by index, so that one comparison covers their number, order and contents
// and a failure prints both sides.
TLines Items(const TStrings& list) {
    TLines result;
    for (Integer i = 0; i < list.Count(); ++i) result.push_back(list[i]);
    return result;
}

void Fill(TStrings& list, const TLines& lines) {
    for (const String& s : lines) list.Add(s);
}

TEST(StringListText, SplitsAtEveryKindOfLineBreak) {
    // A break ends a line and does not start another, so "a\r\nb\r\n" has two lines and not three,
    // while a lone break is one empty line. CR LF counts as one break, but in "a\n\rb" the LF
    // comes first, which gives two.
    const struct {
        const char* text;
        TLines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\nb", {"a", "", "b"}},
        {" x \t", {" x \t"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Items(list), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(StringListText, EveryLineEndsWithCrLf) {
    TStringList list;
    EXPECT_EQ(list.Text(), "");
    Fill(list, {"a", "", "b"});
    // The last string gets a break as well, which is what lets a list ending in an empty string
    // differ from one without it.
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

TEST(StringListCommaText, QuotesWhatWouldNotSurviveParsing) {
    // Blanks, tabs, commas and quotes force quoting, and a quote inside is doubled. A single empty
    // item must be written as two quotes, since an empty text means an empty list; two empty items
    // need no quotes, because the comma already separates them. Bytes above ASCII pass unquoted.
    const struct {
        TLines items;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"x,y"}, "\"x,y\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"a", "", "b"}, "a,,b"},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{"caf\xC3\xA9"}, "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        TStringList list;
        Fill(list, c.items);
        EXPECT_EQ(list.CommaText(), c.text) << testing::PrintToString(c.items);
    }
}

TEST(StringListCommaText, SplitsAtCommasAndUnquotedBlanks) {
    // A run of blanks separates like one blank, and blanks around a comma add no items. Two commas
    // in a row, or a comma at either end, do enclose an empty item, so "a," has two.
    const struct {
        const char* text;
        TLines items;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b,c", {"a", "b", "c"}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a ,  b  ", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {"\"\"", {""}},
        {"\"open", {"open"}},    // a missing closing quote ends at the end
        {"\"a\"b", {"a", "b"}},  // text right after a closing quote is an item of its own
        {"1,2,3,4,5,6,7,8,9,10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        // Must be gone afterwards: setting the text replaces the contents and does not add to
        // them.
        list.Add("stale");
        list.SetCommaText(c.text);
        EXPECT_EQ(Items(list), c.items) << testing::PrintToString(c.text);
    }
}

TEST(StringListCommaText, RoundTripsAwkwardItems) {
    // Outer blanks, bare quotes and a line break are what a simple join and split would lose. The
    // break inside an item survives here, whereas Text would turn it into two lines.
    const TLines items{"", " lead", "trail ", "a,b", "\"", "\"\"", "x\r\ny", "plain"};
    TStringList list;
    Fill(list, items);
    TStringList copy;
    copy.SetCommaText(list.CommaText());
    EXPECT_EQ(Items(copy), items);
}

TEST(StringListNames, SplitAtTheFirstEqualsSign) {
    TStringList list;
    Fill(list, {"Width=10", "plain", "Path=a=b", "Empty="});
    EXPECT_EQ(list.Names(0), "Width");
    // A line without an equals sign has neither name nor value, so IndexOfName does not find
    // "plain" either.
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.Names(2), "Path");
    // The split is at the first equals sign; a later one belongs to the value.
    EXPECT_EQ(list.ValueFromIndex(2), "a=b");
    EXPECT_EQ(list.ValueFromIndex(1), "");
    EXPECT_EQ(list.Values("width"), "10");  // names compare ignoring case
    EXPECT_EQ(list.Values("Empty"), "");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.IndexOfName("PATH"), 2);
    EXPECT_EQ(list.IndexOfName("plain"), -1);

    // Three outcomes: an existing name changes in place, an unknown one is added at the end, and
    // an empty value removes the line. "Empty=" stays because nothing was assigned to it.
    list.SetValues("Width", "20");
    list.SetValues("Height", "5");
    list.SetValues("Path", "");
    EXPECT_EQ(Items(list), (TLines{"Width=20", "plain", "Empty=", "Height=5"}));
}

TEST(StringList, BadIndexesRaiseWithTheIndex) {
    TStringList list;
    Fill(list, {"a", "b", "c"});
    // The message names the offending index even when it is the second argument, as with Exchange
    // and Move. Insert is tried at 4, since 3 is the end of the list and a place to append.
    const struct {
        const char* what;
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {"Strings", [&] { list.Strings(3); }, "List index out of bounds (3)"},
        {"Objects", [&] { list.Objects(-1); }, "List index out of bounds (-1)"},
        {"SetStrings", [&] { list.SetStrings(9, "x"); }, "List index out of bounds (9)"},
        {"SetObjects", [&] { list.SetObjects(3, nullptr); }, "List index out of bounds (3)"},
        {"Delete", [&] { list.Delete(3); }, "List index out of bounds (3)"},
        {"Insert", [&] { list.Insert(4, "x"); }, "List index out of bounds (4)"},
        {"Exchange", [&] { list.Exchange(0, 3); }, "List index out of bounds (3)"},
        {"Move", [&] { list.Move(1, 3); }, "List index out of bounds (3)"},
        {"Names", [&] { list.Names(5); }, "List index out of bounds (5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError<EStringListError>(c.action, c.message);
    }
    // None of the refused calls may have changed the list before raising.
    EXPECT_EQ(Items(list), (TLines{"a", "b", "c"}));
}

TEST(StringList, EditsKeepStringsAndObjectsTogether) {
    TStringList list;
    TStringList marker1, marker2;
    list.AddObject("one", &marker1);
    list.Add("two");
    // The list is now zero, one, two, so marker1 has moved from index 0 to 1 along with its
    // string.
    list.InsertObject(0, "zero", &marker2);
    EXPECT_EQ(list.Objects(1), &marker1);
    // The string is taken out first and then put in at index 2 of the result, which makes it the
    // last one.
    list.Move(0, 2);
    EXPECT_EQ(Items(list), (TLines{"one", "two", "zero"}));
    EXPECT_EQ(list.Objects(2), &marker2);
    list.Exchange(0, 2);
    EXPECT_EQ(Items(list), (TLines{"zero", "two", "one"}));
    EXPECT_EQ(list.Objects(0), &marker2);
    EXPECT_EQ(list.Objects(2), &marker1);
    EXPECT_EQ(list.IndexOf("TWO"), 1);  // case-insensitive by default
    EXPECT_EQ(list.IndexOf("three"), -1);
    list.Delete(1);
    EXPECT_EQ(Items(list), (TLines{"zero", "one"}));
}

// The list holds a, b, c when "B" arrives, which equals "b" because case is ignored. Depending on
// the mode it is dropped, inserted in front of its equal or refused with an exception.
TEST(StringListSorted, EachDuplicatesMode) {
    const struct {
        TDuplicates mode;
        TLines expected;
        bool raises;
    } cases[] = {
        {dupIgnore, {"a", "b", "c"}, false},
        {dupAccept, {"a", "B", "b", "c"}, false},  // goes before its equals
        {dupError, {"a", "b", "c"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.mode);
        Fill(list, {"c", "a", "b"});
        if (c.raises) {
            ExpectError<EStringListError>([&] { list.Add("B"); }, "String list does not allow duplicates");
        } else {
            // With dupIgnore this is the index of the "b" already there, with dupAccept that of
            // the new "B". Both are 1, because the new string goes first.
            const Integer index = list.Add("B");
            EXPECT_EQ(index, 1);  // the first of the equal ones
        }
        EXPECT_EQ(Items(list), c.expected);
    }
}

TEST(StringListSorted, FindGivesThePlaceOfMissingStrings) {
    TStringList list;
    list.SetSorted(true);
    Fill(list, {"delta", "Bravo", "alpha", "charlie"});
    EXPECT_EQ(Items(list), (TLines{"alpha", "Bravo", "charlie", "delta"}));
    Integer index = -1;
    EXPECT_TRUE(list.Find("CHARLIE", index));
    EXPECT_EQ(index, 2);
    // On a miss the index is where the string would have to go: "beta" sorts between "alpha" and
    // "Bravo", giving 1, and "zulu" comes after the last, giving 4, which equals the count.
    EXPECT_FALSE(list.Find("beta", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find("zulu", index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(list.IndexOf("bravo"), 1);
    EXPECT_EQ(list.IndexOf("echo"), -1);
}

TEST(StringListSorted, PositionalChangesAreRefused) {
    TStringList list;
    Fill(list, {"b", "a"});
    // Switching sorting on reorders the strings already present, not just those added later.
    list.SetSorted(true);
    EXPECT_EQ(Items(list), (TLines{"a", "b"}));
    const char* message = "Operation not allowed on sorted list";
    // Each of these would let the caller choose a position and could break the order that the
    // search relies on.
    ExpectError<EStringListError>([&] { list.Insert(0, "c"); }, message);
    ExpectError<EStringListError>([&] { list.SetStrings(0, "c"); }, message);
    ExpectError<EStringListError>([&] { list.Move(0, 1); }, message);
    EXPECT_EQ(Items(list), (TLines{"a", "b"}));
}

TEST(StringListSorted, OrderFollowsTheLocaleIgnoringCase) {
    TStringList list;
    Fill(list, {"cote", "Banana", "c\xC3\xB4te", "apple", "banana"});
    list.SetSorted(true);
    // "Banana" and "banana" are equal when case is ignored, so their places 1 and 2 are left
    // unchecked.
    EXPECT_EQ(list[0], "apple");
    EXPECT_EQ(list[3], "cote");
    EXPECT_EQ(list[4], "c\xC3\xB4te");
    EXPECT_EQ(list.IndexOf("APPLE"), 0);
}

TEST(StringList, CustomSortUsesTheGivenOrder) {
    TStringList list;
    Fill(list, {"ccc", "a", "bb", "dddd"});
    list.CustomSort([](TStringList* l, Integer a, Integer b) {
        // A positive result puts the first string after the second: for "a" and "bb" it is 2 - 1 =
        // 1, so the longer one leads. The sizes are cast before subtracting, because an unsigned
        // difference would wrap around instead of going negative.
        return static_cast<int>(l->Strings(b).size()) - static_cast<int>(l->Strings(a).size());
    });
    EXPECT_EQ(Items(list), (TLines{"dddd", "ccc", "bb", "a"}));
}

// Counts the notifications of a list.
struct TNotifications {
    int changing = 0;
    int changed = 0;
    // The handlers capture this object's address, so it must not be copied or moved while the list
    // can still call them.
    explicit TNotifications(TStringList& list) {
        list.OnChanging = [this](TObject*) { ++changing; };
        list.OnChange = [this](TObject*) { ++changed; };
    }
};

TEST(StringListNotifications, OneEachPerChangeOutsideUpdates) {
    TStringList list;
    TNotifications n(list);
    list.Add("a");
    list.Add("b");
    list.SetStrings(0, "c");
    list.Delete(1);
    // Two adds, one replacement and one deletion, each announced once before and once after.
    EXPECT_EQ(n.changing, 4);
    EXPECT_EQ(n.changed, 4);
    list.SetText("x\ny\nz");  // one batch
    EXPECT_EQ(n.changing, 5);
    EXPECT_EQ(n.changed, 5);
}

TEST(StringListNotifications, OnlyAtTheEndOfTheOutermostUpdateAndOnlyIfChanged) {
    TStringList list;
    TNotifications n(list);
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("a");
    list.Add("b");
    list.EndUpdate();
    // Announced at the first change, while the updates are still open. The inner EndUpdate closes
    // one level and says nothing yet.
    EXPECT_EQ(n.changing, 1);
    EXPECT_EQ(n.changed, 0);
    list.Exchange(0, 1);
    list.EndUpdate();
    EXPECT_EQ(n.changing, 1);
    EXPECT_EQ(n.changed, 1);

    list.BeginUpdate();
    list.IndexOf("a");
    list.Clear();
    list.Clear();
    list.EndUpdate();
    // However many calls were made inside, the update ends in one notification.
    EXPECT_EQ(n.changed, 2);

    list.BeginUpdate();  // nothing changes
    list.IndexOf("a");
    list.EndUpdate();
    // Opening an update does not announce anything by itself, so an update that merely searches
    // leaves both counters alone.
    EXPECT_EQ(n.changing, 2);
    EXPECT_EQ(n.changed, 2);
    list.EndUpdate();  // unbalanced: ignored
    EXPECT_EQ(n.changed, 2);
}

// A persistent that is not a string list.
class TOtherPersistent : public TPersistent {
    QZ_OBJECT(TOtherPersistent, TPersistent)
};
QZ_DEFINE_CLASS(TOtherPersistent)

TEST(StringList, AssignCopiesFromAnyStringsAndRefusesOthers) {
    TStringList source;
    TStringList marker;
    source.AddObject("x", &marker);
    source.Add("y");
    TStringList list;
    TNotifications n(list);
    Fill(list, {"old1", "old2"});
    list.Assign(&source);
    EXPECT_EQ(Items(list), (TLines{"x", "y"}));
    // The object pointer is copied with its string, so both lists now refer to the same marker.
    EXPECT_EQ(list.Objects(0), &marker);
    EXPECT_EQ(n.changed, 3);  // the two adds, then the assignment as one change
    EXPECT_TRUE(list.Equals(source));

    TOtherPersistent other;
    // Both directions fail with the same wording, the source named first and the target second.
    ExpectError<EConvertError>([&] { list.Assign(&other); }, "Cannot assign a TOtherPersistent to a TStringList");
    ExpectError<EConvertError>([&] { other.Assign(&list); }, "Cannot assign a TStringList to a TOtherPersistent");
}

TEST(StringList, EqualsComparesStringsExactly) {
    TStringList a, b;
    Fill(a, {"x", "y"});
    Fill(b, {"x", "Y"});
    // Case counts here, although IndexOf ignores it by default.
    EXPECT_FALSE(a.Equals(b));
    b.SetStrings(1, "y");
    EXPECT_TRUE(a.Equals(b));
    // An empty string is still an item, so the lists differ in length.
    b.Add("");
    EXPECT_FALSE(a.Equals(b));
}

TEST(StringList, AddStringsOfItselfDoublesOnce) {
    TStringList list;
    Fill(list, {"a", "b"});
    // Source and target are the same list and grow together. The number of strings to copy has to
    // be settled beforehand, or the loop would never reach the end.
    list.AddStrings(list);
    EXPECT_EQ(Items(list), (TLines{"a", "b", "a", "b"}));
}

// Counts how many of its kind are alive.
class TCounted : public TObject {
public:
    // Keeps a reference to the caller's counter, which therefore has to outlive the object.
    explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
    ~TCounted() override { --FAlive; }

private:
    int& FAlive;
};

TEST(StringList, ObjectsStayTheCallers) {
    int alive = 0;
    // These live on the stack, so a list that freed its objects would destroy them twice. Deleting
    // an item, clearing the list and destroying it are each tried with an object present.
    TCounted first(alive), second(alive);
    {
        TStringList list;
        list.AddObject("a", &first);
        list.AddObject("b", &second);
        list.Delete(0);
        list.Clear();
        list.AddObject("c", &first);
    }
    EXPECT_EQ(alive, 2);
}

TEST(StringListFiles, SaveAndLoadRoundTrip) {
    const String fileName = (OutputFolder() / "string_list_roundtrip.txt").string();
    TStringList list;
    Fill(list, {"first", "", "caf\xC3\xA9"});
    list.SaveToFile(fileName);
    TStringList loaded;
    loaded.Add("stale");
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(Items(loaded), Items(list));

    TMemoryStream stream;
    list.SaveToStream(stream);
    EXPECT_EQ(stream.Size(), 16);
    // Just past the first line, so the empty line is the first one loaded.
    stream.SetPosition(7);  // loading reads from the position on
    loaded.LoadFromStream(stream);
    EXPECT_EQ(Items(loaded), (TLines{"", "caf\xC3\xA9"}));
}

// Counts the direct entries of the folder, without descending into subfolders.
std::ptrdiff_t FilesInFolder(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(StringListFiles, AFailedSaveLeavesTheOldFileWhole) {
    // A folder of its own: other test programs write into the output folder meanwhile.
    const std::filesystem::path folder = OutputFolder() / "string_list_failed_save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const String fileName = (folder / "string_list_failed_save.txt").string();
    TStringList old;
    Fill(old, {"old", "lines"});
    old.SaveToFile(fileName);

    // Taken after the first save, so the saved file itself is included and a leftover would raise
    // the number by one.
    const auto filesBefore = FilesInFolder(folder);
    // A copy of the current calls. The table is shared by the whole program, so it must be
    // restored before another save.
    const TSafeSaveCalls system = SafeSaveCalls();
    // Fails the way the system call does on a full disk, with -1 and the reason in errno.
    SafeSaveCalls().Write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    TStringList longer;
    Fill(longer, {"a", "much", "longer", "list", "that", "does", "not", "fit"});
    EXPECT_THROW(longer.SaveToFile(fileName), EWriteError);
    // Reached even if the expectation above fails, because EXPECT_THROW records the failure and
    // goes on.
    SafeSaveCalls() = system;

    TStringList loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(Items(loaded), Items(old));
    EXPECT_EQ(FilesInFolder(folder), filesBefore);  // no temporary file left behind
}

TEST(StringListFiles, MissingFileRaisesAndKeepsTheList) {
    const String fileName = (OutputFolder() / "no_such_file.txt").string();
    TStringList list;
    list.Add("kept");
    // The file must be opened before the list is emptied; the other way round the caller would
    // lose its strings to a mistyped name.
    ExpectError<EFOpenError>([&] { list.LoadFromFile(fileName); },
                             "Cannot open file \"" + fileName + "\". No such file or directory");
    EXPECT_EQ(Items(list), (TLines{"kept"}));
}

}  // namespace
