#pragma once
// TFontDialog: choose a font's family, style, size and, with fdEffects, its
// underline, strike-out and colour, from the fonts of the screen, of the
// printer or of both.
#include <memory>
#include <vector>

#include "platform/controls/dialogs/common_dialog.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/set.h"
#include "platform/windows/window_types.h"

class TFontDialogForm;

enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };
QZ_ENUM_NAMES(TFontDialogDevice, fdScreen, fdPrinter, fdBoth)

enum TFontDialogOption {
    fdAnsiOnly,
    fdTrueTypeOnly,
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSel,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly,
    fdApplyButton
};
QZ_ENUM_NAMES(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
              fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg,
              fdLimitSize, fdScalableOnly, fdApplyButton)
using TFontDialogOptions = TSet<TFontDialogOption>;

// A family the dialog lists.
struct TFontFamilyInfo {
    String Name;
    bool FixedPitch = false;
    TFontCharset Charset = DEFAULT_CHARSET;
};
// The families of `device` (both: the union), by name, each once.
std::vector<TFontFamilyInfo> FontDialogFamilies(TFontDialogDevice device, bool fixedPitchOnly);

// Sender and the dialog's window.
using TFDApplyEvent = TEvent<void(TObject* Sender, HWND Wnd)>;

class TFontDialog : public TCommonDialog {
    QZ_OBJECT(TFontDialog, TCommonDialog)
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;

    // What the dialog starts on, and, once accepted or applied, the choice.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice value) { FDevice = value; }
    // Points; 0 is no limit. They hold only with fdLimitSize.
    int MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int value) { FMinFontSize = value; }
    int MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int value) { FMaxFontSize = value; }
    // Acted on: fdEffects, fdFixedPitchOnly, fdForceFontExist, fdLimitSize,
    // fdApplyButton, fdNoFaceSel, fdNoStyleSel, fdNoSizeSel. The others are
    // kept for the caller.
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions value) { FOptions = value; }

    bool Execute() override;

    // The Apply button (fdApplyButton) was pressed; Font holds the choice.
    TFDApplyEvent OnApply;

private:
    // Gives Font the form's choice; false (after telling the user) when the
    // choice cannot be taken.
    bool TakeChoice(TFontDialogForm& form);

    std::unique_ptr<TFont> FFont;
    TFontDialogDevice FDevice = fdScreen;
    int FMinFontSize = 0;
    int FMaxFontSize = 0;
    TFontDialogOptions FOptions{fdEffects};
};
