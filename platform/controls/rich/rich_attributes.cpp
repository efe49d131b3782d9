// The character attributes of a rich edit's selection or default text, and
// the paragraph attributes of the selection, over its formatting messages.
#include <algorithm>
#include <cstring>

#include "platform/controls/rich/rich_edit.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

// Text attributes travel as whole CHARFORMAT records: a getter fetches one and picks a field,
// while a setter names its field in dwMask and hands the record to Set, so that attributes outside
// the mask stay as they are. Paragraph setters have no mask. They fetch the format of the
// paragraph where the selection starts, change one field and write the whole record to the
// paragraphs the selection touches. FType decides whether text attributes work on the selection or
// on the default format.
QZ_DEFINE_CLASS(TTextAttributes)
QZ_DEFINE_CLASS(TParaAttributes)

CHARFORMAT TTextAttributes::Get() const { return FOwner->GetCharFormat(FType == atSelected); }

void TTextAttributes::Set(const CHARFORMAT& format) {
    FOwner->SetCharFormat(format, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT);
}

String TTextAttributes::Name() const { return Get().szFaceName; }

// Starts from the current format because the owner takes name and pitch together under CFM_FACE;
// with a blank record the pitch would be lost.
void TTextAttributes::SetName(const String& value) {
    CHARFORMAT format = Get();
    format.dwMask = CFM_FACE;
    // copy writes no terminating zero, so the buffer is cleared first; a name too long for it is
    // cut to leave room for the zero.
    std::memset(format.szFaceName, 0, sizeof(format.szFaceName));
    value.copy(format.szFaceName, sizeof(format.szFaceName) - 1);
    Set(format);
}

// yHeight is in twips, 20 to a point: 200 reads as 10 points.
int TTextAttributes::Size() const { return Get().yHeight / 20; }

void TTextAttributes::SetSize(int value) {
    CHARFORMAT format;
    format.dwMask = CFM_SIZE;
    format.yHeight = value * 20;
    Set(format);
}

// Pixels at 96 to the inch, from points at 72 to the inch: 10 points give 960 / 72 = 13.
int TTextAttributes::Height() const { return Size() * 96 / 72; }

// Adding 48, half of 96, rounds to the nearest point: 13 pixels give (936 + 48) / 96 = 10, and
// Height reads back 13. The sign of the height is ignored.
void TTextAttributes::SetHeight(int value) { SetSize((std::abs(value) * 72 + 48) / 96); }

TFontStyles TTextAttributes::Style() const {
    const CHARFORMAT format = Get();
    TFontStyles style;
    if (format.dwEffects & CFE_BOLD) style.Include(fsBold);
    if (format.dwEffects & CFE_ITALIC) style.Include(fsItalic);
    if (format.dwEffects & CFE_UNDERLINE) style.Include(fsUnderline);
    if (format.dwEffects & CFE_STRIKEOUT) style.Include(fsStrikeOut);
    return style;
}

void TTextAttributes::SetStyle(TFontStyles value) {
    CHARFORMAT format;
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (value.Contains(fsBold)) format.dwEffects |= CFE_BOLD;
    if (value.Contains(fsItalic)) format.dwEffects |= CFE_ITALIC;
    if (value.Contains(fsUnderline)) format.dwEffects |= CFE_UNDERLINE;
    if (value.Contains(fsStrikeOut)) format.dwEffects |= CFE_STRIKEOUT;
    Set(format);
}

TColor TTextAttributes::Color() const { return static_cast<TColor>(Get().crTextColor); }

void TTextAttributes::SetColor(TColor value) {
    CHARFORMAT format;
    format.dwMask = CFM_COLOR;
    // Passed as automatic rather than as an RGB value, so that the text goes on following the
    // window's text colour.
    if (value == clWindowText) format.dwEffects = CFE_AUTOCOLOR;
    else format.crTextColor = static_cast<COLORREF>(ColorToRGB(value));
    Set(format);
}

TFontCharset TTextAttributes::Charset() const { return Get().bCharSet; }

void TTextAttributes::SetCharset(TFontCharset value) {
    CHARFORMAT format;
    format.dwMask = CFM_CHARSET;
    format.bCharSet = value;
    Set(format);
}

TFontPitch TTextAttributes::Pitch() const {
    const int pitch = Get().bPitchAndFamily & 3;
    return pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
}

// The pitch has no mask bit of its own, so it is sent under CFM_FACE, and the name read by Get
// must go with it.
void TTextAttributes::SetPitch(TFontPitch value) {
    CHARFORMAT format = Get();
    format.dwMask = CFM_FACE;
    format.bPitchAndFamily = value == fpFixed ? FIXED_PITCH : value == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    Set(format);
}

bool TTextAttributes::Protected() const { return (Get().dwEffects & CFE_PROTECTED) != 0; }

void TTextAttributes::SetProtected(bool value) {
    CHARFORMAT format;
    format.dwMask = CFM_PROTECTED;
    if (value) format.dwEffects = CFE_PROTECTED;
    Set(format);
}

// Over a mixed selection GetCharFormat clears the mask bit of each attribute that differs, so the
// bits left are the shared ones. Text that is part bold gives no caBold.
TConsistentAttributes TTextAttributes::ConsistentAttributes() const {
    const DWORD mask = Get().dwMask;
    TConsistentAttributes result;
    const std::pair<DWORD, TConsistentAttribute> bits[] = {
        {CFM_BOLD, caBold}, {CFM_COLOR, caColor},         {CFM_FACE, caFace},           {CFM_ITALIC, caItalic},
        {CFM_SIZE, caSize}, {CFM_STRIKEOUT, caStrikeOut}, {CFM_UNDERLINE, caUnderline}, {CFM_PROTECTED, caProtected}};
    for (auto [bit, attribute] : bits)
        if (mask & bit) result.Include(attribute);
    return result;
}

void TTextAttributes::Assign(const TPersistent* source) {
    if (const auto* font = dynamic_cast<const TFont*>(source)) {
        SetName(font->Name());
        SetSize(font->Size());
        SetStyle(font->Style());
        SetColor(font->Color());
        SetCharset(font->Charset());
        SetPitch(font->Pitch());
        return;
    }
    if (const auto* attributes = dynamic_cast<const TTextAttributes*>(source)) {
        CHARFORMAT format = attributes->Get();
        // Protection stays behind. The mask also lacks whatever was mixed in the source's
        // selection, so those attributes keep their values here.
        format.dwMask &= ~DWORD(CFM_PROTECTED);
        Set(format);
        return;
    }
    inherited::Assign(source);
}

void TTextAttributes::AssignTo(TPersistent* dest) const {
    if (auto* font = dynamic_cast<TFont*>(dest)) {
        font->SetName(Name());
        font->SetSize(Size());
        font->SetStyle(Style());
        font->SetColor(Color());
        font->SetCharset(Charset());
        font->SetPitch(Pitch());
        return;
    }
    inherited::AssignTo(dest);
}

TRichParaFormat TParaAttributes::Get() const {
    const TRichDocument& document = FOwner->Document();
    return document.ParaFormat(document.ParagraphOf(FOwner->SelStart()));
}

void TParaAttributes::Set(const TRichParaFormat& format) {
    FOwner->FDocument.SetParaFormat(FOwner->SelStart(), FOwner->SelStart() + FOwner->SelLength(), format);
    FOwner->InvalidateLayout();
}

TAlignment TParaAttributes::Alignment() const { return Get().Alignment; }

void TParaAttributes::SetAlignment(TAlignment value) {
    TRichParaFormat format = Get();
    format.Alignment = value;
    // Justify is a separate flag that would otherwise outlive the new alignment and be saved with
    // it.
    format.Justify = false;
    Set(format);
}

int TParaAttributes::FirstIndent() const { return Get().FirstIndent; }

int TParaAttributes::LeftIndent() const { return Get().LeftIndent; }

int TParaAttributes::RightIndent() const { return Get().RightIndent; }

TNumberingStyle TParaAttributes::Numbering() const { return Get().Numbering; }

void TParaAttributes::SetNumbering(TNumberingStyle value) {
    TRichParaFormat format = Get();
    format.Numbering = value;
    Set(format);
}

int TParaAttributes::Tab(int index) const {
    const TRichParaFormat format = Get();
    if (index < 0 || index >= static_cast<int>(format.Tabs.size()))
        throw EListError(Format("List index out of bounds (%d)", {index}));
    return format.Tabs[index];
}

int TParaAttributes::TabCount() const { return static_cast<int>(Get().Tabs.size()); }

// Growing adds stops 36 points apart after the last one: {50} grown to three becomes {50, 86,
// 122}, and an empty list starts at 36. A smaller count drops stops from the end.
void TParaAttributes::SetTabCount(int value) {
    TRichParaFormat format = Get();
    value = std::clamp(value, 0, MAX_TAB_STOPS);
    while (static_cast<int>(format.Tabs.size()) < value)
        format.Tabs.push_back(format.Tabs.empty() ? 36 : format.Tabs.back() + 36);
    format.Tabs.resize(value);
    Set(format);
}

void TParaAttributes::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TParaAttributes*>(source)) {
        Set(other->Get());
        return;
    }
    inherited::Assign(source);
}
