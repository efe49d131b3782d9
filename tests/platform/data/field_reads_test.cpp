/*
 * Checks that a field's typed reads give the right value whichever buffer the record sits in:
 * browsed, edited, calculated, used as a search key, or shown in a data link's window. The
 * datasets live in memory, so a test can put a Variant of a chosen type into a column before Open.
 * Table-driven cases go through ReadAsText, which turns either a value or a raised error into one
 * string to compare. Tests with a link attach it through a data source, move the dataset or the
 * link, and detach the link at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/format_settings.h"
#include "tests/platform/data/error_text.h"
#include "tests/support/memory_dataset.h"

namespace {
// The failure label prints these as numbers, from 0 for trString to 7 for trDisplayText, so a
// change of order changes what the labels mean.
enum TTypedRead { trString, trInteger, trLargeInt, trFloat, trCurrency, trBoolean, trDateTime, trDisplayText };

// The outcome of one typed read as text: the value, or the error it raised.
String ReadAsText(const TField* field, TTypedRead read) {
    String text;
    // ErrorOf catches what the read raises, so a failing conversion becomes an expected text like
    // any other. The assignment to text happens only after the read has returned; on an error text
    // stays empty and the message is used instead.
    const String error = ErrorOf([&] {
        switch (read) {
            case trString: text = field->AsString(); break;
            case trInteger: text = IntToStr(field->AsInteger()); break;
            case trLargeInt: text = IntToStr(field->AsLargeInt()); break;
            case trFloat: text = FloatToStr(field->AsFloat()); break;
            case trCurrency: text = CurrToStr(field->AsCurrency()); break;
            case trBoolean: text = field->AsBoolean() ? "true" : "false"; break;
            // Written as a day number, so the expected value doesn't depend on a date format: noon
            // on 2/29/2000 is 36585.5. The formatted form is covered by trDisplayText.
            case trDateTime: text = FloatToStr(field->AsDateTime()); break;
            case trDisplayText: text = field->DisplayText(); break;
        }
    });
    return error == "no error" ? text : "error: " + error;
}

// The value a slot holding a reference refers to.
Variant& ReferredValue() {
    // Static, so the references made by VarByRef stay valid after StoredCases has returned and for
    // as long as the cases are used.
    static Variant value(41);
    return value;
}

// An engine may keep any Variant type its field converts.
struct TStoredCase {
    // The column's kind. Together with read it decides the conversion, while stored may hold a
    // Variant of quite another type.
    TFieldType type;
    Variant stored;
    TTypedRead read;
    String expected;
};

// Booleans are expected in two spellings: trBoolean gives the lower-case words written by
// ReadAsText, while trString gives the field's own text, "True" or "False". A Null boolean reads
// as false when typed but as an empty string when read as text.
std::vector<TStoredCase> StoredCases() {
    // Some values are chosen for their edges. 2.5 read as an integer is 3, so it is neither
    // truncated nor rounded to the even 2. Currency counts ten-thousandths, so the raw value 12345
    // is 1.2345. Int64(1) << 40 doesn't fit in 32 bits. The string with a zero byte is built with
    // its length, 3, because a plain literal would end at the zero.
    return {
        // The kind's own type.
        {ftInteger, Variant(42), trInteger, "42"},
        {ftInteger, Variant(-7), trString, "-7"},
        {ftInteger, Variant(42), trFloat, "42"},
        {ftString, Variant("Name 0007919"), trString, "Name 0007919"},
        {ftString, Variant(String("a\0b", 3)), trString, String("a\0b", 3)},
        {ftString, Variant("12"), trInteger, "12"},
        {ftFloat, Variant(2.5), trFloat, "2.5"},
        {ftFloat, Variant(2.5), trInteger, "3"},
        {ftFloat, Variant(2.5), trString, "2.5"},
        {ftLargeint, Variant(Int64(1) << 40), trLargeInt, "1099511627776"},
        {ftBCD, Variant(Currency::FromRaw(12345)), trCurrency, "1.2345"},
        {ftBoolean, Variant(true), trBoolean, "true"},
        {ftBoolean, Variant(false), trString, "False"},
        {ftDateTime, VarFromDateTime(36585.5), trDateTime, "36585.5"},
        {ftDateTime, VarFromDateTime(36585.5), trDisplayText, "2/29/2000 12:00:00 PM"},
        {ftDate, VarFromDateTime(36585), trDisplayText, "2/29/2000"},
        // Null and Unassigned read as nothing.
        {ftInteger, Null(), trInteger, "0"},
        {ftString, Null(), trString, ""},
        {ftFloat, Unassigned(), trFloat, "0"},
        {ftDateTime, Null(), trDateTime, "0"},
        {ftDateTime, Null(), trDisplayText, ""},
        {ftBoolean, Null(), trBoolean, "false"},
        {ftBoolean, Null(), trString, ""},
        {ftBCD, Null(), trCurrency, "0"},
        {ftLargeint, Null(), trLargeInt, "0"},
        // Another type in the slot converts as the kind reads it.
        {ftInteger, Variant(std::int16_t(7)), trInteger, "7"},
        {ftInteger, Variant(Int64(9)), trInteger, "9"},
        {ftInteger, Variant("12"), trInteger, "12"},
        {ftInteger, Variant("x"), trInteger, "error: Could not convert variant of type (String) into type (Integer)"},
        {ftInteger, VarByRef(ReferredValue()), trInteger, "41"},
        {ftString, Variant(12), trString, "12"},
        {ftString, VarByRef(ReferredValue()), trString, "41"},
        {ftFloat, Variant(3), trFloat, "3"},
        {ftFloat, Variant(Currency::FromRaw(25000)), trFloat, "2.5"},
        {ftFloat, Variant("1.5"), trFloat, "1.5"},
        {ftFloat, VarFromDateTime(1.25), trFloat, "1.25"},
        {ftLargeint, Variant(5), trLargeInt, "5"},
        {ftBCD, Variant(1.5), trCurrency, "1.5"},
        {ftBoolean, Variant(1), trBoolean, "true"},
        {ftBoolean, Variant(0), trString, "False"},
        {ftDateTime, Variant(36585.25), trDateTime, "36585.25"},
        {ftDateTime, Variant(36585.25), trDisplayText, "2/29/2000 6:00:00 AM"},
        {ftDate, Variant(36585), trDateTime, "36585"},
    };
}

class FieldReads : public ::testing::Test {
protected:
    // The format settings are global. Starting from the defaults keeps date and number texts such
    // as "2/29/2000 12:00:00 PM" independent of what an earlier test has set.
    void SetUp() override { FormatSettings() = TFormatSettings(); }
};
}  // namespace

// Each value is read in the middle record of three, while browsing and again
// while editing and after posting it unchanged.
TEST_F(FieldReads, StoredValuesReadTheSameInEveryState) {
    for (const TStoredCase& c : StoredCases()) {
        TMemoryDataSet data;
        data.SetName("Reads");
        // Only the string column is given a size; 20 is more than the longest stored text, so
        // nothing is cut.
        data.AddColumn("V", c.type, c.type == ftString ? 20 : 0);
        data.AddColumn("OTHER", ftInteger);
        // The neighbours are Null, so for a case that stores a value, reading the wrong record
        // shows up as "0", "false" or an empty text instead of the expected one.
        data.AddRow({Null(), 1});
        data.AddRow({c.stored, 2});
        data.AddRow({Null(), 3});
        data.Open();
        // Open leaves the dataset on the first record; this moves it to the middle one, which
        // holds the stored value.
        data.Next();
        const TField* field = data.FieldByName("V");
        // Names the kind, the read and the Variant type, since all cases fail on the same few
        // lines.
        const String label = GetEnumName(c.type) + " read " + IntToStr(c.read) + ", stored type " +
                             IntToStr(VarType(c.stored)) + " (" + VarToStr(c.stored) + ")";
        EXPECT_EQ(ReadAsText(field, c.read), c.expected) << label << ", browsing";
        data.Edit();
        EXPECT_EQ(ReadAsText(field, c.read), c.expected) << label << ", editing";
        // Changes the record without touching V, so the stored Variant has to survive in the edit
        // buffer and then through Post.
        data.FieldByName("OTHER")->SetAsInteger(20);
        EXPECT_EQ(ReadAsText(field, c.read), c.expected) << label << ", another field changed";
        data.Post();
        EXPECT_EQ(ReadAsText(field, c.read), c.expected) << label << ", posted";
    }
}

// A grid's link shows several records: each field reads the record the link
// makes active, and the dataset's own record again afterwards.
TEST_F(FieldReads, ALinkReadsEachRecordOfItsWindow) {
    TMemoryDataSet data;
    data.AddColumn("CODE", ftInteger);
    data.AddColumn("NAME", ftString, 20);
    data.AddColumn("AMOUNT", ftFloat);
    data.AddColumn("DAY", ftDate);
    // Every column follows from the row number, so one number is enough to check a whole record:
    // row 6 holds 6, "Name 6", 1.5 and day 36506.
    for (int i = 1; i <= 12; ++i) data.AddRow({i, "Name " + IntToStr(i), i * 0.25, VarFromDateTime(36500 + i)});
    // A thirteenth record of Nulls, read last, shows whether values of an earlier record linger in
    // a reused buffer.
    data.AddRow({Null(), Null(), Null(), Null()});
    data.Open();
    TDataSource source(nullptr);
    source.SetDataSet(&data);
    TDataLink link;
    link.SetBufferCount(5);
    link.SetDataSource(&source);
    const TField* code = data.FieldByName("CODE");
    const TField* name = data.FieldByName("NAME");
    const TField* amount = data.FieldByName("AMOUNT");
    const TField* day = data.FieldByName("DAY");
    // Moving on past a window makes its buffers turn round.
    data.MoveBy(9);
    // From record 1 the move by 9 ends on record 10. The window of five then holds records 6 to
    // 10, with the current one at the bottom.
    ASSERT_EQ(link.RecordCount(), 5);
    const Integer active = link.ActiveRecord();
    for (Integer i = 0; i < link.RecordCount(); ++i) {
        link.SetActiveRecord(i);
        // Link record 0 is code 6 and link record 4 is code 10.
        const Integer expected = 6 + i;
        EXPECT_EQ(code->AsInteger(), expected) << i;
        EXPECT_EQ(name->AsString(), "Name " + IntToStr(expected)) << i;
        EXPECT_EQ(amount->AsFloat(), expected * 0.25) << i;
        EXPECT_EQ(day->AsDateTime(), 36500 + expected) << i;
    }
    // The active record is shared by everything that reads the fields, so it goes back to where it
    // was before the dataset's own record, code 10, is checked.
    link.SetActiveRecord(active);
    EXPECT_EQ(code->AsInteger(), 10);
    data.Last();
    // The last record is the Null one, so zeros and an empty string are right here; 12 would be
    // left over from the record before it.
    EXPECT_EQ(code->AsInteger(), 0);
    EXPECT_EQ(name->AsString(), "");
    EXPECT_EQ(amount->AsFloat(), 0);
    EXPECT_EQ(day->AsDateTime(), 0);
    // Detaches the link while the source and the dataset still exist.
    link.SetDataSource(nullptr);
}

// Calculated fields keep their values in slots of their own; while they are
// calculated, the data fields read the record being calculated.
TEST_F(FieldReads, CalculatedFieldsAndTheRecordBeingCalculated) {
    struct TCalcCase {
        TFieldType type;
        Variant given;  // what OnCalcFields sets
        TTypedRead read;
        String expected;
    };
    // Most of the given values are of another type than the field, so SetValue has to convert
    // them: 2.6 becomes 3 in an integer field, the number 15 becomes "15" in a string field, and 1
    // becomes True in a boolean one.
    const TCalcCase cases[] = {
        {ftInteger, Variant(2.6), trInteger, "3"}, {ftInteger, Variant("8"), trString, "8"},
        {ftString, Variant(15), trString, "15"},   {ftString, Variant(String("x\0y", 3)), trString, String("x\0y", 3)},
        {ftFloat, Variant(4), trFloat, "4"},       {ftDateTime, Variant(36585.5), trDateTime, "36585.5"},
        {ftBoolean, Variant(1), trString, "True"}, {ftInteger, Null(), trInteger, "0"},
    };
    for (const TCalcCase& c : cases) {
        // Declared before the dataset and therefore destroyed after it, so the fields it owns
        // outlive the dataset that uses them.
        TComponent owner(nullptr);
        TMemoryDataSet data;
        data.AddColumn("CODE", ftInteger);
        data.AddRow({5});
        data.AddRow({6});
        // Fields are created by hand here because CALC has no column behind it and must be
        // declared as calculated before Open.
        auto* codeField = new TIntegerField(&owner);
        codeField->SetFieldName("CODE");
        codeField->SetDataSet(&data);
        // The field class is picked from the kind, so one loop covers integer, string, float, date
        // and boolean fields.
        auto* calc = static_cast<TField*>(CreateComponent(DefaultFieldClass(c.type), &owner));
        calc->SetFieldName("CALC");
        calc->SetFieldKind(fkCalculated);
        calc->SetDataSet(&data);
        std::vector<Integer> codesSeen;
        // Runs while a record is being calculated, when codeField must already read that record
        // and not the one browsed before. It captures locals of this pass of the loop, which all
        // last until Close.
        data.OnCalcFields = [&](TDataSet*) {
            codesSeen.push_back(codeField->AsInteger());
            calc->SetValue(c.given);
        };
        data.Open();
        const String label = GetEnumName(c.type) + " given " + VarToStr(c.given);
        EXPECT_EQ(ReadAsText(calc, c.read), c.expected) << label;
        data.Next();
        EXPECT_EQ(ReadAsText(calc, c.read), c.expected) << label << ", next record";
        // One calculation for each record, 5 at Open and 6 at Next. Reading the field afterwards
        // must not calculate again, or the list would be longer.
        EXPECT_EQ(codesSeen, (std::vector<Integer>{5, 6})) << label;
        data.Close();
    }
}

// A new record reads as Null until it is given values; a closed dataset's
// fields read as nothing.
TEST_F(FieldReads, InsertedRecordsAndClosedDataSets) {
    TComponent owner(nullptr);
    TMemoryDataSet data;
    data.AddColumn("CODE", ftInteger);
    data.AddColumn("NAME", ftString, 20);
    data.AddRow({1, "One"});
    // Fields made by hand exist before Open and after Close, so the same pointers can be read in
    // both closed states.
    auto* code = new TIntegerField(&owner);
    code->SetFieldName("CODE");
    code->SetDataSet(&data);
    auto* name = new TStringField(&owner);
    name->SetFieldName("NAME");
    name->SetDataSet(&data);
    // Not open yet, so there is no record: the reads give 0 and an empty string and raise nothing.
    EXPECT_EQ(code->AsInteger(), 0);
    EXPECT_EQ(name->AsString(), "");
    data.Open();
    data.Insert();
    EXPECT_EQ(code->AsInteger(), 0);
    EXPECT_EQ(name->AsString(), "");
    // AsInteger gives 0 for Null as well as for a real zero; only IsNull tells them apart.
    EXPECT_TRUE(code->IsNull());
    code->SetAsInteger(2);
    name->SetAsString("Two");
    EXPECT_EQ(code->AsInteger(), 2);
    EXPECT_EQ(name->AsString(), "Two");
    // A record being inserted has no earlier version, so the old value is Null even after the
    // field has been set to 2.
    EXPECT_TRUE(VarIsNull(code->OldValue()));
    data.Post();
    data.Edit();
    code->SetAsInteger(3);
    EXPECT_EQ(code->AsInteger(), 3);
    // While editing, OldValue is the posted 2 and the field reads the new 3. Cancel drops the 3,
    // and the field reads 2 again.
    EXPECT_EQ(code->OldValue().AsInteger(), 2);
    data.Cancel();
    EXPECT_EQ(code->AsInteger(), 2);
    data.Close();
    EXPECT_EQ(code->AsInteger(), 0);
    EXPECT_EQ(name->AsString(), "");
}

namespace {
// An engine with a key buffer, which fields read while setting a key.
class TKeyedData : public TMemoryDataSet {
public:
    // Takes one value for each column, in column order: {77, "Key"} fills ID and NAME. The buffer
    // is filled before the state changes, so a read set off by the change already finds the key.
    void EditKey(std::vector<Variant> key) {
        FKey.Values = std::move(key);
        SetState(dsSetKey);
    }
    // Goes back to browsing without moving, so fields read the same record as before EditKey.
    void LeaveKey() { SetState(dsBrowse); }

protected:
    // Sends reads to the key only in dsSetKey; other states keep the buffers of the base class.
    TRecordBuffer* StateBuffer(TDataSetState state) const override {
        return state == dsSetKey ? &FKey : TMemoryDataSet::StateBuffer(state);
    }

private:
    // Mutable because StateBuffer is const yet hands out a pointer through which the buffer can be
    // written.
    mutable TRecordBuffer FKey;
};

// What the buffer of the dataset's state holds for a field, asked anew.
String StateText(const TDataSet& data, const TField* field) {
    Variant value;
    // Goes to the dataset directly and not through the field's own reads, which gives readAll a
    // second source to compare them with.
    data.GetFieldData(field, value);
    return VarToStr(value);
}
}  // namespace

// Field reads keep the browsed record's buffer from one read to the next:
// after every change of the window, the active record or the state, each
// field reads what the state's buffer holds, in every record of a link.
TEST_F(FieldReads, ReadsFollowEveryChangeOfTheWindowAndTheState) {
    TKeyedData data;
    data.AddColumn("ID", ftInteger);
    data.AddColumn("NAME", ftString, 20);
    for (int i = 1; i <= 20; ++i) data.AddRow({i, "Name " + IntToStr(i)});
    data.SetSequenced(true);
    TDataSource source(nullptr);
    source.SetDataSet(&data);
    TDataLink link;
    link.SetBufferCount(4);
    link.SetDataSource(&source);
    data.Open();
    TField* id = data.FieldByName("ID");
    TField* name = data.FieldByName("NAME");
    // Compares both fields with the state's buffer, first for the current record and then for each
    // record of the link. It puts the link's active record back, because the next step starts from
    // there. It captures id and name by reference.
    const auto readAll = [&](const String& label) {
        for (const TField* field : {id, name})
            EXPECT_EQ(field->AsString(), StateText(data, field)) << label << ", " << field->FieldName();
        const Integer active = link.ActiveRecord();
        for (Integer i = 0; i < link.RecordCount(); ++i) {
            link.SetActiveRecord(i);
            for (const TField* field : {id, name})
                EXPECT_EQ(field->AsString(), StateText(data, field))
                    << label << ", link record " << i << ", " << field->FieldName();
        }
        link.SetActiveRecord(active);
    };
    // The steps build on each other: each starts from the record, window and state the one before
    // has left, so adding or moving one changes the expected values after it.
    struct TStep {
        const char* Label;
        std::function<void()> Change;
        const char* ExpectedId;  // of the active record afterwards
    };
    const std::vector<Variant> key{77, "Key"};
    // From ID 1 the moves give 2, then 2 + 5 = 7, 7 - 4 = 3, 20 and 1. Link record 2 counts from
    // 0, so it is the third record, ID 3. That one is deleted later, which makes ID 4 current and
    // puts ID 16 at record number 15. The cancelled 99 leaves nothing behind, and leaving the key
    // 77 brings back ID 4.
    const TStep steps[] = {
        {"next within the window", [&] { data.Next(); }, "2"},
        {"by a page", [&] { data.MoveBy(5); }, "7"},
        {"back beyond the window", [&] { data.MoveBy(-4); }, "3"},
        {"last", [&] { data.Last(); }, "20"},
        {"first", [&] { data.First(); }, "1"},
        {"link active record", [&] { link.SetActiveRecord(2); }, "3"},
        {"more buffers", [&] { link.SetBufferCount(7); }, "3"},
        {"fewer buffers", [&] { link.SetBufferCount(2); }, "3"},
        {"insert", [&] { data.Insert(); }, ""},
        {"inserted value", [&] { id->SetAsInteger(99); }, "99"},
        {"cancel", [&] { data.Cancel(); }, "3"},
        {"edit", [&] { data.Edit(); }, "3"},
        {"edited value", [&] { name->SetAsString("Changed"); }, "3"},
        {"post", [&] { data.Post(); }, "3"},
        {"delete", [&] { data.Delete(); }, "4"},
        {"refresh", [&] { data.Refresh(); }, "4"},
        {"key", [&] { data.EditKey(key); }, "77"},
        {"key left", [&] { data.LeaveKey(); }, "4"},
        {"record number", [&] { data.SetRecNo(15); }, "16"},
        {"append", [&] { data.Append(); }, ""},
        {"appended value", [&] { id->SetAsInteger(21); }, "21"},
        {"posted append", [&] { data.Post(); }, "21"},
    };
    // Reads everything once before the first step, so that step already meets a buffer kept from
    // an earlier read.
    readAll("opened");
    for (const TStep& step : steps) {
        step.Change();
        // readAll only shows that field and buffer agree. The fixed ID also catches both of them
        // standing on the wrong record.
        EXPECT_EQ(id->AsString(), step.ExpectedId) << step.Label;
        readAll(step.Label);
    }
    // The fields made at Open go with Close: the new ones read the new buffers.
    data.Close();
    data.Open();
    // Must assign to these same variables: readAll refers to them and would otherwise use the
    // freed fields.
    id = data.FieldByName("ID");
    name = data.FieldByName("NAME");
    EXPECT_EQ(id->AsString(), "1");
    readAll("opened again");
    link.SetDataSource(nullptr);
}
