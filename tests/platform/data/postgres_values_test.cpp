// Values through a PostgreSQL server: each kind written into the column type
// it is kept in and read back the same, parameters as the library writes
// them, and rows read a row at a time while other statements use the
// connection.
#include <gtest/gtest.h>

#include "platform/data/postgres_statement.h"
#include "platform/data/postgres_types.h"
#include "platform/rtl/datetime.h"
#include "postgres_fixture.h"

namespace {

using PostgresValuesTest = PostgresTest;

// Sends values through the fixture's Connection by TPostgresStatement: Bind sets a parameter, Step
// runs the statement or moves to its next row, and ColumnView reads a column as the kind asked.
// Later tests check parameter numbering and how several statements share the connection, with
// Reset giving up a result early. The PostgresTypesTest cases need no server, as they call the
// type and SQL helpers directly.
TEST_F(PostgresValuesTest, EachKindReadsBackAsWritten) {
    const String bytes("\0\x01\xFF\x80 end", 8);
    struct TCase {
        const char* name;
        // The library's own declaration, which PostgresColumnType turns into the server's type.
        const char* decl;
        Variant value;
        // Used both to bind the value and to read it back.
        TFieldType type;
    };
    // The numbers sit at the edges of their kinds. Raw Currency counts ten-thousandths, so -100 is
    // -0.01, whose sign must survive a whole part of zero. In the 1850 case the day number is
    // negative, and taking the time away from it means 06:00:00.005 on 1 March, not the evening
    // before.
    const TCase cases[] = {
        {"text with quotes", "VARCHAR(40)", Variant("it's \"quoted\" ?1"), ftString},
        {"fixed text keeps no padding", "CHAR(10)", Variant("ab"), ftFixedChar},
        {"memo of many lines", "MEMO TEXT", Variant(String(5000, 'm') + "\nÄnde"), ftMemo},
        {"small number", "SMALLINT", Variant(-32768), ftSmallint},
        {"integer", "INTEGER", Variant(2147483647), ftInteger},
        {"large integer", "LARGEINT", Variant(Int64{-1} << 50), ftLargeint},
        {"Boolean", "BOOLEAN", Variant(true), ftBoolean},
        {"float", "FLOAT", Variant(0.1), ftFloat},
        {"BCD to the last decimal", "BCD(18,4)", Variant(Currency::FromRaw(-123456789012345)), ftBCD},
        {"BCD below one", "BCD(10,2)", Variant(Currency::FromRaw(-100)), ftBCD},
        {"leap day", "DATE", VarFromDateTime(EncodeDate(2024, 2, 29)), ftDate},
        {"first storable day", "DATE", VarFromDateTime(EncodeDate(1, 1, 1)), ftDate},
        {"time to the millisecond", "TIME", VarFromDateTime(EncodeTime(23, 59, 59, 999)), ftTime},
        {"timestamp after 2000", "TIMESTAMP", VarFromDateTime(EncodeDate(2031, 7, 4) + EncodeTime(13, 45, 0, 250)),
         ftDateTime},
        // Before day 0 the time counts away from the day's start.
        {"timestamp before 1899", "TIMESTAMP", VarFromDateTime(EncodeDate(1850, 3, 1) - EncodeTime(6, 0, 0, 5)),
         ftDateTime},
        {"bytes with a zero", "BLOB", Variant(bytes), ftBlob},
        {"picture", "GRAPHIC", Variant(String("\x89PNG\r\n\x1a\n", 8)), ftGraphic},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Connection->Exec("DROP TABLE IF EXISTS t; CREATE TABLE t (v " + PostgresColumnType(c.decl) + ")");
        TPostgresStatement insert(*Connection, "INSERT INTO t (v) VALUES (?1)");
        insert.Bind(1, c.value, c.type);
        // An INSERT gives no rows, so Step returns false although the statement ran; Changes shows
        // that it did.
        EXPECT_FALSE(insert.Step());
        EXPECT_EQ(Connection->Changes(), 1);
        TPostgresStatement read(*Connection, "SELECT v, v IS NULL FROM t");
        ASSERT_TRUE(read.Step());
        const Variant back = MakeVariant(read.ColumnView(0, c.type));
        // The type is checked apart from the value, so a number that comes back equal but as
        // another kind still fails.
        EXPECT_EQ(VarType(back), VarType(c.value)) << VarToStr(back);
        EXPECT_EQ(VarCompareValue(back, c.value), vrEqual) << VarToStr(back) << " for " << VarToStr(c.value);
        // The server's own answer that what it stored is not NULL.
        EXPECT_FALSE(MakeVariant(read.ColumnView(1, ftBoolean)).AsBoolean());
        EXPECT_FALSE(read.Step());
    }
}

TEST_F(PostgresValuesTest, NullAndOtherKindsReadAsAsked) {
    Connection->Exec(
        "CREATE TABLE t (n integer, d numeric(10,2), b boolean, s varchar(10), w timestamp(3), f double precision, "
        "e varchar(10))");
    Connection->Exec("INSERT INTO t VALUES (NULL, 12.5, true, '0042', '2024-03-31 13:45:00.25', 2.5, '')");
    // The window form of count keeps the row and adds the total to it, here 1.
    TPostgresStatement read(*Connection, "SELECT n, d, b, s, w, f, count(*) OVER (), e FROM t");
    ASSERT_TRUE(read.Step());
    struct TCase {
        Integer col;
        TFieldType type;
        Variant expected;
    };
    // One row is read several times as different kinds. ftUnknown leaves the kind to the column:
    // numeric gives Currency, where 12.5 is raw 125000 and reads as "12.5000" in text, and boolean
    // gives a Boolean. A timestamp read as ftDate keeps its time of day.
    const TCase cases[] = {
        {0, ftInteger, Null()},
        {0, ftString, Null()},
        {1, ftFloat, Variant(12.5)},
        {1, ftString, Variant("12.5000")},
        {1, ftUnknown, Variant(Currency::FromRaw(125000))},
        {2, ftInteger, Variant(1)},
        {2, ftUnknown, Variant(true)},
        {3, ftInteger, Variant(42)},
        {3, ftString, Variant("0042")},
        {4, ftString, Variant("2024-03-31 13:45:00.250")},
        {4, ftDate, VarFromDateTime(EncodeDate(2024, 3, 31) + EncodeTime(13, 45, 0, 250))},
        {5, ftBCD, Variant(Currency::FromRaw(25000))},
        // A count is a whole number, an Integer while it fits one.
        {6, ftUnknown, Variant(1)},
        // Empty text is no Null.
        {7, ftString, Variant("")},
    };
    for (const TCase& c : cases) {
        const Variant value = MakeVariant(read.ColumnView(c.col, c.type));
        EXPECT_EQ(VarType(value), VarType(c.expected)) << "column " << c.col << " as " << c.type;
        EXPECT_EQ(VarCompareValue(value, c.expected), vrEqual) << "column " << c.col << ": " << VarToStr(value);
    }
    // Text that is no number of the kind asked is the library's error.
    EXPECT_EQ(PostgresEngineError([&] { read.ColumnView(3, ftDate); }).ErrorCode(), eeInvalidValue);
}

TEST_F(PostgresValuesTest, TypesOfOtherProgramsReadAsText) {
    // An interval has no reader in binary: the statement reads every column as text.
    TPostgresStatement read(*Connection, "SELECT interval '1 day', 7::int4, 'x'::text");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(MakeVariant(read.ColumnView(0, ftUnknown)).AsString(), "1 day");
    EXPECT_EQ(MakeVariant(read.ColumnView(1, ftInteger)).AsInteger(), 7);
    EXPECT_EQ(MakeVariant(read.ColumnView(2, ftString)).AsString(), "x");
}

TEST_F(PostgresValuesTest, ParametersAreNumberedAsTheLibraryWritesThem) {
    struct TCase {
        const char* sql;
        const char* expected;
    };
    // ?1 ... may repeat; a bare ? takes the next number; quotes and comments keep theirs.
    const TCase cases[] = {
        {"SELECT ?1 || ?2 || ?1", "aba"},
        {"SELECT ? || ?", "ab"},
        {"SELECT '?1' || ?1 || \"n\" FROM (SELECT '-' AS \"n?\", '+' AS n) q -- ?2\n", "?1a+"},
        {"SELECT /* ?2 */ ?1", "a"},
    };
    for (const TCase& c : cases) {
        TPostgresStatement statement(*Connection, c.sql);
        // Parameter 1 is bound to "a" and the others to "b", so the text shows which number each
        // marker got: ?1, ?2, ?1 gives "aba". In the third case the quoted '?1' stays text, ?1
        // gives "a" and column n gives "+".
        for (Integer i = 1; i <= statement.ParameterCount(); ++i)
            statement.Bind(i, Variant(i == 1 ? "a" : "b"), ftString);
        ASSERT_TRUE(statement.Step()) << c.sql;
        EXPECT_EQ(MakeVariant(statement.ColumnView(0, ftString)).AsString(), c.expected) << c.sql;
    }
    TPostgresStatement statement(*Connection, "SELECT ?1::int");
    // The statement has one parameter, so number 2 is refused by Bind itself, before anything
    // runs.
    EXPECT_EQ(PostgresEngineError([&] { statement.Bind(2, Variant(1), ftInteger); }).ErrorCode(), eeSQLError);
}

TEST_F(PostgresValuesTest, StatementsTakeTurnsOnOneConnection) {
    Connection->Exec("CREATE TABLE t AS SELECT i FROM generate_series(1, 1000) AS i");
    TPostgresStatement all(*Connection, "SELECT i FROM t ORDER BY i");
    TPostgresStatement count(*Connection, "SELECT count(*) FROM t WHERE i > ?1");
    TPostgresStatement update(*Connection, "UPDATE t SET i = i WHERE i <= ?1");
    Int64 expected = 0;
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(all.Step());
        EXPECT_EQ(all.ColumnInt64(0), ++expected);
        // Each of these needs the connection while `all` is still sending.
        count.Bind(1, Variant(expected), ftInteger);
        ASSERT_TRUE(count.Step());
        // Rows hold 1 to 1000, so the first turn, with expected at 1, counts 999.
        EXPECT_EQ(count.ColumnInt64(0), 1000 - expected);
        // Only the first row was fetched and the end not yet reached, so the statement is reset
        // before the next turn binds it again.
        count.Reset();
        // Setting i to itself touches ten rows without altering a value, so the numbers that `all`
        // goes on to read stay the same.
        update.Bind(1, Variant(10), ftInteger);
        update.Step();
        EXPECT_EQ(Connection->Changes(), 10);
        // The row read before the others ran is still there.
        EXPECT_EQ(all.ColumnInt64(0), expected);
    }
    while (all.Step()) EXPECT_EQ(all.ColumnInt64(0), ++expected);
    // Three rows were read in the turns and the rest in the loop above; ending at exactly 1000
    // shows that none was lost or repeated.
    EXPECT_EQ(expected, 1000);
    // Stepped again after its end, a statement runs again.
    ASSERT_TRUE(all.Step());
    EXPECT_EQ(all.ColumnInt64(0), 1);
}

TEST_F(PostgresValuesTest, ResetCutsALongQueryShort) {
    TPostgresStatement series(*Connection, "SELECT i FROM generate_series(1, ?1) AS i");
    // Reset comes after two rows, leaving 8 unread in the short result and 99998 in the long one.
    for (const Int64 rows : {Int64{10}, Int64{100000}}) {
        series.Bind(1, Variant(rows), ftLargeint);
        ASSERT_TRUE(series.Step());
        ASSERT_TRUE(series.Step());
        EXPECT_EQ(series.ColumnInt64(0), 2);
        series.Reset();
        // The connection is free at once, and the statement runs again from the start.
        EXPECT_EQ(Scalar("SELECT 40 + 2").AsInteger(), 42);
        // Bind is not called again, so the parameter has to keep its value through Reset.
        ASSERT_TRUE(series.Step());
        EXPECT_EQ(series.ColumnInt64(0), 1);
        series.Reset();
    }
}

TEST(PostgresTypesTest, OnlyAQueryLimitedToAFewRowsComesWhole) {
    struct TCase {
        const char* sql;
        bool whole;
    };
    // The limit must be a literal number of at most 1000 that ends the statement, with only white
    // space or a semicolon after it. A parameter, a following OFFSET, a LIMIT inside a comment or
    // one that is the tail of a longer word does not count.
    const TCase cases[] = {
        {R"(SELECT "Code" FROM "T" WHERE rowid > ?1 ORDER BY rowid LIMIT 500)", true},
        {"SELECT a FROM t limit 1000;", true},
        {"SELECT a FROM t LIMIT\n 7 ", true},
        {"SELECT a FROM t LIMIT 1001", false},
        {"SELECT a FROM t LIMIT 50000", false},
        {"SELECT a FROM t LIMIT ?2", false},
        {"SELECT a FROM t LIMIT 1 OFFSET ?3", false},
        {"SELECT a FROM t -- LIMIT 5", false},
        {"SELECT a FROM t ORDER BY NOLIMIT 5", false},
        {"SELECT a FROM t ORDER BY x5", false},
        {"SELECT 5", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(ComesWhole(c.sql), c.whole) << c.sql;
}

TEST(PostgresTypesTest, DeclaredTypesOfOtherTablesFollowTheServersType) {
    struct TCase {
        const char* server;
        const char* decl;
    };
    // Where the server's type has no bound the declaration changes kind: varying text without a
    // length becomes a memo, and numeric without precision a FLOAT. A type with no counterpart
    // here, such as jsonb, is kept as memo text.
    const TCase cases[] = {
        {"character varying(60)", "VARCHAR(60)"},
        {"character varying", "MEMO TEXT"},
        {"character(3)", "CHAR(3)"},
        {"numeric(10,2)", "BCD(10,2)"},
        {"numeric", "FLOAT"},
        {"timestamp(3) without time zone", "TIMESTAMP"},
        {"time without time zone", "TIME"},
        {"bigint", "LARGEINT"},
        {"bytea", "BLOB"},
        {"jsonb", "MEMO TEXT"},
    };
    for (const TCase& c : cases) EXPECT_EQ(DeclOfPostgresType(c.server), c.decl) << c.server;
}

TEST(PostgresTypesTest, AValueOfItsKindsOwnTypeReadsAsTheGeneralReadingReadsIt) {
    // Bytes as the server sends them in binary, the first byte the highest.
    struct TCase {
        std::uint32_t typeId;
        TFieldType type;
        std::string bytes;
        bool own;  // read by ReadOwnKind
    };
    // Lengths are given where the bytes hold zeros. FF FF FF FE is -2, and the first pgInt8 is
    // 4294967298, which would read as 2 if its upper half were dropped. Dates count days from 1
    // January 2000: 00 00 22 48 is 8776, or 11 January 2024, and FF FF 80 00 is 32768 days before
    // that start.
    const TCase cases[] = {
        {pgInt4, ftInteger, std::string("\xFF\xFF\xFF\xFE", 4), true},
        {pgInt4, ftAutoInc, std::string("\x00\x01\x00\x00", 4), true},
        {pgInt8, ftLargeint, std::string("\x00\x00\x00\x01\x00\x00\x00\x02", 8), true},
        {pgInt8, ftLargeint, std::string("\x00\x00\x00\x00\x00\x00\x00\x02", 8), true},
        {pgFloat8, ftFloat, std::string("\x40\x04\x00\x00\x00\x00\x00\x00", 8), true},
        {pgDate, ftDate, std::string("\x00\x00\x22\x48", 4), true},
        {pgDate, ftDate, std::string("\xFF\xFF\x80\x00", 4), true},
        {pgVarchar, ftString, "Name 0042", true},
        {pgText, ftMemo, "", true},
        // Other pairs go the general way.
        {pgInt4, ftLargeint, std::string("\x00\x00\x00\x07", 4), false},
        {pgInt4, ftString, std::string("\x00\x00\x00\x07", 4), false},
        {pgFloat8, ftCurrency, std::string("\x40\x04\x00\x00\x00\x00\x00\x00", 8), false},
        {pgDate, ftDateTime, std::string("\x00\x00\x22\x48", 4), false},
        {pgVarchar, ftInteger, "42", false},
        {pgInt8, ftInteger, std::string(8, '\0'), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeId << " as " << c.type);
        TValueView own;
        ASSERT_EQ(ReadOwnKind(c.typeId, c.type, c.bytes.data(), c.bytes.size(), own), c.own);
        // A refused pair has no direct reading to compare with the general one.
        if (!c.own) continue;
        String text;
        // The general way decodes the bytes first and then views the result as the kind asked; the
        // direct reading must give the same type, number and text.
        const TValueView general =
            ViewAsKind(DecodePostgresValue(c.typeId, true, c.bytes.data(), c.bytes.size()), c.type, text, "F");
        EXPECT_EQ(own.Type, general.Type);
        EXPECT_EQ(own.Int, general.Int);
        EXPECT_EQ(std::string_view(own.Text, own.Size), std::string_view(general.Text, general.Size));
    }
    // Bytes that are no value of the type, and the server's infinite dates, are
    // left to the general reading, which reports them.
    TValueView none;
    // An integer of this type takes four bytes, and only two are given.
    EXPECT_FALSE(ReadOwnKind(pgInt4, ftInteger, "\x01\x02", 2, none));
    EXPECT_FALSE(ReadOwnKind(pgDate, ftDate, "\x7F\xFF\xFF\xFF", 4, none));
    EXPECT_FALSE(ReadOwnKind(pgDate, ftDate, "\x80\x00\x00\x00", 4, none));
}

}  // namespace
