/*
 * Implements a windowless button with a face, an optional drop part, exclusive groups,
 * auto-repeat, window commands and the closing of its form. Property and group changes run through
 * Refresh to UpdateState, or to the host's link when the button is part of a larger control. A
 * mouse press starts tracking, and a release on the face goes through Toggle to Click, which may
 * close the form; a repeating button clicks on the press and then from one shared timer. Handlers
 * may free the button, so code that runs a click lists the button in ClickGuard first and looks
 * for it there before touching members again.
 */
#include "lib/controls/speed_button.h"

#include <algorithm>
#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/controls/button_content.h"
#include "lib/controls/control_action_links.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/skinned_button_methods.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzImagesButtonDown, TPersistent) {
    prop("ImageUp", &T::ImageUp, &T::SetImageUp);
    prop("ImageDown", &T::ImageDown, &T::SetImageDown);
    prop("ImageOver", &T::ImageOver, &T::SetImageOver);
    prop("ImageDisabled", &T::ImageDisabled, &T::SetImageDisabled);
}

QZ_PUBLISHED(TQzBGsButtonDown, TPersistent) {
    prop("SetBGUp", &T::SetBGUp, &T::SetSetBGUp);
    prop("SetBGDown", &T::SetBGDown, &T::SetSetBGDown);
    prop("SetBGOver", &T::SetBGOver, &T::SetSetBGOver);
    prop("SetBGDisabled", &T::SetBGDisabled, &T::SetSetBGDisabled);
}

QZ_PUBLISHED(TQzSpeedButtonDown, TPersistent) {
    prop("Style", &T::Style, &T::SetStyle).def(btsShape);
    prop("Shape", &T::Shape, &T::SetShape);
    prop("Image", &T::Image, &T::SetImage);
    prop("ImagesButton", &T::ImagesButton, &T::SetImagesButton);
    prop("BGsButton", &T::BGsButton, &T::SetBGsButton);
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("Sync", &T::Sync, &T::SetSync).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(13);
    // SetBackGround and BorderStyle are shortcuts into Shape. Shape already carries their values,
    // so they are not stored a second time.
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround).stored(false);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).stored(false);
}

// Produces the shared methods for this base and button pair; it needs the method definitions
// included above.
template class TQzSkinnedButton<TGraphicControl, TQzCustomSpeedButton>;

QZ_DEFINE_CLASS(TQzCustomSpeedButton)

QZ_PUBLISHED(TQzSpeedButton, TQzCustomSpeedButton) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Hint", &T::Hint, &T::SetHint).def("");
    prop("Text", &T::Text, &T::SetText);
    prop("Image", &T::Image, &T::SetImage);
    prop("Style", &T::Style, &T::SetStyle).def(btsShape);
    prop("Shape", &T::Shape, &T::SetShape);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround).stored(false);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).stored(false);
    prop("ImagesButton", &T::ImagesButton, &T::SetImagesButton);
    prop("BGsButton", &T::BGsButton, &T::SetBGsButton);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("ButtonDown", &T::ButtonDown, &T::SetButtonDown);
    prop("Repeats", &T::Repeats, &T::SetRepeats);
    prop("Margin", &T::Margin, &T::SetMargin).def(-1);
    prop("GroupIndex", &T::GroupIndex, &T::SetGroupIndex).def(0);
    prop("AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp).def(false);
    prop("Down", &T::Down, &T::SetDown).def(false);
    prop("ModalResult", &T::ModalResult, &T::SetModalResult).def(0);
    prop("DefaultAction", &T::DefaultAction, &T::SetDefaultAction).def(btaClick);
    prop("CheckValuesPending", &T::CheckValuesPending, &T::SetCheckValuesPending).def(true);
    prop("CheckRequireds", &T::CheckRequireds, &T::SetCheckRequireds).def(false);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("Flat", &T::Flat, &T::SetFlat).def(false);
    prop("MouseRgn", &T::MouseRgn, &T::SetMouseRgn).def(false);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    PublishButtonPlacement(*this);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDownClick", &T::OnDownClick);
    prop("OnPaint", &T::OnPaint);
    prop("OnMouseEnter", &T::OnMouseEnter);
    prop("OnMouseLeave", &T::OnMouseLeave);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
}

namespace {

// Copies into an object the target keeps for its whole life. A null source or the object itself is
// ignored, so the setters can pass their argument on unchecked.
template <class T>
void AssignInto(T* target, const TPersistent* source) {
    if (source && source != target) target->Assign(source);
}

// Speed buttons with a default action other than a plain click, at run time:
// the form companion looks for a form's maximize and restore buttons here.
std::vector<TQzCustomSpeedButton*>& ActionButtons() {
    static std::vector<TQzCustomSpeedButton*> list;
    return list;
}

// Buttons inside their own click: one freed there is no longer listed.
std::vector<TQzCustomSpeedButton*>& ClickGuard() {
    static std::vector<TQzCustomSpeedButton*> list;
    return list;
}
// Compares addresses without following them, so it can be asked about a button that has already
// been destroyed.
bool InClickGuard(TQzCustomSpeedButton* button) {
    auto& list = ClickGuard();
    return std::find(list.begin(), list.end(), button) != list.end();
}
// Removes one entry, not all of them. A release pushes the button in MouseUp, again in Toggle and
// again in Click; each level takes back its own entry, so the outer levels still find theirs.
void LeaveClickGuard(TQzCustomSpeedButton* button) {
    auto& list = ClickGuard();
    auto it = std::find(list.begin(), list.end(), button);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---------------------------------------------------------------- repeat timer

// The one timer of the program that repeats a held button's click. It lives
// while a button repeats, so no timer outlasts the window system.
class TQzRepeatTimer : public TQzTimer {
public:
    TQzRepeatTimer() : TQzTimer(nullptr) {
        OnTimer = [this](TObject*) { Tick(); };
    }
    // Not owned, and null while nothing repeats. The button's destructor clears it through
    // StopRepeat.
    TQzCustomSpeedButton* Button = nullptr;

private:
    void Tick();
};

namespace {
std::unique_ptr<TQzRepeatTimer>& RepeatTimer() {
    static std::unique_ptr<TQzRepeatTimer> timer;
    return timer;
}

void StartRepeat(TQzCustomSpeedButton* button, Integer interval) {
    auto& timer = RepeatTimer();
    if (!timer) timer = std::make_unique<TQzRepeatTimer>();
    // Switching off first makes the new interval count from now, and no tick can arrive between
    // the change of button and the change of interval. A button that was repeating before loses
    // the timer to this one.
    timer->SetEnabled(false);
    timer->Button = button;
    timer->SetInterval(interval);
    timer->SetEnabled(true);
}

void StopRepeat(TQzCustomSpeedButton* button) {
    auto& timer = RepeatTimer();
    // A null button stops whatever is repeating. Any other button than the current one changes
    // nothing, so a button can call this without checking that it holds the timer.
    if (timer && (!button || timer->Button == button)) {
        timer->SetEnabled(false);
        timer->Button = nullptr;
    }
}
}  // namespace

void TQzRepeatTimer::Tick() {
    // Each tick works as a single shot: the timer is off during the click and is started again
    // afterwards, so a slow handler cannot pile up further clicks.
    SetEnabled(false);
    // A local copy is needed because the click may clear Button, or even destroy the button, and
    // the address is still looked up in the guard afterwards.
    TQzCustomSpeedButton* button = Button;
    if (!button) return;
    ClickGuard().push_back(button);
    {
        TScopeFail undoOnError([&] {
            // A click that throws ends the repetition, so the same error is not raised again at
            // every interval.
            LeaveClickGuard(button);
            StopRepeat(button);
        });
        button->Click();
    }
    if (!InClickGuard(button)) return;
    LeaveClickGuard(button);
    // Still held: wait for the next interval. If the mouse was released during the click, the face
    // comes up and the repetition ends.
    if (button->FTracking) {
        StartRepeat(button, button->Repeats()->NextTime());
    } else {
        button->FPressed = false;
        button->Invalidate();
        StopRepeat(button);
    }
}

TQzCustomSpeedButton* RepeatTimerButton() {
    auto& timer = RepeatTimer();
    // Gives null while a repeated click is running, because Tick has switched the timer off for
    // that time.
    return timer && timer->Enabled() ? timer->Button : nullptr;
}

// ---------------------------------------------------------------- drop part groups

TQzImagesButtonDown::TQzImagesButtonDown() {
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    for (auto* image : {&FImageUp, &FImageDown, &FImageOver, &FImageDisabled}) {
        *image = std::make_unique<TQzMemoryImage>("", false, -1);
        (*image)->OnChange = changed;
    }
}
TQzImagesButtonDown::~TQzImagesButtonDown() = default;
void TQzImagesButtonDown::SetImageUp(TQzMemoryImage* value) { AssignInto(FImageUp.get(), value); }
void TQzImagesButtonDown::SetImageDown(TQzMemoryImage* value) { AssignInto(FImageDown.get(), value); }
void TQzImagesButtonDown::SetImageOver(TQzMemoryImage* value) { AssignInto(FImageOver.get(), value); }
void TQzImagesButtonDown::SetImageDisabled(TQzMemoryImage* value) { AssignInto(FImageDisabled.get(), value); }
// Passes a change one level up: an image reports to this group, the group to the drop part, and
// the drop part to the button, which then refreshes.
void TQzImagesButtonDown::Changed() {
    if (OnChange) OnChange(this);
}

TQzBGsButtonDown::TQzBGsButtonDown() {
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    for (auto* set : {&FSetBGUp, &FSetBGDown, &FSetBGOver, &FSetBGDisabled}) {
        *set = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
        (*set)->OnChange = changed;
    }
}
TQzBGsButtonDown::~TQzBGsButtonDown() = default;
void TQzBGsButtonDown::SetSetBGUp(TQzSetBackGround* value) { AssignInto(FSetBGUp.get(), value); }
void TQzBGsButtonDown::SetSetBGDown(TQzSetBackGround* value) { AssignInto(FSetBGDown.get(), value); }
void TQzBGsButtonDown::SetSetBGOver(TQzSetBackGround* value) { AssignInto(FSetBGOver.get(), value); }
void TQzBGsButtonDown::SetSetBGDisabled(TQzSetBackGround* value) { AssignInto(FSetBGDisabled.get(), value); }
void TQzBGsButtonDown::Changed() {
    if (OnChange) OnChange(this);
}

TQzSpeedButtonDown::TQzSpeedButtonDown(TObject* button) {
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FShape = std::make_unique<TQzButtonShape>();
    // The drop part's own OnChange is still empty during construction, so the changes made below
    // end in Changed without reaching the button.
    FShape->OnChange = changed;
    FShape->Brush()->SetBackGround()->SetDefaultSet(FindDefaultSetBackGround("Dft_SBBackGround"));
    FShape->Brush()->SetBackGround()->SetDefaultName(true);
    FImage = std::make_unique<TQzSpeedDownImage>(button);
    FImage->OnChange = changed;
    FImagesButton = std::make_unique<TQzImagesButtonDown>();
    FImagesButton->OnChange = changed;
    FBGsButton = std::make_unique<TQzBGsButtonDown>();
    FBGsButton->OnChange = changed;
}
TQzSpeedButtonDown::~TQzSpeedButtonDown() = default;

void TQzSpeedButtonDown::SetStyle(TQzButtonStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}
void TQzSpeedButtonDown::SetShape(TQzButtonShape* value) { AssignInto(FShape.get(), value); }
void TQzSpeedButtonDown::SetImage(TQzSpeedDownImage* value) { AssignInto(FImage.get(), value); }
void TQzSpeedButtonDown::SetImagesButton(TQzImagesButtonDown* value) { AssignInto(FImagesButton.get(), value); }
void TQzSpeedButtonDown::SetBGsButton(TQzBGsButtonDown* value) { AssignInto(FBGsButton.get(), value); }
void TQzSpeedButtonDown::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}
void TQzSpeedButtonDown::SetSync(bool value) {
    if (value == FSync) return;
    FSync = value;
    Changed();
}
// Counts in the fixed layout when the drop part has no fixed size of its own; see ApplyFixedSize.
void TQzSpeedButtonDown::SetWidth(Integer value) {
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}
TQzSetBackGround* TQzSpeedButtonDown::SetBackGround() const { return FShape->Brush()->SetBackGround(); }
void TQzSpeedButtonDown::SetSetBackGround(TQzSetBackGround* value) { FShape->Brush()->SetSetBackGround(value); }
TQzBorderStyle TQzSpeedButtonDown::BorderStyle() const { return FShape->BorderStyle(); }
void TQzSpeedButtonDown::SetBorderStyle(TQzBorderStyle value) { FShape->SetBorderStyle(value); }
void TQzSpeedButtonDown::Changed() {
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- construction

TQzCustomSpeedButton::TQzCustomSpeedButton(TComponent* owner) : TQzSkinnedButton(owner) {
    // A button standing alone owns its link and answers it itself. An early call is harmless to
    // the groups not yet made, since UpdateState returns until FConstructed is set.
    FOwnLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    FLink = FOwnLink.get();
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FLink->OnLoaded = [this](TObject*) { LinkLoaded(); };
    Construct();
}

TQzCustomSpeedButton::TQzCustomSpeedButton(TComponent* owner, TQzLinkEvt* link) : TQzSkinnedButton(owner) {
    // The link belongs to the host and has to outlive the button's use of it. FOwnLink stays
    // empty, which is how Refresh knows to notify the host instead of updating directly.
    FLink = link;
    Construct();
}

void TQzCustomSpeedButton::Construct() {
    // The groups report here while they are being set up; Refresh drops those reports until
    // FConstructed is true.
    const TNotifyEvent changed = [this](TObject* sender) { GroupChanged(sender); };
    MakeTextGroups(changed);
    FShape = std::make_unique<TQzButtonShape>();
    FShape->OnChange = changed;
    FShape->Brush()->SetBackGround()->SetDefaultSet(FindDefaultSetBackGround("Dft_SBBackGround"));
    FShape->Brush()->SetBackGround()->SetDefaultName(true);
    FImagesButton = std::make_unique<TQzImagesButton>();
    FImagesButton->OnChange = changed;
    FBGsButton = std::make_unique<TQzBGsButton>();
    FBGsButton->OnChange = changed;
    FSetColBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_SBColBox"));
    FSetColBox->OnChange = [this](TObject* sender) { ColBoxChanged(sender); };
    FSetColSelBox = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_SBColSelBox"));
    FSetColSelBox->OnChange = changed;
    FButtonDown = std::make_unique<TQzSpeedButtonDown>(this);
    FButtonDown->OnChange = changed;
    FRepeats = std::make_unique<TQzButtonRepeats>(this);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;

    SetBounds(0, 0, 25, 25);
    TControlStyle style = ControlStyle();
    // Without csClickEvents the base raises no click of its own on mouse up. Clicks come from
    // Toggle and the repeat code, so one release does not count twice.
    style.Exclude(csClickEvents);
    // Keeps a change of the component's name from being copied into the caption.
    style.Exclude(csSetCaption);
    style.Exclude(csOpaque);
    SetControlStyle(style);
    SetParentShowHint(false);
    SetShowHint(true);
    // Has to stay last: from here on changes reach UpdateState, which uses all the groups created
    // above.
    FConstructed = true;
}

TQzCustomSpeedButton::~TQzCustomSpeedButton() {
    auto& guard = ClickGuard();
    // Removes every entry of this button, however deeply its clicks are nested, so each running
    // level finds it gone and returns.
    guard.erase(std::remove(guard.begin(), guard.end(), this), guard.end());
    std::erase(ActionButtons(), this);
    // A pending tick would otherwise call Click on a destroyed button.
    StopRepeat(this);
    FPrivilege.reset();
    FOwnLink.reset();
}

// ---------------------------------------------------------------- update protocol

void TQzCustomSpeedButton::BeginUpdate() { FLink->BeginUpdate(); }

void TQzCustomSpeedButton::EndUpdate() { FLink->EndUpdate(); }

bool TQzCustomSpeedButton::IsUpdating() const {
    // Changes wait while the link is held, while the button loads, and also while its owner loads,
    // as happens to a button created during the loading of a form.
    if (FLink->IsUpdating() || ComponentState().Contains(csLoading)) return true;
    const TComponent* owner = Owner();
    return owner && owner->ComponentState().Contains(csLoading);
}

void TQzCustomSpeedButton::Refresh() {
    if (!FConstructed || IsUpdating() || Destroying()) return;
    // A standalone button updates at once; a hosted one only tells its link that something
    // changed.
    if (FOwnLink) UpdateState();
    else FLink->Change();
}

// ---------------------------------------------------------------- setters

void TQzCustomSpeedButton::SetCaption(const String& value) {
    if (value == Caption()) return;
    TControl::SetCaption(value);
    Refresh();
}
void TQzCustomSpeedButton::SetStyle(TQzButtonStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Refresh();
}
void TQzCustomSpeedButton::SetShape(TQzButtonShape* value) { AssignInto(FShape.get(), value); }
TQzSetBackGround* TQzCustomSpeedButton::SetBackGround() const { return FShape->Brush()->SetBackGround(); }
void TQzCustomSpeedButton::SetSetBackGround(TQzSetBackGround* value) { FShape->Brush()->SetSetBackGround(value); }
TQzBorderStyle TQzCustomSpeedButton::BorderStyle() const { return FShape->BorderStyle(); }
void TQzCustomSpeedButton::SetBorderStyle(TQzBorderStyle value) { FShape->SetBorderStyle(value); }
void TQzCustomSpeedButton::SetImagesButton(TQzImagesButton* value) { AssignInto(FImagesButton.get(), value); }
void TQzCustomSpeedButton::SetBGsButton(TQzBGsButton* value) { AssignInto(FBGsButton.get(), value); }
void TQzCustomSpeedButton::SetSetColBox(TQzSetColor* value) { AssignInto(FSetColBox.get(), value); }
void TQzCustomSpeedButton::SetSetColSelBox(TQzSetColor* value) { AssignInto(FSetColSelBox.get(), value); }
void TQzCustomSpeedButton::SetButtonDown(TQzSpeedButtonDown* value) { AssignInto(FButtonDown.get(), value); }
void TQzCustomSpeedButton::SetRepeats(TQzButtonRepeats* value) {
    if (!value || value == FRepeats.get()) return;
    // The values are copied one by one and nothing is refreshed, because they affect timing and
    // not the look. They are read again at each press, move and tick.
    FRepeats->SetActive(value->Active());
    FRepeats->SetStartTime(value->StartTime());
    FRepeats->SetNextTime(value->NextTime());
}

void TQzCustomSpeedButton::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    // A button disabled while held stops clicking at once instead of going on until the mouse is
    // released.
    if (!value && FTracking) StopRepeat(this);
    Refresh();
}
void TQzCustomSpeedButton::SetAlignHor(TQzAlignHor value) {
    if (value == FAlignHor) return;
    FAlignHor = value;
    // During loading the bounds may still change, so saving is left to LinkLoaded.
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}
void TQzCustomSpeedButton::SetAlignVer(TQzAlignVer value) {
    if (value == FAlignVer) return;
    FAlignVer = value;
    if (!IsUpdating()) SaveAlignInfo(this, FAlignInfo);
}

const std::vector<TQzCustomSpeedButton*>& DefaultActionButtons() { return ActionButtons(); }

void TQzCustomSpeedButton::TakePlaceOf(const TQzCustomSpeedButton& other) {
    // The fields are copied directly, without the setters, because those would save alignment data
    // from this button's old bounds over what is taken from the other.
    FAlignHor = other.FAlignHor;
    FAlignVer = other.FAlignVer;
    FAlignInfo = other.FAlignInfo;
    SetBoundsRect(other.BoundsRect());
}

void TQzCustomSpeedButton::SetModalResult(TModalResult value) {
    // A form role dictates the result, so a value set from outside is ignored while the button has
    // one.
    if (FFormRole != forNone) return;
    FModalResult = value;
}

void TQzCustomSpeedButton::SetDefaultAction(TQzDefaultAction value) {
    if (value == FDefaultAction) return;
    FDefaultAction = value;
    if (!Designing()) {
        // Removing before adding keeps the button from being listed twice when it changes from one
        // special action to another.
        std::erase(ActionButtons(), this);
        if (value != btaClick) ActionButtons().push_back(this);
        // A restore button hides as soon as it gets its action, and stays hidden until Visible is
        // set again.
        if (value == btaRestore) SetVisible(false);
        return;
    }
    // During loading the preset is skipped, so it does not overwrite the image, label and size
    // that are being read.
    if (IsUpdating()) return;
    struct TPreset {
        Integer Image, Label;
    };
    // These starting values are not used: an action without a preset returns from the switch.
    // Choosing btaClose, for example, gives image 91 and label 101 under the name "System".
    TPreset preset{-1, -1};
    switch (value) {
        case btaMinimize:
        case btaMinimizeApp: preset = {88, 99}; break;
        case btaMaximize: preset = {90, 100}; break;
        case btaRestore: preset = {89, 96}; break;
        case btaClose: preset = {91, 101}; break;
        case btaHelp: preset = {92, 102}; break;
        default: return;
    }
    // Holds back the refreshes of the single changes; the one UpdateState at the end shows them
    // together.
    BeginUpdate();
    FImage->Image()->SetImage("System", preset.Image);
    FCaptionId->SetLabel("System", preset.Label);
    SetBounds(Left(), Top(), 18, 18);
    FAlignHor = alhRight;
    // With the text hidden, UpdateState does not compare hint and caption, so the label's hint
    // stays visible even if both say the same.
    FText->SetVisible(false);
    EndUpdate();
    UpdateState();
}

// ---------------------------------------------------------------- groups

void TQzCustomSpeedButton::SetGroupIndex(Integer value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    // Tells the new group at once: if this button is down, a sibling that is down there comes up.
    if (!IsUpdating()) BroadcastPressed();
}

void TQzCustomSpeedButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    if (!IsUpdating()) BroadcastPressed();
}

void TQzCustomSpeedButton::BroadcastPressed() {
    if (!Parent()) return;
    // The message carries the group number and the sender's address. Siblings handle it during the
    // Broadcast call, so the address is still valid when they read it.
    TMessage message{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(this), 0};
    Parent()->Broadcast(message);
}

void TQzCustomSpeedButton::ButtonPressed(TQzCustomSpeedButton* sender) {
    // The broadcast also comes back to its sender, which must not release itself. Group 0 means no
    // group, so such buttons do not affect each other.
    if (!sender || sender == this || sender->FGroupIndex != FGroupIndex || FGroupIndex == 0) return;
    // Two buttons of a group cannot stay down together. If A is down in group 3 and B goes down, A
    // gets B's message and comes up, and its action loses the check mark.
    if (sender->FDown && FDown) {
        FDown = false;
        FPressed = false;
        if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->SetChecked(false);
        Invalidate();
    }
    // The whole group shares this flag. It is written to the field, because the setter would
    // broadcast again from every sibling.
    FAllowAllUp = sender->FAllowAllUp;
}

void TQzCustomSpeedButton::SetDown(bool value) {
    // While updating, the value is just stored; UpdateState later copies it to FPressed, and no
    // sibling is told.
    if (IsUpdating()) {
        FDown = value;
        return;
    }
    if (value == FDown) return;
    // The button that is down in a group without AllowAllUp comes up just by another one going
    // down.
    if (FDown && FGroupIndex > 0 && !FAllowAllUp) return;
    FDown = value;
    BroadcastPressed();
    // A button without a group cannot stay down, so setting Down to true leaves it up.
    if (FGroupIndex == 0) FDown = false;
    FPressed = FDown;
    Invalidate();
}

void TQzCustomSpeedButton::Toggle() {
    if (IsUpdating()) {
        FDown = !FDown;
        return;
    }
    const bool old = FDown;
    // Pressing the button that is already down in such a group does nothing at all: it stays down
    // and no click is raised.
    if (old && FGroupIndex > 0 && !FAllowAllUp) return;
    // The new state is set before the click, so a handler reading Down sees the state after the
    // press.
    FDown = !old;
    BroadcastPressed();
    FPressed = FDown;
    Invalidate();
    ClickGuard().push_back(this);
    {
        TScopeFail undoOnError([&] {
            if (InClickGuard(this)) {
                LeaveClickGuard(this);
                // A failed click puts the old state back, but only if the button still exists.
                FDown = old;
            }
        });
        Click();
    }
    if (!InClickGuard(this)) return;
    LeaveClickGuard(this);
    // Without a group, Down was true just for the duration of the click.
    if (FGroupIndex == 0) FDown = false;
}

// ---------------------------------------------------------------- state

bool TQzCustomSpeedButton::IsEnabledEffective() const {
    if (!FEnabled) return false;
    // The parent is asked by message, and any answer other than 0 counts as disabled. Level 2 is
    // needed to enable the button, so at level 1 it is visible but disabled.
    if (Parent() && SendMasterMessage(Parent(), mmcParentDisabled, 0) != 0) return false;
    return FPrivilege->Level() == 2;
}

void TQzCustomSpeedButton::UpdateState() {
    if (!FConstructed || Destroying()) return;
    // Goes first because it may take caption and hint from the label, and the test below compares
    // the two. Caption "&Save" with hint "Save" shows no hint, while FHint keeps its text.
    ApplyStates();
    // No hint that only repeats the caption.
    if (FText->Visible() && RemoveAccelMarks(Caption(), false) == FHint) TControl::SetHint("");
    FPressed = FDown;
    FDropPressed = false;
    Invalidate();
    // Comes last because the bounds depend on the drop part and the skin as they now stand.
    ApplyFixedSize();
}

// A skin with a fixed face size dictates the bounds; a width of 0 leaves them free. With a face of
// 20 by 22 and a visible drop part of 10 by 24, the button becomes 30 by 24. If the drop part has
// no fixed size and its Width is 13, the result is 33 by 22.
void TQzCustomSpeedButton::ApplyFixedSize() {
    const TSize face = FixedFaceSize(false);
    if (face.cx <= 0) return;
    int width = face.cx, height = face.cy;
    if (FButtonDown->Visible()) {
        const TSize drop = FixedFaceSize(true);
        if (drop.cx > 0) {
            width += drop.cx;
            height = std::max(height, drop.cy);
        } else {
            width += FButtonDown->Width();
        }
    }
    if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

// ---------------------------------------------------------------- form roles

void TQzCustomSpeedButton::SetFormRole(Byte role) {
    FFormRole = forNone;
    // Written to the field because SetModalResult refuses changes once a role is set. A role other
    // than these two leaves the result as it was.
    if (role == forOk) FModalResult = mrOk;
    else if (role == forCancel) FModalResult = mrCancel;
    FFormRole = role;
    ApplyFormRoleSkin();
}

void TQzCustomSpeedButton::ApplyFormRoleSkin() {
    // The texts go in first so that UpdateState shows them. While updates are held, that second
    // step is skipped here.
    ApplyRoleTexts();
    if (!IsUpdating()) UpdateState();
}

// ---------------------------------------------------------------- click

void TQzCustomSpeedButton::RunDefaultAction() {
    TCustomForm* form = GetParentForm(this);
    // A maximise button with no restore button to take its place while the
    // form is maximised restores it, as a window's own maximise box does;
    // maximising again would do nothing at all.
    const bool restores = FDefaultAction == btaMaximize && form && form->HandleAllocated() && IsZoomed(form->Handle());
    // The restores case has to be tested before btaMaximize, which it is a special case of. The
    // last branch serves btaHelp, the one action left that Click sends here.
    const UINT command = FDefaultAction == btaMinimize   ? SC_MINIMIZE
                         : restores                      ? SC_RESTORE
                         : FDefaultAction == btaMaximize ? SC_MAXIMIZE
                         : FDefaultAction == btaRestore  ? SC_RESTORE
                         : FDefaultAction == btaClose    ? SC_CLOSE
                                                         : SC_CONTEXTHELP;
    // SendMessage returns after the command has been carried out. A close command may have
    // destroyed the form and this button by then, so Click returns without using any member.
    if (form && form->HandleAllocated()) SendMessage(form->Handle(), WM_SYSCOMMAND, command, 0);
}

void TQzCustomSpeedButton::Click() {
    // Window commands bypass the value checks, the modal result and OnClick.
    switch (FDefaultAction) {
        case btaMinimize:
        case btaMaximize:
        case btaRestore:
        case btaClose:
        case btaHelp: RunDefaultAction(); return;
        case btaMinimizeApp:
            if (Application) Application->Minimize();
            return;
        default: break;
    }
    // Its own form, also when that form is hosted inside another.
    TCustomForm* form = FindParentForm(this);
    TQzCForm* companion = form ? FindCForm(form) : nullptr;
    // A value still being typed is committed before the handler runs, so the handler sees it.
    if (companion && FCheckValuesPending) companion->CommitActiveControl();
    if (form && FCheckRequireds) ValidateFormControls(form);
    if (form && ChecksLocked(form)) return;

    // A button on no form has no modal result to give and no form to close.
    if (form) form->SetModalResult(FModalResult);
    // A grouped button already shows its state through Down; one without a group is drawn pressed
    // just while its click runs.
    const bool showDown = FGroupIndex == 0;
    if (showDown) {
        FPressed = true;
        Invalidate();
    }
    ClickGuard().push_back(this);
    {
        TScopeFail undoOnError([&] {
            // Has to be read before leaving the guard, which removes the entry the answer depends
            // on. The modal result is then cleared, so a failed click does not close the form.
            const bool alive = InClickGuard(this);
            LeaveClickGuard(this);
            if (alive && form) form->SetModalResult(mrNone);
        });
        // A menu button without a menu falls back to a plain click.
        if (FDefaultAction == btaMenu && PopupMenu()) DropDownMenu(PopupMenu(), eclBottomLeft);
        else TGraphicControl::Click();
    }
    if (!InClickGuard(this)) return;
    LeaveClickGuard(this);
    if (showDown) {
        // Keeps the pressed look while the mouse is still held, as between the clicks of a
        // repeating button.
        FPressed = FDown || FTracking;
        Invalidate();
    }
    // Only a result of its own closes the form: a click that closed the form
    // itself, or was refused, is not repeated.
    if (!form || FModalResult == mrNone || form->ModalResult() == mrNone) return;
    if (!companion) companion = FindCForm(form);
    if (!companion) return;
    const bool oldCommit = companion->CommitOnClose();
    // The setting applies to this one closing; the old value returns when the method ends, even
    // after an exception.
    companion->SetCommitOnClose(FCheckValuesPending);
    TScopeExit setCommitOnClose([&] { companion->SetCommitOnClose(oldCommit); });
    // Passes the form's result and not the button's, because a handler may have replaced it.
    companion->CloseForm(form->ModalResult());
}

void TQzCustomSpeedButton::DropDownMenu(TPopupMenu* menu, TQzExternalControlLayout placement) {
    if (!menu) return;
    const TPoint topLeft = ClientToScreen(TPoint{0, 0});
    // The button in screen coordinates: one of 25 by 25 at (100, 200) gives the rectangle 100,
    // 200, 125, 225. A menu that is not of the library is placed with size 0.
    const TRect anchor{topLeft.X, topLeft.Y, topLeft.X + Width(), topLeft.Y + Height()};
    // Placing needs the menu's size, so a library menu is laid out before it opens.
    TSize size{0, 0};
    if (auto* library = dynamic_cast<TQzPopupMenu*>(menu)) size = library->LayOut();
    const TPoint at = PlaceRectAround(anchor, size.cx, size.cy, placement, 1, true, 0);
    menu->Popup(at.X, at.Y);
}

TPopupMenu* TQzCustomSpeedButton::GetPopupMenu() const {
    // For a menu button the menu belongs to the click, so it is not offered as the context menu as
    // well.
    return FDefaultAction == btaMenu ? nullptr : TGraphicControl::GetPopupMenu();
}

TClass TQzCustomSpeedButton::GetActionLinkClass() const { return TQzSpeedButtonActionLink::StaticClass(); }

void TQzCustomSpeedButton::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    FollowAction(*action, checkDefaults);
    // With checkDefaults, group 0 and a missing OnClick count as untouched; a group or handler of
    // the button's own is kept.
    if (!checkDefaults || FGroupIndex == 0) SetGroupIndex(action->GroupIndex());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

void TQzCustomSpeedButton::ChangeScaleInternal(int m, int d) {
    ScaleButtonFont(*FText, m, d);
    TGraphicControl::ChangeScaleInternal(m, d);
}

// ---------------------------------------------------------------- mouse

void TQzCustomSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !IsEnabledEffective()) return;
    // Set by DropClick when the press that closed its popup is still queued. Just that one press
    // is dropped.
    if (FSwallowNextPress) {
        FSwallowNextPress = false;
        return;
    }
    const TPoint point{x, y};
    if (PtInRect(GetFaceRect(), point)) {
        FPressed = true;
        FTracking = true;
        Invalidate();
        // A repeating button clicks on the press, not on the release. Buttons in a group do not
        // repeat, since each click would change their state.
        if (FRepeats->Active() && FGroupIndex < 1) {
            ClickGuard().push_back(this);
            Click();
            if (!InClickGuard(this)) return;
            LeaveClickGuard(this);
            // The click may have let go of the mouse, for instance by opening a dialog, and then
            // no timer is started. The first wait is StartTime; later ones are NextTime.
            if (FTracking) StartRepeat(this, FRepeats->StartTime());
        }
    } else if (FButtonDown->Visible() && PtInRect(GetDropRect(), point)) {
        FDropPressed = true;
        FDropTracking = true;
        Invalidate();
    }
}

void TQzCustomSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!FTracking) return;
    const bool inside = PtInRect(GetFaceRect(), TPoint{x, y});
    // Dragging off the face lifts it, unless the button is down in its group.
    const bool pressed = inside || FDown;
    if (FRepeats->Active() && FGroupIndex < 1) {
        // Compares with the old FPressed, so it has to run before the update below. Leaving the
        // face pauses the repetition, and coming back resumes it with the shorter-cycle value
        // NextTime instead of StartTime.
        if (inside && !FPressed) StartRepeat(this, FRepeats->NextTime());
        else if (!inside && FPressed) StopRepeat(this);
    }
    if (pressed != FPressed) {
        FPressed = pressed;
        Invalidate();
    }
    // During a drag the mouse is captured and no leave message arrives, so it is sent from here.
    // MouseLeave clears FHovering, which keeps it from being sent again on the next move.
    if (!inside && FHovering) Perform(CM_MOUSELEAVE);
}

void TQzCustomSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TPoint point{x, y};
    if (FTracking) {
        const bool repeating = FRepeats->Active() && FGroupIndex < 1;
        // Cleared before the click, so that Click does not keep the face pressed for a mouse
        // button that is already up.
        FTracking = false;
        ClickGuard().push_back(this);
        {
            TScopeFail undoOnError([&] { LeaveClickGuard(this); });
            // A repeating button has had its clicks while it was held; the release adds none.
            if (!repeating && PtInRect(GetFaceRect(), point)) Toggle();
        }
        if (!InClickGuard(this)) return;
        LeaveClickGuard(this);
        FPressed = FDown;
        StopRepeat(this);
        Invalidate();
    }
    if (FDropTracking) {
        FDropTracking = false;
        if (PtInRect(GetDropRect(), point)) DropClick();
        FDropPressed = false;
        Invalidate();
    }
    // Goes last, so OnMouseUp follows the click, and it is not reached when the click destroyed
    // the button.
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TQzCustomSpeedButton::DropClick() {
    if (!OnDownClick) return;
    FDropPressed = true;
    Invalidate();
    // Draws the drop part released again however the handler ends.
    TScopeExit release([&] {
        FDropPressed = false;
        Invalidate();
    });
    OnDownClick(this);
    // The press that closed what the drop part opened is still queued: taken
    // as a new press it would open it again.
    if (PressQueuedOnDropPart()) FSwallowNextPress = true;
}

bool TQzCustomSpeedButton::PressQueuedOnDropPart() const {
    if (!Parent() || !Parent()->HandleAllocated()) return false;
    MSG message;
    // PM_NOREMOVE leaves the press in the queue, where it is still delivered as usual.
    if (!PeekMessage(&message, Parent()->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) return false;
    TRect drop = GetDropRect();
    // The button has no window, so the press is in the parent's coordinates. A drop part from 25
    // to 38 in a button with Left 100 is looked for from 125 to 138.
    OffsetRect(drop, Left(), Top());
    return PtInRect(drop, LParamToPoint(message.lParam));
}

// ---------------------------------------------------------------- hover

bool TQzCustomSpeedButton::DependsOnHover() const {
    // Tells whether entering or leaving changes the picture, so that other buttons are not
    // repainted for nothing.
    if (FHotText || FFlat) return true;
    if (FImagesButton->ImageOver()->IsDefined() || FBGsButton->SetBGOver()->IsDefined()) return true;
    // The drop part's own hover images and backgrounds are asked for just when it is not in step
    // with the face.
    if (FButtonDown->Visible() && !FButtonDown->Sync())
        return FButtonDown->ImagesButton()->ImageOver()->IsDefined() ||
               FButtonDown->BGsButton()->SetBGOver()->IsDefined();
    return false;
}

void TQzCustomSpeedButton::MouseEnter() {
    if (!Designing() && IsEnabledEffective()) {
        FHovering = true;
        const TQzFontStyle style = FText->FontStyle();
        // These font styles change with the mouse. FHotText has to be set before DependsOnHover,
        // which reads it.
        FHotText = style == fosLight || style == fos3DLight || style == fos3DLight1;
        FFlatHot = FFlat;
        if (DependsOnHover()) Invalidate();
    }
    if (OnMouseEnter) OnMouseEnter(this);
}

void TQzCustomSpeedButton::MouseLeave() {
    if (FHovering) {
        // Asked before the flags are cleared: FHotText is part of the answer, and without it the
        // text could stay drawn as hovered.
        const bool repaint = DependsOnHover();
        FHovering = false;
        FHotText = false;
        FFlatHot = false;
        if (repaint) Invalidate();
    }
    if (OnMouseLeave) OnMouseLeave(this);
}

// ---------------------------------------------------------------- messages

void TQzCustomSpeedButton::HandleMasterMessage(TMessage& message) {
    switch (Integer(message.WParam)) {
        case mmcParentResized: {
            // A face of fixed size is reported as fixed in both directions, so the alignment knows
            // that the skin dictates the size.
            const bool fixed = FixedFaceSize(false).cx > 0;
            ApplyAlignHorVer(this, FAlignInfo, FAlignHor, FAlignVer, fixed, fixed);
            break;
        }
        case mmcMainButtonsSkinChanged:
            if (FFormRole != forNone) ApplyFormRoleSkin();
            break;
        case mmcReapplyState: UpdateState(); break;
        default: break;
    }
}

void TQzCustomSpeedButton::WndProc(TMessage& message) {
    // The message number comes from a function call, so it cannot be a case label. A reapply
    // message also goes on to the base; the others end here.
    if (message.Msg == MasterMessage()) {
        HandleMasterMessage(message);
        if (Integer(message.WParam) != mmcReapplyState) return;
    }
    switch (message.Msg) {
        case CM_BUTTONPRESSED:
            if (Integer(message.WParam) == FGroupIndex)
                ButtonPressed(reinterpret_cast<TQzCustomSpeedButton*>(message.LParam));
            return;
        case CM_MOUSEENTER:
            // The base handles the message first, and the button's own hover state follows.
            TGraphicControl::WndProc(message);
            MouseEnter();
            return;
        case CM_MOUSELEAVE:
            TGraphicControl::WndProc(message);
            MouseLeave();
            return;
        // A result of 1 makes the designer pass the mouse to the button instead of selecting it.
        case CM_DESIGNHITTEST: message.Result = FDesignInteractive ? 1 : 0; return;
        case CM_HITTEST:
            // Outside the painted region the answer is 0, so the mouse goes to whatever lies
            // behind the button.
            if (FMouseRgn && !Designing()) {
                const TPoint point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
                message.Result = HitsPaintedRegion(point) ? LRESULT(HTCLIENT) : 0;
                return;
            }
            break;
        case CM_DIALOGCHAR:
            if (IsEnabledEffective() && FText->Visible() && Parent() && Parent()->Showing() &&
                IsAccel(char32_t(message.WParam), Caption())) {
                // Toggle rather than Click, so that the key also changes Down in a group. The
                // button may be gone afterwards, which is why just the message is used from here.
                Toggle();
                message.Result = 1;
                return;
            }
            break;
        case CM_SYSCOLORCHANGE: Invalidate(); break;
        default: break;
    }
    TGraphicControl::WndProc(message);
}
