#pragma once
// TFont, TPen and TBrush: the persistent descriptions a canvas draws with.
// Each makes its handle on first use and makes a new one after a change;
// OnChange tells the canvas (or any owner) that something changed.
#include "platform/classes/persistent.h"
#include "platform/classes/type_names.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/events.h"
#include "platform/rtl/set.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
QZ_ENUM_NAMES(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };
QZ_ENUM_NAMES(TFontPitch, fpDefault, fpVariable, fpFixed)

// A LOGFONT character set; form files name the common ones ("DEFAULT_CHARSET").
using TFontCharset = Byte;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
QZ_ENUM_NAMES(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)

enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
QZ_ENUM_NAMES(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
              pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
QZ_ENUM_NAMES(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// The pen mix (R2_*) of a pen mode.
int PenModeToRop2(TPenMode mode);

class TGraphicsObject : public TPersistent {
    QZ_OBJECT(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

class TFont : public TGraphicsObject {
    QZ_OBJECT(TFont, TGraphicsObject)
public:
    TFont();
    ~TFont() override;

    void Assign(const TPersistent* source) override;

    // The font's handle, made on first use; the font keeps it.
    HFONT Handle() const;
    // Takes `value` over (the font deletes it later) and takes its description.
    void SetHandle(HFONT value);

    String Name() const { return FName; }
    void SetName(const String& value);
    // Points at PixelsPerInch; setting it sets Height.
    int Size() const;
    void SetSize(int value);
    // Negative: the em height in pixels; positive: the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    // Tenths of a degree, counter-clockwise.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int value);
    // Converts between Size and Height; changing it changes nothing drawn.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }

protected:
    void Changed() override;

private:
    String FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = 1;  // DEFAULT_CHARSET
    TFontPitch FPitch = fpDefault;
    int FOrientation = 0;
    int FPixelsPerInch = 96;
    mutable HFONT FHandle = nullptr;
};

class TPen : public TGraphicsObject {
    QZ_OBJECT(TPen, TGraphicsObject)
public:
    TPen();
    ~TPen() override;

    void Assign(const TPersistent* source) override;
    HPEN Handle() const;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);
    // Not part of the handle: the canvas applies it with SetROP2.
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value);

protected:
    void Changed() override;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    mutable HPEN FHandle = nullptr;
};

class TBrush : public TGraphicsObject {
    QZ_OBJECT(TBrush, TGraphicsObject)
public:
    TBrush();
    ~TBrush() override;

    void Assign(const TPersistent* source) override;
    HBRUSH Handle() const;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    // A pattern bitmap (8 x 8 as a rule) the brush paints with instead of its
    // style; the caller keeps it. Its pixels are copied when the handle is made.
    HBITMAP Bitmap() const { return FBitmap; }
    void SetBitmap(HBITMAP value);

protected:
    void Changed() override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    HBITMAP FBitmap = nullptr;
    mutable HBRUSH FHandle = nullptr;
};
