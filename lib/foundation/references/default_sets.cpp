/*
 * Builds the built-in colour, background and font references from one table and hands them out by
 * name, by index or as the global fallback of their kind. CreateDefaultSets fills a private holder
 * in table order, publishes it in defaultSets and then looks up the shortcut pointers, so
 * everything else depends on that call having run. Before it, and again after FreeDefaultSets, the
 * finders return null and the overloads with a fallback return that fallback.
 */
#include "lib/foundation/references/default_sets.h"

#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "lib/foundation/references/set_references.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

enum TDefaultKind { dkColor, dkBackGround, dkFont };

// The blends are taken from the system colours when the sets are created.
enum TDefaultBlend { dbNone, dbMLight, dbMDark, dbMSelect, dbLSelect };

// TColor keeps red in the low byte and blue in the third; with three equal channels the order
// makes no difference.
constexpr TColor LightGrey = 0xE2E2E2;  // RGB(226, 226, 226)

// One default set to create. When Blend is not dbNone the colour is computed and Color is not
// read.
struct TDefaultSetRow {
    const char* Name;
    TDefaultKind Kind;
    TColor Color;  // without a blend; unused for the font set
    TDefaultBlend Blend = dbNone;
};

// Fills the Color column of blended rows.
constexpr TColor Mixed = clNone;

// Table order is creation order. The shortcuts in TDefaultSets are found by these names, and
// DefaultColor by id dereferences them unchecked, so renaming such a row means renaming it at its
// look-up too.
constexpr TDefaultSetRow DefaultSetRows[] = {
    {"Dft_ColLight", dkColor, clWhite},
    {"Dft_ColMLight", dkColor, Mixed, dbMLight},
    {"Dft_ColNormal", dkColor, clBtnFace},
    {"Dft_ColMDark", dkColor, Mixed, dbMDark},
    {"Dft_ColDark", dkColor, clBtnShadow},
    {"Dft_ColBlack", dkColor, clBlack},
    {"Dft_ColSelect", dkColor, clHighlight},
    {"Dft_ColMSelect", dkColor, Mixed, dbMSelect},
    {"Dft_ColLSelect", dkColor, Mixed, dbLSelect},
    {"Dft_BGLight", dkBackGround, clWhite},
    {"Dft_BGMLight", dkBackGround, Mixed, dbMLight},
    {"Dft_BGNormal", dkBackGround, clBtnFace},
    {"Dft_BGMDark", dkBackGround, Mixed, dbMDark},
    {"Dft_BGDark", dkBackGround, clBtnShadow},
    {"Dft_BGBlack", dkBackGround, clBlack},
    {"Dft_BGSelect", dkBackGround, clHighlight},
    {"Dft_BGMSelect", dkBackGround, Mixed, dbMSelect},
    {"Dft_BGLSelect", dkBackGround, Mixed, dbLSelect},
    {"Dft_BackGround", dkBackGround, clBtnFace},
    {"Dft_Font", dkFont, 0},
    {"Dft_ColText", dkColor, clWindowText},
    {"Dft_StandOut", dkColor, clRed},
    {"Dft_TextDisLight", dkColor, clBtnHighlight},
    {"Dft_TextDisShadow", dkColor, clBtnShadow},
    {"Dft_ColShadow", dkColor, clBtnShadow},
    {"Dft_ColBox", dkColor, clBlack},
    {"Dft_3DMLight", dkColor, LightGrey},
    {"Dft_3DLight", dkColor, clBtnHighlight},
    {"Dft_3DShadow", dkColor, clBtnShadow},
    {"Dft_CkGrayedBG", dkBackGround, LightGrey},
    {"Dft_CkCheckedBG", dkBackGround, clBtnShadow},
    {"Dft_CkUnCheckedBG", dkBackGround, clBtnHighlight},
    {"Dft_HelpBG", dkBackGround, clInfoBk},
    {"Dft_HintBG", dkBackGround, clInfoBk},
    {"Dft_EdColLight", dkColor, clInfoBk},
    {"Dft_EdAccelChar", dkColor, clWindowText},
    {"Dft_EdBackGround", dkBackGround, clWindow},
    {"Dft_EdDisabledBG", dkBackGround, LightGrey},
    {"Dft_EdSelectedText", dkColor, clHighlightText},
    {"Dft_EdSelectedBG", dkBackGround, clHighlight},
    {"Dft_SBGeneralBG", dkBackGround, LightGrey},
    {"Dft_SBGeneralColBox", dkColor, clBtnHighlight},
    {"Dft_SBPagesBG", dkBackGround, clBlack},
    {"Dft_SBButtonsBGUp", dkBackGround, clBtnFace},
    {"Dft_SBButtonsBGOver", dkBackGround, clBtnShadow},
    {"Dft_SBButtonsBGDown", dkBackGround, clBlack},
    {"Dft_SBButtonsColBox", dkColor, clBtnShadow},
    {"Dft_SBButtonsColSelBox", dkColor, clBtnShadow},
    {"Dft_SBThumbsBGUp", dkBackGround, clBtnFace},
    {"Dft_SBThumbsBGOver", dkBackGround, clBtnShadow},
    {"Dft_SBThumbsBGDown", dkBackGround, clBlack},
    {"Dft_SBThumbsColBox", dkColor, clBtnShadow},
    {"Dft_SBThumbsColSelBox", dkColor, clBtnShadow},
    {"Dft_BBColFocus", dkColor, clHighlight},
    {"Dft_BBColDefault", dkColor, clBlack},
    {"Dft_BBBackGround", dkBackGround, clBtnFace},
    {"Dft_BBColBox", dkColor, clBlack},
    {"Dft_SBBackGround", dkBackGround, clBtnFace},
    {"Dft_SBColBox", dkColor, clBlack},
    {"Dft_SBColSelBox", dkColor, clHighlight},
};

// In the order of TDefaultColorId.
constexpr const char* IndexedColorNames[] = {"Dft_ColShadow", "Dft_ColBox",       "Dft_3DMLight",     "Dft_3DLight",
                                             "Dft_3DShadow",  "Dft_TextDisLight", "Dft_TextDisShadow"};

struct TDefaultSets {
    // Declared before Sets so that it is destroyed after them: the font set keeps a plain pointer
    // to this font.
    std::unique_ptr<TFont> Font;
    // In creation order; freed in reverse.
    std::vector<std::unique_ptr<TQzSetReference>> Sets;
    // These pointers and IndexedColors borrow from Sets and are valid only as long as it holds the
    // objects.
    TQzDefaultSetColor* GlobalColor = nullptr;
    TQzDefaultSetBackGround* GlobalBackGround = nullptr;
    TQzDefaultSetFont* GlobalFont = nullptr;
    // Indexed by TDefaultColorId; its size follows IndexedColorNames, so a new id needs a name at
    // the same position.
    std::array<TQzDefaultSetColor*, std::size(IndexedColorNames)> IndexedColors{};
};

// Null outside the span between CreateDefaultSets and FreeDefaultSets; the accessors test it to
// tell whether the sets exist.
std::unique_ptr<TDefaultSets> defaultSets;

// The bytes are promoted to int, so b - a may be negative, and the cast to double keeps the
// fraction: a 255, b 240, 2/3 gives 255 - 10 = 245. num/den has to lie within 0..1, which keeps
// the result between a and b and thus within a Byte.
Byte MixChannel(Byte a, Byte b, Integer num, Integer den) {
    const double mixed = a + static_cast<double>(b - a) * num / den;
    return static_cast<Byte>(std::nearbyint(mixed));
}

// All kinds share one list, so a name match of another kind does not end the search; the cast
// decides. With equal names the earlier row wins.
template <class T>
T* FindDefaultSet(const String& name) {
    if (!defaultSets) return nullptr;
    // The name first: it rules out nearly every set at the cost of a length
    // compare, where the class test costs more than the rest of a paint's
    // colour look-up.
    for (const auto& set : defaultSets->Sets)
        if (SameText(set->Name(), name))
            if (auto* found = dynamic_cast<T*>(set.get())) return found;
    return nullptr;
}

}  // namespace

// ColorToRGB turns system colours into their present values first, because the channels of a
// symbolic colour mean nothing. White and black at 1/2 give 127.5 per channel, which the default
// rounding mode takes to the even 128, so the result is 0x02808080.
TColor MixColors(TColor c1, TColor c2, Integer num, Integer den) {
    if (den == 0) throw EZeroDivide("Division by zero");
    const COLORREF a = static_cast<COLORREF>(ColorToRGB(c1));
    const COLORREF b = static_cast<COLORREF>(ColorToRGB(c2));
    const COLORREF mixed =
        RGB(MixChannel(GetRValue(a), GetRValue(b), num, den), MixChannel(GetGValue(a), GetGValue(b), num, den),
            MixChannel(GetBValue(a), GetBValue(b), num, den));
    return static_cast<TColor>(0x02000000 | mixed);
}

void CreateDefaultSets() {
    if (defaultSets) return;
    // Filled apart from defaultSets, so an exception on the way leaves the library without sets
    // instead of with half of them, and a later call can start afresh.
    auto sets = std::make_unique<TDefaultSets>();
    sets->Font = std::make_unique<TFont>();
    // Computed once because it serves the light rows and is also the second colour of both
    // selection blends.
    const TColor mLight = MixColors(clWhite, clBtnFace, 2, 3);
    const auto colorOf = [&](const TDefaultSetRow& row) {
        switch (row.Blend) {
            case dbMLight: return mLight;
            case dbMDark: return MixColors(clBtnFace, clBtnShadow, 1, 2);
            case dbMSelect: return MixColors(clHighlight, mLight, 5, 8);
            case dbLSelect: return MixColors(clHighlight, mLight, 7, 8);
            case dbNone: break;
        }
        // Plain rows pass their constant on unresolved, so clBtnFace stays a symbolic system
        // colour here, while a blend is a fixed RGB value.
        return row.Color;
    };
    for (const TDefaultSetRow& row : DefaultSetRows) {
        switch (row.Kind) {
            case dkColor: sets->Sets.push_back(std::make_unique<TQzDefaultSetColor>(row.Name, colorOf(row))); break;
            case dkBackGround:
                sets->Sets.push_back(std::make_unique<TQzDefaultSetBackGround>(row.Name, colorOf(row)));
                break;
            // The set borrows the font; the holder owns it.
            case dkFont: sets->Sets.push_back(std::make_unique<TQzDefaultSetFont>(row.Name, sets->Font.get())); break;
        }
    }
    // Published before the look-ups below, since FindDefaultSet searches defaultSets and would
    // return null for all of them.
    defaultSets = std::move(sets);
    defaultSets->GlobalColor = FindDefaultSet<TQzDefaultSetColor>("Dft_ColBox");
    defaultSets->GlobalBackGround = FindDefaultSet<TQzDefaultSetBackGround>("Dft_BackGround");
    defaultSets->GlobalFont = FindDefaultSet<TQzDefaultSetFont>("Dft_Font");
    for (size_t i = 0; i < std::size(IndexedColorNames); ++i)
        defaultSets->IndexedColors[i] = FindDefaultSet<TQzDefaultSetColor>(IndexedColorNames[i]);
}

// Each pop destroys one set, whose destructor unregisters it and detaches the references that
// still fall back on it. The font goes last, with the local holder. Afterwards CreateDefaultSets
// can build everything anew.
void FreeDefaultSets() {
    if (!defaultSets) return;
    // Out of reach first: references made while the sets go find no global default.
    std::unique_ptr<TDefaultSets> sets = std::move(defaultSets);
    while (!sets->Sets.empty()) sets->Sets.pop_back();
}

TFont* LibraryFont() { return defaultSets ? defaultSets->Font.get() : nullptr; }

TQzDefaultSetColor* FindDefaultSetColor(const String& name) { return FindDefaultSet<TQzDefaultSetColor>(name); }

// The name must belong to an existing colour set, as the result of the look-up is used untested.
// The colour is asked for on each call, so a set of that name in the active display takes
// precedence over the table's colour.
TColor DefaultColor(const String& name) { return FindDefaultSetColor(name)->GetColor(); }

TColor DefaultColor(const String& name, TColor fallback) {
    TQzDefaultSetColor* set = FindDefaultSetColor(name);
    return set ? set->GetColor() : fallback;
}

TColor DefaultColor(TDefaultColorId id) { return defaultSets->IndexedColors[id]->GetColor(); }

TColor DefaultColor(TDefaultColorId id, TColor fallback) {
    // Only the holder is tested: once it is published and its shortcuts are filled, each id has
    // its set.
    return defaultSets ? defaultSets->IndexedColors[id]->GetColor() : fallback;
}

TQzDefaultSetBackGround* FindDefaultSetBackGround(const String& name) {
    return FindDefaultSet<TQzDefaultSetBackGround>(name);
}

TQzDefaultSetFont* FindDefaultSetFont(const String& name) { return FindDefaultSet<TQzDefaultSetFont>(name); }

TQzDefaultSetColor* GlobalDefaultSetColor() { return defaultSets ? defaultSets->GlobalColor : nullptr; }

TQzDefaultSetBackGround* GlobalDefaultSetBackGround() { return defaultSets ? defaultSets->GlobalBackGround : nullptr; }

TQzDefaultSetFont* GlobalDefaultSetFont() { return defaultSets ? defaultSets->GlobalFont : nullptr; }
