#pragma once
// TQzFontListBox and TQzFontComboBox: the font families of the screen or of
// the printer, one item per family whose Value is the face name, with an
// image telling TrueType from other fonts and fixed from variable pitch; each
// name can be drawn in its own font.
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"

enum TQzFontOption {
    fbAnsiOnly,
    fbTrueTypeOnly,
    fbFixedPitchOnly,
    fbNoOEMFonts,
    fbOEMFontsOnly,
    fbNoVectorFonts,
    fbScalableOnly
};
QZ_ENUM_NAMES(TQzFontOption, fbAnsiOnly, fbTrueTypeOnly, fbFixedPitchOnly, fbNoOEMFonts, fbOEMFontsOnly,
              fbNoVectorFonts, fbScalableOnly)
using TQzFontLBOptions = TSet<TQzFontOption>;
using TQzFontCBOptions = TSet<TQzFontOption>;

enum TQzFontDevice { fcdScreen, fcdPrinter };
QZ_ENUM_NAMES(TQzFontDevice, fcdScreen, fcdPrinter)
using TQzFontLBDevice = TQzFontDevice;
using TQzFontCBDevice = TQzFontDevice;

// Replaces the items with the families of the device that pass the options.
void FillFontItems(TQzStateItems& items, TQzFontLBOptions options, TQzFontDevice device);
// The character set a filled item keeps in its data slot.
Byte FontItemCharset(const TQzStateItem& item);

class TQzFontListBox : public TQzCustomListBox {
    QZ_OBJECT(TQzFontListBox, TQzCustomListBox)
public:
    explicit TQzFontListBox(TComponent* owner);

    TQzFontLBOptions Options() const { return FOptions; }
    void SetOptions(TQzFontLBOptions value);
    TQzFontLBDevice Device() const { return FDevice; }
    void SetDevice(TQzFontLBDevice value);
    bool DrawFonts() const { return FDrawFonts; }
    void SetDrawFonts(bool value);
    void Fill();

protected:
    void DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) override;
    void CreateWnd() override;
    void LinkLoaded() override;

private:
    TQzFontLBOptions FOptions;
    TQzFontLBDevice FDevice = fcdScreen;
    bool FDrawFonts = true;
};

class TQzFontComboBox : public TQzCustomComboBox {
    QZ_OBJECT(TQzFontComboBox, TQzCustomComboBox)
public:
    explicit TQzFontComboBox(TComponent* owner);

    TQzFontCBOptions Options() const { return FOptions; }
    void SetOptions(TQzFontCBOptions value);
    TQzFontCBDevice Device() const { return FDevice; }
    void SetDevice(TQzFontCBDevice value);
    bool DrawFonts() const { return FDrawFonts; }
    void SetDrawFonts(bool value);
    void Fill();

protected:
    void DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) override;
    void CreateWnd() override;
    void AfterLoaded() override;

private:
    TQzFontCBOptions FOptions;
    TQzFontCBDevice FDevice = fcdScreen;
    bool FDrawFonts = true;
};
