#pragma once
// TColorDialog: choose a colour from the basic colours, from sixteen custom
// colours the caller keeps between runs, or by its red, green and blue parts.
#include <array>
#include <memory>

#include "platform/classes/string_list.h"
#include "platform/classes/type_names.h"
#include "platform/controls/dialogs/common_dialog.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/set.h"

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
QZ_ENUM_NAMES(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor)
using TColorDialogOptions = TSet<TColorDialogOption>;

// The sixteen custom colours as CustomColors holds them: "ColorA" .. "ColorP".
inline constexpr int CustomColorCount = 16;
using TCustomColors = std::array<TColor, CustomColorCount>;

// Reads the custom colours from lines "ColorA=RRGGBB" (hexadecimal, red
// first). A colour whose line is missing or malformed is white.
TCustomColors ReadCustomColors(const TStrings& lines);
// Replaces `lines` with the sixteen lines "ColorA=RRGGBB" .. "ColorP=RRGGBB".
void WriteCustomColors(const TCustomColors& colors, TStrings& lines);

class TColorDialog : public TCommonDialog {
    QZ_OBJECT(TColorDialog, TCommonDialog)
public:
    explicit TColorDialog(TComponent* owner);
    ~TColorDialog() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TStrings* CustomColors() const { return FCustomColors.get(); }
    void SetCustomColors(TStrings* value);
    // cdSolidColor and cdAnyColor change nothing here, as every colour shows
    // solid on a true-colour screen; cdShowHelp is kept for the caller.
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions value) { FOptions = value; }

    // CustomColors takes back all sixteen colours whether or not the user
    // accepted, so that colours defined before a cancel are not lost.
    bool Execute() override;

private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList> FCustomColors;
    TColorDialogOptions FOptions;
};
