// The companion's keys: Tab, Enter, Esc and Ctrl with the arrows as focus
// moves and closing; the child keys a focused control passes up, routed to
// palette and embedded forms and turned into data-set shortcuts, the
// insert-mode toggle and Ctrl+Up/Down focus moves.
#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/application/library_menus.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/stock/button.h"
#include "platform/data/data_link.h"
#include "platform/data/dataset.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/shortcuts.h"
#include "platform/windows/windows.h"

namespace {

bool KeyDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

bool IsAnyButton(const TControl* control) { return Is<TButton>(control) || IsOfClassNamed(control, "TQzButton"); }

bool HoldsButton(const TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (IsAnyButton(control)) return true;
        if (auto* windowed = As<TWinControl>(control); windowed && HoldsButton(windowed)) return true;
    }
    return false;
}

// The control itself or its nearest parent that is a page control taking Ctrl+Tab.
TWinControl* FindPageControl(TWinControl* control) {
    for (TWinControl* c = control; c; c = c->Parent())
        if (SendMasterMessage(c, mmcTakesCtrlTab, 0) > 0) return c;
    return nullptr;
}

// Set while a key goes over to an embedded form: that form's own key path
// passes it up again, and it must not go over a second time.
bool forwardingKey = false;

// Key data of a key pressed once, as the keyboard gives it.
constexpr LPARAM KeyDownData = 1;
constexpr LPARAM KeyUpData = LPARAM(1) | (LPARAM(1) << 30) | (LPARAM(1) << 31);

TShiftState ShiftAndCtrl() {
    TShiftState shift;
    if (KeyDown(VK_SHIFT)) shift.Include(ssShift);
    if (KeyDown(VK_CONTROL)) shift.Include(ssCtrl);
    return shift;
}

}  // namespace

bool TQzCForm::FireSpecialKey(TQzSpecialKeyPress key) {
    bool handled = false;
    if (OnSpecialKeyPress) OnSpecialKeyPress(this, FForm->ActiveControl(), key, handled);
    return handled;
}

void TQzCForm::CMDialogKey(TMessage& message) {
    // A key handed on to an embedded form reaches its events only: Tab,
    // Enter or Escape act once, when the key itself comes here.
    if (forwardingKey) return;
    if (KeyDown(VK_MENU)) {
        PassOn(message);
        return;
    }
    const Word key = static_cast<Word>(message.WParam);
    const bool ctrl = KeyDown(VK_CONTROL);
    switch (key) {
        case VK_TAB:
            if (ctrl) break;
            if (!FireSpecialKey(skpTab)) TabNavigate(!KeyDown(VK_SHIFT));
            message.Result = 1;
            return;
        case VK_RETURN: {
            const TQzCApplication* application = GetCApplication();
            TCustomForm* parentForm = GetParentForm(FForm);
            TWinControl* active = parentForm ? parentForm->ActiveControl() : nullptr;
            if (!application || !application->PkgSetup()->Keys().EnterAsTab() || !active ||
                SendMasterMessage(active, mmcHandlesEnter, 0) != 0 || IsAnyButton(active) || ctrl)
                break;
            if (!FireSpecialKey(skpEnter)) TabNavigate(true);
            if (FForm->OnKeyDown) {
                Word enter = key;
                FForm->OnKeyDown(FForm, enter, KeyboardShiftState());
            }
            message.Result = 1;
            return;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (!ctrl) break;
            if (TWinControl* active = FForm->ActiveControl()) {
                if (TWinControl* parent = active->Parent())
                    parent->SelectNext(active, key == VK_RIGHT || key == VK_DOWN, true);
                message.Result = 1;
            }
            return;
        case VK_ESCAPE: {
            TWinControl* active = Screen->ActiveControl();
            if (active && GetOwnerForm(active) == FForm && FForm != GetMainForm() && !HoldsButton(FForm) &&
                !FireSpecialKey(skpEsc) && active->Perform(CM_WANTSPECIALKEY, VK_ESCAPE) == 0 && !LibraryMenuActive()) {
                TQzCForm* companion = GetCForm(FForm);
                if (companion && companion->ActiveEscape() && FForm->CloseQuery()) {
                    FEscClosing = true;
                    {
                        TScopeExit undo([&] { FEscClosing = false; });
                        CloseForm(mrCancel);
                    }
                    message.Result = 1;
                }
            }
            break;
        }
        default: break;
    }
    PassOn(message);
}

void TQzCForm::TabNavigate(bool forward) {
    TWinControl* active = FForm->ActiveControl();
    if (!active) {
        FForm->SelectNext(nullptr, forward, true);
        return;
    }
    if (TWinControl* pageControl = FindPageControl(active); pageControl && pageControl->Parent()) {
        TWinControl* next = pageControl->Parent()->FindNextControl(active, forward, false, true);
        if (next == pageControl || FindPageControl(next) != pageControl) {
            if (!forward) {
                if (auto* page = reinterpret_cast<TWinControl*>(SendMasterMessage(pageControl, mmcPriorTab, 0))) {
                    page->SelectNext(active, false, true);
                    return;
                }
            } else if (SendMasterMessage(pageControl, mmcNextTab, 0) != 0) {
                return;
            }
        }
    }
    FForm->SelectNext(active, forward, true);
}

void TQzCForm::CMChildKey(TMessage& message) {
    if (!GetCApplication() || KeyDown(VK_MENU) || FForm->Parent()) {
        PassOn(message);
        return;
    }
    const Word key = static_cast<Word>(message.WParam);
    auto* sender = reinterpret_cast<TWinControl*>(message.LParam);
    TCustomForm* palette = TopPaletteForm();
    if (palette && !IsPaletteForm(FForm)) {
        // The key itself goes over, not a character made of its key code: the
        // palette's loop translates it into the character the user typed.
        // Only the key's own characters are dropped, never another key's.
        if (sender && sender->HandleAllocated()) TakeTypedChars(sender->Handle());
        PostMessage(palette->Handle(), WM_KEYDOWN, key, KeyDownData);
        message.Result = 1;
    } else if (DropDownCount() == 0 && !forwardingKey) {
        TWinControl* active = Screen->ActiveControl();
        TCustomForm* inner = FindParentForm(active);
        TCustomForm* top = GetParentForm(active);
        // Only a key typed into the window that hosts the form goes on to it:
        // one typed into a drop-down over that window is the drop-down's.
        if (inner && AsFormHost(inner->Parent()) && inner != top && top && sender && GetParentForm(sender) == top) {
            const bool preview = top->KeyPreview();
            top->SetKeyPreview(false);
            forwardingKey = true;
            try {
                inner->Perform(WM_KEYDOWN, key, KeyDownData);
                inner->Perform(WM_KEYUP, key, KeyUpData);
                // The character the key gave waits in the queue already.
                // The characters the key gave wait in the queue already; a
                // later key's are not this one's.
                if (sender && sender->HandleAllocated()) {
                    const std::vector<MSG> typed = TakeTypedChars(sender->Handle());
                    for (const MSG& c : typed) inner->Perform(c.message, c.wParam, c.lParam);
                    PutBackTypedChars(typed);
                }
            } catch (...) {
                if (Application) Application->HandleException(this);
            }
            forwardingKey = false;
            top->SetKeyPreview(preview);
        }
    }
    if (sender) RunDataShortcuts(message, sender);
    const TShiftState shift = ShiftAndCtrl();
    // A key gone over to an embedded form comes back here through that
    // form's own key path: Insert switches the mode once, when the key
    // itself comes, not a second time on its way back.
    if (key == VK_INSERT && shift.Empty() && !forwardingKey) {
        if (!sender || sender->Perform(CM_WANTSPECIALKEY, key) == 0) {
            bool handled = false;
            bool cancelKey = true;
            if (OnSpecialKeyPress) OnSpecialKeyPress(this, FForm->ActiveControl(), skpInsert, handled);
            if (OnSpecialKeyPressEx) OnSpecialKeyPressEx(this, FForm->ActiveControl(), skpInsert, handled, cancelKey);
            if (!handled) SetInsertMode(!GetInsertMode());
            if (cancelKey) message.Result = 1;
        }
    } else if ((key == VK_UP || key == VK_DOWN) && shift == TShiftState{ssCtrl}) {
        if ((!sender || sender->Perform(CM_WANTSPECIALKEY, key, 0) == 0) && FForm->ActiveControl()) {
            if (!FireSpecialKey(key == VK_UP ? skpCursorUp : skpCursorDown))
                FForm->SelectNext(FForm->ActiveControl(), key == VK_DOWN, true);
            message.Result = 1;
        }
    }
    PassOn(message);
}

void TQzCForm::RunDataShortcuts(TMessage& message, TWinControl* sender) {
    const TQzCApplication* application = GetCApplication();
    if (!application) return;
    const TQzPkgSetupKeys& keys = application->PkgSetup()->Keys();
    enum TAction { aInsert, aAppend, aEdit, aPost, aDelete, aRefresh, aFirst, aLast, aPrior, aNext };
    const std::pair<TShortCut, TAction> shortcuts[] = {
        {keys.KeyInsert(), aInsert}, {keys.KeyAppend(), aAppend},   {keys.KeyEdit(), aEdit},   {keys.KeyPost(), aPost},
        {keys.KeyDelete(), aDelete}, {keys.KeyRefresh(), aRefresh}, {keys.KeyFirst(), aFirst}, {keys.KeyLast(), aLast},
        {keys.KeyPrior(), aPrior},   {keys.KeyNext(), aNext}};
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = ShiftAndCtrl();
    for (const auto& [shortcut, action] : shortcuts) {
        if (shortcut == 0) continue;
        Word shortcutKey = 0;
        TShiftState shortcutShift;
        ShortCutToKey(shortcut, shortcutKey, shortcutShift);
        if (shortcutKey != key || shortcutShift != shift) continue;
        if (sender->Perform(CM_WANTSPECIALKEY, key) != 0) continue;
        auto* link = reinterpret_cast<TDataLink*>(sender->Perform(CM_GETDATALINK));
        if (!link || !link->Active()) continue;
        TDataSet* dataSet = link->DataSet();
        if (!dataSet) continue;
        const TDataSetState state = dataSet->State();
        const bool browsing = state == dsBrowse;
        switch (action) {
            case aInsert:
            case aAppend:
                if (!browsing) continue;
                if (dataSet->CanModify()) action == aInsert ? dataSet->Insert() : dataSet->Append();
                break;
            case aEdit:
                // The link reports Editing only once the record is in edit, so
                // the shortcut asks for a record it may change.
                if (!browsing) continue;
                if (dataSet->CanModify()) dataSet->Edit();
                break;
            case aPost:
                if (state != dsEdit && state != dsInsert) continue;
                if (dataSet->CanModify() && link->Editing()) {
                    dataSet->Post();
                    if (dataSet->State() == dsBrowse && OnCommit) OnCommit(this);
                }
                break;
            case aDelete:
                if (!browsing) continue;
                if (dataSet->CanModify() && !(dataSet->Bof() && dataSet->Eof())) {
                    const TQzCForm* owner = GetControlCForm(sender);
                    if (!owner || !owner->ConfirmDelete() ||
                        StyledMessageBoxId(3, "System", SystemMessageId::DeleteRecordQuestion, {bkiOK, bkiCancel},
                                           bkiOK) == bkiOK)
                        dataSet->Delete();
                }
                break;
            case aRefresh:
            case aFirst:
            case aLast:
            case aPrior:
            case aNext:
                if (!browsing) continue;
                if (action == aRefresh) dataSet->Refresh();
                else if (action == aFirst) dataSet->First();
                else if (action == aLast) dataSet->Last();
                else if (action == aPrior) dataSet->Prior();
                else dataSet->Next();
                break;
        }
        message.Result = 1;
    }
}
