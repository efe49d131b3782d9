/*
 * Runs the modal font dialog and merges what the user chose into the component's font. Execute
 * collects the families of the chosen device, builds a form from them and starts it on the current
 * font. OK and Apply both pass through TakeChoice, which changes the font only after the form has
 * accepted its own input.
 */
#include "platform/controls/dialogs/font_dialog.h"

#include <algorithm>
#include <strings.h>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/dialogs/font_dialog_form.h"
#include "platform/controls/printing/printer.h"
#include "platform/graphics/font_enum.h"
#include "platform/windows/windows.h"

namespace {

const bool fontDialogRegistered = [] {
    RegisterClass(TFontDialog::StaticClass());
    return true;
}();

// Appends to `families`, so it can be called for several devices in turn. Names are compared
// without case and the first one found stays: with fdBoth, a family on screen and printer keeps
// the screen's pitch and character set. Returning 1 continues the enumeration, also for a skipped
// font.
void AddFamilies(HDC dc, bool fixedPitchOnly, std::vector<TFontFamilyInfo>& families) {
    EnumFontFamilies(dc, nullptr, [&](const LOGFONT& font, const TEXTMETRIC&, unsigned) {
        // The low two bits of lfPitchAndFamily hold the pitch; the higher ones hold the family and
        // are masked off.
        const bool fixed = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH;
        if (fixedPitchOnly && !fixed) return 1;
        const bool known = std::any_of(families.begin(), families.end(), [&](const TFontFamilyInfo& family) {
            return strcasecmp(family.Name.c_str(), font.lfFaceName) == 0;
        });
        if (!known) families.push_back({font.lfFaceName, fixed, font.lfCharSet});
        return 1;
    });
}

}  // namespace

std::vector<TFontFamilyInfo> FontDialogFamilies(TFontDialogDevice device, bool fixedPitchOnly) {
    std::vector<TFontFamilyInfo> families;
    if (device != fdPrinter) {
        HDC screen = GetDC(nullptr);
        AddFamilies(screen, fixedPitchOnly, families);
        ReleaseDC(nullptr, screen);
    }
    if (device != fdScreen) AddFamilies(Printer()->Handle(), fixedPitchOnly, families);
    std::sort(families.begin(), families.end(), [](const TFontFamilyInfo& a, const TFontFamilyInfo& b) {
        return strcasecmp(a.Name.c_str(), b.Name.c_str()) < 0;
    });
    return families;
}

QZ_PUBLISHED(TFontDialog, TCommonDialog) {
    prop("Font", &T::Font, &T::SetFont);
    prop("Device", &T::Device, &T::SetDevice).def(fdScreen);
    prop("MinFontSize", &T::MinFontSize, &T::SetMinFontSize).def(0);
    prop("MaxFontSize", &T::MaxFontSize, &T::SetMaxFontSize).def(0);
    prop("Options", &T::Options, &T::SetOptions).def(TFontDialogOptions{fdEffects});
    prop("OnApply", &T::OnApply);
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

// The form lives for this call alone, and the callbacks refer to it only while RunModal runs. A
// choice taken by Apply stays in the font even if the user then cancels.
bool TFontDialog::Execute() {
    auto form = std::make_unique<TFontDialogForm>(nullptr, FOptions,
                                                  FontDialogFamilies(FDevice, FOptions.Contains(fdFixedPitchOnly)),
                                                  FMinFontSize, FMaxFontSize);
    form->AfterConstruction();
    form->StartOn(*FFont);

    TFontDialogForm& f = *form;
    f.OnAccept = [this, &f] {
        // A refused choice sets no modal result, so the dialog stays open for correction.
        if (TakeChoice(f)) f.SetModalResult(mrOk);
    };
    f.OnApply = [this, &f] {
        if (TakeChoice(f) && OnApply) OnApply(this, f.Handle());
    };
    return RunModal(f) == mrOk;
}

// Works on a copy of the current font, so whatever the form left unchosen keeps its old value, and
// assigns it back once at the end.
bool TFontDialog::TakeChoice(TFontDialogForm& form) {
    TFontChoice choice;
    if (!form.ReadChoice(choice)) return false;
    TFont font;
    font.Assign(FFont.get());
    // Typing "arial" over "Arial" is no change: the name, pitch and character set stay as they
    // were.
    if (!choice.Name.empty() && strcasecmp(choice.Name.c_str(), font.Name().c_str()) != 0) {
        // Another family: the old one's pitch and character set say nothing about it.
        const TFontFamilyInfo* family = form.FindFamily(choice.Name);
        font.SetName(family ? family->Name : choice.Name);
        font.SetPitch(fpDefault);
        font.SetCharset(family ? family->Charset : TFontCharset(DEFAULT_CHARSET));
    }
    // Size 0 means that the size box was empty, and keeps the old size.
    if (choice.Size > 0) font.SetSize(choice.Size);
    TFontStyles style = font.Style();
    auto put = [&style](TFontStyle element, bool on) {
        if (on) style.Include(element);
        else style.Exclude(element);
    };
    if (choice.StyleChosen) {
        put(fsBold, choice.Bold);
        put(fsItalic, choice.Italic);
    }
    if (choice.EffectsChosen) {
        put(fsUnderline, choice.Underline);
        put(fsStrikeOut, choice.StrikeOut);
    }
    font.SetStyle(style);
    if (choice.ColorChosen) font.SetColor(choice.Color);
    FFont->Assign(&font);
    return true;
}
