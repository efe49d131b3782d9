/*
 * Keeps a formatted document beside the plain text of the edit window it inherits. A change made
 * in code, such as SetDocument or InsertObject, updates FDocument first and the window second, so
 * that Change finds both alike; a change made in the window is worked out by Change, which
 * compares the two texts. Each of these drops the layout, and ShownLayout builds it again when
 * painting, line messages or size requests next need it. Character attributes travel as CHARFORMAT
 * records through GetCharFormat and SetCharFormat. Printing lays the text out afresh for the
 * printer in FormatRange.
 */
#include "platform/controls/rich/rich_edit.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/rich/rich_layout.h"
#include "platform/controls/rich/rich_objects.h"
#include "platform/controls/rich/rtf_reader.h"
#include "platform/controls/rich/rtf_writer.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/windows.h"

namespace {

const bool richEditRegistered = [] {
    RegisterClass(TRichEdit::StaticClass());
    return true;
}();

constexpr int TwipsPerInch = 1440;

// Combining marks count as part of a word, so a whole-word match cannot end between a letter and
// its accent.
bool IsWordChar(char32_t c) {
    return c == U'_' || IsCharAlphaNumeric(c) || u_charType(UChar32(c)) == U_NON_SPACING_MARK;
}

// Character by character, so that a match keeps the length of the searched text.
char32_t Folded(char32_t c) { return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)); }

}  // namespace

QZ_DEFINE_CLASS(TRichEditStrings)
QZ_DEFINE_CLASS(TCustomRichEdit)

// A form file holds the lines as plain strings, as a memo's.
QZ_PUBLISHED(TRichEdit, TCustomRichEdit) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(taLeftJustify);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bsSingle);
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clWindow);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(false);
    prop("HideScrollBars", &T::HideScrollBars, &T::SetHideScrollBars).def(true);
    prop("HideSelection", &T::HideSelection, &T::SetHideSelection).def(true);
    prop("Lines", &T::Lines, &T::SetLines);
    prop("MaxLength", &T::MaxLength, &T::SetMaxLength).def(0);
    prop("PlainText", &T::PlainText, &T::SetPlainText).def(false);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssNone);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("WantReturns", &T::WantReturns, &T::SetWantReturns).def(true);
    prop("WantTabs", &T::WantTabs, &T::SetWantTabs).def(false);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("OnChange", &T::OnChange);
    prop("OnProtectChange", &T::OnProtectChange);
    prop("OnResizeRequest", &T::OnResizeRequest);
    prop("OnSaveClipboard", &T::OnSaveClipboard);
    prop("OnSelectionChange", &T::OnSelectionChange);
}

TRichEditStrings::TRichEditStrings(TCustomRichEdit* edit) : TMemoStrings(edit), FEdit(edit) {}

void TRichEditStrings::LoadFromStream(TStream& stream) {
    const Int64 remaining = stream.Size() - stream.Position();
    std::string bytes;
    if (remaining > 0) {
        bytes.resize(static_cast<size_t>(remaining));
        // Read may return less than asked for; the rest would be zero bytes in the text.
        bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), remaining)));
    }
    // With PlainText set, rich text is shown as its source, codes and all.
    if (!FEdit->PlainText() && IsRichText(bytes)) {
        FEdit->LoadRichText(bytes);
        return;
    }
    TRichDocument plain;
    TRichCharFormat format = FEdit->Document().DefaultFormat();
    plain.SetDefaultFormat(format);
    plain.Append(Utf8ToUtf32(bytes), format);
    FEdit->SetDocument(std::move(plain));
}

void TRichEditStrings::SaveToStream(TStream& stream) const {
    if (FEdit->PlainText()) {
        TMemoStrings::SaveToStream(stream);
        return;
    }
    const std::string rtf = FEdit->RichText();
    stream.WriteBuffer(rtf.data(), static_cast<Int64>(rtf.size()));
}

TCustomRichEdit::TCustomRichEdit(TComponent* owner)
    : TCustomMemo(owner),
      FRichLines(std::make_unique<TRichEditStrings>(this)),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)),
      FParagraph(std::make_unique<TParaAttributes>(this)) {
    // Only name, size and colour come from the control's font; style, pitch and character set keep
    // the defaults of TRichCharFormat.
    TRichCharFormat format;
    format.Name = Font()->Name();
    format.Size = Font()->Size();
    format.Color = Font()->Color();
    FDocument.SetDefaultFormat(format);
}

// Asks whether to keep what this control put on the clipboard, but only while it is still there: a
// sequence number that has moved on means the clipboard has changed since. If the handler sets
// save to false, the clipboard is emptied.
TCustomRichEdit::~TCustomRichEdit() {
    if (!OnSaveClipboard || FClipboardSequence == 0 || GetClipboardSequenceNumber() != FClipboardSequence) return;
    bool save = true;
    // An exception leaving a destructor would end the program.
    try {
        OnSaveClipboard(this, FClipboardObjects, FClipboardChars, save);
    } catch (const Exception&) {
        // Going away, the control can only have the failure reported.
        Application->HandleException(this);
    }
    if (save || !OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

void TCustomRichEdit::SetHideScrollBars(bool value) {
    if (value == FHideScrollBars) return;
    FHideScrollBars = value;
    if (HandleAllocated()) RecreateEditWindow();
}

std::string TCustomRichEdit::WriteRichTextOf(const TRichDocument& document) { return WriteRichText(document); }

void TCustomRichEdit::LoadRichText(std::string_view rtf) { SetDocument(ReadRichText(rtf)); }

// The document goes in before the window's text, so that a Change raised by SetText sees equal
// texts and leaves the formats alone. The typing format is dropped because it belonged to a
// position in the old text. The modified flag is cleared last, whatever setting the text did to
// it.
void TCustomRichEdit::SetDocument(TRichDocument document) {
    FDocument = std::move(document);
    FTypingFormat.reset();
    InvalidateLayout();
    SetText(Utf32ToUtf8(FDocument.Text()));
    SetModified(false);
}

// Replaces the selection by the object's character. The start and the format are read before
// anything changes, and the work is done on a copy, so an exception on the way leaves FDocument as
// it was.
void TCustomRichEdit::InsertObject(std::shared_ptr<const TRichObject> object) {
    const int start = SelStart();
    const TRichCharFormat format = TypingFormat();
    TRichDocument changed = FDocument;
    changed.Replace(start, start + SelLength(), U"", format);
    changed.InsertObject(start, std::move(object), format);
    FDocument = std::move(changed);
    InvalidateLayout();
    // Gives the window the same character over the same selection. The texts then agree, and
    // Change does not take the object for typed text and put U+FFFD in its place.
    SetSelText(Utf32ToUtf8(std::u32string(1, ObjectChar)));
}

// The window's text changed (typing, pasting, Lines, Text): the document
// follows it. What lies between the unchanged start and end is the new part,
// in the format typing would use.
void TCustomRichEdit::Change() {
    const std::u32string now = Utf8ToUtf32(Text());
    const std::u32string& before = FDocument.Text();
    if (now != before) {
        // From "abcd" to "abXcd" the prefix is 2 and the suffix 2, so "X" is inserted at 2.
        size_t prefix = 0;
        while (prefix < now.size() && prefix < before.size() && now[prefix] == before[prefix]) ++prefix;
        // The suffix may not run into the prefix: from "aa" to "aaa" the prefix is already 2, the
        // suffix stays 0 and one "a" is inserted at 2.
        size_t suffix = 0;
        while (suffix < now.size() - prefix && suffix < before.size() - prefix &&
               now[now.size() - 1 - suffix] == before[before.size() - 1 - suffix])
            ++suffix;
        // Follows TypingFormat without its selection case, at the place of the change instead of
        // the caret. It is a copy, as Replace rebuilds the format table.
        TRichCharFormat format = FTypingFormat && FTypingAt == static_cast<int>(prefix) ? *FTypingFormat
                                 : prefix > 0             ? FDocument.CharFormatAt(static_cast<int>(prefix) - 1)
                                 : FDocument.Length() > 0 ? FDocument.CharFormatAt(0)
                                                          : FDocument.DefaultFormat();
        std::u32string inserted = now.substr(prefix, now.size() - prefix - suffix);
        // Objects come only through InsertObject; a typed U+FFFC is no object.
        std::replace(inserted.begin(), inserted.end(), ObjectChar, char32_t(0xFFFD));
        FDocument.Replace(static_cast<int>(prefix), static_cast<int>(before.size() - suffix), inserted, format);
        // A chosen typing format serves one change; after it, the text just typed carries it on.
        FTypingFormat.reset();
        if (FDocument.Text() != now) {
            // A change the edit made that splits a line break: start over from its text.
            TRichDocument plain;
            // Only the default character format survives; other formats, paragraph formats and
            // objects go with the old document.
            plain.SetDefaultFormat(FDocument.DefaultFormat());
            plain.Append(now, FDocument.DefaultFormat());
            FDocument = std::move(plain);
        }
        InvalidateLayout();
    }
    inherited::Change();
    RequestSize(false);
}

// Reports the height the text needs, in a rectangle as wide as the format rectangle. Without
// always it speaks only when the height differs from the last one reported.
void TCustomRichEdit::RequestSize(bool always) {
    if (!OnResizeRequest || !HandleAllocated()) return;
    const int height = ShownLayout().Height();
    if (!always && height == FRequestedHeight) return;
    // Stored before the call, so that a handler that changes the text but not its height is not
    // called again from within.
    FRequestedHeight = height;
    TRect rect = FormatRect();
    rect.Bottom = rect.Top + height;
    OnResizeRequest(this, rect);
}

void TCustomRichEdit::CopyToClipboard(TMessage& message) {
    // Counted before the message is passed on, because a cut removes the selection.
    const int start = SelStart();
    const int chars = SelLength();
    const std::u32string& text = FDocument.Text();
    const int end = std::min<int>(start + chars, static_cast<int>(text.size()));
    const auto objects = static_cast<int>(std::count(text.begin() + start, text.begin() + end, ObjectChar));
    const DWORD before = GetClipboardSequenceNumber();
    inherited::Dispatch(message);
    // An unchanged number means nothing reached the clipboard, so the record of an earlier copy
    // stands.
    if (GetClipboardSequenceNumber() == before) return;
    FClipboardSequence = GetClipboardSequenceNumber();
    FClipboardChars = chars;
    FClipboardObjects = objects;
}

void TCustomRichEdit::InvalidateLayout() {
    FLayout.reset();
    FLayoutChanged = true;
    if (HandleAllocated()) Invalidate();
}

// The reference holds until the layout is next dropped or the width changes. Width 0 stands for no
// wrapping, and a new width rebuilds the layout even if the text is the same.
const TRichLayout& TCustomRichEdit::ShownLayout() const {
    const TRect rect = FormatRect();
    const int width = WordWrap() ? rect.Width() : 0;
    if (!FLayout || FLayoutWidth != width) {
        FLayout.reset();
        HDC screen = GetDC(nullptr);
        FLayout = std::make_unique<TRichLayout>(FDocument, screen, width);
        ReleaseDC(nullptr, screen);
        FLayoutWidth = width;
    }
    return *FLayout;
}

// A format set with nothing selected applies as long as the caret is where it was set. Otherwise a
// selection gives its first character's format, and a caret that of the character before it, as
// new text continues what it follows. At the start of the text the first character decides.
TRichCharFormat TCustomRichEdit::TypingFormat() const {
    if (FTypingFormat && FTypingAt == SelStart()) return *FTypingFormat;
    if (SelLength() > 0) return FDocument.CharFormatAt(SelStart());
    if (SelStart() > 0) return FDocument.CharFormatAt(SelStart() - 1);
    return FDocument.Length() > 0 ? FDocument.CharFormatAt(0) : FDocument.DefaultFormat();
}

void TCustomRichEdit::PaintWindow(HDC dc) {
    const TRect rect = FormatRect();
    TSavedDC saved(dc);
    TRect client;
    GetClientRect(Handle(), &client);
    // The whole client area is filled before clipping, or the margins outside the format rectangle
    // would stay unpainted.
    FillRect(dc, client, TBrushHandle(CreateSolidBrush(ColorToRGB(FBackColor))).Get());
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);

    const TRichLayout& layout = ShownLayout();
    const int lines = static_cast<int>(layout.Lines().size());
    const int top = FirstShownLine();
    const bool showSelection = Focused() || !HideSelection();
    const int selStart = SelStart();
    // An empty range, start equal to end, hides the selection.
    const int selEnd = showSelection ? selStart + SelLength() : selStart;
    const int topY = lines > 0 ? layout.Lines()[top].Y : 0;
    // The origin is where line top goes: with its Y at 40 and FScrollY at 45 it starts 5 pixels
    // above the rectangle, and the clip cuts it.
    layout.Draw(dc, TPoint{rect.Left - FScrollX, rect.Top + topY - FScrollY}, top, lines, selStart, selEnd);

    // The caret is painted here as a bar one pixel wide and as high as its line.
    if (Focused() && SelLength() == 0 && lines > 0) {
        const TRichLine& line = layout.Lines()[layout.LineOf(selStart)];
        const TPoint at = PointFromChar(selStart);
        const TBrushHandle caret(CreateSolidBrush(ColorToRGB(clWindowText)));
        FillRect(dc, TRect{at.X, at.Y, at.X + 1, at.Y + line.Height}, caret.Get());
    }
}

// Returns the position of the first match or -1. A match must lie wholly between start and end,
// and a negative length searches to the end of the text.
int TCustomRichEdit::FindText(const String& text, int start, int length, TSearchTypes options) const {
    const std::u32string what = Utf8ToUtf32(text);
    const std::u32string& all = FDocument.Text();
    start = std::clamp(start, 0, FDocument.Length());
    const int end = length < 0 ? FDocument.Length() : std::clamp(start + length, start, FDocument.Length());
    const int size = static_cast<int>(what.size());
    if (size == 0) return -1;
    const bool matchCase = options.Contains(stMatchCase);
    for (int at = start; at + size <= end; ++at) {
        bool same = true;
        for (int k = 0; k < size && same; ++k)
            same = matchCase ? all[at + k] == what[k] : Folded(all[at + k]) == Folded(what[k]);
        if (!same) continue;
        // The neighbours are looked at even outside the searched range. Searching "cart art" for
        // "art" passes over 1, which follows a "c", and returns 5.
        if (options.Contains(stWholeWord) &&
            ((at > 0 && IsWordChar(all[at - 1])) || (at + size < FDocument.Length() && IsWordChar(all[at + size]))))
            continue;
        return at;
    }
    return -1;
}

// Lays out the text for hdcTarget, draws one page on hdc if asked, and returns the position where
// the next page starts, or the end of the range when all of it is done. Without render it only
// measures.
int TCustomRichEdit::FormatRange(bool render, const FORMATRANGE* range) {
    if (!range) return 0;
    HDC target = range->hdcTarget ? range->hdcTarget : range->hdc;
    const int dpiX = std::max(1, GetDeviceCaps(range->hdc, LOGPIXELSX));
    const int dpiY = std::max(1, GetDeviceCaps(range->hdc, LOGPIXELSY));
    // From twips to device pixels: 1440 twips at 600 dots per inch are 600 pixels.
    const TRect box{range->rc.Left * dpiX / TwipsPerInch, range->rc.Top * dpiY / TwipsPerInch,
                    range->rc.Right * dpiX / TwipsPerInch, range->rc.Bottom * dpiY / TwipsPerInch};
    const int length = FDocument.Length();
    const int from = std::clamp(range->chrg.cpMin, 0, length);
    const int to = range->chrg.cpMax < 0 ? length : std::clamp(range->chrg.cpMax, from, length);
    // An empty document goes on, so that its page still gets the background.
    if (from >= to && length > 0) return to;

    TRichLayout layout(FDocument, target ? target : range->hdc, box.Width());
    const auto& lines = layout.Lines();
    // A page starts with a whole line, even if cpMin falls inside it.
    const int first = layout.LineOf(from);
    int last = first;
    // The first line goes in even when it is higher than the box, so that
    // every call moves on.
    while (last < static_cast<int>(lines.size()) && lines[last].Start < to &&
           (last == first || lines[last].Y + lines[last].Height - lines[first].Y <= box.Height()))
        ++last;
    if (render) {
        const int saved = SaveDC(range->hdc);
        IntersectClipRect(range->hdc, box.Left, box.Top, box.Right, box.Bottom);
        // The text goes onto the control's own background, as on its window,
        // whatever the target held there.
        FillRect(range->hdc, box, TBrushHandle(CreateSolidBrush(ColorToRGB(FBackColor))).Get());
        layout.Draw(range->hdc, box.TopLeft(), first, last);
        RestoreDC(range->hdc, saved);
    }
    return last < static_cast<int>(lines.size()) && lines[last].Start < to ? lines[last].Start : to;
}

void TCustomRichEdit::Print(const String& caption) {
    TPrinter* printer = ::Printer();
    printer->SetTitle(caption);
    printer->BeginDoc();
    {
        // A page that fails drops the document; a failing EndDoc has already
        // left the printer idle, so it is outside.
        TScopeFail abandon([printer] { printer->Abort(); });
        HDC dc = printer->Handle();
        FORMATRANGE range;
        range.hdc = dc;
        range.hdcTarget = dc;
        const int dpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
        const int dpiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
        // FormatRange wants twips: a page 4800 pixels wide at 600 dots per inch becomes 11520,
        // which it turns back into 4800.
        range.rc = TRect{0, 0, printer->PageWidth() * TwipsPerInch / dpiX, printer->PageHeight() * TwipsPerInch / dpiY};
        range.rcPage = range.rc;
        range.chrg.cpMin = 0;
        range.chrg.cpMax = -1;
        const int length = FDocument.Length();
        // Each call draws a page and gives the start of the next. NewPage is called only while
        // text remains, so there is no blank last page, and an empty document prints one page.
        for (;;) {
            range.chrg.cpMin = FormatRange(true, &range);
            if (range.chrg.cpMin >= length) break;
            printer->NewPage();
        }
    }
    printer->EndDoc();
}

void TCustomRichEdit::RichMessage(TMessage& message) {
    switch (message.Msg) {
        case EM_EXLINEFROMCHAR: message.Result = ShownLayout().LineOf(static_cast<int>(message.LParam)); return;
        // Lines are the lines as laid out and shown, in every line message alike.
        case EM_GETLINECOUNT: message.Result = static_cast<LRESULT>(ShownLayout().Lines().size()); return;
        // WParam -1 asks for the line where the selection starts.
        case EM_LINEFROMCHAR:
            message.Result =
                ShownLayout().LineOf(message.WParam == WPARAM(-1) ? SelStart() : static_cast<int>(message.WParam));
            return;
        case EM_LINEINDEX: {
            const auto& lines = ShownLayout().Lines();
            const int line =
                message.WParam == WPARAM(-1) ? ShownLayout().LineOf(SelStart()) : static_cast<int>(message.WParam);
            message.Result = line >= 0 && line < static_cast<int>(lines.size()) ? lines[line].Start : -1;
            return;
        }
        case EM_CHARFROMPOS: {
            const int at = CharFromPoint(LParamToPoint(message.LParam));
            // The character goes in the low word and the line in the high word. A position above
            // 65535 is capped, since 70000 cut to 16 bits would name character 4464; the line is
            // still found from the full position.
            message.Result = LRESULT(MAKELONG(Word(std::min(at, 0xFFFF)), Word(ShownLayout().LineOf(at))));
            return;
        }
        // WParam is a character position on the line, not the number of the line.
        case EM_LINELENGTH: {
            const int position = message.WParam == WPARAM(-1)
                                     ? SelStart()
                                     : std::clamp(static_cast<int>(message.WParam), 0, FDocument.Length());
            const TRichLine& line = ShownLayout().Lines()[ShownLayout().LineOf(position)];
            message.Result = line.End - line.Start;
            return;
        }
        case EM_GETCHARFORMAT: {
            auto* format = reinterpret_cast<CHARFORMAT*>(message.LParam);
            if (format) *format = GetCharFormat(message.WParam == SCF_SELECTION);
            message.Result = format ? format->dwMask : 0;
            return;
        }
        case EM_SETCHARFORMAT:
            if (message.LParam) SetCharFormat(*reinterpret_cast<const CHARFORMAT*>(message.LParam), message.WParam);
            message.Result = message.LParam != 0;
            return;
        case EM_SETBKGNDCOLOR: {
            const TColor previous = ColorToRGB(FBackColor);
            // A nonzero WParam brings back the window colour and ignores LParam.
            FBackColor = message.WParam ? clWindow : static_cast<TColor>(message.LParam);
            if (HandleAllocated()) Invalidate();
            message.Result = previous;
            return;
        }
        case EM_CANPASTE:
            message.Result = IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT);
            return;
        case EM_FORMATRANGE:
            message.Result = FormatRange(message.WParam != 0, reinterpret_cast<const FORMATRANGE*>(message.LParam));
            return;
        case EM_REQUESTRESIZE: RequestSize(true); return;
        case WM_COPY:
        case WM_CUT: CopyToClipboard(message); return;
        default: inherited::Dispatch(message);
    }
}

// Values come from TypingFormat, or from the default format when selection is false; the mask
// tells which of them hold for the whole selection. If one selected character is bold and the next
// is not, CFM_BOLD is cleared, and the bold effect bit then says nothing about the selection as a
// whole.
CHARFORMAT TCustomRichEdit::GetCharFormat(bool selection) const {
    const TRichCharFormat base = selection ? TypingFormat() : FDocument.DefaultFormat();
    CHARFORMAT format;
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_CHARSET | CFM_FACE |
                    CFM_COLOR | CFM_SIZE;
    if (base.Style.Contains(fsBold)) format.dwEffects |= CFE_BOLD;
    if (base.Style.Contains(fsItalic)) format.dwEffects |= CFE_ITALIC;
    if (base.Style.Contains(fsUnderline)) format.dwEffects |= CFE_UNDERLINE;
    if (base.Style.Contains(fsStrikeOut)) format.dwEffects |= CFE_STRIKEOUT;
    if (base.Protected) format.dwEffects |= CFE_PROTECTED;
    format.yHeight = base.Size * 20;
    format.crTextColor = static_cast<COLORREF>(ColorToRGB(base.Color));
    format.bCharSet = base.Charset;
    format.bPitchAndFamily = base.Pitch == fpFixed      ? FIXED_PITCH
                             : base.Pitch == fpVariable ? VARIABLE_PITCH
                                                        : DEFAULT_PITCH;
    base.Name.copy(format.szFaceName, sizeof(format.szFaceName) - 1);
    if (!selection || SelLength() == 0) return format;

    // Only what every selected character shares stays in the mask.
    for (int i = SelStart() + 1; i < SelStart() + SelLength(); ++i) {
        const TRichCharFormat& other = FDocument.CharFormatAt(i);
        auto differs = [&](DWORD bit, bool different) {
            if (different) format.dwMask &= ~bit;
        };
        differs(CFM_BOLD, other.Style.Contains(fsBold) != base.Style.Contains(fsBold));
        differs(CFM_ITALIC, other.Style.Contains(fsItalic) != base.Style.Contains(fsItalic));
        differs(CFM_UNDERLINE, other.Style.Contains(fsUnderline) != base.Style.Contains(fsUnderline));
        differs(CFM_STRIKEOUT, other.Style.Contains(fsStrikeOut) != base.Style.Contains(fsStrikeOut));
        differs(CFM_PROTECTED, other.Protected != base.Protected);
        differs(CFM_CHARSET, other.Charset != base.Charset);
        // Pitch has no bit of its own and counts with the name, as in AppliedCharFormat.
        differs(CFM_FACE, other.Name != base.Name || other.Pitch != base.Pitch);
        differs(CFM_COLOR, other.Color != base.Color);
        differs(CFM_SIZE, other.Size != base.Size);
    }
    return format;
}

namespace {

// Changes only what dwMask names; the rest of the given format comes back as it was.
TRichCharFormat AppliedCharFormat(TRichCharFormat to, const CHARFORMAT& format) {
    // For these four styles the mask bit and the effect bit have the same value, so one constant
    // tests both: a bit in the mask alone turns the style off.
    auto style = [&](DWORD bit, TFontStyle s) {
        if (!(format.dwMask & bit)) return;
        if (format.dwEffects & bit) to.Style.Include(s);
        else to.Style.Exclude(s);
    };
    style(CFM_BOLD, fsBold);
    style(CFM_ITALIC, fsItalic);
    style(CFM_UNDERLINE, fsUnderline);
    style(CFM_STRIKEOUT, fsStrikeOut);
    if (format.dwMask & CFM_PROTECTED) to.Protected = (format.dwEffects & CFE_PROTECTED) != 0;
    // Twips to points, rounded down: 230 gives 11. The result is held between 1 and 1638.
    if (format.dwMask & CFM_SIZE) to.Size = std::clamp(format.yHeight / 20, 1, 1638);
    // The automatic colour is stored as clWindowText, not as its present RGB value, so it follows
    // the window.
    if (format.dwMask & CFM_COLOR)
        to.Color =
            (format.dwEffects & CFE_AUTOCOLOR) ? clWindowText : static_cast<TColor>(format.crTextColor & 0xFFFFFF);
    if (format.dwMask & CFM_CHARSET) to.Charset = format.bCharSet;
    if (format.dwMask & CFM_FACE) {
        // A name that fills the buffer has no terminating zero, so the search for it is bounded.
        to.Name.assign(format.szFaceName, strnlen(format.szFaceName, sizeof(format.szFaceName)));
        const int pitch = format.bPitchAndFamily & 3;
        to.Pitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    }
    return to;
}

}  // namespace

// Works one character at a time, because each keeps its own values for the attributes the mask
// leaves out. Only formats change, so the window's text is not touched.
void TCustomRichEdit::SetCharFormat(const CHARFORMAT& format, WPARAM scope) {
    if (scope & SCF_ALL) {
        for (int i = 0; i < FDocument.Length(); ++i)
            FDocument.SetCharFormat(i, i + 1, AppliedCharFormat(FDocument.CharFormatAt(i), format));
    } else if (scope & SCF_SELECTION) {
        if (SelLength() == 0) {
            // With nothing selected there is no text to change: the format waits for text inserted
            // at this position.
            FTypingFormat = std::make_unique<TRichCharFormat>(AppliedCharFormat(TypingFormat(), format));
            FTypingAt = SelStart();
        }
        for (int i = SelStart(); i < SelStart() + SelLength(); ++i)
            FDocument.SetCharFormat(i, i + 1, AppliedCharFormat(FDocument.CharFormatAt(i), format));
    } else {
        // The default attributes are those of the text that has no others.
        const TRichCharFormat old = FDocument.DefaultFormat();
        // old has to be a copy: SetCharFormat rebuilds the table that DefaultFormat refers into.
        const TRichCharFormat now = AppliedCharFormat(old, format);
        // The comparison is by value, so text that was explicitly given the same format changes
        // with the default.
        for (int i = 0; i < FDocument.Length(); ++i)
            if (FDocument.CharFormatAt(i) == old) FDocument.SetCharFormat(i, i + 1, now);
        FDocument.SetDefaultFormat(now);
    }
    InvalidateLayout();
}
