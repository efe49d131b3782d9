// Keys typed into data edits of every type and mask: the text shown while
// typing, the caret, and the value Enter commits.
#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/groups/control_text_groups.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/variant.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

// Plays a key sequence: plain characters are typed; {BS}, {DEL}, {LEFT},
// {RIGHT}, {HOME}, {END}, {ENTER}, {ESC}, {UP}, {DOWN}, {INS} press that key.
void Play(EditTest& test, THeadlessBackend& display, const String& keys) {
    // Each name keeps both braces, so no name is a prefix of another and the order of the table
    // does not matter.
    static const struct {
        const char* name;
        Word key;
    } named[] = {{"{BS}", VK_BACK},   {"{DEL}", VK_DELETE}, {"{LEFT}", VK_LEFT},    {"{RIGHT}", VK_RIGHT},
                 {"{HOME}", VK_HOME}, {"{END}", VK_END},    {"{ENTER}", VK_RETURN}, {"{ESC}", VK_ESCAPE},
                 {"{UP}", VK_UP},     {"{DOWN}", VK_DOWN},  {"{INS}", VK_INSERT}};
    // For "abc{BS}" the first pass types "abc" and moves from 0 to 3; the second finds {BS} there
    // and moves on to 7, the end.
    size_t at = 0;
    while (at < keys.size()) {
        bool pressed = false;
        for (const auto& n : named) {
            const String name = n.name;
            // The comparison looks only at the piece starting at this position, and a piece cut
            // short by the end of the string compares unequal.
            if (keys.compare(at, name.size(), name) != 0) continue;
            display.KeyDown(n.key);
            display.KeyUp(n.key);
            // The message queue is drained after each key, so that the next key meets the text and
            // caret this one left behind.
            ProcessPendingMessages();
            at += name.size();
            pressed = true;
            break;
        }
        if (pressed) continue;
        // A run of plain text stops before the next brace. A brace in the sequence must therefore
        // open one of the names in the table, as plain typing does not get past it.
        size_t end = keys.find('{', at);
        if (end == String::npos) end = keys.size();
        display.TypeText(keys.substr(at, end - at));
        ProcessPendingMessages();
        at = end;
    }
}

class EditTypingTest : public EditTest {};

// Each row gets a fresh form and edit. The keys are played first and text, caret and value
// compared; only then is Enter played and the committed value compared.
TEST_F(EditTypingTest, KeysGiveTextCaretAndCommittedValue) {
    struct TCase {
        TQzDataType dataType;
        const char* mask;
        Variant start;
        const char* keys;
        const char* shown;  // after the keys, before Enter
        // Counted in characters, not bytes: the accented row ends at 2 although its remaining text
        // takes three bytes.
        int caret;
        Variant committed;  // after Enter
    };
    // With the "##-####" mask, "12345" shows as "12-345_" and the caret stands at 6, five digits
    // and the dash. The committed text is "12345", without dash or blank. In the dates, a
    // separator typed early closes its part, so "1/5/2026" leaves a blank after the 1 and after
    // the 5.
    const TCase cases[] = {
        {dtyString, "", Null(), "abc", "abc", 3, Variant(String("abc"))},
        {dtyString, "", Null(), "abc{BS}", "ab", 2, Variant(String("ab"))},
        {dtyString, "", Variant(String("xyz")), "{HOME}{DEL}", "yz", 0, Variant(String("yz"))},
        {dtyString, "au", Null(), "ab1c", "ABC", 3, Variant(String("ABC"))},
        {dtyString, "d;##-####;_", Null(), "12345", "12-345_", 6, Variant(String("12345"))},
        {dtyString, "d;##-####;_", Null(), "12345{BS}", "12-34__", 5, Variant(String("1234"))},
        {dtyString, "d;##-####;_", Null(), "1a2", "12-____", 3, Variant(String("12"))},
        {dtyString, "", Null(), "\xC3\xA9t\xC3\xA9{BS}", "\xC3\xA9t", 2, Variant(String("\xC3\xA9t"))},
        {dtyInteger, "", Null(), "123", "123", 3, Variant(Int64(123))},
        {dtyInteger, "", Null(), "1x2", "12", 2, Variant(Int64(12))},
        {dtyInteger, "-", Null(), "-42", "-42", 3, Variant(Int64(-42))},
        {dtyInteger, "", Null(), "-42", "42", 2, Variant(Int64(42))},
        {dtyInteger, "", Variant(Int64(7)), "{END}{BS}", "", 0, Null()},
        {dtyCurrency, "&>.-", Null(), "12.345", "12.34", 5, Variant(Currency(12.34))},
        {dtyCurrency, "&>.-", Null(), "1.2.3", "1.23", 4, Variant(Currency(1.23))},
        {dtyDouble, "", Null(), "3.5", "3.5", 3, Variant(3.5)},
        {dtyDateTime, "dmy", Null(), "12252026", "12/25/2026", 10, Variant(EncodeDate(2026, 12, 25))},
        {dtyDateTime, "dmy", Null(), "1/5/2026", "1_/5_/2026", 10, Variant(EncodeDate(2026, 1, 5))},
        {dtyDateTime, "dmy hn", Null(), "122520261730", "12/25/2026 17:30", 16,
         Variant(EncodeDate(2026, 12, 25) + EncodeTime(17, 30, 0, 0))},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType, c.mask);
        // Two decimals hold for the rows of every type. They show in the currency row "12.345",
        // where the third decimal is not taken and 12.34 is committed.
        edit->Mask()->SetDecimals(2);
        // The starting value goes in before the focus, so the keys act on an edit that already
        // holds it: "{END}{BS}" on 7 leaves an empty text and commits null.
        edit->SetValue(c.start);
        Focus(edit);
        Play(*this, *Display, c.keys);
        const String label = String(c.mask) + " / " + c.keys;
        EXPECT_EQ(edit->Text(), c.shown) << label;
        EXPECT_EQ(edit->SelStart(), c.caret) << label;
        // The typed text is only pending here; the value must still be the one the row started
        // with.
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.start)) << label << ": typing alone changes no value";
        Play(*this, *Display, "{ENTER}");
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.committed)) << label << ": committed " << VarToStr(edit->Value());
        EXPECT_TRUE(Errors.empty()) << label << ": " << (Errors.empty() ? "" : Errors.front());
        // Emptied for the next row, which would otherwise fail on an error that this one caused.
        Errors.clear();
    }
}

}  // namespace

namespace {

TEST_F(EditTypingTest, ADayMonthYearDateTypedWithItsSeparatorsIsThatDate) {
    // A changed copy of the current settings, so whatever is not set here stays as it was.
    TFormatSettings dayFirst = FormatSettings();
    dayFirst.ShortDateFormat = "dd/mm/yyyy";
    dayFirst.DateSeparator = '/';
    // A named local, so that it lives until the test ends and the edits below are created, typed
    // into and committed under these settings.
    const TFormatSettingsSwap swap(dayFirst);
    // Day 5 and month 3 could each be taken for the other. A mix-up would give a valid 3 May
    // instead of an error, and the comparison of the committed date is what catches it.
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {{"05/03/2024", "05/03/2024"}, {"5/3/2024", "5_/3_/2024"}, {"05032024", "05/03/2024"}};
    for (const auto& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, dtyDateTime, "dmy");
        Focus(edit);
        Play(*this, *Display, c.keys);
        EXPECT_EQ(edit->Text(), c.shown) << c.keys;
        Play(*this, *Display, "{ENTER}");
        // EncodeDate takes year, month and day, so this is 5 March whatever the order on the
        // screen.
        EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(EncodeDate(2024, 3, 5))))
            << c.keys << ": committed " << VarToStr(edit->Value());
        EXPECT_TRUE(Errors.empty()) << c.keys << ": " << (Errors.empty() ? "" : Errors.front());
        Errors.clear();
    }
}

// With the comma as decimal separator, as in German, the comma and the point
// typed both enter it, and the value keeps its decimals.
TEST_F(EditTypingTest, TheDecimalSeparatorOfACommaLocaleIsTypedWithEitherKey) {
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = ',';
    // The point becomes the thousands separator here, which makes the point rows the hard ones:
    // "1234.5" must become 1234,5 and not 12345.
    comma.ThousandSeparator = '.';
    const TFormatSettingsSwap swap(comma);
    struct TCase {
        TQzDataType dataType;
        const char* keys;
        const char* shown;
        Variant committed;
    };
    const TCase cases[] = {
        {dtyCurrency, "1234,5", "1234,5", Variant(Currency(1234.5))},
        {dtyCurrency, "1234.5", "1234,5", Variant(Currency(1234.5))},
        {dtyDouble, "3.14", "3,14", Variant(3.14)},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType, "%");
        // Two decimals are just enough for the row that types 3.14.
        edit->Mask()->SetDecimals(2);
        Focus(edit);
        Play(*this, *Display, c.keys);
        EXPECT_EQ(edit->Text(), c.shown) << c.keys;
        Play(*this, *Display, "{ENTER}");
        EXPECT_TRUE(VariantsEqual(edit->Value(), c.committed)) << c.keys << ": " << VarToStr(edit->Value());
        EXPECT_TRUE(Errors.empty()) << c.keys << ": " << (Errors.empty() ? "" : Errors.front());
        Errors.clear();
    }
}

// The size of the mask wins when it is above zero; otherwise the default length of the edit
// applies. Characters typed beyond the limit are dropped and those before it stay.
TEST_F(EditTypingTest, TheMaskSizeOrTheDefaultLengthLimitsTheTypedCharacters) {
    struct TCase {
        TQzDataType dataType;
        Integer size;
        Integer defaultLength;
        const char* typed;
        const char* shown;
    };
    // The third row sets 2 against a default of 9 and types three euro signs of three bytes each.
    // Two signs, six bytes, remain, so the limit counts characters and not bytes.
    const TCase cases[] = {
        {dtyString, 3, 0, "abcd", "abc"},
        {dtyString, 0, 4, "abcdef", "abcd"},
        {dtyString, 2, 9, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"},
        {dtyInteger, 4, 0, "123456", "1234"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType);
        edit->SetDefaultMaxLength(c.defaultLength);
        edit->Mask()->SetSize(c.size);
        EXPECT_EQ(edit->MaxLength(), c.size > 0 ? c.size : c.defaultLength) << c.typed;
        Focus(edit);
        // Nothing is committed in this test; the limit has to show in the text as it is typed.
        Type(c.typed);
        EXPECT_EQ(edit->Text(), c.shown) << c.typed;
    }
}

}  // namespace

namespace {

TEST_F(EditTypingTest, AnEditOfTwoLinesWrapsItsWordsAndEnterStillCommits) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form, dtyString);
    edit->SetEditLines(2);
    // The width of 120 is kept small so that the sentence typed below cannot fit on one line,
    // while the height is worked out for two.
    edit->SetBounds(100, 20, 120, edit->CalcEditHeight(2, true));
    Settle();
    EXPECT_TRUE(edit->EditText()->WordWrap());
    Focus(edit);
    Type("many words that will not fit on one line");
    // Lines made by wrapping count here too; the typed text has no line break of its own.
    EXPECT_GT(edit->Perform(EM_GETLINECOUNT), 1);
    // In a plain multi-line edit Enter would add a line break. Here the value and the text must
    // come out without one.
    Press(VK_RETURN);
    EXPECT_TRUE(VariantsEqual(edit->Value(), Variant(String("many words that will not fit on one line"))));
    EXPECT_EQ(edit->Text(), "many words that will not fit on one line");
}

// Without an application, edits insert: typing in the middle of the text
// pushes the rest along.
TEST_F(EditTypingTest, TypingInTheMiddleInserts) {
    struct TCase {
        TQzDataType dataType;
        const char* keys;
        const char* shown;
    };
    // The caret goes from 3 to 0 and then to 1, so the X lands between a and b.
    const TCase cases[] = {
        {dtyString, "abc{HOME}{RIGHT}X", "aXbc"},
        {dtyInteger, "123{HOME}{RIGHT}9", "1923"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzEdit* edit = NewEdit(form, c.dataType);
        Focus(edit);
        Play(*this, *Display, c.keys);
        EXPECT_EQ(edit->Text(), c.shown) << c.keys;
    }
}

// In a program, the Insert key switches the application's edits between
// inserting and overwriting; a fresh application inserts.
TEST_F(EditTypingTest, TheInsertKeyOfAProgramSwitchesBetweenInsertingAndOverwriting) {
    TForm* appForm = NewForm(0, 0, 10, 10);
    // The application exists before the first edit is made, since the Insert key has a mode to
    // switch only with one; the test before this runs without it.
    new TQzCApplication(appForm);
    struct TCase {
        const char* keys;
        const char* shown;
    };
    // After {INS} the X at caret 1 replaces the b and gives "aXc". In the last row a second {INS}
    // goes back to inserting, so the Y is put before the c and gives "aXYc".
    const TCase cases[] = {
        {"abc{HOME}{RIGHT}X", "aXbc"},
        {"abc{HOME}{RIGHT}{INS}X", "aXc"},
        {"abc{HOME}{RIGHT}{INS}X{INS}Y", "aXYc"},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        new TQzCForm(form);
        TQzEdit* edit = NewEdit(form);
        Focus(edit);
        Play(*this, *Display, c.keys);
        EXPECT_EQ(edit->Text(), c.shown) << c.keys;
        // The mode belongs to the application and outlasts the form of a row. The second row ends
        // in overwriting, and without this key press the third would start that way; the third
        // returns to inserting by itself.
        if (!GetInsertMode()) Press(VK_INSERT);
    }
}

}  // namespace
