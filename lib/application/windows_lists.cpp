/*
 * Manages forms shown inside a scroll box as keyed stacks, of which one at most is active. Showing
 * a form pushes its companion onto the active stack or a new one; removing the active one brings
 * back the form below. The last companion of a stack is its top. A stack that runs empty usually
 * deletes itself and leaves its set through RemoveList, so a stack pointer must not be trusted
 * after a close. The FClosing and FDestroying flags hold back that deletion and the reshowing of
 * forms during bulk work. Menus and docking work on the same lists.
 */
#include "lib/application/windows_lists.h"

#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/application/form_companion_partners.h"
#include "lib/application/library_menus.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/system_ids.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/windows/windows.h"

namespace {

// The class is checked before the static_cast, which itself checks nothing; a null class is
// refused with the same exception. If AfterConstruction throws, the scope guard deletes the
// half-made form.
TCustomForm* MakeForm(TClass formClass, TComponent* owner) {
    if (!formClass || !formClass->InheritsFrom(TCustomForm::StaticClass()))
        throw EInvalidCast("Invalid class typecast");
    auto* form = static_cast<TCustomForm*>(CreateComponent(formClass, owner));
    TScopeFail undoOnError([&] { delete form; });
    form->AfterConstruction();
    return form;
}

bool FormModal(const TCustomForm* form) { return form->FormState().Contains(fsModal); }

void BringToFront(TCustomForm* form) {
    // HandleAllocated is asked first because reading Handle would create the window of a form that
    // has none yet.
    if (form->HandleAllocated() && IsWindowVisible(form->Handle())) BringWindowToTop(form->Handle());
}

// The companion of the form that holds the scroll box a stacked form lies in.
TQzCForm* OuterCompanion(const TQzCForm* companion) {
    // Going from the scroll box to the form around it gives one step outwards; null means the
    // companion is in no set or the outer form has no companion.
    TQzWindowsLists* lists = companion->GetWindowsLists();
    if (!lists) return nullptr;
    TCustomForm* outer = GetParentForm(lists->ScrollBox()->HostControl());
    return outer ? FindCForm(outer) : nullptr;
}

}  // namespace

QZ_DEFINE_CLASS(TQzWindowsList)
QZ_DEFINE_CLASS(TQzWindowsLists)

void SaveFocus(TQzCForm* companion) {
    if (!companion || !companion->Form()) return;
    TWinControl* active = Screen->ActiveControl();
    // The focused control may name another control to stand in for it. The reply is cast straight
    // to a pointer, so a handler must return a TWinControl or 0. With no active control the saved
    // focus is cleared.
    companion->SetSavedFocus(active ? reinterpret_cast<TWinControl*>(SendMasterMessage(active, mmcFocusStandIn, 0))
                                    : nullptr);
}

void RestoreFocus(TQzCForm* companion) {
    if (!companion) return;
    TCustomForm* form = companion->Form();
    TWinControl* saved = companion->SavedFocus();
    // A hidden form keeps its saved focus for a later call.
    if (!form || !saved || !form->Visible()) return;
    if (form->CanFocus()) form->SetFocus();
    if (saved->Visible() && saved->CanFocus()) {
        // Clearing the active control first makes the following SetFocus a real change even when
        // the form already names this control as active.
        form->SetActiveControl(nullptr);
        saved->SetFocus();
    }
}

// ---------------------------------------------------------------- one stack

TQzWindowsList::TQzWindowsList(TQzWindowsLists* lists, Integer key) : FLists(lists), FKey(key) {}

// Closes the remaining forms from the top down. FDestroying keeps RemoveAt from deleting the stack
// a second time or showing the form below. Exceptions are reported here because they must not
// leave a destructor.
TQzWindowsList::~TQzWindowsList() {
    FDestroying = true;
    for (Integer i = Count() - 1; i >= 0; --i) {
        // Closing one form can take others out of the stack, so the index is checked again on each
        // round.
        if (i >= Count()) continue;
        TQzCForm* companion = FCompanions[i];
        try {
            if (companion->Form()) companion->CloseForm(mrCancel);
        } catch (...) {
            if (Application) Application->HandleException(companion);
        }
    }
    // Companions that did not close lose their pointer to this stack before it becomes invalid.
    for (TQzCForm* companion : FCompanions) companion->SetWindowsList(nullptr);
    FCompanions.clear();
    if (FLists) FLists->RemoveList(this);
}

// Out of range gives null, so Items(Count() - 1) is a valid way to ask an empty stack for its top.
TQzCForm* TQzWindowsList::Items(Integer index) const {
    return index >= 0 && index < Count() ? FCompanions[index] : nullptr;
}

// Adds a companion on top but neither shows it nor makes it active; the calling set does both.
// Without a form one is created from formClass. Null means the form has no companion, and the
// stack is then unchanged.
TQzCForm* TQzWindowsList::Push(TCustomForm* form, TClass formClass, bool keepFormSize, Integer listTag, bool floating,
                               TQzButtonsType stateButtons) {
    if (!form) {
        TQzCForm* top = Items(Count() - 1);
        // A floating form is owned by the form below it, so it goes when that one is freed; other
        // forms belong to the scroll box's host control.
        TComponent* owner =
            floating && top && top->Form() ? static_cast<TComponent*>(top->Form()) : FLists->ScrollBox()->HostControl();
        form = MakeForm(formClass, owner);
    }
    TQzCForm* companion = GetCForm(form);
    if (!companion) return nullptr;
    companion->SetWindowsList(this);
    companion->SetKeepFormSize(keepFormSize);
    companion->SetListTag(listTag);
    companion->SetFloating(floating);
    companion->SetStateButtons(stateButtons);
    companion->ResetClosing();
    FCompanions.push_back(companion);
    return companion;
}

// Takes a companion out and, if it was the active one, hands over to the form below. The stack may
// delete itself at the end, so a caller must not use it afterwards unless FClosing or FDestroying
// is set.
void TQzWindowsList::RemoveAt(Integer index) {
    if (index < 0 || index >= Count()) return;
    TQzCForm* removed = FCompanions[index];
    FCompanions.erase(FCompanions.begin() + index);
    // A stack whose set is going has no scroll box left to show or hide in.
    if (!FLists) {
        removed->SetWindowsList(nullptr);
        return;
    }
    TQzFormHost* host = FLists->ScrollBox();
    if (removed->Form() && host->HostedForm() == removed->Form()) {
        // The focus is saved before hiding, since hiding the form moves the focus away.
        SaveFocus(removed);
        host->HideForm();
    }
    const bool wasActive = FLists->ActiveCForm() == removed;
    if (wasActive && !FCompanions.empty()) {
        // Searching from the top skips companions that are closing themselves: with A, B and a
        // closing C left, B becomes active.
        auto next =
            std::find_if(FCompanions.rbegin(), FCompanions.rend(), [](const TQzCForm* c) { return !c->Closing(); });
        if (next != FCompanions.rend()) {
            TQzCForm* below = *next;
            if (TCustomForm* form = below->Form()) {
                // During a bulk close or destruction the form below is not shown, which avoids
                // flashing each form in turn, but it is still recorded as active.
                // FSkipPriorActivation has the same effect for one removal and is reset right
                // after.
                if (!FDestroying && !FClosing && !FSkipPriorActivation) {
                    if (below->Floating()) {
                        if (!FormModal(form)) BringToFront(form);
                        RestoreFocus(below);
                    } else {
                        if (host->HostedForm() != form) host->ShowForm(form, form->ClassType(), below->KeepFormSize());
                        RestoreFocus(below);
                    }
                }
                FSkipPriorActivation = false;
                FLists->SetActiveCForm(below);
                host->CloseForm(removed);
                if (below->OnNextCForm) below->OnNextCForm(below, removed);
            }
        }
    }
    if (!wasActive || FCompanions.empty()) {
        // A form closed in another stack leaves the active stack's form alone.
        if (wasActive) FLists->SetActiveCForm(nullptr);
        host->CloseForm(removed);
    }
    removed->SetWindowsList(nullptr);
    // Must stay the last statement, as no member may be read after it. The destructor then passes
    // activity to another stack through RemoveList.
    if (FCompanions.empty() && !FDestroying && !FClosing) delete this;
}

// Unlike RemoveAt, this neither hides a form, nor activates the one below, nor deletes a stack
// that has become empty.
void TQzWindowsList::Forget(TQzCForm* companion) {
    FCompanions.erase(std::remove(FCompanions.begin(), FCompanions.end(), companion), FCompanions.end());
    if (FLists && FLists->ActiveCForm() == companion) FLists->SetActiveCForm(nullptr);
}

TQzCForm* TQzWindowsList::FindForm(const TCustomForm* form) const {
    for (TQzCForm* companion : FCompanions)
        if (companion->Form() == form) return companion;
    return nullptr;
}

// Only the search starts at the top; the result is the position counted from the bottom. In a
// stack A, B, C the answer for C is 2.
Integer TQzWindowsList::IndexFromTop(const TQzCForm* companion) const {
    for (Integer i = Count() - 1; i >= 0; --i)
        if (FCompanions[i] == companion) return i;
    return -1;
}

// Lists captions from bottom to top. A companion without a form still takes its separator: A,
// none, C joined with "/" gives "A//C".
String TQzWindowsList::GetCaptions(const String& separator) const {
    String captions;
    for (size_t i = 0; i < FCompanions.size(); ++i) {
        if (i > 0) captions += separator;
        if (const TCustomForm* form = FCompanions[i]->Form()) captions += form->Caption();
    }
    return captions;
}

TQzCForm* TQzWindowsList::GetPrior(const TQzCForm* companion) const {
    const Integer index = IndexFromTop(companion);
    // Index 0 is the bottom and -1 means not in this stack; both give null.
    return index > 0 ? FCompanions[index - 1] : nullptr;
}

// Collects the companion and the forms around it from the inside out, then shows them in reverse
// order. The outer form has to come first, because an inner one can be seen only inside a visible
// outer one.
void TQzWindowsList::MakeVisible(TQzCForm* companion) {
    std::vector<TQzCForm*> chain;
    for (TQzCForm* c = companion; c && c->WindowsList(); c = OuterCompanion(c)) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TQzCForm* c = *it;
        TQzWindowsLists* lists = c->GetWindowsLists();
        if (c->Floating()) BringToFront(c->Form());
        else lists->ScrollBox()->ShowForm(c->Form(), c->Form()->ClassType(), c->KeepFormSize());
        lists->SetActiveCForm(c);
    }
}

// Closes the forms from the top down to index and stops at the first refusal; forms closed before
// that stay closed. FClosing keeps RemoveAt from deleting the stack between steps. Its former
// value is restored, so in nested calls the outermost one decides on deletion.
bool TQzWindowsList::CloseFrom(Integer index) {
    TQzWindowsLists* const lists = FLists;
    const bool wasClosing = FClosing;
    FClosing = true;
    bool result = true;
    auto closeOne = [&](TQzCForm* companion) {
        TCustomForm* form = companion->Form();
        // A form with unsaved changes is brought into view first, so that a question from
        // CloseQuery appears with its form.
        if (companion->HasPendingChanges()) MakeVisible(companion);
        if (!form->CloseQuery()) return false;
        // FormDestroy gives the default action, which OnClose may change. With caNone the form
        // stays in the stack, yet the loop goes on to the next one.
        TCloseAction action = companion->FormDestroy() ? caFree : caHide;
        if (form->OnClose) form->OnClose(form, action);
        if (action == caNone) return true;
        // A form whose companion has not taken over its OnClose leaves here.
        if (const Integer at = IndexFromTop(companion); at >= 0) RemoveAt(at);
        if (action != caFree) {
            // A modal form is ended through its modal result, which lets ShowModal return; merely
            // hiding it would not.
            if (FormModal(form)) form->SetModalResult(mrCancel);
            else form->Hide();
            return true;
        }
        // A form about to be freed may hold scroll boxes with stacks of their own, which are
        // closed first. The inner set borrows this set's way of disposing of forms, so nested
        // forms end up in the same place.
        for (TQzFormHost* host = FindNextScrollBox(form, nullptr); host; host = FindNextScrollBox(form, host)) {
            TQzWindowsLists* inner = host->WindowsLists();
            if (!inner) continue;
            inner->BorrowClosing(*lists);
            bool closed = false;
            try {
                closed = inner->CloseAll();
            } catch (const Exception& error) {
                // Ends the borrowing on the error path too, so the inner set keeps no pointer to
                // the caller's list.
                inner->SetReleaseOnClose(true);
                StyledMessageBoxText(1, error.Message(), {bkiOK}, bkiOK);
                return false;
            }
            inner->SetReleaseOnClose(true);
            if (!closed) return false;
        }
        // Release defers the deletion until pending messages are handled, as the form may still be
        // running its own event code. With release off the form is handed to the borrowed list
        // instead, if there is one.
        if (lists->ReleaseOnClose()) form->Release();
        else if (lists->FClosedForms) lists->FClosedForms->push_back(form);
        return true;
    };
    {
        // The inner scope ends before the check for an empty stack, so that check sees the
        // restored FClosing and not the true set above.
        TScopeExit undo([&] { FClosing = wasClosing; });
        for (Integer i = Count() - 1; i >= index && result; --i) {
            TQzCForm* companion = Items(i);
            // Closing can shrink the list by more than one. Items answers null for a position that
            // is gone, and the loop just moves down.
            if (!companion || !companion->Form() || companion->Closing()) continue;
            result = closeOne(companion);
        }
    }
    // After the deletion only the local result is used.
    if (FCompanions.empty() && !FDestroying && !FClosing) delete this;
    return result;
}

// ---------------------------------------------------------------- the set

TQzWindowsLists::TQzWindowsLists(TQzFormHost* scrollBox) : FScrollBox(scrollBox) {}

// Closes what can be closed, then deletes the stacks that are left. Those are cut off from the set
// first, so their destructors do not call back into RemoveList.
TQzWindowsLists::~TQzWindowsLists() {
    FDestroying = true;
    FUndockedForms.clear();
    if (FStacks.empty()) return;
    CloseAll();
    for (TQzWindowsList* stack : std::vector<TQzWindowsList*>(FStacks)) {
        stack->FLists = nullptr;
        delete stack;
    }
    FStacks.clear();
}

void TQzWindowsLists::SetReleaseOnClose(bool value) {
    FReleaseOnClose = value;
    // Releasing forms directly needs no list, so setting true also drops a borrowed pointer.
    if (value) FClosedForms = nullptr;
}

// Copies the pointer, not the list: both sets then append to the same vector, which must outlive
// the closing. SetReleaseOnClose(true) ends it.
void TQzWindowsLists::BorrowClosing(const TQzWindowsLists& other) {
    FReleaseOnClose = other.FReleaseOnClose;
    FClosedForms = other.FClosedForms;
}

TQzWindowsList* TQzWindowsLists::GetList(Integer index) const {
    return index >= 0 && index < Count() ? FStacks[index] : nullptr;
}

// Stacks are looked up by key because their positions change whenever another one is activated.
TQzWindowsList* TQzWindowsLists::FindList(Integer key) const {
    for (TQzWindowsList* stack : FStacks)
        if (stack->Key() == key) return stack;
    return nullptr;
}

// Neither checks the key for a duplicate nor activates the stack; both are up to the caller.
TQzWindowsList* TQzWindowsLists::AddList(Integer key) {
    auto* stack = new TQzWindowsList(this, key);
    FStacks.push_back(stack);
    FScrollBox->AddList(stack);
    return stack;
}

// Detaches a stack without deleting it. With FLists cleared, a later destructor does not come back
// here. If the active stack goes, a neighbor takes over.
void TQzWindowsLists::RemoveList(TQzWindowsList* list) {
    auto it = std::find(FStacks.begin(), FStacks.end(), list);
    if (it == FStacks.end()) return;
    const auto position = it - FStacks.begin();
    FStacks.erase(it);
    list->FLists = nullptr;
    // The scroll box that owns a set being destroyed is going too.
    if (FDestroying) return;
    FScrollBox->DeleteList(list);
    if (list->Key() != FActiveKey) return;
    if (FStacks.empty()) {
        SetActiveList(-1);
        return;
    }
    // The stack that moved into the gap is chosen, or the last one. Removing position 2 of three
    // leaves two stacks, so min(2, 1) picks position 1.
    SetActiveList(FStacks[std::min<size_t>(position, FStacks.size() - 1)]->Key());
}

// Switches the active stack, or to none for a negative key. An unknown key is ignored, and the
// scroll box can veto the change before anything is altered. When called from RemoveList, the old
// stack is already gone from the set and is passed as null.
void TQzWindowsLists::SetActiveList(Integer key) {
    if (key == FActiveKey) return;
    TQzWindowsList* oldList = FindList(FActiveKey);
    TQzWindowsList* newList = FindList(key);
    if (key >= 0 && !newList) return;
    bool allow = true;
    FScrollBox->ActiveListChanging(oldList, newList, allow);
    if (!allow) return;
    if (key < 0) {
        SaveFocus(FActiveCForm);
        FScrollBox->HideForm();
        FActiveKey = key;
        FActiveCForm = nullptr;
    } else {
        FActiveKey = key;
        // The activated stack moves to the end, so FStacks runs from least to most recently used.
        // With keys 1, 2, 3, activating 1 gives 2, 3, 1. KeyBeforeActive relies on this order.
        if (FStacks.back() != newList) {
            FStacks.erase(std::find(FStacks.begin(), FStacks.end(), newList));
            FStacks.push_back(newList);
        }
        // This has to come before the other form is shown, because showing it moves the focus.
        SaveFocus(FActiveCForm);
        if (TQzCForm* top = newList->Items(newList->Count() - 1)) {
            FActiveCForm = top;
            TCustomForm* form = top->Form();
            if (form && !top->Floating()) {
                // While the set closes everything, the new top is recorded but not shown.
                if (!FClosing && FScrollBox->HostedForm() != form) {
                    FScrollBox->ShowForm(form, TForm::StaticClass(), top->KeepFormSize());
                    RestoreFocus(top);
                }
            } else if (form) {
                BringToFront(form);
            }
        } else {
            FActiveCForm = nullptr;
            FScrollBox->HideForm();
        }
    }
    FScrollBox->ActiveListChange();
}

TQzCForm* TQzWindowsLists::PushOnActive(TCustomForm* form, TClass formClass, bool keepFormSize, Integer listTag,
                                        TQzButtonsType stateButtons, bool modal) {
    TQzWindowsList* active = ActiveList();
    // Pushing a form that the active stack already holds would list it twice, so the current
    // companion is returned instead.
    if (!active || (form && active->FindForm(form))) return FActiveCForm;
    SaveFocus(FActiveCForm);
    // A modal form floats above the one below it, which therefore stays visible.
    if (!modal) FScrollBox->HideForm();
    TQzCForm* below = active->Items(active->Count() - 1);
    TQzCForm* pushed = active->Push(form, formClass, modal ? true : keepFormSize, listTag, modal, stateButtons);
    if (!pushed) return FActiveCForm;
    FActiveCForm = pushed;
    if (modal) {
        if (below && pushed->OnPrevCForm) pushed->OnPrevCForm(pushed, below);
        // The scroll box must learn of the form first, since ShowModal returns only after the form
        // has been closed.
        FScrollBox->AddForm(pushed);
        ShowModally(pushed);
        return pushed;
    }
    FScrollBox->AddForm(pushed);
    if (below && pushed->OnPrevCForm) pushed->OnPrevCForm(pushed, below);
    FScrollBox->ShowForm(pushed->Form(), formClass, keepFormSize);
    return pushed;
}

// Opens a form in a stack of its own. With several stacks allowed, a key already in use just
// activates its stack and the given form is not pushed. Otherwise the existing stacks must close
// first, and a refusal leaves things with the active companion.
TQzCForm* TQzWindowsLists::PushOnNew(Integer key, TCustomForm* form, TClass formClass, bool keepFormSize,
                                     Integer listTag, TQzButtonsType stateButtons, bool modal) {
    if (FScrollBox->MultiList()) {
        if (FindList(key)) {
            SetActiveList(key);
            return FActiveCForm;
        }
    } else if (!FStacks.empty() && !CloseAll()) {
        return FActiveCForm;
    }
    TQzWindowsList* stack = AddList(key);
    // The form is pushed before the stack is activated, so SetActiveList finds a top to show.
    TQzCForm* pushed = stack->Push(form, formClass, modal ? true : keepFormSize, listTag, modal, stateButtons);
    if (!pushed) {
        RemoveList(stack);
        delete stack;
        return FActiveCForm;
    }
    SetActiveList(key);
    FActiveCForm = pushed;
    FScrollBox->AddForm(pushed);
    if (modal) ShowModally(pushed);
    return pushed;
}

void TQzWindowsLists::ShowModally(TQzCForm* companion) const {
    if (TCustomForm* form = companion->Form()) form->ShowModal();
}

// A negative key means the active stack, the active key changes nothing, and another key goes to
// PushOnNew.
TQzCForm* TQzWindowsLists::ShowForm(Integer key, TCustomForm* form, TClass formClass, bool keepFormSize,
                                    Integer listTag, TQzButtonsType stateButtons) {
    FScrollBox->SetUniqueForm(false);
    if (key < 0) return PushOnActive(form, formClass, keepFormSize, listTag, stateButtons, false);
    if (key == FActiveKey) return FActiveCForm;
    return PushOnNew(key, form, formClass, keepFormSize, listTag, stateButtons, false);
}

TQzCForm* TQzWindowsLists::ShowFormModal(Integer key, TCustomForm* form, TClass formClass, Integer listTag,
                                         TQzButtonsType stateButtons) {
    FScrollBox->SetUniqueForm(false);
    if (key < 0) return PushOnActive(form, formClass, true, listTag, stateButtons, true);
    if (key == FActiveKey) return FActiveCForm;
    return PushOnNew(key, form, formClass, true, listTag, stateButtons, true);
}

// Closes the stacks starting with the last, the most recently used, and stops at the first
// refusal. FClosing stops SetActiveList from showing a form each time activity passes to another
// stack.
bool TQzWindowsLists::CloseAll() {
    const bool wasClosing = FClosing;
    FClosing = true;
    bool result = true;
    TScopeExit undo([&] { FClosing = wasClosing; });
    for (TQzWindowsList* stack : std::vector<TQzWindowsList*>(FStacks.rbegin(), FStacks.rend())) {
        // The loop runs over a copy, as closed stacks delete themselves. The pointer is only
        // compared here, never followed, until it is known to be still in the set.
        if (std::find(FStacks.begin(), FStacks.end(), stack) == FStacks.end()) continue;
        if (!stack->CloseAll()) {
            result = false;
            break;
        }
    }
    return result;
}

bool TQzWindowsLists::CloseActiveList() {
    TQzWindowsList* active = ActiveList();
    // Having no active stack counts as success.
    return !active || active->CloseAll();
}

// Appends each form and then, recursively, the forms in its scroll boxes, so an outer form comes
// before its inner ones. The vector is not cleared first.
void TQzWindowsLists::CollectForms(std::vector<TCustomForm*>& forms) const {
    for (const TQzWindowsList* stack : FStacks)
        for (const TQzCForm* companion : stack->FCompanions) {
            TCustomForm* form = companion->Form();
            if (!form) continue;
            forms.push_back(form);
            for (TQzFormHost* host = FindNextScrollBox(form, nullptr); host; host = FindNextScrollBox(form, host))
                if (const TQzWindowsLists* inner = host->WindowsLists()) inner->CollectForms(forms);
        }
}

// Gives the companion and not a position, and looks in the active stack alone.
TQzCForm* TQzWindowsLists::IndexOfForm(const TCustomForm* form) const {
    const TQzWindowsList* active = ActiveList();
    return active ? active->FindForm(form) : nullptr;
}

String TQzWindowsLists::GetCaptions(const String& separator) const {
    const TQzWindowsList* active = ActiveList();
    return active ? active->GetCaptions(separator) : String();
}

// ---------------------------------------------------------------- window menus

Integer TQzWindowsLists::ListEntries(const String& separator, std::vector<TQzWindowMenuEntry>& entries) const {
    // Returns the highest key so the caller can pick a Command no stack uses; it is 0 when there
    // are no stacks.
    Integer highest = 0;
    for (const TQzWindowsList* stack : FStacks) {
        highest = std::max(highest, stack->Key());
        entries.push_back({.Caption = stack->GetCaptions(separator),
                           .Command = stack->Key(),
                           .OnClick = FScrollBox->WindowMenuClick(),
                           .Checked = stack->Key() == FActiveKey});
    }
    return highest;
}

std::vector<TQzWindowMenuEntry> TQzWindowsLists::WindowMenuEntries(const String& trailingCaption,
                                                                   const String& separator) const {
    std::vector<TQzWindowMenuEntry> entries;
    const Integer highest = ListEntries(separator, entries);
    if (Trim(trailingCaption).empty() || FStacks.empty()) return entries;
    entries.push_back({.Caption = "-"});
    // With keys 3 and 7 this entry gets Command 8, which a click handler can tell from the stacks'
    // own.
    entries.push_back({.Caption = trailingCaption, .Command = highest + 1, .OnClick = FScrollBox->WindowMenuClick()});
    return entries;
}

void TQzWindowsLists::FillWindowMenu(TComponent* menuItem, const String& trailingCaption, const String& separator) {
    FillLibraryMenu(menuItem, WindowMenuEntries(trailingCaption, separator));
}

void TQzWindowsLists::FillWindowMenuEx(TComponent* menuItem, const String& trailingCaption,
                                       const String& undockedCaption, const String& separator, TClass formClass,
                                       TCustomForm* mainForm) {
    std::vector<TQzWindowMenuEntry> entries = WindowMenuEntries(trailingCaption, separator);
    std::vector<TCustomForm*> undocked;
    const TNotifyEvent floatingClick = FScrollBox->FloatingMenuClick();
    bool first = true;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        // The class must match exactly; descendants are left out, and a null class lists no
        // undocked forms.
        if (!formClass || form->ClassType() != formClass) continue;
        TQzFormHost* host = FindNextScrollBox(form, nullptr);
        if (!host) continue;
        // Runs once, before the first undocked form. With no stacks here the main form's caption
        // heads the group, otherwise a separator line does.
        if (first) {
            first = false;
            if (FStacks.empty() && mainForm)
                entries.push_back({.Caption = mainForm->Caption(), .OnClick = floatingClick, .FormImage = true});
            else entries.push_back({.Caption = "-"});
        }
        undocked.push_back(form);
        const String captions = host->WindowsLists() ? host->WindowsLists()->GetCaptions(separator) : String();
        entries.push_back({.Caption = captions,
                           .Command = static_cast<Integer>(undocked.size()),
                           .OnClick = floatingClick,
                           .FormImage = true});
    }
    if (!Trim(undockedCaption).empty() && !undocked.empty()) {
        entries.push_back({.Caption = "-"});
        // This entry and the main form's both have Command 0; the Tag of -1 tells them apart.
        entries.push_back({.Caption = undockedCaption, .OnClick = floatingClick, .Tag = -1});
    }
    // The forms are kept only when the menu accepted the entries, so the stored list matches the
    // Commands on display.
    FUndockedForms.clear();
    if (FillLibraryMenu(menuItem, entries)) FUndockedForms = std::move(undocked);
}

Integer TQzWindowsLists::CountFormsOfClass(TClass formClass) {
    Integer count = 0;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        const TCustomForm* form = Screen->CustomForms(i);
        // A form already being destroyed is still listed by Screen but no longer counts.
        if (form->ClassType() == formClass && !form->ComponentState().Contains(csDestroying)) ++count;
    }
    return count;
}

// ---------------------------------------------------------------- docking

bool TQzWindowsLists::MoveListFrom(TQzFormHost* source, Integer key) {
    TQzWindowsLists* sourceLists = source ? source->WindowsLists() : nullptr;
    // A key that exists here or is missing in the source ends the move before anything has
    // changed.
    if (!sourceLists || key < 0 || FindList(key)) return false;
    TQzWindowsList* moving = sourceLists->FindList(key);
    if (!moving) return false;
    TQzWindowsList* target = AddList(key);
    TWinControl* hostControl = FScrollBox->HostControl();
    for (TQzCForm* companion : moving->FCompanions) {
        companion->SetWindowsList(target);
        target->FCompanions.push_back(companion);
        if (TCustomForm* form = companion->Form()) {
            // Components are freed with their owner, so a form left with the old one could
            // disappear together with the old host. Floating forms change owner but get no parent.
            if (form->Owner()) form->Owner()->RemoveComponent(form);
            hostControl->InsertComponent(form);
            if (!companion->Floating()) form->SetParent(hostControl);
        }
    }
    // The source must not keep a companion that now belongs elsewhere as its active one, or its
    // next SaveFocus would write to it.
    if (sourceLists->ActiveCForm() && moving->FindForm(sourceLists->ActiveCForm()->Form()))
        sourceLists->SetActiveCForm(nullptr);
    // Emptied before the deletion, because the destructor closes whatever forms it still finds.
    // The destructor also takes the old stack out of the source set.
    moving->FCompanions.clear();
    delete moving;
    return true;
}

// Gives the stack used before the active one, or -1 when there is none: with the order 2, 3, 1 and
// 1 active, the answer is 3.
Integer TQzWindowsLists::KeyBeforeActive() const {
    auto it = std::find(FStacks.begin(), FStacks.end(), ActiveList());
    return it == FStacks.end() || it == FStacks.begin() ? -1 : (*(it - 1))->Key();
}

// Moves the active stack into the scroll box of another form, which is created from formClass when
// none is given. The new stack is activated after the form is shown.
TQzCForm* TQzWindowsLists::UndockActiveList(TCustomForm* form, TClass formClass) {
    TQzWindowsList* active = ActiveList();
    if (!active) return nullptr;
    const Integer key = active->Key();
    // Read before the move, while the stack is still here; it becomes the suffix of the receiving
    // form's name.
    const String bottomName = active->Items(0) && active->Items(0)->Form() ? active->Items(0)->Form()->Name() : "";
    // The scroll box turns to the previous stack first, so it no longer shows a form that is about
    // to change hosts.
    SetActiveList(KeyBeforeActive());
    if (!form) form = MakeForm(formClass, GetMainForm());
    form->SetName(form->Name() + "_" + bottomName);
    TQzFormHost* host = FindNextScrollBox(form, nullptr);
    if (host && host->WindowsLists()) {
        host->WindowsLists()->MoveListFrom(FScrollBox, key);
        form->Show();
        host->WindowsLists()->SetActiveList(key);
    } else {
        form->Show();
    }
    return GetCForm(form);
}

// The way back from UndockActiveList: takes over the active stack of the given form. A key already
// present here is refused before the other set is touched.
bool TQzWindowsLists::DockList(TCustomForm* form) {
    TQzFormHost* host = FindNextScrollBox(form, nullptr);
    TQzWindowsLists* other = host ? host->WindowsLists() : nullptr;
    if (!other || !other->ActiveList()) return false;
    // Stored now, since the next SetActiveList changes the other set's active key.
    const Integer key = other->ActiveKey();
    if (FindList(key)) return false;
    other->SetActiveList(other->KeyBeforeActive());
    if (!MoveListFrom(host, key)) return false;
    SetActiveList(key);
    return true;
}
