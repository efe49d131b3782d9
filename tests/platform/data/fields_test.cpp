/*
 * Checks what each kind of dataset field accepts, stores and shows: text and typed access, range
 * errors, formats and handlers, blobs by stream and file, and the tie between a field and its
 * dataset. All tests but the last share a fixture that opens a one-record dataset with a column
 * for each kind tested and puts it into edit mode, so a test can write to fields straight away.
 * What a test writes stays in that record, so later checks in the same test build on earlier ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/data/blob_stream.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"
#include "tests/platform/data/error_text.h"
#include "tests/support/memory_dataset.h"

namespace {
// One record with a column of each kind.
std::unique_ptr<TMemoryDataSet> MakeKinds() {
    auto data = std::make_unique<TMemoryDataSet>();
    // The name turns up in error messages, as in "Kinds: Dataset not in edit or insert mode".
    data->SetName("Kinds");
    // The size of 5 is what cuts "abcdefgh" to "abcde" in TextInTextOut.
    data->AddColumn("S", ftString, 5);
    data->AddColumn("I", ftInteger);
    data->AddColumn("SI", ftSmallint);
    data->AddColumn("W", ftWord);
    data->AddColumn("L", ftLargeint);
    data->AddColumn("F", ftFloat);
    data->AddColumn("C", ftCurrency);
    data->AddColumn("B", ftBCD);
    data->AddColumn("Y", ftBoolean);
    data->AddColumn("D", ftDate);
    data->AddColumn("T", ftTime);
    data->AddColumn("DT", ftDateTime);
    data->AddColumn("M", ftMemo);
    data->AddColumn("G", ftGraphic);
    // A row without values leaves the fields Null, which the checks after rejected values rely on.
    data->AddRow({});
    return data;
}

class FieldKinds : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected texts such as "$3.00" and "2/29/2000" need the default formats, and the
        // settings are shared with other tests.
        FormatSettings() = TFormatSettings();
        data = MakeKinds();
        data->Open();
        // Fields can be written only in edit or insert mode. After a Post a test has to call Edit
        // again.
        data->Edit();
    }
    TField* F(const char* name) { return data->FieldByName(name); }
    std::unique_ptr<TMemoryDataSet> data;
};
}  // namespace

TEST_F(FieldKinds, DefinitionsMakeTheFieldClasses) {
    const std::vector<std::pair<const char*, TClass>> expected = {
        {"S", TStringField::StaticClass()},    {"I", TIntegerField::StaticClass()},
        {"SI", TSmallintField::StaticClass()}, {"W", TWordField::StaticClass()},
        {"L", TLargeintField::StaticClass()},  {"F", TFloatField::StaticClass()},
        {"C", TCurrencyField::StaticClass()},  {"B", TBCDField::StaticClass()},
        {"Y", TBooleanField::StaticClass()},   {"D", TDateField::StaticClass()},
        {"T", TTimeField::StaticClass()},      {"DT", TDateTimeField::StaticClass()},
        {"M", TMemoField::StaticClass()},      {"G", TGraphicField::StaticClass()},
    };
    // Compares the exact class, so a date column that made a plain TDateTimeField would fail.
    for (const auto& [name, cls] : expected) EXPECT_EQ(F(name)->ClassType(), cls) << name;
    EXPECT_EQ(F("S")->Size(), 5);
    EXPECT_TRUE(F("M")->IsBlob());
    EXPECT_FALSE(F("S")->IsBlob());
    EXPECT_EQ(F("I")->Alignment(), taRightJustify);
    EXPECT_EQ(F("S")->Alignment(), taLeftJustify);
    EXPECT_EQ(F("S")->DisplayLabel(), "S");
}

TEST_F(FieldKinds, TextInTextOut) {
    struct TCase {
        const char* field;
        const char* text;   // set through Text
        const char* shown;  // DisplayText afterwards
    };
    const TCase cases[] = {
        {"S", "abcdefgh", "abcde"},
        {"I", " 42 ", "42"},
        {"SI", "-32768", "-32768"},
        {"W", "65535", "65535"},
        {"L", "9000000000", "9000000000"},
        {"F", "2.5", "2.5"},
        {"C", "3", "$3.00"},
        {"B", "1.2345", "1.2345"},
        {"Y", "f", "False"},
        {"Y", "TR", "True"},
        {"D", "2/29/2000", "2/29/2000"},
        {"T", "1:02:03 PM", "1:02:03 PM"},
        {"M", "line", "(MEMO)"},
        {"I", "", ""},
    };
    for (const TCase& c : cases) {
        F(c.field)->SetText(c.text);
        EXPECT_EQ(F(c.field)->DisplayText(), c.shown) << c.field << " " << c.text;
    }
    // A memo's display text is only a marker; the content is read with AsString.
    EXPECT_EQ(F("M")->AsString(), "line");
    EXPECT_TRUE(F("I")->IsNull());
}

TEST_F(FieldKinds, BadTextAndValuesOutOfRange) {
    struct TCase {
        const char* field;
        const char* text;
        const char* error;
    };
    // Text that isn't a number and a number that doesn't fit give different errors. 3000000000
    // parses, but is above 2147483647, so the message names the range.
    const TCase cases[] = {
        {"I", "12x", "'12x' is not a valid integer value"},
        {"F", "1..2", "'1..2' is not a valid floating point value"},
        {"SI", "40000", "40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
        {"W", "-1", "-1 is not a valid value for field 'W'. The allowed range is 0 to 65535"},
        {"I", "3000000000",
         "3000000000 is not a valid value for field 'I'. The allowed range is -2147483648 to 2147483647"},
        {"Y", "maybe", "'maybe' is not a valid boolean value for field 'Y'"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ErrorOf([&] { F(c.field)->SetAsString(c.text); }), c.error) << c.field;
        // A rejected value must leave the field as it was, here Null.
        EXPECT_TRUE(F(c.field)->IsNull()) << c.field;
    }
    // Y is still Null at this point, so the error comes from the kind of field and not from its
    // value.
    EXPECT_EQ(ErrorOf([&] { F("Y")->AsDateTime(); }), "Cannot access field 'Y' as type DateTime");
}

TEST_F(FieldKinds, TypedAccessConverts) {
    F("I")->SetAsFloat(2.6);
    EXPECT_EQ(F("I")->AsInteger(), 3);
    F("F")->SetAsInteger(7);
    EXPECT_EQ(F("F")->AsString(), "7");
    // Four decimals are kept and the fifth is rounded: 1.23456 becomes 1.2346, which is 12346 in
    // raw form.
    F("B")->SetAsFloat(1.23456);
    EXPECT_EQ(F("B")->AsCurrency(), Currency::FromRaw(12346));
    F("S")->SetAsInteger(12);
    EXPECT_EQ(F("S")->AsInteger(), 12);
    // A date field keeps the whole days of 36585.75, and a time field keeps the fraction, 0.75,
    // which is 18:00.
    F("D")->SetAsDateTime(36585.75);
    EXPECT_DOUBLE_EQ(F("D")->AsDateTime(), 36585);
    F("T")->SetAsDateTime(36585.75);
    EXPECT_DOUBLE_EQ(F("T")->AsDateTime(), 0.75);
    F("Y")->SetAsBoolean(true);
    EXPECT_EQ(VarType(F("Y")->Value()), varBoolean);
    F("L")->SetValue(Variant(Int64(1) << 40));
    EXPECT_EQ(F("L")->AsLargeInt(), Int64(1) << 40);
    F("L")->Clear();
    // After Clear the value is Null, while the typed read still gives 0.
    EXPECT_TRUE(VarIsNull(F("L")->Value()));
    EXPECT_EQ(F("L")->AsLargeInt(), 0);
}

TEST_F(FieldKinds, FormatsAndHandlersShapeTheText) {
    auto* amount = static_cast<TFloatField*>(F("F"));
    amount->SetAsFloat(1234.5);
    amount->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(amount->DisplayText(), "1,234.50");
    EXPECT_EQ(amount->Text(), "1,234.50");  // edit text falls back to the display format
    // With an edit format of its own the edit text loses the thousands separator, and the display
    // text keeps it.
    amount->SetEditFormat("0.0");
    EXPECT_EQ(amount->Text(), "1234.5");
    amount->SetDisplayFormat("");
    // Without a display format the precision counts: three significant digits can't show 1234.5 in
    // full, so it turns into 1.23E3.
    amount->SetPrecision(3);
    EXPECT_EQ(amount->DisplayText(), "1.23E3");

    auto* date = static_cast<TDateTimeField*>(F("DT"));
    date->SetAsDateTime(36585.5);
    // Minutes are written nn, because mm stands for the month.
    date->SetDisplayFormat("yyyy-mm-dd hh:nn");
    EXPECT_EQ(date->DisplayText(), "2000-02-29 12:00");

    auto* flag = static_cast<TBooleanField*>(F("Y"));
    // The text for true comes first, then the one for false. They also serve for input, so "n" is
    // taken as No.
    flag->SetDisplayValues("Yes;No");
    flag->SetAsString("n");
    EXPECT_EQ(flag->DisplayText(), "No");

    TField* name = F("S");
    name->SetAsString("ab");
    // The flag tells display text from edit text. AsString doesn't pass through this handler, so
    // it can be used inside it.
    name->OnGetText = [](TField* f, String& text, bool displayText) {
        text = (displayText ? "show " : "edit ") + f->AsString();
    };
    // Stores with SetAsString, which bypasses the handler; the single "!" in "cd!" shows that it
    // ran once.
    name->OnSetText = [](TField* f, const String& text) { f->SetAsString(text + "!"); };
    EXPECT_EQ(name->DisplayText(), "show ab");
    EXPECT_EQ(name->Text(), "edit ab");
    name->SetText("cd");
    EXPECT_EQ(name->AsString(), "cd!");
}

TEST_F(FieldKinds, BlobsByStream) {
    TField* memo = F("M");
    // A memo without content shows "(Memo)"; one with content shows "(MEMO)", as in TextInTextOut.
    EXPECT_EQ(memo->DisplayText(), "(Memo)");
    {
        // The inner block ends the stream's life before the field is read.
        auto stream = data->CreateBlobStream(memo, bmWrite);
        stream->WriteBuffer("hello", 5);
    }
    EXPECT_EQ(memo->AsString(), "hello");
    {
        auto stream = data->CreateBlobStream(memo, bmReadWrite);
        // The stream opens with the existing "hello", and moving to its end appends to it instead
        // of writing over it.
        stream->Seek(0, soEnd);
        stream->WriteBuffer(" you", 4);
    }
    EXPECT_EQ(memo->AsString(), "hello you");
    data->Post();
    auto reader = data->CreateBlobStream(memo, bmRead);
    char bytes[9];
    reader->ReadBuffer(bytes, 9);
    EXPECT_EQ(String(bytes, 9), "hello you");
    // A stream opened for reading takes no bytes and reports 0 instead of raising an error.
    EXPECT_EQ(reader->Write("x", 1), 0);
    EXPECT_EQ(ErrorOf([&] { data->CreateBlobStream(memo, bmWrite); }), "Kinds: Dataset not in edit or insert mode");
    EXPECT_EQ(ErrorOf([&] { data->CreateBlobStream(F("S"), bmRead); }), "Field 'S' is not a blob field");

    data->Edit();
    TMemoryStream source;
    source.WriteBuffer("\x89PNG", 4);
    // After the write the source stands at its end. The copy still has 4 bytes, so loading has to
    // take the whole stream and not just what follows the position.
    static_cast<TBlobField*>(F("G"))->LoadFromStream(source);
    TMemoryStream copy;
    static_cast<TBlobField*>(F("G"))->SaveToStream(copy);
    EXPECT_EQ(copy.Size(), 4);
    EXPECT_EQ(F("G")->DisplayText(), "(GRAPHIC)");
}

TEST_F(FieldKinds, AFailedBlobSaveLeavesTheOldFileWhole) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const String fileName =
        (std::filesystem::temp_directory_path() / ("qz_blob_save_" + std::to_string(getpid()) + ".txt")).string();
    auto* memo = static_cast<TBlobField*>(F("M"));
    memo->SetAsString("old");
    memo->SaveToFile(fileName);
    memo->SetAsString("new and longer");

    // Keeps the real calls. They are global, so a Rename left failing would break later saves in
    // the same process.
    const TSafeSaveCalls system = SafeSaveCalls();
    SafeSaveCalls().Rename = [](const char*, const char*) {
        errno = EACCES;
        return -1;
    };
    // EXPECT_THROW lets the test go on after a failure, so the calls are put back in either case.
    EXPECT_THROW(memo->SaveToFile(fileName), EFCreateError);
    SafeSaveCalls() = system;

    // The memo itself holds "new and longer" by now, so "old" can only come from the file.
    memo->LoadFromFile(fileName);
    EXPECT_EQ(memo->AsString(), "old");
    std::filesystem::remove(fileName);
}

TEST(Fields, FieldsOfAFormFileJoinTheirDataSet) {
    TComponent form(nullptr);
    auto* data = new TMemoryDataSet(&form);
    data->AddColumn("CODE", ftInteger);
    data->AddRow({7});
    auto* code = new TIntegerField(&form);
    code->SetFieldName("CODE");
    // Naming the dataset as the parent is enough to join it; SetDataSet isn't called.
    code->SetParentComponent(data);
    EXPECT_EQ(code->DataSet(), data);
    EXPECT_EQ(code->GetParentComponent(), data);
    std::vector<TComponent*> children;
    // The dataset lists the field as its child although the form owns both.
    data->GetChildren([&](TComponent* c) { children.push_back(c); }, &form);
    EXPECT_EQ(children, std::vector<TComponent*>{code});
    data->Open();
    EXPECT_EQ(code->AsInteger(), 7);
    // Freeing a field closes its dataset: the record layout changes.
    delete code;
    EXPECT_FALSE(data->Active());
    EXPECT_EQ(data->FieldCount(), 0);
}
