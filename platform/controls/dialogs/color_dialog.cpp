/*
 * Runs the colour dialog and keeps its result between runs. Execute turns the stored text lines
 * into colours, hands them to a fresh form, shows it modally and writes the custom colours back as
 * text. Reading and writing share one line format, so what one writes the other accepts.
 */
#include "platform/controls/dialogs/color_dialog.h"

#include <cstdio>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/dialogs/color_dialog_form.h"

namespace {

// The value itself is of no interest: initializing it runs the registration during static
// initialization.
const bool colorDialogRegistered = [] {
    RegisterClass(TColorDialog::StaticClass());
    return true;
}();

// Index 0 gives "ColorA" and 15 gives "ColorP".
String CustomColorName(int index) { return "Color" + String(1, char('A' + index)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hexadecimal digits, red first; false for anything else.
bool ParseRrGgBb(const String& text, TColor& color) {
    if (text.size() != 6) return false;
    int value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        // "FF8000" builds up to 0xFF8000; the shifts and casts below then cut out red 255, green
        // 128 and blue 0.
        value = value * 16 + digit;
    }
    color = static_cast<TColor>(RGB(Byte(value >> 16), Byte(value >> 8), Byte(value)));
    return true;
}

}  // namespace

TCustomColors ReadCustomColors(const TStrings& lines) {
    TCustomColors colors;
    colors.fill(clWhite);
    for (int i = 0; i < CustomColorCount; ++i) {
        TColor color;
        // The colour is unset until parsing succeeds, so it is read only on true; otherwise the
        // white filled in above stays.
        if (ParseRrGgBb(lines.Values(CustomColorName(i)), color)) colors[i] = color;
    }
    return colors;
}

void WriteCustomColors(const TCustomColors& colors, TStrings& lines) {
    lines.BeginUpdate();
    lines.Clear();
    for (int i = 0; i < CustomColorCount; ++i) {
        // Resolves system colours to real red, green and blue values, the only kind the text
        // format can hold.
        const COLORREF rgb = static_cast<COLORREF>(ColorToRGB(colors[i]));
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        lines.Add(CustomColorName(i) + "=" + hex);
    }
    lines.EndUpdate();
}

QZ_PUBLISHED(TColorDialog, TCommonDialog) {
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clBlack);
    prop("CustomColors", &T::CustomColors, &T::SetCustomColors);
    prop("Options", &T::Options, &T::SetOptions).def(TColorDialogOptions{});
}

TColorDialog::TColorDialog(TComponent* owner) : TCommonDialog(owner), FCustomColors(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

void TColorDialog::SetCustomColors(TStrings* value) { FCustomColors->Assign(value); }

bool TColorDialog::Execute() {
    auto form = std::make_unique<TColorDialogForm>(nullptr, FOptions);
    form->AfterConstruction();
    // The custom colours go in before StartOn, which searches them for the current colour.
    form->SetCustomColors(ReadCustomColors(*FCustomColors));
    form->StartOn(FColor);

    const bool accepted = RunModal(*form) == mrOk;
    WriteCustomColors(form->CustomColors(), *FCustomColors);
    if (accepted) FColor = form->CurrentColor();
    return accepted;
}
