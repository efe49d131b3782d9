// The skinned form's caption buttons and the element bars' buttons are speed
// buttons: this fills the slots the frame and the bars leave for them, and
// passes every other kind of element on to whoever filled the slot before.
#include "lib/application/common_windows.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"

#include "lib/application/form_companion_partners.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/panels/image_form.h"
#include "lib/panels/navigator_elements.h"

namespace {

TQzDefaultAction CaptionButtonAction(TQzCaptionButtonKind kind) {
    switch (kind) {
        case cbkClose: return btaClose;
        case cbkMaximize: return btaMaximize;
        case cbkRestore: return btaRestore;
        case cbkMinimize: return btaMinimize;
        case cbkHelp: return btaHelp;
    }
    // A kind outside the five cases gets the plain click action.
    return btaClick;
}

// Starts from the partners already set and writes the whole record back, so slots not named here
// keep what they hold.
void InstallCaptionButtons() {
    TQzImageFormPartners partners = ImageFormPartners();
    partners.CreateCaptionButton = [](TQzImageForm* frame, TQzCaptionButtonKind kind) -> TControl* {
        auto* button = new TQzSpeedButton(frame, &frame->Link());
        button->Text()->SetVisible(false);
        // The default action is also how the button is found again: the companion lookup further
        // down searches for btaMaximize and btaRestore.
        button->SetDefaultAction(CaptionButtonAction(kind));
        return button;
    };
    // Without a source only the bounds change and the look stays as it was. The copying runs
    // inside one update bracket, and the state is refreshed after the bracket closes, when
    // settings and bounds are all in place.
    partners.ApplyButtonSettings = [](TControl* control, TQzCommonWndsButton* source, const TRect& rect) {
        auto* button = dynamic_cast<TQzCustomSpeedButton*>(control);
        if (!button) return;
        button->BeginUpdate();
        if (source) {
            button->SetFlat(source->Flat());
            button->SetStyle(source->Style());
            button->BGsButton()->Assign(source->BGsButton());
            button->Image()->Assign(source->Image());
            button->ImagesButton()->Assign(source->ImagesButton());
            button->Shape()->Assign(source->Shape());
        }
        // A rectangle of left 100, top 4, right 120 and bottom 22 becomes position 100, 4 with
        // width 20 and height 18.
        button->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
        button->EndUpdate();
        button->UpdateState();
    };
    partners.SetButtonVisible = [](TControl* control, bool visible) {
        if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(control)) button->SetVisible(visible);
    };
    partners.PaintButton = [](TControl* control, TCanvas& canvas) {
        if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(control)) button->PaintTo(canvas);
    };
    SetImageFormPartners(partners);
}

void InstallElementButtons() {
    TQzNavigatorElementAccess access = NavigatorElementAccessFor<TQzCustomSpeedButton>(
        [](TQzCustomSpeedButton& button, TNotifyEvent route) { button.OnClick = route; });
    // The capture copies the earlier test before this assignment replaces it, so the elements it
    // recognised still count. If there was no earlier test, the answer is false for anything but a
    // speed button.
    access.IsSpeedButton = [earlier = access.IsSpeedButton](TControl* element) {
        return dynamic_cast<TQzCustomSpeedButton*>(element) || (earlier && earlier(element));
    };
    SetNavigatorElementAccess(access);
}

// The companion swaps a form's maximize and restore buttons when the form is
// maximized and restored.
void InstallCompanionCaptionButtons() {
    TQzCompanionPartners partners = CompanionPartners();
    // Both the action and the parent form must match, so that one form never gets the button of
    // another. The first match wins, and null means the form has no such button.
    partners.CaptionButton = [](TCustomForm* form, bool restore) -> TControl* {
        const TQzDefaultAction wanted = restore ? btaRestore : btaMaximize;
        for (TQzCustomSpeedButton* button : DefaultActionButtons())
            if (button->DefaultAction() == wanted && GetParentForm(button) == form) return button;
        return nullptr;
    };
    // Nothing happens unless both controls are speed buttons.
    partners.TakeCaptionButtonPlace = [](TControl* from, TControl* to) {
        auto* source = dynamic_cast<TQzCustomSpeedButton*>(from);
        auto* target = dynamic_cast<TQzCustomSpeedButton*>(to);
        if (source && target) target->TakePlaceOf(*source);
    };
    // The control must not be null, because the fallback for other controls calls it directly.
    partners.SetCaptionButtonVisible = [](TControl* control, bool visible) {
        if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(control)) button->SetVisible(visible);
        else control->SetVisible(visible);
    };
    SetCompanionPartners(partners);
}

}  // namespace

// The three calls fill separate records, so their order among themselves does not matter.
void InstallSpeedButtonPartners() {
    InstallCaptionButtons();
    InstallElementButtons();
    InstallCompanionCaptionButtons();
}
