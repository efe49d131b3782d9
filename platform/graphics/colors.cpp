/*
 * Keeps the process-wide table of system colours and converts colours between TColor values,
 * identifiers and text. Reads and replacements go through one lazily built array of atomics, so
 * callers need no lock. Names come from a constant table, scanned from the top in both directions;
 * the text functions try it first and fall back to hex or integer syntax. The name conversions are
 * also registered for TColor during static initialisation.
 */
#include "platform/graphics/colors.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <strings.h>

#include "platform/classes/type_names.h"
#include "platform/rtl/exceptions.h"

namespace {

// The classic grey desktop: the one place that says what a system colour is
// until a theme or a test replaces it.
constexpr std::array<COLORREF, COLOR_COUNT> defaultSysColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // 25: no colour of its own
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

// An array of atomics cannot be copied from the plain default table, so the constructor stores the
// entries one by one.
struct TSysColorTable {
    std::array<std::atomic<COLORREF>, COLOR_COUNT> Colors;
    TSysColorTable() {
        for (int i = 0; i < COLOR_COUNT; ++i) Colors[i] = defaultSysColors[i];
    }
};

// The table is built on the first call, exactly once even if several threads arrive together.
// Static initialisers elsewhere may call this too, because the defaults are compile-time
// constants.
std::array<std::atomic<COLORREF>, COLOR_COUNT>& SysColors() {
    static TSysColorTable table;
    return table.Colors;
}

struct TColorIdent {
    TColor Value;
    const char* Name;
};

// The order of this table is the order colour lists show; ColorToIdent takes
// the first name of a value.
constexpr TColorIdent colorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Integer syntax of form files and property editors: optional sign, then
// decimal digits or "$" and hex digits.
bool ParseInteger(const String& text, TColor& value) {
    // Leading spaces are skipped, but a trailing one reaches the digit loop and makes the parse
    // fail.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects text that ends before any digit: "", "-", "$" or "0x".
    if (i >= text.size()) return false;
    uint64_t result = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        // No overflow here: the check below keeps the previous result within 32 bits, and sixteen
        // times that plus a digit fits 64 bits.
        result = result * base + digit;
        // Hex may spell any 32-bit pattern; decimal must fit an Integer.
        if (result > (base == 16 ? 0xFFFFFFFFull : 0x80000000ull)) return false;
    }
    // The loop lets 2147483648 through because "-2147483648" is valid; without a minus sign it is
    // one too large.
    if (base == 10 && !negative && result > 0x7FFFFFFFull) return false;
    const uint32_t bits = static_cast<uint32_t>(result);
    // Negation is done unsigned, where wrapping is defined: "-1" becomes 0xFFFFFFFF, which is -1
    // as a TColor. "$80000005" keeps its bits and so gives clWindow. `value` is written on success
    // only.
    value = static_cast<TColor>(negative ? 0u - bits : bits);
    return true;
}

// Colour properties stream their values by name where one exists.
const bool colorIdentsRegistered = [] {
    // The bool exists to make this call run during static initialisation; both callbacks read a
    // constexpr table, so they work however early they are used.
    RegisterIntegerConsts("TColor", IdentToColor,
                          [](Integer value, String& ident) { return ColorToIdent(value, ident); });
    return true;
}();

}  // namespace

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= COLOR_COUNT) return 0;
    // Relaxed order is enough, as an entry is a complete value and no other data is published
    // through it.
    return SysColors()[index].load(std::memory_order_relaxed);
}

void SetSysColors(int count, const int* indexes, const COLORREF* values) {
    for (int i = 0; i < count; ++i) {
        if (indexes[i] < 0 || indexes[i] >= COLOR_COUNT) continue;
        // The mask drops the top byte, so a stored colour cannot turn negative and be taken for
        // another system colour by ColorToRGB. If an index occurs twice, the later value wins.
        SysColors()[indexes[i]].store(values[i] & 0xFFFFFF, std::memory_order_relaxed);
    }
}

TColor ColorToRGB(TColor color) {
    // The sign bit marks a system colour, and the low byte is its index: clBtnFace is 0x8000000F,
    // so entry 15 is read. An index past the table gives 0, black. clNone and clDefault are
    // positive and come back unchanged.
    if (color < 0) return static_cast<TColor>(GetSysColor(color & 0xFF));
    return color;
}

bool ColorToIdent(TColor color, String& ident) {
    // Compares the whole value, so a palette-relative 0x020000FF is not clRed. `ident` keeps its
    // old content when nothing matches.
    for (const TColorIdent& c : colorIdents) {
        if (c.Value == color) {
            ident = c.Name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const String& ident, TColor& color) {
    for (const TColorIdent& c : colorIdents) {
        if (strcasecmp(c.Name, ident.c_str()) == 0) {
            color = c.Value;
            return true;
        }
    }
    return false;
}

String ColorToString(TColor color) {
    String ident;
    if (ColorToIdent(color, ident)) return ident;
    char buffer[16];
    // The cast prints the raw bits of negative values: 0x80000019, an index with no name, becomes
    // "$80000019", which StringToColor reads back to the same value. Nine characters and the
    // terminator fit the buffer.
    std::snprintf(buffer, sizeof buffer, "$%.8X", static_cast<uint32_t>(color));
    return buffer;
}

TColor StringToColor(const String& text) {
    // Left unset on purpose: both helpers return true only after writing it, and the last path
    // throws.
    TColor color;
    if (IdentToColor(text, color)) return color;
    if (ParseInteger(text, color)) return color;
    throw EConvertError("'" + text + "' is not a valid integer value");
}

void GetColorValues(const std::function<void(const String&)>& proc) {
    // Passes a temporary string, so `proc` must copy a name it wants to keep.
    for (const TColorIdent& c : colorIdents) proc(c.Name);
}
