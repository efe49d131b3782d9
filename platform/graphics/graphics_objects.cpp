/*
 * Holds the settings of fonts, pens and brushes and turns them into drawing handles on demand.
 * Handle() creates the object on first use and keeps it; a setting that goes into the handle is
 * changed through the class's own Changed, which deletes it so that the next Handle() builds a new
 * one. The handle stays the property of the font, pen or brush, so code that holds one must fetch
 * it again after a change.
 */
#include "platform/graphics/graphics_objects.h"

#include <cstring>

#include "platform/classes/properties.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/numeric.h"

namespace {

constexpr TIdentMapEntry charsetIdents[] = {
    {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"},    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},      {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},  {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},        {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

// Form files name character sets; registered before any font is streamed.
const bool charsetIdentsRegistered = [] {
    // The lambda runs while statics are initialised; the bool exists only to give it something to
    // initialise.
    RegisterIntegerConsts(
        "TFontCharset", [](const String& ident, Integer& value) { return IdentToInt(ident, value, charsetIdents); },
        [](Integer value, String& ident) { return IntToIdent(value, ident, charsetIdents); });
    return true;
}();

}  // namespace

int PenModeToRop2(TPenMode mode) {
    // The mode is the index, so this order must match TPenMode. A value outside pmBlack to
    // pmNotXor falls back to R2_COPYPEN.
    static constexpr int rop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                   R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                   R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                   R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    return mode >= pmBlack && mode <= pmNotXor ? rop2[mode] : R2_COPYPEN;
}

// ---- TGraphicsObject ----

QZ_DEFINE_CLASS(TGraphicsObject)

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// ---- TFont ----

QZ_PUBLISHED(TFont, TGraphicsObject) {
    prop("Charset", &T::Charset, &T::SetCharset).idents("TFontCharset");
    prop("Color", &T::Color, &T::SetColor).idents("TColor");
    prop("Height", &T::Height, &T::SetHeight);
    prop("Name", &T::Name, &T::SetName);
    prop("Orientation", &T::Orientation, &T::SetOrientation).def(0);
    prop("Pitch", &T::Pitch, &T::SetPitch).def(fpDefault);
    // Size is computed from Height, so storing it as well would record one setting twice.
    prop("Size", &T::Size, &T::SetSize).stored(false);
    prop("Style", &T::Style, &T::SetStyle);
}

TFont::TFont() = default;

TFont::~TFont() {
    if (FHandle) DeleteObject(FHandle);
}

void TFont::Assign(const TPersistent* source) {
    if (const TFont* font = As<TFont>(const_cast<TPersistent*>(source))) {
        // Compared before the copying below, which would make all the fields equal. Colour and
        // FPixelsPerInch are left out because Handle() uses neither.
        const bool sameFace = FName == font->FName && FHeight == font->FHeight && FStyle == font->FStyle &&
                              FCharset == font->FCharset && FPitch == font->FPitch &&
                              FOrientation == font->FOrientation;
        FName = font->FName;
        FHeight = font->FHeight;
        FStyle = font->FStyle;
        FColor = font->FColor;
        FCharset = font->FCharset;
        FPitch = font->FPitch;
        FOrientation = font->FOrientation;
        FPixelsPerInch = font->FPixelsPerInch;
        // A control taking its parent's font mostly takes the face it has:
        // its handle stays, where a new one would make the same font again.
        if (sameFace) TGraphicsObject::Changed();
        else Changed();
        return;
    }
    inherited::Assign(source);
}

HFONT TFont::Handle() const {
    if (!FHandle) {
        LOGFONT lf;
        lf.lfHeight = FHeight;
        lf.lfEscapement = lf.lfOrientation = FOrientation;
        lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic);
        lf.lfUnderline = FStyle.Contains(fsUnderline);
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        lf.lfCharSet = FCharset;
        lf.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
        // LOGFONT starts zeroed, so copying at most 31 bytes leaves the last one as terminator; a
        // longer name is cut.
        std::strncpy(lf.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
        FHandle = CreateFontIndirect(lf);
    }
    return FHandle;
}

void TFont::SetHandle(HFONT value) {
    LOGFONT lf;
    // A handle that does not yield a full LOGFONT is ignored. So is the one already held, which
    // would otherwise be deleted and then kept.
    if (value == FHandle || GetObject(value, sizeof lf, &lf) != static_cast<int>(sizeof lf)) return;
    if (FHandle) DeleteObject(FHandle);
    // The font now owns `value` and deletes it on the next face change or in its destructor.
    FHandle = value;
    FName = lf.lfFaceName;
    FHeight = lf.lfHeight;
    FStyle = {};
    // Weights collapse to two: 700 and up count as bold, while 600 becomes FW_NORMAL once a change
    // makes Handle() build a new font.
    if (lf.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
    if (lf.lfItalic) FStyle.Include(fsItalic);
    if (lf.lfUnderline) FStyle.Include(fsUnderline);
    if (lf.lfStrikeOut) FStyle.Include(fsStrikeOut);
    FCharset = lf.lfCharSet;
    // The low four bits are the pitch; the family above them is dropped. For example 0x22 gives 2,
    // VARIABLE_PITCH, and so fpVariable.
    const int pitch = lf.lfPitchAndFamily & 0x0F;
    FPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    FOrientation = lf.lfEscapement;
    TGraphicsObject::Changed();  // the handle just taken stays
}

// The handle goes before OnChange fires, so a listener that calls Handle() gets a font with the
// new settings.
void TFont::Changed() {
    if (FHandle) {
        DeleteObject(FHandle);
        FHandle = nullptr;
    }
    inherited::Changed();
}

void TFont::SetName(const String& value) {
    if (value.empty() || value == FName) return;
    FName = value;
    Changed();
}

// A point is 1/72 inch, and the sign flips because em heights are negative: at 96 pixels per inch,
// height -16 gives size 12. A positive cell height gives a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    // The colour is not part of the handle, which stays.
    TGraphicsObject::Changed();
}

void TFont::SetCharset(TFontCharset value) {
    if (value == FCharset) return;
    FCharset = value;
    Changed();
}

void TFont::SetPitch(TFontPitch value) {
    if (value == FPitch) return;
    FPitch = value;
    Changed();
}

void TFont::SetOrientation(int value) {
    if (value == FOrientation) return;
    FOrientation = value;
    Changed();
}

// ---- TPen ----

QZ_PUBLISHED(TPen, TGraphicsObject) {
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clBlack);
    prop("Mode", &T::Mode, &T::SetMode).def(pmCopy);
    prop("Style", &T::Style, &T::SetStyle).def(psSolid);
    prop("Width", &T::Width, &T::SetWidth).def(1);
}

TPen::TPen() = default;

TPen::~TPen() {
    if (FHandle) DeleteObject(FHandle);
}

void TPen::Assign(const TPersistent* source) {
    if (const TPen* pen = As<TPen>(const_cast<TPersistent*>(source))) {
        FColor = pen->FColor;
        FWidth = pen->FWidth;
        FStyle = pen->FStyle;
        FMode = pen->FMode;
        // The handle is not copied: each pen deletes its own, so this one is rebuilt from the
        // copied settings.
        Changed();
        return;
    }
    inherited::Assign(source);
}

HPEN TPen::Handle() const {
    // The pen styles are in the order of the PS_* values.
    if (!FHandle) FHandle = CreatePen(static_cast<int>(FStyle), FWidth, static_cast<COLORREF>(ColorToRGB(FColor)));
    return FHandle;
}

void TPen::Changed() {
    if (FHandle) {
        DeleteObject(FHandle);
        FHandle = nullptr;
    }
    inherited::Changed();
}

void TPen::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TPen::SetWidth(int value) {
    // Negative widths are ignored. 0 is accepted and draws one pixel wide like 1, yet going
    // between them counts as a change.
    if (value < 0 || value == FWidth) return;
    FWidth = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TPen::SetMode(TPenMode value) {
    if (value == FMode) return;
    FMode = value;
    // The mode is not passed to CreatePen, so the handle stays valid and is kept.
    TGraphicsObject::Changed();
}

// ---- TBrush ----

QZ_PUBLISHED(TBrush, TGraphicsObject) {
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clWhite);
    prop("Style", &T::Style, &T::SetStyle).def(bsSolid);
}

TBrush::TBrush() = default;

TBrush::~TBrush() {
    if (FHandle) DeleteObject(FHandle);
}

void TBrush::Assign(const TPersistent* source) {
    if (const TBrush* brush = As<TBrush>(const_cast<TPersistent*>(source))) {
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        // Only the handle is copied: both brushes then refer to one bitmap, which neither of them
        // deletes.
        FBitmap = brush->FBitmap;
        Changed();
        return;
    }
    inherited::Assign(source);
}

HBRUSH TBrush::Handle() const {
    if (!FHandle) {
        const COLORREF color = static_cast<COLORREF>(ColorToRGB(FColor));
        // A bitmap takes precedence over style and colour. If no pattern brush can be made,
        // FHandle is still null and the style decides.
        if (FBitmap) FHandle = CreatePatternBrush(FBitmap);
        if (FHandle) return FHandle;
        switch (FStyle) {
            case bsSolid: FHandle = CreateSolidBrush(color); break;
            case bsClear: FHandle = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); break;
            // The hatch styles are in the order of the HS_* values.
            default: FHandle = CreateHatchBrush(FStyle - bsHorizontal, color); break;
        }
    }
    return FHandle;
}

void TBrush::Changed() {
    if (FHandle) {
        DeleteObject(FHandle);  // a stock brush survives this
        FHandle = nullptr;
    }
    inherited::Changed();
}

void TBrush::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

// The brush does not own `value`, which must stay alive while it is set: each change drops the
// pattern brush, and the next Handle() reads the bitmap again. Null returns the brush to its style
// and colour.
void TBrush::SetBitmap(HBITMAP value) {
    // Always a change: the same bitmap may hold new pixels.
    FBitmap = value;
    Changed();
}
