// Every position and length that edits, memos and rich edits exchange counts
// characters (code points) of the UTF-8 text, never bytes: Spanish, French
// and German letters take two bytes, the G clef (U+1D11E) four.
#include <cstring>

#include "platform/controls/rich/rich_edit.h"
#include "platform/rtl/unicode.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

const String Clef = "\xF0\x9D\x84\x9E";
// España / Straße 𝄞 / garçon: lines of 6, 8 and 6 characters.
const String ThreeLines =
    "Espa\xC3\xB1"
    "a\r\nStra\xC3\x9F"
    "e " +
    Clef + "\r\ngar\xC3\xA7on";

struct TLineCase {
    int position;
    int line;
    int lineStart;
    int lineLength;
};
// Line 0 holds 0-5 and its break 6-7, line 1 8-15 (the clef at 15), line 2 18-23.
const TLineCase LineCases[] = {
    {0, 0, 0, 6},  {5, 0, 0, 6},  {8, 1, 8, 8},   {12, 1, 8, 8},
    {15, 1, 8, 8}, {16, 1, 8, 8}, {18, 2, 18, 6}, {24, 2, 18, 6},
};

template <class E>
void ExpectLinesCountCharacters(E* edit) {
    for (const auto& c : LineCases) {
        EXPECT_EQ(edit->Perform(EM_LINEFROMCHAR, WPARAM(c.position)), c.line) << c.position;
        EXPECT_EQ(edit->Perform(EM_LINEINDEX, WPARAM(c.line)), c.lineStart) << c.position;
        EXPECT_EQ(edit->Perform(EM_LINELENGTH, WPARAM(c.position)), c.lineLength) << c.position;
    }
}

// A point of each character gives the character back.
template <class E>
void ExpectPointsRoundTrip(E* edit, int from, int to) {
    for (int at = from; at < to; ++at) {
        const LRESULT point = edit->Perform(EM_POSFROMCHAR, WPARAM(at));
        const LRESULT found = edit->Perform(EM_CHARFROMPOS, 0, point);
        EXPECT_EQ(LOWORD(found), at) << at;
    }
}

}  // namespace

TEST_F(TEditTest, MemoLineMessagesCountCharacters) {
    TMemo* memo = NewEdit<TMemo>(ThreeLines, 280, 120);
    memo->SetWordWrap(false);
    ASSERT_EQ(memo->Perform(EM_GETLINECOUNT), 3);
    ExpectLinesCountCharacters(memo);
    ExpectPointsRoundTrip(memo, 8, 16);
    // The clef is wider than no character: the positions on each side differ.
    EXPECT_LT(LOWORD(memo->Perform(EM_POSFROMCHAR, 15)), LOWORD(memo->Perform(EM_POSFROMCHAR, 16)));

    memo->Perform(EM_SETSEL, 12, 16);
    EXPECT_EQ(memo->SelText(),
              "\xC3\x9F"
              "e " +
                  Clef);
    EXPECT_EQ(memo->SelStart(), 12);
    EXPECT_EQ(memo->SelLength(), 4);
    memo->Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\xC3\xBC"));  // ü
    EXPECT_EQ(memo->Lines()->Strings(1), "Stra\xC3\xBC");
    EXPECT_EQ(memo->SelStart(), 13);
    int start = -1, end = -1;
    memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 13);
    EXPECT_EQ(end, 13);
}

TEST_F(TEditTest, RichEditLineMessagesCountCharacters) {
    auto* rich = NewEdit<TRichEdit>("", 280, 120);
    rich->SetWordWrap(false);
    rich->SetText(ThreeLines);
    ASSERT_EQ(rich->Perform(EM_GETLINECOUNT), 3);
    ExpectLinesCountCharacters(rich);
    ExpectPointsRoundTrip(rich, 8, 16);
    rich->SetSelStart(15);
    rich->SetSelLength(1);
    EXPECT_EQ(rich->SelText(), Clef);
    EXPECT_EQ(rich->Perform(EM_LINEINDEX, WPARAM(-1)), 8);
}

// The limit counts characters, so that a user may type as many accented or
// astral characters as plain ones.
TEST_F(TEditTest, MaxLengthCountsCharactersOfEveryPlane) {
    TEdit* edit = NewEdit<TEdit>();
    edit->SetMaxLength(3);
    Type(Clef +
         "\xC3\xA9\xE2\x82\xAC"
         "x");  // 𝄞 é € x
    EXPECT_EQ(edit->Text(), Clef + "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(edit->Perform(EM_GETLIMITTEXT), 3);
    edit->SetMaxLength(0);
    edit->SetText("gar\xC3\xA7on");
    edit->SetSelStart(3);
    edit->SetSelLength(1);
    EXPECT_EQ(edit->SelText(), "\xC3\xA7");
    edit->SetSelText(Clef);
    EXPECT_EQ(edit->Text(), "gar" + Clef + "on");
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(Utf8CharCount(edit->Text()), 6);
}

// Searching counts characters and folds the case of every script, one
// character at a time; a whole word ends at a letter of any script only.
TEST_F(TEditTest, RichEditFindTextCountsCharactersAndFoldsEveryScript) {
    auto* rich = NewEdit<TRichEdit>("", 280, 120);
    rich->SetText(Clef +
                  " Stra\xC3\x9F"
                  "e \xC3\xBC"
                  "ber \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xC5\x81\xC3\xB3"
                  "d\xC5\xBA cat\xE2\x80\x94"
                  "dog");
    struct TCase {
        const char* what;
        TSearchTypes options;
        int found;
    } cases[] = {
        {"\xC3\x9C"
         "BER",
         {},
         9},  // ÜBER finds über after the clef
        {"\xC3\x9C"
         "BER",
         {stMatchCase},
         -1},
        {"\xCF\x89\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", {}, 14},  // ωμέγα finds Ωμέγα
        {"\xC5\x82\xC3\x93"
         "D\xC5\xB9",
         {},
         20},                         // łÓDŹ finds Łódź
        {"cat", {stWholeWord}, 25},   // the em dash ends the word
        {"Stra", {stWholeWord}, -1},  // ß goes on with the word
        {"\xC3\x9F"
         "e",
         {},
         6},
    };
    for (const TCase& c : cases) EXPECT_EQ(rich->FindText(c.what, 0, -1, c.options), c.found) << c.what;
}

// A buffer too small for the text gets whole characters, never half of one.
TEST_F(TEditTest, GettingTextIntoASmallBufferKeepsWholeCharacters) {
    TEdit* edit = NewEdit<TEdit>("a" + Clef + "\xC3\xA9");  // a 𝄞 é: bytes 0, 1-4, 5-6
    struct TCase {
        WPARAM size;
        const char* text;
    };
    const TCase cases[] = {{1, ""},
                           {2, "a"},
                           {3, "a"},
                           {5, "a"},
                           {6, "a\xF0\x9D\x84\x9E"},
                           {7, "a\xF0\x9D\x84\x9E"},
                           {8, "a\xF0\x9D\x84\x9E\xC3\xA9"},
                           {50, "a\xF0\x9D\x84\x9E\xC3\xA9"}};
    for (const auto& c : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        const LRESULT copied = edit->Perform(WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, c.text) << c.size;
        EXPECT_EQ(copied, LRESULT(std::strlen(c.text))) << c.size;
    }
}
