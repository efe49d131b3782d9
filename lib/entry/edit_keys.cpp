// How a typed key travels through the edit to its Value: key-down and
// character handling through the mask engine, cut and paste, the moments
// typed text is committed, the edit events and the required check.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/entry/edit_date_step.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/mask_typing.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/shortcuts.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/windows.h"

// The edit as the mask engine sees it. Text set by the engine is the user's
// typing: it goes past the guard for programmatic changes.
class TQzEditTextState : public TQzMaskEditState {
public:
    explicit TQzEditTextState(TQzCustomEdit& edit) : FEdit(edit) {}
    String Text() const override { return FEdit.Text(); }
    // The window reports the change itself, as for any keystroke.
    void SetText(const String& text) override {
        // Text that is already in the window is not set again, so a step of the engine that alters
        // nothing causes no change report.
        if (text != FEdit.Text()) FEdit.SetEditText(text);
    }
    Integer SelStart() const override { return FEdit.SelStart(); }
    Integer SelLength() const override { return FEdit.SelLength(); }
    void SetSelection(Integer start, Integer length) override {
        FEdit.SetSelStart(start);
        FEdit.SetSelLength(length);
    }
    bool InsertMode() const override { return GetInsertMode(); }
    // With FEventsOn off, CanNotify answers false, so the steps of a paste reach no handler one by
    // one. There is one saved flag, so the calls must pair up and not nest: a second BeginPaste
    // would save false, and EndPaste would then leave the events off.
    void BeginPaste() override {
        FWasOn = FEdit.FEventsOn;
        FEdit.FEventsOn = false;
    }
    void EndPaste() override {
        // The flag goes back before Change, which asks CanNotify. A paste made while the events
        // were already off therefore stays silent.
        FEdit.FEventsOn = FWasOn;
        FEdit.Change();
    }

private:
    TQzCustomEdit& FEdit;
    bool FWasOn = true;
};

namespace {

// The result is UTF-8, so one key may be several bytes: 0xE9 becomes the two bytes C3 A9.
String KeyText(char32_t key) { return key == 8 ? String("\b") : Utf32ToUtf8(std::u32string(1, key)); }

// Whether the key is held down now.
bool KeyHeld(Word key) { return GetKeyState(key) < 0; }

}  // namespace

// ---------------------------------------------------------------- edit period

bool TQzCustomEdit::CanNotify() const {
    if (!FEventsOn) return false;
    const TCustomForm* form = GetParentForm(const_cast<TQzCustomEdit*>(this));
    // An edit without a parent form has no lock to respect and may notify.
    return !(form && ChecksLocked(form));
}

// Opens the edit period, in which FModified is true. Later calls return at once, so the start
// events run once per period. The flag is set last: if a handler throws, no period has begun. With
// notifications off the period still opens, only silently.
void TQzCustomEdit::StartEdit() {
    if (FModified) return;
    if (CanNotify()) {
        if (OnStartEdit) OnStartEdit(this);
        if (FOwnerHooks.Start) FOwnerHooks.Start(*this);
    }
    FModified = true;
}

void TQzCustomEdit::CancelEdit() {
    if (!FModified) return;
    ResetValue();
    // Cleared before DisplayValue, because a display made while text is pending keeps what was
    // typed, and here the old value has to come back.
    FModified = false;
    DisplayValue();
    SelectAll();
}

// The handler can forbid a change but cannot lift the read-only state, since both must agree. It
// is asked on each call, which means for each key typed, so it should be quick and free of side
// effects.
bool TQzCustomEdit::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    return canModify && !IsEffectivelyReadOnly();
}

// The bar element is told first, then the program, then the owner; an exception from one keeps the
// later ones from running. An exception is also what makes CheckValuePending and SetValue put the
// old value back: neither looks at the returned bool.
bool TQzCustomEdit::Validate() {
    if (!CanNotify()) return false;
    if (ElementValidate) ElementValidate(this);
    if (OnValidate) OnValidate(this);
    return FOwnerHooks.Validate ? FOwnerHooks.Validate(*this) : true;
}

void TQzCustomEdit::DoAfterValidate(bool error) {
    if (AfterValidate) AfterValidate(this, error);
}

void TQzCustomEdit::Change() {
    // Text changes outside an edit period are not reported. Code that alters the text for the user
    // must therefore call StartEdit first, as the key, cut and paste paths do.
    if (IsUpdating() || !FModified) return;
    // With a delay set, OnChange does not run here but later, from DelayedChange, so that quick
    // typing need not run the handler for every character.
    if (FTimeChange > 0) {
        StartChangeTimer(this);
    } else if (CanNotify()) {
        if (OnChange) OnChange(this);
        if (FOwnerHooks.Change) FOwnerHooks.Change(*this);
    }
}

void TQzCustomEdit::DelayedChange() {
    // The waiting edit is cleared before the handler runs, so a handler that throws or leaves the
    // edit does not find the same change still waiting.
    StartChangeTimer(nullptr);
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- commit

void TQzCustomEdit::CheckValuePending() {
    // FApplying stops a commit from starting inside another, for instance when a validation
    // handler moves the focus. It also makes SetValue, called from such a handler, merely load the
    // value.
    if (FApplying || !FModified) return;
    FApplying = true;
    const Variant old = FValue;
    {
        // Runs when an exception leaves the block. FModified is not touched, so the typed text
        // stays pending and can be corrected and committed again.
        TScopeFail undoOnError([&] {
            FValue = old;
            FApplying = false;
        });
        // The order matters: ApplyText turns the text into FValue, so the handlers in Validate see
        // the new value, and ValueApplied runs once none of them has thrown.
        ApplyText();
        Validate();
        ValueApplied();
    }
    FModified = false;
    FApplying = false;
}

void TQzCustomEdit::ApplyText() {
    const TQzFormatLocale locale = ActiveFormatLocale();
    FValue = MaskTextToValue(FMaskInfo, FValue, Text(), FMask->FixedYear(), FMask->DateYear(), FMask->Decimals(),
                             MaxLength(), locale);
    // This check runs only where both the form and the edit ask for it. It comes after the
    // conversion so that it judges the new value; if it throws, CheckValuePending restores the old
    // one.
    const TQzCForm* companion = GetControlCForm(this);
    if (companion && companion->RequiresLeaving() && FRequiredOnExit) CheckRequired();
    // The text is still pending here, so the window keeps what was typed.
    DisplayValue();
}

// There are three cases. During a commit the value is just loaded. A different value opens an edit
// period, is validated and can be rolled back. An equal value raises no events but still ends the
// period: with value 5 and an uncommitted "7" in the window, SetValue(5) validates nothing, clears
// FModified and displays 5 again.
void TQzCustomEdit::SetValue(const Variant& value) {
    if (FApplying) {
        LoadValue(value);
        return;
    }
    FApplying = true;
    if (!VariantsEqual(value, FValue)) {
        const Variant old = FValue;
        TScopeFail undoOnError([&] {
            FValue = old;
            FApplying = false;
        });
        // The start events run before FValue is replaced, so their handlers still see the old
        // value.
        StartEdit();
        // FValue is kept in the edit's own data type whatever type the caller passes, so the
        // handlers in Validate get the converted value.
        FValue = VarToDataType(value, FDataType);
        Validate();
        ValueApplied();
    }
    FApplying = false;
    FModified = false;
    if (!IsUpdating()) DisplayValue();
}

void TQzCustomEdit::CheckRequired() {
    // An edit that is not required, or that has an in-place owner, skips the whole check,
    // including that of the mask's completeness.
    if (!FRequired || FInplaceOwner) return;
    CheckMaskComplete(FMaskInfo, FMask->Size(), Text());
    if (!IsEmpty()) return;
    const String context = FRequiredName ? FILabel->Caption() : String();
    // The text with an id goes before the plain one. If the chosen text is empty, which includes a
    // defined id that yields nothing, the standard system message is raised instead.
    const String text = FRequiredTextId->IsDefined() ? FRequiredTextId->GetText() : FRequiredText;
    if (text.empty()) RaiseErrorId(context, "System", SystemMessageId::RequiredValue);
    RaiseError(context, text);
}

// ---------------------------------------------------------------- keys

bool TQzCustomEdit::SearchActive() { return FOwnerHooks.SearchQuery && FOwnerHooks.SearchQuery(*this); }

// Picks the mask that governs typing. An override changes only this: ApplyText still converts the
// text through FMaskInfo. The two static masks are built on the first call, with the locale active
// then, and shared by all edits; the default case points into this edit, so the pointer must not
// outlive it.
void TQzCustomEdit::KeyMask(const TQzMaskInfo*& info, TQzDataType& dataType) {
    static TQzMaskInfo textMask, integerMask;
    static bool built = false;
    if (!built) {
        const TQzFormatLocale locale = ActiveFormatLocale();
        BuildMaskInfo(nullptr, textMask, dtyString, "", dyeYear4, locale);
        BuildMaskInfo(nullptr, integerMask, dtyInteger, "", dyeYear4, locale);
        built = true;
    }
    switch (FKeyMaskOverride) {
        case kmoText:
            info = &textMask;
            dataType = dtyString;
            break;
        case kmoInteger:
            info = &integerMask;
            dataType = dtyInteger;
            break;
        default:
            info = &FMaskInfo;
            dataType = FDataType;
            break;
    }
}

void TQzCustomEdit::KeyDown(Word& key, TShiftState shift) {
    inherited::KeyDown(key, shift);
    // If a step throws, the key is used up, so nothing acts on it after the error.
    TScopeFail undoOnError([&] { key = 0; });
    KeyDownSteps(key, shift);
}

void TQzCustomEdit::KeyDownSteps(Word& key, TShiftState shift) {
    if (SearchActive()) {
        // The hook gets an empty text with 1 for Backspace and 2 for Delete. It returns how many
        // characters to select from the start: 3 marks the first three, and a negative number
        // leaves the selection alone. Every other key is swallowed while the search runs.
        if ((key == VK_BACK || key == VK_DELETE) && FOwnerHooks.SearchKey) {
            const Integer length = FOwnerHooks.SearchKey(*this, String(), key == VK_BACK ? 1 : 2);
            if (length >= 0) {
                SetSelStart(0);
                SetSelLength(length);
            }
        }
        key = 0;
        return;
    }
    if (key == 0) return;
    if (!CanModify()) {
        // Keys that would alter the text are swallowed, together with Ctrl+Tab. Others, such as
        // the arrows, keep their effect, so the caret can still be moved in a read-only edit. The
        // button shortcuts below are not reached.
        if (key == VK_DELETE || key == VK_BACK || (key == VK_TAB && shift.Contains(ssCtrl))) key = 0;
        return;
    }
    if ((key == VK_DELETE || key == VK_BACK) && DeleteStartsEdit()) {
        TScopeFail undoOnError([&] {
            // The characters of this key must not type after all; those of
            // other keys are theirs.
            TakeTypedChars(Handle());
            key = 0;
        });
        // The period must be open before the mask engine deletes anything, or Change would ignore
        // the deletion.
        StartEdit();
    }
    const TQzMaskInfo* info = nullptr;
    TQzDataType dataType = dtyString;
    KeyMask(info, dataType);
    TQzEditTextState state(*this);
    MaskKeyDown(*info, state, FMask->Decimals(), MaxLength(), key, ActiveFormatLocale());
    // Alt with the arrows is the key of a drop-down, never a step of the date.
    if (FDateTimeNavigation && FDataType == dtyDateTime && (key == VK_UP || key == VK_DOWN) && !shift.Contains(ssAlt)) {
        StepDateTime(key);
        // The arrow is used up here; otherwise the window would move the caret with it, away from
        // the date part being stepped.
        key = 0;
        return;
    }
    // A key already set to 0 by the mask engine is not tried as a shortcut as well.
    if (key != 0 && TryButtonShortcut(key, shift)) key = 0;
}

void TQzCustomEdit::StepDateTime(Word key) {
    // Taken before SetValue, which displays the text anew and may move the caret. Put back
    // afterwards, it lets a repeated arrow step the same part.
    const Integer caret = SelStart();
    Variant stepped = FValue;
    // A null value or an elapsed-time mask has no date part to step. The value then goes to
    // SetValue unchanged, which raises no events and only shows it again.
    if (!VarIsNull(FValue) && !FMaskInfo.ElapsedStyle) {
        const TQzDatePart part = DatePartAtCaret(FMaskInfo, ActiveFormatLocale(), caret);
        if (part != dpaNone) stepped = Variant(StepDatePart(TDateTime(double(FValue)), part, key == VK_UP ? 1 : -1));
        // A step that comes back as a plain number is turned into a date again, so that SetValue
        // compares and stores it as one.
        if (stepped.VType() == varDouble) stepped = VarToDataType(stepped, dtyDateTime);
    }
    SetValue(stepped);
    SetSelStart(caret);
    SetSelLength(0);
}

bool TQzCustomEdit::TryButtonShortcut(Word key, TShiftState shift) {
    const TShortCut pressed = ShortCut(key, shift);
    const TQzPkgSetup* setup = GetCApplication() ? GetCApplication()->PkgSetup() : nullptr;
    // Without an application only the custom buttons' own keys apply.
    const TShortCut setupKeys[6] = {
        setup ? setup->Keys().KeyRelation() : TShortCut(0),   setup ? setup->Keys().KeyMaint() : TShortCut(0),
        setup ? setup->Keys().KeyCalculator() : TShortCut(0), setup ? setup->Keys().KeyCalendar() : TShortCut(0),
        setup ? setup->Keys().KeyCustom1() : TShortCut(0),    setup ? setup->Keys().KeyCustom2() : TShortCut(0)};
    // For the two custom buttons the edit's own key goes before the one from the setup. A 0 stands
    // for no key.
    const TShortCut shortcuts[6] = {setupKeys[0],
                                    setupKeys[1],
                                    setupKeys[2],
                                    setupKeys[3],
                                    FButtons->Key1() ? FButtons->Key1() : setupKeys[4],
                                    FButtons->Key2() ? FButtons->Key2() : setupKeys[5]};
    // Runs parallel to the shortcuts array: entry i of one belongs to entry i of the other, so a
    // new button must be added to both at the same place.
    const TQzEditButton order[6] = {edbRelation, edbMaint, edbCalculator, edbCalendar, edbCustom1, edbCustom2};
    for (int i = 0; i < 6; ++i) {
        // A button the edit does not show is passed over, so its key stays free for a later button
        // with the same shortcut. Among the shown ones the first match wins.
        if (!FButtons->Buttons().Contains(order[i]) || shortcuts[i] == 0 || shortcuts[i] != pressed) continue;
        DoButton(order[i]);
        return true;
    }
    return false;
}

void TQzCustomEdit::KeyPress(char32_t& key) {
    inherited::KeyPress(key);
    if (key == 0) return;
    // A character whose handling throws is not typed either.
    TScopeFail undoOnError([&] { key = 0; });
    CharacterSteps(key);
}

void TQzCustomEdit::CharacterSteps(char32_t& key) {
    // Ctrl+A selects all and Ctrl+C copies, in a read-only edit too.
    if (!CanModify()) {
        if (key != 1 && key != 3) key = 0;
        return;
    }
    switch (key) {
        // Select all, copy, paste and cut (Ctrl+A, C, V and X) are left to the window and go past
        // the mask filter below, which is meant for single characters.
        case 1:
        case 3:
        case 22:
        case 24: return;
        // Ctrl+Z does the same as Escape: it ends the whole edit period and brings the value back,
        // and the window's own undo never sees the key.
        case 26:
            CancelEdit();
            key = 0;
            return;
        case 10: key = 0; return;
        case 13:
            key = 0;
            CheckValuePending();
            // ApplyText displayed the value while the text was still pending, which keeps it as
            // typed. This second call comes after FModified is cleared, so the window now shows
            // the value in its display form.
            DisplayValue();
            if (FSelectAllValue) SelectAll();
            return;
        case 27:
            CancelEdit();
            key = 0;
            return;
        default: break;
    }
    // The remaining control characters, such as Tab (9), type nothing. Backspace (8) goes on,
    // because the mask engine has to handle it.
    if (key < 32 && key != 8) {
        key = 0;
        return;
    }
    const TQzMaskInfo* info = nullptr;
    TQzDataType dataType = dtyString;
    KeyMask(info, dataType);
    const TQzFormatLocale locale = ActiveFormatLocale();
    String text = KeyText(key);
    TQzEditTextState state(*this);
    // A character the filter refuses opens no edit period, so a wrong key leaves the edit
    // unmodified. Backspace is not filtered and opens one at once.
    if (key == 8 || FilterMaskChar(*info, FMask->Decimals(), text, state, locale)) StartEdit();
    PlaceMaskChar(*info, state, FMask->Decimals(), MaxLength(), text, locale);
    // An empty text means the window has nothing left to insert. If it is not empty, the key is
    // kept and the window types the character itself.
    if (text.empty()) key = 0;
}

// ---------------------------------------------------------------- clipboard

void TQzCustomEdit::PasteText() {
    if (!CanModify()) return;
    StartEdit();
    String text = Clipboard()->AsText();
    // A single-line edit takes the first line only: "12\r\n34" becomes "12". Cutting at both
    // characters in turn finds the earlier one whatever their order: "a\nb\rc" is first cut to
    // "a\nb" and then to "a".
    if (FEditLines < 2) {
        const size_t cut = text.find('\r');
        if (cut != String::npos) text.resize(cut);
        // A line feed alone ends a line as well.
        const size_t feed = text.find('\n');
        if (feed != String::npos) text.resize(feed);
    }
    const TQzMaskInfo* info = nullptr;
    TQzDataType dataType = dtyString;
    KeyMask(info, dataType);
    TQzEditTextState state(*this);
    MaskPasteText(*info, state, FMask->Decimals(), MaxLength(), text, ActiveFormatLocale());
    SelectAll();
}

void TQzCustomEdit::CutText() {
    if (!CanModify()) return;
    StartEdit();
    // Password text is deleted but not put on the clipboard. With nothing selected the clipboard
    // keeps its content.
    if (SelLength() > 0 && PasswordChar() == 0) Clipboard()->SetAsText(SelText());
    DeleteSelection();
}

// Deletes through the mask engine, under the same mask as typing. It checks neither CanModify nor
// the edit period, so the caller has to see to both first.
void TQzCustomEdit::DeleteSelection() {
    const TQzMaskInfo* info = nullptr;
    TQzDataType dataType = dtyString;
    KeyMask(info, dataType);
    TQzEditTextState state(*this);
    MaskDeleteSelection(*info, state, ActiveFormatLocale());
}

// ---------------------------------------------------------------- focus

void TQzCustomEdit::Entering(TMessage& message) {
    inherited::WndProc(message);
    FFocused = true;
    FCloseUpFailed = false;
    SetFormatRectangle();
    // The window edits the text where the edit drew it, so that it does not
    // move under a click and the caret lands on the character clicked.
    const bool aligned = !FText->WordWrap() && !PaintsOwnText();
    const DWORD alignment = !aligned                           ? 0
                            : FTextAlignment == taCenter       ? DWORD(ES_CENTER)
                            : FTextAlignment == taRightJustify ? DWORD(ES_RIGHT)
                                                               : 0;
    // The second argument holds the alignment bits to take away. ES_CENTER is 1 and ES_RIGHT is 2,
    // so centred text adds 1 and removes 3 & ~1 = 2, while left alignment adds nothing and removes
    // both.
    ChangeEditStyle(alignment, DWORD(ES_CENTER | ES_RIGHT) & ~alignment);
    DropDownChanged();
    DisplayValue();
    if (Text().empty()) {
        SetEditText(" ");
        SetEditText("");
    }
    // When a click brings the focus, the caret belongs where the user clicked, so the text is not
    // selected.
    if (AutoSelect() && !KeyHeld(VK_LBUTTON)) SelectAll();
    RedrawFrame();
    // Focus given back after a failed commit finds the mode already switched
    // and keeps the one to give back.
    if (!FApplying && FDataType == dtyDateTime && !FSavedInsertMode) {
        // The insert mode is shared by the edits of the application. A date edit switches it to
        // overwriting while it has the focus and keeps the former mode for GiveInsertModeBack.
        FSavedInsertMode = GetInsertMode();
        SetInsertMode(false);
    }
}

// A click behind what is typed, into the blanks of a picture, would leave
// the caret past the slots still to fill, where typing goes nowhere: it
// lands on the first of them instead.
void TQzCustomEdit::KeepClickCaretInPicture(const TMessage& message) {
    // A Shift+click or a drag is making a selection, which moving the caret would destroy.
    if ((message.WParam & MK_SHIFT) || !Focused() || SelLength() > 0) return;
    const TQzMaskInfo* info = nullptr;
    TQzDataType dataType = dtyString;
    KeyMask(info, dataType);
    const Integer caret = SelStart();
    const Integer placed = MaskClickCaret(*info, Text(), caret, ActiveFormatLocale());
    if (placed != caret) SetSelStart(placed);
}

// Also run when the edit is freed with the focus, as when its form closes:
// the application's other edits must not be left overwriting.
void TQzCustomEdit::GiveInsertModeBack() {
    if (!FSavedInsertMode) return;
    SetInsertMode(*FSavedInsertMode);
    // Emptied so that a second call does nothing and cannot overwrite a mode set in the meantime.
    FSavedInsertMode.reset();
}

void TQzCustomEdit::CommitOnLeaving() {
    if (FormClosing()) return;
    // The form names the control that takes the focus before this one is told it lost it.
    const TCustomForm* form = GetParentForm(this);
    TWinControl* target = form ? form->ActiveControl() : nullptr;
    // Only a button there to throw changes away finds the typed text gone:
    // every other one acts on the value the user sees, whether or not it
    // checks values itself.
    const auto* bitButton = As<TQzCustomBitBtn>(target);
    // The text is dropped when such a button is clicked. With Tab or Enter held down the focus
    // came by keyboard, which is not yet a decision to discard, so the commit goes on.
    if (bitButton && bitButton->DropsTypedValues() && !KeyHeld(VK_TAB) && !KeyHeld(VK_RETURN)) return;
    if (FApplying || !FModified) return;
    // By now CheckValuePending has put the old value back and left the text pending. The focus
    // returns to the edit, then AfterValidate hears of the error with FApplying set, so that its
    // handler cannot start another commit. The exception then travels on.
    TScopeFail undoOnError([&] {
        if (CanFocus()) SetFocus();
        FApplying = true;
        {
            TScopeExit undo([&] { FApplying = false; });
            DoAfterValidate(true);
        }
    });
    CheckValuePending();
    DoAfterValidate(false);
}

// A delayed change is reported before the commit, while the edit period is still open. If the
// commit throws, the rest is skipped: the edit still counts as focused and modified, and the
// insert mode stays switched. If the text was dropped instead, clearing FModified lets
// DisplayValue bring back the unchanged value.
void TQzCustomEdit::Leaving(TMessage& message) {
    CloseDropDown(false);
    if (ChangeTimerEdit() == this) DelayedChange();
    CommitOnLeaving();
    FModified = false;
    FFocused = false;
    DisplayValue();
    RedrawFrame();
    Invalidate();
    GiveInsertModeBack();
    inherited::WndProc(message);
}

// ---------------------------------------------------------------- text from outside

void TQzCustomEdit::SetTextFromOutside(TMessage& message) {
    const String text = message.LParam ? String(reinterpret_cast<const char*>(message.LParam)) : String();
    // Text set by the edit itself, under the guard or during an update, goes straight to the
    // window. Without this test DisplayValue and SetValue could call each other in turn.
    if (IsUpdating() || FSetTextGuard > 0 || text == Text()) {
        inherited::WndProc(message);
        return;
    }
    // A text the mask refuses is refused as a whole: the value and the
    // window keep what they had.
    const Variant value = MaskTextToValue(FMaskInfo, FValue, text, FMask->FixedYear(), FMask->DateYear(),
                                          FMask->Decimals(), MaxLength(), ActiveFormatLocale());
    // Comes before the window gets the text, so an exception from validation also stops the new
    // text from being shown.
    SetValue(value);
    inherited::WndProc(message);
}

// ---------------------------------------------------------------- value messages

bool TQzCustomEdit::WantsSpecialKey(Word key) const {
    // An open drop-down takes every key.
    if (FDropDownWindow) return true;
    // Escape and Enter are claimed only while typed text is waiting. Otherwise they stay with the
    // form, for its cancel and default buttons.
    if (key == VK_ESCAPE) return FModified;
    if (key == VK_RETURN) return FModified && FEnterApply;
    return false;
}

bool TQzCustomEdit::HandleValueMessage(TMessage& message) {
    switch (static_cast<Integer>(message.WParam)) {
        case mmcCommitValue:
        case mmcUpDownStep: CheckValuePending(); return true;
        case mmcValidate: CheckRequired(); return true;
        case mmcHandlesEnter: message.Result = FActionEnter ? 0 : 1; return true;
        case mmcGetEditPlacement:
            if (message.LParam) *reinterpret_cast<TControl**>(message.LParam) = FAttached;
            return true;
        case mmcSetEditPlacement:
            SetAttachedControl(message.LParam ? *reinterpret_cast<TControl**>(message.LParam) : nullptr);
            return true;
        case mmcRelayoutEdit: PlaceAttached(); return true;
        case mmcQueryUpDownPlacement:
            // An empty or unconvertible value leaves the sender's number untouched, so the sender
            // should set a default before it asks.
            try {
                if (!IsEmpty() && message.LParam)
                    *reinterpret_cast<double*>(message.LParam) = double(VarToDataType(FValue, dtyDouble));
            } catch (const Exception&) {}
            return true;
        case mmcChangeUpDownPlacement:
            try {
                // A value refused by an exception has been rolled back by SetValue, and OnChange
                // is then skipped. The sender learns nothing of it, since the message counts as
                // handled either way.
                if (message.LParam) SetValue(Variant(*reinterpret_cast<const double*>(message.LParam)));
                if (OnChange) OnChange(this);
            } catch (const Exception&) {}
            return true;
        default: return false;
    }
}

void TQzCustomEdit::WndProc(TMessage& message) {
    if (message.Msg == MasterMessage()) {
        if (HandleValueMessage(message) || HandleLookMessage(message)) return;
        inherited::WndProc(message);
        return;
    }
    if (HandleDropDownMessage(message)) return;
    switch (message.Msg) {
        case CM_ENTER: Entering(message); return;
        case CM_EXIT: Leaving(message); return;
        case WM_LBUTTONDOWN:
            inherited::WndProc(message);
            // A press that sent the focus elsewhere, or one a program's own
            // drop-down may follow, leaves the mouse free.
            if (GetCapture() == Handle() && !FDropDownWindow && (OnDownClick || !Focused())) ReleaseCapture();
            KeepClickCaretInPicture(message);
            return;
        case WM_SETTEXT: SetTextFromOutside(message); return;
        // Neither paste nor cut reaches the window's own handling, which would change the text
        // without the mask, the CanModify test or an edit period.
        case WM_PASTE: PasteText(); return;
        case WM_CUT: CutText(); return;
        case CM_WANTSPECIALKEY:
            if (WantsSpecialKey(static_cast<Word>(message.WParam))) {
                message.Result = 1;
                return;
            }
            break;
        case WM_GETDLGCODE:
            inherited::WndProc(message);
            // Without this flag the dialog handling of Windows does not select the text when the
            // focus arrives, which leaves that choice to Entering.
            message.Result &= ~LRESULT(DLGC_HASSETSEL);
            return;
        case WM_CHAR:
            if (SearchActive()) {
                const char32_t key = static_cast<char32_t>(message.WParam);
                // Typed characters go to the search hook with 0, where KeyDownSteps passes 1 or 2
                // for deletions. Whatever the hook answers, the character does not reach the text.
                if (key >= 32 && !KeyHeld(VK_CONTROL) && FOwnerHooks.SearchKey) {
                    const Integer length = FOwnerHooks.SearchKey(*this, KeyText(key), 0);
                    if (length >= 0) {
                        SetSelStart(0);
                        SetSelLength(length);
                    }
                }
                return;
            }
            break;
        case WM_NCCALCSIZE: CalcNonClient(message); return;
        case WM_NCPAINT: PaintNonClient(nullptr); return;
        // Reports the background as erased, so Windows does not clear it before painting, which
        // would flicker.
        case WM_ERASEBKGND: message.Result = 1; return;
        case WM_WINDOWPOSCHANGED:
            inherited::WndProc(message);
            // During an update or destruction the surrounding parts are not moved, as they may be
            // half set up or already gone.
            if (!IsUpdating() && !ComponentState().Contains(csDestroying)) {
                PlaceLabel();
                ApplyAlign();
                PlaceShadow();
                PlaceSideButtons();
                PlaceAttached();
                Invalidate();
            }
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            FHovered = message.Msg == CM_MOUSEENTER;
            RedrawFrame();
            break;
        default: break;
    }
    inherited::WndProc(message);
}
