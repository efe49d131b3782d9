// Values bound to statements: what each kind stores, and that a statement
// bound again and again keeps every parameter's own value. Dates as stored
// text, and threads sharing one connection.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/data/kept_rows.h"
#include "platform/data/sqlite_storage.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
#include "sqlite_fixture.h"

namespace {

// Holds one connection to the test's folder and one table, Slots, which the tests fill through
// bound statements and read back through Stored. Stored returns both the value and SQLite's own
// name for its storage class, so a test sees what Bind really wrote and not just a value that
// converts back.
class StorageBindTest : public SqliteFolderTest {
protected:
    // The base SetUp comes first because it makes the empty folder and sets Folder, which Open
    // needs.
    void SetUp() override {
        SqliteFolderTest::SetUp();
        Database = TSQLiteDatabase::Open(Folder);
        // The columns declare no type, so SQLite converts nothing on insert. In a TEXT column a
        // bound number would turn into text by itself, and typeof would no longer show what Bind
        // chose.
        Database->Exec("CREATE TABLE Slots (A, B, C)");
    }

    // Column `col` of the row with rowid `id` and its storage class.
    std::pair<Variant, String> Stored(Int64 id, Integer col, TFieldType type) {
        // The three typeof results follow the three columns in the same order, so the storage
        // class of column `col` stands at `col + 3`: for B, 1 and 4.
        TSQLiteStatement read(*Database, "SELECT A, B, C, typeof(A), typeof(B), typeof(C) FROM Slots WHERE rowid = ?1");
        read.Bind(1, Variant(id), ftLargeint);
        EXPECT_TRUE(read.Step());
        return {read.Column(col, type), read.Column(col + 3, ftUnknown).AsString()};
    }

    // LastInsertRowId belongs to a connection, so the tests insert and ask for the id through this
    // same one.
    std::shared_ptr<TSQLiteDatabase> Database;
};

TEST_F(StorageBindTest, EachKindIsStoredAsItsTextOrNumber) {
    const TDateTime leapDay = EncodeDate(2024, 2, 29);
    // Five milliseconds show the padding: the stored text must end in ".005", not ".5".
    const TDateTime lastMilli = EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 5);
    const String longText = String(300, 'x') + "end";
    // The length is given because a String made from the bare literal would stop at the zero byte
    // and hold "a" alone instead of three bytes.
    const String withZero("a\0b", 3);
    // One binding: `value` is bound as kind `type`, and the column must then hold `stored` with
    // the storage class `storage`.
    struct TCase {
        const char* name;
        Variant value;
        TFieldType type;
        Variant stored;  // as read back with ftUnknown
        const char* storage;
    };
    // The kind decides the stored form, not the value alone: 42 bound as ftString becomes the text
    // "42", and a timestamp at midnight keeps its "00:00:00". A date bound with ftUnknown is
    // written in full, with its time. The integer, 1 shifted by 40, does not fit in 32 bits, so a
    // narrowed binding would show.
    const TCase cases[] = {
        {"short text", Variant("plain"), ftString, Variant("plain"), "text"},
        {"long text", Variant(longText), ftMemo, Variant(longText), "text"},
        {"number as text", Variant(42), ftString, Variant("42"), "text"},
        {"bytes with a zero", Variant(withZero), ftBlob, Variant(withZero), "blob"},
        {"date", VarFromDateTime(leapDay), ftDate, Variant("2024-02-29"), "text"},
        {"first storable day", VarFromDateTime(EncodeDate(1, 1, 1)), ftDate, Variant("0001-01-01"), "text"},
        {"time", VarFromDateTime(EncodeTime(7, 5, 3, 0)), ftTime, Variant("07:05:03"), "text"},
        {"date and time", VarFromDateTime(lastMilli), ftDateTime, Variant("1999-12-31 23:59:59.005"), "text"},
        {"timestamp at midnight", VarFromDateTime(leapDay), ftTimeStamp, Variant("2024-02-29 00:00:00"), "text"},
        {"date of no kind", VarFromDateTime(lastMilli), ftUnknown, Variant("1999-12-31 23:59:59.005"), "text"},
        {"text of no kind", Variant("free"), ftUnknown, Variant("free"), "text"},
        {"integer", Variant(Int64{1} << 40), ftLargeint, Variant(Int64{1} << 40), "integer"},
        {"float", Variant(0.25), ftFloat, Variant(0.25), "real"},
        {"null text", Null(), ftString, Null(), "null"},
    };
    // One statement for every case: each binding replaces the one before.
    TSQLiteStatement insert(*Database, "INSERT INTO Slots (A) VALUES (?1)");
    for (const TCase& c : cases) {
        insert.Bind(1, c.value, c.type);
        insert.Step();
        // SQLite accepts new bindings only on a statement that has been reset since its last step,
        // so the reset must come before the next case binds.
        insert.Reset();
        const auto [value, storage] = Stored(Database->LastInsertRowId(), 0, ftUnknown);
        EXPECT_EQ(storage, c.storage) << c.name;
        EXPECT_EQ(VarCompareValue(value, c.stored), vrEqual) << c.name << ": " << VarToStr(value);
        // Under ftUnknown a stored date comes back as plain text, so only cases with a kind of
        // their own are read a second time. The String around "null" makes this a comparison of
        // contents, not of pointers.
        if (c.type != ftUnknown && c.storage != String("null")) {
            // Read back as its own kind, the value is the one bound.
            const Variant own = Stored(Database->LastInsertRowId(), 0, c.type).first;
            // VarCompareValue compares across variant types: the 42 bound as ftString is read back
            // as "42" and must still count as equal to the number.
            EXPECT_EQ(VarCompareValue(own, c.value), vrEqual) << c.name << ": " << VarToStr(own);
        }
    }
}

// Column A holds empty text, B Null and C a blob of no bytes. SQLite returns a null pointer for
// the data of an empty blob just as for Null, so the pointer alone cannot tell C from B; the
// column's type has to.
TEST_F(StorageBindTest, TextKindsTellNullFromEmptyTextAndBytes) {
    Database->Exec("INSERT INTO Slots (A, B, C) VALUES ('', NULL, x'')");
    TSQLiteStatement read(*Database, "SELECT A, B, C FROM Slots");
    ASSERT_TRUE(read.Step());
    for (const TFieldType type : {ftString, ftFixedChar, ftMemo}) {
        for (const Integer col : {0, 2}) {
            const Variant value = read.Column(col, type);
            // The variant's type is checked beside its text, so a Null that happened to convert to
            // "" would not pass for an empty string.
            EXPECT_EQ(VarType(value), varString) << "column " << col << " as " << type;
            EXPECT_EQ(value.AsString(), "") << "column " << col << " as " << type;
        }
        EXPECT_TRUE(VarIsNull(read.Column(1, type))) << type;
    }
}

// SQLite keeps bindings across a reset, and the second insert relies on it: it rebinds ?2 alone
// and must store "one", "two" and the long text. The first row must still hold "one", "2020-01-02"
// and the long text.
TEST_F(StorageBindTest, EveryParameterKeepsItsOwnTextUntilBoundAgain) {
    TSQLiteStatement insert(*Database, "INSERT INTO Slots (A, B, C) VALUES (?1, ?2, ?3)");
    const String longText = String(100, 'y');
    // The Variant passed here is a temporary that is gone before Step runs, so the text has to
    // outlive the argument it came from.
    insert.Bind(1, Variant("one"), ftString);
    insert.Bind(2, VarFromDateTime(EncodeDate(2020, 1, 2)), ftDate);
    insert.Bind(3, Variant(longText), ftMemo);
    insert.Step();
    insert.Reset();
    // The id is taken before the next insert, which replaces the connection's last row id.
    const Int64 first = Database->LastInsertRowId();
    // Only the second parameter changes; the others stay as they were bound.
    insert.Bind(2, Variant("two"), ftString);
    insert.Step();
    insert.Reset();
    const Int64 second = Database->LastInsertRowId();
    EXPECT_EQ(Stored(first, 0, ftString).first.AsString(), "one");
    EXPECT_EQ(Stored(first, 1, ftString).first.AsString(), "2020-01-02");
    EXPECT_EQ(Stored(first, 2, ftString).first.AsString(), longText);
    EXPECT_EQ(Stored(second, 0, ftString).first.AsString(), "one");
    EXPECT_EQ(Stored(second, 1, ftString).first.AsString(), "two");
    EXPECT_EQ(Stored(second, 2, ftString).first.AsString(), longText);
}

// Parameters are numbered from 1 and this statement has only ?1, so 0 and 2 fall on either side of
// it. Number 2 is tried with a text and with an integer. Day -700000 lies before -693593, which is
// 0001-01-01, the first day that can be stored.
TEST_F(StorageBindTest, AParameterTheStatementLacksOrADateOutOfRangeIsAnEngineError) {
    TSQLiteStatement insert(*Database, "INSERT INTO Slots (A) VALUES (?1)");
    EXPECT_THROW(insert.Bind(0, Variant("x"), ftString), EDBEngineError);
    EXPECT_THROW(insert.Bind(2, Variant("x"), ftString), EDBEngineError);
    EXPECT_THROW(insert.Bind(2, Variant(1), ftInteger), EDBEngineError);
    EXPECT_THROW(insert.Bind(1, VarFromDateTime(-700000), ftDate), EDBEngineError);
    // The statement is still good for a value it has a place for.
    insert.Bind(1, Variant("kept"), ftString);
    insert.Step();
    EXPECT_EQ(Stored(Database->LastInsertRowId(), 0, ftString).first.AsString(), "kept");
}

// The stored text of a date or time, made the long way from the calendar
// routines' own parts.
String ExpectedStorage(TDateTime value, TFieldType type) {
    Word year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    // Even if every Word held 65535, the longest format would take 35 characters and the closing
    // zero, so 48 bytes are enough.
    char text[48];
    if (type == ftDate) std::snprintf(text, sizeof text, "%04u-%02u-%02u", year, month, day);
    else if (type == ftTime) std::snprintf(text, sizeof text, "%02u:%02u:%02u", hour, minute, second);
    else std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", year, month, day, hour, minute, second);
    String result = text;
    // Milliseconds appear only when there are some, and always as three digits: 5 gives ".005" and
    // 0 gives nothing. A ftDate text has no time part at all.
    if (type != ftDate && msec != 0) {
        std::snprintf(text, sizeof text, ".%03u", msec);
        result += text;
    }
    return result;
}

TEST(DateTimeStorage, EveryDayAndTimeIsWrittenAsTheCalendarHasIt) {
    // Each value collected here is written as a date, a time and both, and compared with the text
    // ExpectedStorage builds from the decoded parts.
    std::vector<TDateTime> values;
    // Days across the whole storable range, both sides of 1899-12-30, with
    // times that do and do not round up to the next day.
    for (Int64 day = -693593; day <= 2958465; day += 997) values.push_back(static_cast<TDateTime>(day));
    // These days surround the leap year rules: 1600 and 2000 have a February 29, 1900 does not.
    // They also supply both ends of the range, since steps of 997 from -693593 stop at 2958418, 47
    // days short of 9999-12-31.
    for (const TDateTime day : {EncodeDate(1, 1, 1), EncodeDate(1600, 2, 29), EncodeDate(1899, 12, 30),
                                EncodeDate(1900, 2, 28), EncodeDate(1900, 3, 1), EncodeDate(2000, 2, 29),
                                EncodeDate(2000, 3, 1), EncodeDate(2024, 12, 31), EncodeDate(9999, 12, 31)}) {
        values.push_back(day);
        // For a day after 1899-12-30 the sum stands about nine microseconds before the next
        // midnight and rounds up to it. The last day is left out because rounding would carry it
        // into the year 10000.
        if (day < EncodeDate(9999, 12, 31)) values.push_back(day + 0.9999999999);
        // A TDateTime before day 0 keeps its time as a distance from zero: -1.25 is 06:00 on day
        // -1, not 18:00 on day -2. The time is therefore subtracted from negative days and added
        // to the others.
        for (const TDateTime time : {EncodeTime(0, 0, 0, 1), EncodeTime(12, 30, 15, 250), EncodeTime(23, 59, 59, 999)})
            values.push_back(day >= 0 ? day + time : day - time);
    }
    for (const TDateTime value : values)
        for (const TFieldType type : {ftDate, ftTime, ftDateTime})
            ASSERT_EQ(DateTimeToStorage(value, type), ExpectedStorage(value, type)) << value << " as " << type;
}

// The round trip: each day is written by DateTimeToStorage, read by StorageToDateTime and must
// come back as exactly the same number.
TEST(DateTimeStorage, EveryStoredDayIsReadAsTheDayItNames) {
    std::vector<TDateTime> days;
    for (Int64 day = -693593; day <= 2958465; day += 997) days.push_back(static_cast<TDateTime>(day));
    // Around the ends of months, leap days and era boundaries.
    for (const Word year : {1, 4, 99, 100, 400, 1600, 1899, 1900, 2000, 2023, 2024, 9999})
        for (Word month = 1; month <= 12; ++month) {
            days.push_back(EncodeDate(year, month, 1));
            // DaysInAMonth supplies the last day, so February ends on the 28th in 1900 and on the
            // 29th in 2000.
            days.push_back(EncodeDate(year, month, DaysInAMonth(year, month)));
        }
    for (const TDateTime day : days) {
        // The start value is no storable day, so a call that returned true without setting `read`
        // would fail the comparison below.
        TDateTime read = -1e9;
        ASSERT_TRUE(StorageToDateTime(DateTimeToStorage(day, ftDate), read)) << day;
        ASSERT_EQ(read, day) << DateTimeToStorage(day, ftDate);
    }
}

TEST(DateTimeStorage, TextNamingNoCalendarDayIsNoDate) {
    // Besides days the calendar lacks, these probe the digit check. '/' and ':' are the characters
    // just before '0' and just after '9', and the bytes of "é" are negative where char is signed.
    // "2000-1-010" has the right length with a dash out of place. One literal is split after \xa9
    // because a hex escape would otherwise take in the digits that follow it.
    for (const char* text : {"2001-02-29", "1900-02-29", "2000-02-30", "2000-04-31", "2000-13-01", "2000-00-10",
                             "2000-01-00", "2000-01-32", "0000-01-01", "2x00-01-01", "2000-01-3a", "2000-1-010",
                             "2000-01-1:", "2000-0/-01", "20:0-01-01", "2000-01-\xc3\xa9",
                             "\xc3\xa9"
                             "00-01-01",
                             "2000/01/01", "2000-01-01 "}) {
        TDateTime read = 0;
        EXPECT_FALSE(StorageToDateTime(text, read)) << text;
    }
    // A valid leap day shows that the refusals above come from the texts and not from a reader
    // that refuses everything.
    TDateTime read = 0;
    EXPECT_TRUE(StorageToDateTime("2000-02-29", read));
    EXPECT_EQ(read, EncodeDate(2000, 2, 29));
}

// A column's dates read one after another, each right after another of its
// month (the reader then takes the day from the month it remembers): every
// text reads as StorageToDateTime reads it alone, refused where it refuses.
TEST(DateTimeStorage, AColumnReadRowByRowReadsEachDateAsAlone) {
    // First come 487 consecutive days, which cross two year ends, the leap February of 2000 and
    // the common one of 2001. The pairs below follow in the same list.
    std::vector<String> texts;
    for (TDateTime day = EncodeDate(1999, 12, 1); day <= EncodeDate(2001, 3, 31); day += 1)
        texts.push_back(DateTimeToStorage(day, ftDate));
    // `Before` is read first so that the reader has a month to remember when it meets `Text`.
    struct TCase {
        const char* Before;  // a date of the month
        const char* Text;
    };
    // In "2023-02-01" then "2023-02-29" the year and month match, so only the month's length can
    // refuse the second. Other pairs change the month or the year alone, spoil a digit of the day
    // or the year, or add a time to one of the two texts.
    const TCase cases[] = {
        {"2024-02-01", "2024-02-29"},          {"2023-02-01", "2023-02-29"}, {"2023-02-01", "2023-02-28"},
        {"1900-02-28", "1900-02-29"},          {"2000-04-01", "2000-04-31"}, {"2000-04-01", "2000-04-30"},
        {"2000-04-01", "2000-04-00"},          {"2000-04-01", "2000-04-3a"}, {"2000-04-01", "2000-04-1:"},
        {"2000-04-01", "2000-04-1 "},          {"2000-04-01", "2000-04-/1"}, {"2000-04-01", "2000-04-01 "},
        {"2000-04-01", "2000-04-9\xff"},       {"2000-04-01", "13:45:00"},   {"2000-04-01", "2000-04-02 13:45:00.250"},
        {"2000-04-01 13:45:00", "2000-04-15"}, {"0001-01-01", "0001-01-31"}, {"9999-12-31", "9999-12-01"},
        {"2000-04-01", "2000-05-01"},          {"2000-04-01", "2001-04-01"}, {"2000-04-01", "20:0-04-01"}};
    for (const TCase& c : cases) {
        texts.push_back(c.Before);
        texts.push_back(c.Text);
    }
    // One reader serves the whole list, because what it remembers from one text to the next is
    // what is being tested. A refused text must not spoil the reading of the one after it.
    TStoredDateReader reader;
    for (const String& text : texts) {
        // Both start from the same impossible day, and the values are compared only where the text
        // was accepted.
        TDateTime alone = -1e9, read = -1e9;
        const bool aloneRead = StorageToDateTime(text, alone);
        ASSERT_EQ(reader.Read(text, read), aloneRead) << text;
        if (aloneRead) {
            ASSERT_EQ(read, alone) << text;
        }
    }
}

TEST(DateTimeStorage, ADateOutsideTheCalendarIsRefusedButATimeIsNot) {
    // The two numbers lie two days outside the range, which runs from -693593 to 2958465. NaN
    // compares false with every bound, so a range check must be put so that NaN fails it. As a
    // time, the whole numbers have no fraction and give midnight, and NaN is expected to give the
    // same.
    for (const TDateTime value : {-693595.0, 2958467.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(DateTimeToStorage(value, ftDate), EDBEngineError) << value;
        EXPECT_THROW(DateTimeToStorage(value, ftDateTime), EDBEngineError) << value;
        EXPECT_EQ(DateTimeToStorage(value, ftTime), "00:00:00") << value;
    }
}

// A window's rows read with their ids: every id comes, in order, while the
// values are kept only up to the row that would take them past the byte
// limit, or up to a value that cannot be read; whether the key is the row id
// read with the values or a column of its own, through SQLite's own loop and
// the one every engine has.
TEST_F(SqliteFolderTest, AWindowReadKeepsItsRowsUpToTheByteLimitOrAnUnreadableValueAndReadsEveryId) {
    auto database = TSQLiteDatabase::Open(Folder);
    database->Exec("CREATE TABLE Sales (Code INTEGER PRIMARY KEY, Name VARCHAR(40), Day DATE)");
    constexpr Int64 rowCount = 12;
    // Each name has a length and a letter of its own: code 1 gives "bbb" and code 12 gives 36
    // times 'm', which still fits the 40 characters declared.
    auto nameOf = [](Int64 code) { return String(static_cast<size_t>(code) * 3, static_cast<char>('a' + code)); };
    // Row 9 gets the day "2024-03-3x", which no date reader accepts, so at most the eight rows
    // before it can be kept.
    for (Int64 code = 1; code <= rowCount; ++code)
        database->Exec("INSERT INTO Sales VALUES (" + std::to_string(code) + ", '" + nameOf(code) + "', '2024-03-" +
                       (code == 9 ? String("3x") : (code < 10 ? "0" : "") + std::to_string(code)) + "')");
    // Three cells a row, and its name's bytes.
    auto bytesOf = [&](Int64 rows) {
        // A row counts 16 bytes for each of its three cells and the length of its name. Five rows
        // make 5 * 48 + 45 = 285 bytes, and the sixth adds 48 + 18 = 66.
        size_t bytes = 0;
        for (Int64 code = 1; code <= rows; ++code) bytes += 3 * 16 + nameOf(code).size();
        return bytes;
    };
    const std::vector<TFieldType> types{ftInteger, ftString, ftDate};
    // RowIdColumn 0 means the key is the first of the value columns. With -1 the row id is
    // selected in front of the values and is not one of them.
    struct TCase {
        const char* Name;
        Integer RowIdColumn;
        bool EveryEngine;  // the loop of TStorageStatement, not SQLite's own
        size_t MaxBytes;
        size_t Kept;
    };
    // A limit of 285 is met exactly by row 5, which is still kept; 288 leaves three bytes, too few
    // for row 6. With room for all twelve rows only the unreadable date of row 9 ends the keeping,
    // at 8.
    const TCase cases[] = {
        {"limit, key in place", 0, false, bytesOf(5) + 3, 5},
        {"limit, key apart", -1, false, bytesOf(5), 5},
        {"limit, every engine", 0, true, bytesOf(5) + 3, 5},
        {"unreadable date, key in place", 0, false, bytesOf(rowCount), 8},
        {"unreadable date, key apart, every engine", -1, true, bytesOf(rowCount), 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The select list has to agree with RowIdColumn: an extra leading rowid goes with -1 only.
        TSQLiteStatement stmt(*database, c.RowIdColumn >= 0 ? "SELECT Code, Name, Day FROM Sales ORDER BY Code"
                                                            : "SELECT rowid, Code, Name, Day FROM Sales ORDER BY Code");
        std::vector<Int64> ids;
        TKeptRows kept;
        kept.Reset(types.size());
        Int64 steps = 0;
        SetRowStepHook([&] { ++steps; });
        // The hook refers to the local `steps`, and a failed ASSERT leaves the test early, so the
        // hook is taken off by a scope guard, which runs before `steps` is gone.
        TScopeExit unhook([] { SetRowStepHook(nullptr); });
        {
            const TStorageLock lock(*database);
            // Naming the base class in the call runs its loop although the object is a
            // TSQLiteStatement; the plain call runs SQLite's own.
            if (c.EveryEngine)
                stmt.TStorageStatement::ReadKeptRows(types.data(), types.size(), c.RowIdColumn, ids, kept, c.MaxBytes,
                                                     lock);
            else stmt.ReadKeptRows(types.data(), types.size(), c.RowIdColumn, ids, kept, c.MaxBytes, lock);
        }
        std::vector<Int64> expectedIds;
        for (Int64 code = 1; code <= rowCount; ++code) expectedIds.push_back(code);
        EXPECT_EQ(ids, expectedIds);
        // Twelve steps for twelve rows: going on after the keeping stops does not read a row
        // twice, and finding the end is not counted as a row.
        EXPECT_EQ(steps, rowCount);
        // An ASSERT, because the loop below reads rows up to c.Kept and must not run past those
        // present.
        ASSERT_EQ(kept.RowCount(), c.Kept);
        for (size_t row = 0; row < c.Kept; ++row) {
            ASSERT_TRUE(kept.Kept(row));
            std::vector<Variant> values(types.size());
            kept.Read(row, values.data());
            const Int64 code = static_cast<Int64>(row) + 1;
            EXPECT_EQ(values[0].AsInt64(), code);
            EXPECT_EQ(values[1].AsString(), nameOf(code));
            EXPECT_EQ(values[2].AsDateTime(), EncodeDate(2024, 3, static_cast<Word>(code)));
        }
    }
}

// Every field kind reads a stored whole number (and Null) in a window as
// that kind reads it, through SQLite's own loop and the one every engine has.
TEST_F(SqliteFolderTest, AWindowReadsEachKindAsItsOwnValue) {
    auto database = TSQLiteDatabase::Open(Folder);
    // N has no declared type, so the 7 stays an integer in the file and any conversion seen below
    // is made by the reading.
    database->Exec("CREATE TABLE Numbers (N); INSERT INTO Numbers VALUES (7), (NULL)");
    struct TKind {
        TFieldType Type;
        Variant Seven;
    };
    // `Seven` is what the stored 7 becomes in each kind: the text "7", true, 7.0 or a Currency.
    // For the date kinds the number is the TDateTime itself, so 7 is 1900-01-06.
    const TKind kinds[] = {
        {ftString, Variant("7")},         {ftFixedChar, Variant("7")},
        {ftWideString, Variant("7")},     {ftMemo, Variant("7")},
        {ftFmtMemo, Variant("7")},        {ftUnknown, Variant(7)},
        {ftLargeint, Variant(Int64{7})},  {ftSmallint, Variant(7)},
        {ftInteger, Variant(7)},          {ftWord, Variant(7)},
        {ftAutoInc, Variant(7)},          {ftBoolean, Variant(true)},
        {ftFloat, Variant(7.0)},          {ftCurrency, Variant(7.0)},
        {ftBCD, Variant(Currency(7))},    {ftFMTBcd, Variant(Currency(7))},
        {ftDate, VarFromDateTime(7)},     {ftTime, VarFromDateTime(7)},
        {ftDateTime, VarFromDateTime(7)}, {ftTimeStamp, VarFromDateTime(7)},
        {ftBlob, Variant("7")},
    };
    std::vector<TFieldType> types;
    // The same column is selected once for each kind, so one row read tests all the kinds
    // together. The rowid in front is the key read apart from the values.
    String sql = "SELECT rowid";
    for (const TKind& kind : kinds) {
        types.push_back(kind.Type);
        sql += ", N";
    }
    sql += " FROM Numbers ORDER BY rowid";
    for (const bool everyEngine : {false, true}) {
        TSQLiteStatement stmt(*database, sql);
        std::vector<Int64> ids;
        TKeptRows kept;
        kept.Reset(types.size());
        {
            const TStorageLock lock(*database);
            // The limit of 1 MiB is far above what two rows need, so both are kept whole.
            if (everyEngine)
                stmt.TStorageStatement::ReadKeptRows(types.data(), types.size(), -1, ids, kept, size_t{1} << 20, lock);
            else stmt.ReadKeptRows(types.data(), types.size(), -1, ids, kept, size_t{1} << 20, lock);
        }
        ASSERT_EQ(kept.RowCount(), 2u);
        std::vector<Variant> seven(types.size()), null(types.size());
        kept.Read(0, seven.data());
        kept.Read(1, null.data());
        for (size_t c = 0; c < types.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "kind " << kinds[c].Type << (everyEngine ? ", every engine" : ""));
            // The types are compared apart from the values because VarCompareValue can find a text
            // and a number equal; "7" in place of 7 would pass the value check alone.
            EXPECT_EQ(VarType(seven[c]), VarType(kinds[c].Seven));
            EXPECT_EQ(VarCompareValue(seven[c], kinds[c].Seven), vrEqual) << VarToStr(seven[c]);
            EXPECT_TRUE(VarIsNull(null[c]));
        }
    }
}

// The threads of a program share one connection per folder. Each reads whole
// results (stepping under a held lock, or call by call) and writes while the
// others do; every read sees all the rows, every write lands, no call fails.
TEST_F(SqliteFolderTest, ThreadsSharingAConnectionReadAndWriteSafely) {
    auto database = TSQLiteDatabase::Open(Folder);
    database->Exec(
        "CREATE TABLE Numbers (N INTEGER, Text VARCHAR(10)); CREATE TABLE Log (Thread, Pass);"
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 2000) "
        "INSERT INTO Numbers SELECT n, 'n' || n FROM s");
    // Four threads of 25 passes make 100 log rows. The numbers 1 to 2000 add up to 2001000, which
    // every read must reach.
    constexpr int threads = 4, passes = 25;
    constexpr Int64 wanted = 2000 * 2001 / 2;
    // Each thread writes only its own element of these vectors, so they need no lock of their own.
    std::vector<int> wrongSums(threads, 0);
    std::vector<String> failures(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // `t` is captured by value because the loop goes on changing it while the thread runs. The
        // rest is captured by reference and outlives the threads, which are joined below.
        workers.emplace_back([&, t] {
            // An exception that left the thread function would end the whole program, so its text
            // is kept for the main thread to check.
            try {
                for (int pass = 0; pass < passes; ++pass) {
                    TSQLiteStatement read(*database, "SELECT N, Text FROM Numbers");
                    Int64 sum = 0;
                    // Even threads hold the lock for the whole result, odd ones let other threads
                    // in between any two calls. Both ways run at once on the same connection.
                    if (t % 2 == 0) {
                        // The lock lasts until the end of this block, so it is released before the
                        // thread writes its log row.
                        const TStorageLock lock(*database);
                        // A row whose text is not its own adds nothing, so the sum shows it.
                        while (read.Step(lock)) {
                            // The view is a pointer and a length, not a copy, so it is compared
                            // before the next Step moves the statement on.
                            const TValueView text = read.ColumnView(1, ftString, lock);
                            const Int64 n = read.ColumnInt64(0, lock);
                            if (std::string_view(text.Text, text.Size) == "n" + std::to_string(n)) sum += n;
                        }
                    } else {
                        while (read.Step()) sum += read.Column(0, ftInteger).AsInt64();
                    }
                    if (sum != wanted) ++wrongSums[static_cast<size_t>(t)];
                    TSQLiteStatement write(*database, "INSERT INTO Log VALUES (?1, ?2)");
                    write.Bind(1, Variant(t), ftInteger);
                    write.Bind(2, Variant(pass), ftInteger);
                    write.Step();
                }
            } catch (const std::exception& e) {
                failures[static_cast<size_t>(t)] = e.what();
            }
        });
    }
    // All threads are joined before their results are read, which also makes their writes visible
    // here.
    for (std::thread& worker : workers) worker.join();
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(wrongSums[static_cast<size_t>(t)], 0) << "thread " << t;
        EXPECT_EQ(failures[static_cast<size_t>(t)], "") << "thread " << t;
    }
    // A pass is below 100, so Thread * 100 + Pass differs for each pair: thread 3, pass 24 gives
    // 324. The first count shows that no row is lost, the second that none stands in for another.
    TSQLiteStatement count(*database, "SELECT count(*), count(DISTINCT Thread * 100 + Pass) FROM Log");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt64(0), threads * passes);
    EXPECT_EQ(count.ColumnInt64(1), threads * passes);
}

}  // namespace

// A damaged table file is named in the error, under the engine's message and
// above SQLite's reason, which reads as a sentence.
TEST_F(SqliteFolderTest, ADamagedTableFileIsNamedInItsError) {
    const String file = Folder + "/" + TableFileName;
    {
        // Closing the file at the end of this block writes the buffered bytes out before SQLite
        // opens it.
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
        ASSERT_TRUE(out);
        // A SQLite file begins with a fixed header text, which a run of 'x' cannot match.
        const std::string garbage(8192, 'x');
        std::fwrite(garbage.data(), 1, garbage.size(), out.get());
    }
    try {
        // SQLite looks at a file's contents when it first needs them, not on opening, so a query
        // is run to make it read the header.
        Exec("SELECT COUNT(*) FROM sqlite_master");
        FAIL() << "a file of garbage was read as tables";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Errors(0).ErrorCode(), eeFileError);
        // The message has three lines: the engine's text, the file's full path and SQLite's
        // reason, whose first letter is raised to a capital.
        EXPECT_EQ(e.Message(), "Database file error.\nFile: " + file + "\nFile is not a database");
    }
}
