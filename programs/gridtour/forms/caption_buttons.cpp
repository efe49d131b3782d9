#include "programs/gridtour/forms/caption_buttons.h"

#include <iterator>

#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_text_groups.h"

namespace {

struct TGtCaptionButton {
    const char* Name;
    TQzDefaultAction Action;
    const char* Glyph;
};

constexpr Integer CaptionButtonSize = 21;
constexpr TGtCaptionButton GtCaptionButtons[] = {
    {"SBRestore", btaRestore, "\u2750"},
    {"SBMinimize", btaMinimize, "\u2013"},
    {"SBMaximize", btaMaximize, "\u25a1"},
    {"SBClose", btaClose, "\u00d7"},
};

}  // namespace

Integer AddCaptionButtons(TComponent* owner, TWinControl* frame, Integer right, bool withRestore) {
    const auto* first = withRestore ? std::begin(GtCaptionButtons) : std::begin(GtCaptionButtons) + 1;
    const Integer left = right - CaptionButtonSize * Integer(std::end(GtCaptionButtons) - first);
    Integer at = left;
    for (const auto* entry = first; entry != std::end(GtCaptionButtons); ++entry) {
        auto* button = new TQzSpeedButton(owner);
        button->SetName(entry->Name);
        button->SetParent(frame);
        button->SetBounds(at, 6, CaptionButtonSize, CaptionButtonSize);
        button->SetDefaultAction(entry->Action);
        TQzMemoryLabel noLabel(String(), false, -1);
        button->SetCaptionId(&noLabel);
        button->SetCaption(entry->Glyph);
        button->Text()->SetVisible(true);
        at += CaptionButtonSize;
    }
    return left;
}
