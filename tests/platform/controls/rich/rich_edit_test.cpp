/*
 * Puts a rich edit on a form shown by a headless display and checks it through its text, its
 * document, its saved bytes and the pixels it draws. Content goes in through SetText or LoadInto
 * and comes back through SavedFrom, so a round trip is a save, a clear and a load. Tests that look
 * at the screen or at the client area call Settle() first, so that pending window work is done.
 * Page rendering is checked on a bitmap instead and needs no such wait.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rich_objects.h"
#include "platform/controls/rich/rtf_reader.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/shapes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "rich_picture_data.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

// Gives two lower-case digits a byte, high half first: 0x89 becomes "89". The loop variable is
// unsigned because a negative char, shifted right, would index before the table.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// Mixed fonts and colours, a centred heading, a bullet list and a picture.
std::string SampleRtf() {
    // The colour table opens with an empty entry, so \cf1 is red, \cf2 green and \cf3 blue. Font
    // sizes are in half-points: \fs36 is 18 points. The second item has no \pard, so it keeps the
    // bullet and indents of the first. Four \par marks divide the text into five paragraphs.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern\\fprq1 "
           "Courier New;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}"
           "\\pard\\qc\\f1\\fs36\\b\\cf1 Centred Heading\\b0\\par"
           "\\pard\\f0\\fs20\\cf0 Plain, \\i italic\\i0 , \\cf2\\fs28 big green\\cf0\\fs20  and \\f2 mono\\f0  "
           "text.\\par"
           "\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li400 first item\\par"
           "{\\pntext\\'B7\\tab}\\cf3 second item\\cf0\\par"
           "\\pard Picture: {\\pict\\pngblip\\picw40\\pich30 " +
           Hex(MakePngBytes(40, 30)) + "} after.}";
}

void LoadInto(TCustomRichEdit* edit, const std::string& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing leaves the position at the end, so without the rewind there would be nothing left to
    // load.
    stream.SetPosition(0);
    edit->Lines()->LoadFromStream(stream);
}

std::string SavedFrom(TCustomRichEdit* edit) {
    TMemoryStream stream;
    edit->Lines()->SaveToStream(stream);
    // The length is passed explicitly, so a zero byte would not cut the result short, and the
    // bytes are copied out before the stream goes away.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Looks for an exact match and stops at the first, so blended edge pixels do not count. Right and
// Bottom are outside the area, and an empty rectangle gives false. Colours are COLORREF values
// with red in the low byte: 0x0000FF is red and 0xFF0000 is blue.
bool AnyPixel(THeadlessBackend* display, const TRect& screen, COLORREF color) {
    for (int y = screen.Top; y < screen.Bottom; ++y)
        for (int x = screen.Left; x < screen.Right; ++x)
            if (display->GetScreenPixel(x, y) == color) return true;
    return false;
}

}  // namespace

class TRichEditTest : public TEditTest {
protected:
    // The edit starts empty. The pixel areas in the tests below are written for the default size
    // of 280 by 200, so changing it means changing them as well.
    TRichEdit* NewRichEdit(int width = 280, int height = 200) { return NewEdit<TRichEdit>("", width, height); }
};

TEST_F(TRichEditTest, ShowsFormattedTextBulletsAndPictures) {
    TRichEdit* edit = NewRichEdit();
    LoadInto(edit, SampleRtf());
    Settle();
    Display->SaveWindowPng(Form->Handle(), TestOutputFile("rich_edit_formatted.png"));

    EXPECT_EQ(edit->Document().ParagraphCount(), 5);
    const TPoint origin = edit->ClientToScreen(TPoint{0, 0});
    // A strip 30 pixels high at the top of the edit, where the 18-point heading stands.
    const TRect top{origin.X, origin.Y, origin.X + 280, origin.Y + 30};
    EXPECT_TRUE(AnyPixel(Display, top, 0x0000FF)) << "the red heading";
    // The heading is centred: nothing of it in the left sixth of the line.
    EXPECT_FALSE(AnyPixel(Display, TRect{top.Left, top.Top, top.Left + 40, top.Bottom}, 0x0000FF));
    const TRect all{origin.X, origin.Y, origin.X + 280, origin.Y + 200};
    EXPECT_TRUE(AnyPixel(Display, all, 0xFF0000)) << "the blue square of the picture or the blue item";
    EXPECT_TRUE(AnyPixel(Display, all, 0x008000)) << "green text";

    // The three bytes are U+FFFC in UTF-8. "Picture: " has nine characters, so the object stands
    // nine places after the match.
    const int picture = edit->FindText(String("Picture: ") + "\xEF\xBF\xBC", 0, -1, {stMatchCase});
    ASSERT_GE(picture, 0) << "the picture stands in the text as U+FFFC";
    ASSERT_NE(edit->Document().ObjectAt(picture + 9), nullptr);
}

// Damaged input raises the error and leaves what the control held.
TEST_F(TRichEditTest, DamagedRichTextLeavesTheContentAsItWas) {
    TRichEdit* edit = NewRichEdit();
    LoadInto(edit, SampleRtf());
    const String text = edit->Text();
    const std::string rtf = edit->RichText();
    // The first input never closes its groups. The second is well formed, but its picture data is
    // not a PNG, so it fails at a later stage and with another error.
    EXPECT_THROW(LoadInto(edit, "{\\rtf1 {\\b broken"), EParserError);
    EXPECT_THROW(LoadInto(edit, "{\\rtf1 {\\pict\\pngblip 00112233}}"), EInvalidGraphic);
    EXPECT_EQ(edit->Text(), text);
    // The rich text is compared too, because equal plain text would not show that formatting or
    // the picture had been lost.
    EXPECT_EQ(edit->RichText(), rtf);
}

TEST_F(TRichEditTest, SavesRichTextUnlessPlainText) {
    TRichEdit* edit = NewRichEdit();
    LoadInto(edit, SampleRtf());
    // Kept as a separate object, since the edit is cleared and loaded again before the comparison.
    const TRichDocument loaded = edit->Document();
    const std::string saved = SavedFrom(edit);
    ASSERT_TRUE(IsRichText(saved));
    edit->Clear();
    LoadInto(edit, saved);
    EXPECT_TRUE(edit->Document() == loaded);

    // Plain text works in both directions: saving writes the bare characters, the first 15 being
    // "Centred Heading", and loading takes rich text source as ordinary characters.
    edit->SetPlainText(true);
    EXPECT_EQ(SavedFrom(edit).substr(0, 15), "Centred Heading");
    LoadInto(edit, "{\\rtf1 shown as it is}");
    EXPECT_EQ(edit->Text(), "{\\rtf1 shown as it is}");
}

// What is typed takes the format before it, or the one set for typing.
TEST_F(TRichEditTest, TypingAndSelAttributesFormatTheDocument) {
    TRichEdit* edit = NewRichEdit();
    LoadInto(edit, "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 red}");
    // The caret stands after "red", so the typed letters become characters 3 and 4 and take over
    // the red before them.
    edit->SetSelStart(3);
    Type("dy");
    EXPECT_EQ(edit->Text(), "reddy");
    EXPECT_EQ(edit->Document().CharFormatAt(4).Color, 0x0000FF);

    // Nothing is selected, so these settings wait for the next typed character. The "!" becomes
    // character 5, bold and green, while the letters before it stay red.
    edit->SelAttributes()->SetStyle({fsBold});
    edit->SelAttributes()->SetColor(0x00FF00);
    Type("!");
    EXPECT_TRUE(edit->Document().CharFormatAt(5).Style.Contains(fsBold));
    EXPECT_EQ(edit->Document().CharFormatAt(5).Color, 0x00FF00);

    // Selects characters 0 to 2. Character 2 is the last to get the new size and character 3 the
    // first to keep the old one.
    edit->SetSelStart(0);
    edit->SetSelLength(3);
    edit->SelAttributes()->SetSize(20);
    edit->SelAttributes()->SetName("Courier New");
    EXPECT_EQ(edit->Document().CharFormatAt(2).Size, 20);
    EXPECT_EQ(edit->Document().CharFormatAt(3).Size, edit->Document().CharFormatAt(4).Size);
    EXPECT_EQ(edit->SelAttributes()->Name(), "Courier New");
    // Now characters 0 to 4 are selected: their sizes differ but all are red, so size is not
    // reported as consistent and colour is. The green "!" at 5 stays outside.
    edit->SetSelLength(5);
    EXPECT_FALSE(edit->SelAttributes()->ConsistentAttributes().Contains(caSize));
    EXPECT_TRUE(edit->SelAttributes()->ConsistentAttributes().Contains(caColor));

    edit->Paragraph()->SetAlignment(taRightJustify);
    edit->Paragraph()->SetTabCount(2);
    EXPECT_EQ(edit->Document().ParaFormat(0).Alignment, taRightJustify);
    EXPECT_EQ(edit->Paragraph()->Tab(1), 72);
    // Tabs count from zero, so with two of them index 2 is already past the end.
    EXPECT_THROW(edit->Paragraph()->Tab(2), EListError);
}

TEST_F(TRichEditTest, BulletsAreSetOnEveryParagraphTheSelectionTouches) {
    TRichEdit* edit = NewRichEdit();
    LoadInto(edit, "{\\rtf1 one\\par two\\par three}");
    // Five characters from index 1 begin inside "one" and end inside "two". Paragraphs covered
    // only in part get the bullet, and "three" is not reached.
    edit->SetSelStart(1);
    edit->SetSelLength(5);
    edit->Paragraph()->SetNumbering(nsBullet);
    EXPECT_EQ(edit->Document().ParaFormat(0).Numbering, nsBullet);
    EXPECT_EQ(edit->Document().ParaFormat(1).Numbering, nsBullet);
    EXPECT_EQ(edit->Document().ParaFormat(2).Numbering, nsNone);
    // Read straight into a document, without the edit, so the bullet must have been in the saved
    // bytes.
    const TRichDocument read = ReadRichText(SavedFrom(edit));
    EXPECT_EQ(read.ParaFormat(1).Numbering, nsBullet);
    // The selection still stands, so removing the bullet needs no new one.
    edit->Paragraph()->SetNumbering(nsNone);
    EXPECT_EQ(edit->Document().ParaFormat(0).Numbering, nsNone);
}

TEST_F(TRichEditTest, MovingTheCaretOrTheSelectionIsAnnounced) {
    TRichEdit* edit = NewRichEdit();
    LoadInto(edit, "{\\rtf1 some words}");
    int changes = 0;
    edit->OnSelectionChange = [&](TObject*) { ++changes; };
    edit->SetSelStart(0);
    // Counted from here because the call above may or may not move the caret, depending on where
    // loading left it.
    const int before = changes;
    edit->SetSelStart(4);
    EXPECT_EQ(changes, before + 1);
    edit->SetSelStart(4);
    EXPECT_EQ(changes, before + 1) << "the same place again is no change";
    edit->SetSelLength(2);
    EXPECT_EQ(changes, before + 2);
    // Typing replaces the two selected characters and moves the caret, yet this is announced once,
    // not twice.
    Type("x");
    EXPECT_EQ(changes, before + 3);
}

TEST_F(TRichEditTest, FindTextHonoursCaseAndWholeWords) {
    TRichEdit* edit = NewRichEdit();
    // The words start at 0, 4, 12 and 16. A whole-word search from 1 therefore passes "catalog"
    // and finds "CAT" at 12. A length of -1 searches to the end, while a length of 3 covers just
    // "Cat", which fails when case matters. An empty search text finds nothing.
    edit->SetText("Cat catalog CAT cat");
    struct TCase {
        const char* what;
        int start, length;
        TSearchTypes options;
        int found;
    } cases[] = {
        {"cat", 0, -1, {}, 0},
        {"cat", 0, -1, {stMatchCase}, 4},
        {"cat", 1, -1, {stWholeWord}, 12},
        {"cat", 0, -1, {stWholeWord, stMatchCase}, 16},
        {"cat", 0, 3, {stMatchCase}, -1},
        {"dog", 0, -1, {}, -1},
        {"", 0, -1, {}, -1},
    };
    for (const TCase& c : cases) EXPECT_EQ(edit->FindText(c.what, c.start, c.length, c.options), c.found) << c.what;
}

// EM_FORMATRANGE draws as much as fits in the box and says where to go on.
TEST_F(TRichEditTest, FormatRangeRendersPageByPage) {
    TRichEdit* edit = NewRichEdit();
    String text;
    // Thirty lines are far more than a page 100 pixels high can hold, so the text has to be
    // divided.
    for (int i = 0; i < 30; ++i) text += "Line number " + std::to_string(i) + "\r\n";
    edit->SetText(text);
    const int length = static_cast<int>(edit->Document().Length());

    TBitmap page;
    page.SetPixelFormat(pf24bit);
    page.SetSize(200, 100);
    HDC dc = page.Canvas()->Handle();
    FORMATRANGE range;
    range.hdc = dc;
    range.hdcTarget = dc;
    // An inch has 1440 twips, which makes 15 to the pixel, so the box of 3000 by 1500 twips covers
    // the bitmap exactly.
    range.rc = TRect{0, 0, 200 * 15, 100 * 15};  // twips at 96 dpi
    range.rcPage = range.rc;

    // With wParam 0 the text is measured but not drawn. The result is the index of the first
    // character that did not fit.
    const int measured = static_cast<int>(edit->Perform(EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&range)));
    EXPECT_EQ(GetPixel(dc, 5, 8), COLORREF(0xFFFFFF)) << "measuring draws nothing";
    ASSERT_GT(measured, 0);
    ASSERT_LT(measured, length);
    // Each line has a single capital L, at its start, so finding one here shows that no line was
    // split between pages.
    EXPECT_EQ(edit->Document().Text()[measured], U'L') << "a page ends at the start of a line";

    int pages = 0;
    // Each page starts where the last one ended. The assertion inside also ends the test if a page
    // makes no progress, which would otherwise loop for ever.
    for (int next = 0; next < length; ++pages) {
        range.chrg.cpMin = next;
        const int after = static_cast<int>(edit->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range)));
        ASSERT_GT(after, next) << "every page moves on";
        next = after;
    }
    EXPECT_GE(pages, 3);
    // A null range ends the run and lets the control drop what it kept for formatting.
    EXPECT_EQ(edit->Perform(EM_FORMATRANGE, 0, 0), 0);
    bool inked = false;
    // The pages were drawn over one another in the same bitmap, so ink from any of them will do.
    // The search covers the left half, where the lines begin.
    for (int y = 0; y < 100 && !inked; ++y)
        for (int x = 0; x < 100 && !inked; ++x) inked = GetPixel(dc, x, y) != COLORREF(0xFFFFFF);
    EXPECT_TRUE(inked);
}

// What EM_FORMATRANGE draws stands on the control's background colour, not on
// what the target held: dark text stays readable on a dark target.
TEST_F(TRichEditTest, FormatRangeDrawsOnTheBackgroundColour) {
    TRichEdit* edit = NewRichEdit();
    edit->SetText("Ink");
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(120, 60);
    HDC dc = target.Canvas()->Handle();
    const COLORREF navy = 0x800000;
    // The temporary brush handle lives until the end of the whole statement, so the brush still
    // exists while the fill uses it.
    FillRect(dc, TRect{0, 0, 120, 60}, TBrushHandle(CreateSolidBrush(navy)).Get());
    // Two colours show that the box follows the control and is not simply painted white. The
    // second pass draws over the result of the first.
    for (const COLORREF background : {COLORREF(0xFFFFFF), COLORREF(0x00FFFF)}) {
        edit->Perform(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background));
        FORMATRANGE range;
        range.hdc = dc;
        range.hdcTarget = dc;
        // In pixels the box runs from (10, 10) to (110, 50). The point (100, 45) is thus inside it
        // but clear of the short text, and (5, 5) is outside.
        range.rc = TRect{10 * 15, 10 * 15, 110 * 15, 50 * 15};  // twips at 96 dpi
        range.rcPage = range.rc;
        edit->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range));
        edit->Perform(EM_FORMATRANGE, 0, 0);
        EXPECT_EQ(GetPixel(dc, 100, 45), background) << "the box has the control's background";
        EXPECT_EQ(GetPixel(dc, 5, 5), navy) << "nothing is drawn outside the box";
        bool dark = false;
        // The mask takes the red part, which is full in both backgrounds and low in dark text.
        // Navy has no red either, so it has to be ruled out by name.
        for (int y = 10; y < 30 && !dark; ++y)
            for (int x = 10; x < 40 && !dark; ++x)
                dark = (GetPixel(dc, x, y) & 0xFF) < 0x40 && GetPixel(dc, x, y) != navy;
        EXPECT_TRUE(dark) << "the text is drawn in its own colour";
    }
}

TEST_F(TRichEditTest, LineFromCharAndBackgroundColour) {
    TRichEdit* edit = NewRichEdit();
    edit->SetText("one\r\ntwo\r\nthree");
    // The indices 0, 5 and 12 fall in "one", "two" and "three", and lines count from zero.
    EXPECT_EQ(edit->Perform(EM_EXLINEFROMCHAR, 0, 0), 0);
    EXPECT_EQ(edit->Perform(EM_EXLINEFROMCHAR, 0, 5), 1);
    EXPECT_EQ(edit->Perform(EM_EXLINEFROMCHAR, 0, 12), 2);

    // The message returns the colour it replaces, here the window colour the edit began with.
    EXPECT_EQ(edit->Perform(EM_SETBKGNDCOLOR, 0, 0x00FFFF), LRESULT(ColorToRGB(clWindow)));
    Settle();
    const TPoint origin = edit->ClientToScreen(TPoint{0, 0});
    // This point lies to the right of and below the three short lines, so nothing but background
    // is there.
    EXPECT_EQ(Display->GetScreenPixel(origin.X + 250, origin.Y + 150), COLORREF(0x00FFFF));
}

TEST_F(TRichEditTest, ObjectsInsertedFromFilesSurviveSaving) {
    TRichEdit* edit = NewRichEdit();
    const String file = TestOutputFile("rich_edit_object.png");
    {
        // The block closes the file stream, so the file is complete and free before it is read as
        // an object.
        const std::string png = MakePngBytes(12, 10);
        TFileStream out(file, fmCreate);
        out.WriteBuffer(png.data(), static_cast<Int64>(png.size()));
    }
    edit->SetText("ab");
    edit->SetSelStart(1);
    edit->InsertObject(RichObjectFromFile(file));
    // The object counts as one character: "a", the object at index 1, then "b".
    ASSERT_EQ(edit->Document().Length(), 3);
    const TRichObject* object = edit->Document().ObjectAt(1);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsObject());

    const std::string saved = SavedFrom(edit);
    edit->Clear();
    LoadInto(edit, saved);
    ASSERT_NE(edit->Document().ObjectAt(1), nullptr);
    // The bytes must equal those of the file, so the data itself has to pass through the saved
    // text, not just a placeholder.
    EXPECT_EQ(edit->Document().ObjectAt(1)->ObjectData(), MakePngBytes(12, 10));
    std::filesystem::remove(file);

    EXPECT_THROW(RichObjectFromFile(TestOutputFile("rich_edit_no_such_file.bin")), EFOpenError);
}

TEST_F(TRichEditTest, HideScrollBarsHidesABarWithNothingToScroll) {
    TRichEdit* edit = NewRichEdit(200, 100);
    edit->SetScrollBars(ssVertical);
    edit->SetText("short");
    Settle();
    // The text fits and the bar is hidden, so this is the full width that the next measurement is
    // compared with.
    const int withoutBar = edit->ClientWidth();
    edit->SetHideScrollBars(false);
    Settle();
    const int withDisabledBar = edit->ClientWidth();
    EXPECT_LT(withDisabledBar, withoutBar) << "shown disabled";
    EXPECT_EQ(edit->Text(), "short") << "the window made again keeps the text";

    edit->SetHideScrollBars(true);
    String lines;
    for (int i = 0; i < 30; ++i) lines += "line\r\n";
    edit->SetText(lines);
    Settle();
    // Thirty lines do not fit in 100 pixels, so the bar returns although hiding is on, and it
    // takes the same width as the disabled one.
    EXPECT_EQ(edit->ClientWidth(), withDisabledBar) << "shown when there is something to scroll";
}

TEST_F(TRichEditTest, HiddenBarsLeaveTheWholeFrameToTheText) {
    TRichEdit* plain = NewRichEdit(200, 100);
    plain->SetScrollBars(ssNone);
    Settle();
    // The measure for the loop below: an edit of the same size that has no bars at all. Client
    // rectangles do not depend on where the edit stands on the form, so the two can be compared
    // directly.
    const TRect withoutBars = plain->ClientRect();
    for (const TScrollStyle bars : {ssVertical, ssHorizontal, ssBoth}) {
        SCOPED_TRACE(int(bars));
        auto* edit = new TRichEdit(Form);
        edit->SetScrollBars(bars);
        edit->SetBounds(10, 120, 200, 100);
        edit->SetParent(Form);  // its window is made with the bars, which it hides at once
        Settle();
        EXPECT_EQ(edit->ClientRect(), withoutBars);
        // Removed on each turn, so that the next edit has the place to itself.
        delete edit;
    }
}

// The window's formatting keys work on the selection and type nothing; a
// read-only window takes none of them.
TEST_F(TRichEditTest, CtrlKeysFormatTheSelectionUnlessReadOnly) {
    struct TCase {
        Word key;
        bool readOnly;
        TFontStyles style;
        TAlignment alignment;
    };
    // The read-only rows expect the format the edit starts with, which shows that the key changed
    // nothing.
    const TCase cases[] = {
        {'B', false, TFontStyles{fsBold}, taLeftJustify},
        {'I', false, TFontStyles{fsItalic}, taLeftJustify},
        {'U', false, TFontStyles{fsUnderline}, taLeftJustify},
        {'E', false, TFontStyles{}, taCenter},
        {'R', false, TFontStyles{}, taRightJustify},
        {'B', true, TFontStyles{}, taLeftJustify},
        {'E', true, TFontStyles{}, taLeftJustify},
    };
    for (const TCase& c : cases) {
        const String key = String("Ctrl+") + char(c.key) + (c.readOnly ? ", read-only" : "");
        // A new edit for each row keeps the format set by one key out of the next check.
        TRichEdit* edit = NewEdit<TRichEdit>("two words", 300, 80);
        edit->SetReadOnly(c.readOnly);
        edit->SetSelStart(0);
        edit->SetSelLength(3);
        Chord({VK_CONTROL}, c.key);
        EXPECT_EQ(edit->Text(), "two words") << key;
        EXPECT_EQ(edit->Document().CharFormatAt(0).Style, c.style) << key;
        // Character 4 is the "w" of "words", outside the selection, so a style must not reach it.
        // Alignment belongs to the whole paragraph and is read from there.
        EXPECT_EQ(edit->Document().CharFormatAt(4).Style, TFontStyles{}) << key;
        EXPECT_EQ(edit->Paragraph()->Alignment(), c.alignment) << key;
        Form->Hide();
    }
}
