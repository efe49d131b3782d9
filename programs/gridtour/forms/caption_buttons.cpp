/*
 * Makes, places and styles a row of caption buttons from one constant table. AddCaptionButtons
 * creates them in table order and then calls the other two functions, which a form can call again
 * when its width, state or scheme changes. Both go by position in the vector, so callers must keep
 * the order they were given.
 */
#include "programs/gridtour/forms/caption_buttons.h"

#include <iterator>

#include "lib/controls/speed_button.h"
#include "lib/drawing/draw_shape_types.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "programs/gridtour/builder/shell_image_ids.h"

namespace {

struct TGtCaptionButton {
    const char* Name;
    TQzDefaultAction Action;
    // "System" label of the hint, "FixImages" picture of the colourful
    // scheme, "System" glyph of the others.
    Integer HintLabel;
    Integer Picture;
    Integer Glyph;
};

constexpr Integer CaptionButtonSize = 21;
// The order is the order on screen from left to right, and RestoreIndex and MaximizeIndex must be
// changed along with it.
constexpr TGtCaptionButton GtCaptionButtons[] = {
    {"SBRestore", btaRestore, 96, ShellRestoreImage, 94},
    {"SBMinimize", btaMinimize, 99, ShellMinimizeImage, 93},
    {"SBMaximize", btaMaximize, 100, ShellMaximizeImage, 95},
    {"SBClose", btaClose, 101, ShellCloseImage, 96},
};
constexpr size_t RestoreIndex = 0;
constexpr size_t MaximizeIndex = 2;
constexpr char ColorfulScheme[] = "Display1";

}  // namespace

// The buttons belong to `owner`; the vector only points to them and must not outlive them.
std::vector<TQzSpeedButton*> AddCaptionButtons(TComponent* owner, TWinControl* frame, Integer right) {
    std::vector<TQzSpeedButton*> buttons;
    for (const TGtCaptionButton& entry : GtCaptionButtons) {
        auto* button = new TQzSpeedButton(owner);
        button->SetName(entry.Name);
        button->SetParent(frame);
        button->SetDefaultAction(entry.Action);
        // An empty label with number -1 takes the place of the button's caption label, so that no
        // text comes from there either.
        TQzMemoryLabel noLabel(String(), false, -1);
        button->SetCaptionId(&noLabel);
        button->SetCaption(String());
        TQzMemoryLabel hint(String(), false, -1);
        hint.SetLabel("System", entry.HintLabel);
        button->SetHint(hint.GetCaption());
        button->ImagesButton()->ImageUp()->SetImage("FixImages", entry.Picture);
        button->ImagesButton()->ImageDown()->SetImage("FixImages", entry.Picture);
        buttons.push_back(button);
    }
    PlaceCaptionButtons(buttons, right);
    StyleCaptionButtons(buttons, ColorfulScheme);
    return buttons;
}

// With four buttons and `right` at 400, left is 400 - 4 * 21 = 316 and the buttons start at 316,
// 337, 358 and 379, the last ending at 400. Hidden buttons keep their place in the row.
Integer PlaceCaptionButtons(const std::vector<TQzSpeedButton*>& buttons, Integer right) {
    const Integer left = right - CaptionButtonSize * Integer(buttons.size());
    Integer at = left;
    for (TQzSpeedButton* button : buttons) {
        button->SetBounds(at, 6, CaptionButtonSize, CaptionButtonSize);
        at += CaptionButtonSize;
    }
    // A maximised form shows its restore button where the maximize button
    // stood, between the minimize and the close buttons.
    TQzSpeedButton* restore = buttons.size() > RestoreIndex ? buttons[RestoreIndex] : nullptr;
    TQzSpeedButton* maximize = buttons.size() > MaximizeIndex ? buttons[MaximizeIndex] : nullptr;
    // In that example restore moves from 316 to 358, while the answer stays 316. Run this again
    // after visibility changes, since it is only tested here.
    if (restore && maximize && restore->Visible() && !maximize->Visible())
        restore->SetBoundsRect(maximize->BoundsRect());
    return left;
}

void StyleCaptionButtons(const std::vector<TQzSpeedButton*>& buttons, const String& displayFileName) {
    const bool colorful = displayFileName == ColorfulScheme;
    // Bounded by both sizes, so a shorter vector is styled as far as it goes and extra buttons are
    // left alone.
    for (size_t i = 0; i < buttons.size() && i < std::size(GtCaptionButtons); ++i) {
        TQzSpeedButton* button = buttons[i];
        button->SetStyle(colorful ? btsImage : btsShape);
        // The colourful scheme draws from ImagesButton, so the glyph is cleared here, and the
        // shape's outline below with it.
        if (colorful) button->Image()->Image()->SetImage(String(), -1);
        else button->Image()->Image()->SetImage("System", GtCaptionButtons[i].Glyph);
        button->Shape()->Pen()->SetStyle(colorful ? pesClear : pesSolid);
    }
}
