/*
 * Delivers one registered window message, told apart by the code in WParam, to controls, forms and
 * links. Direct sends go through Perform, while the broadcasts to links go through
 * ForEachRegisteredLink and NotifyIfReady, which passes over links that are inactive, updating or
 * being destroyed. Handlers may close forms or drop listeners, so the form and hint broadcasts
 * walk a copy and look each entry up in the live list before sending. The hint listeners and the
 * last hint text are the only state kept between calls.
 */
#include "lib/foundation/runtime/master_messages.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lib/foundation/runtime/link_objects.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/control.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Made by the first registration, freed when the last listener leaves.
std::unique_ptr<std::vector<TControl*>> hintListeners;
String lastBroadcastHint;

}  // namespace

// Windows gives the same number for the same name throughout a session, so one registration kept
// in a static is enough.
UINT MasterMessage() {
    static const UINT message = RegisterWindowMessage("__Qz_MessageMaster__");
    return message;
}

LRESULT SendMasterMessage(TControl* control, Integer code, LPARAM param) {
    return control->Perform(MasterMessage(), static_cast<WPARAM>(code), param);
}

void NotifyForm(TCustomForm* form, Integer code, LPARAM param) {
    SendMasterMessage(form, code, param);
    ForEachRegisteredLink([&](TQzLinkEvt& link) {
        // After the send above, the form serves only as an address to compare with, so a handler
        // that freed it does no harm here.
        if (link.GetForm() == form) link.NotifyIfReady(code, reinterpret_cast<void*>(param));
    });
}

void NotifyAllForms(Integer code, LPARAM param) {
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
    for (TCustomForm* form : forms) {
        // A form closed by an earlier notification is skipped.
        bool open = false;
        for (int i = 0; i < Screen->FormCount() && !open; ++i) open = Screen->Forms(i) == form;
        if (open) NotifyForm(form, code, param);
    }
}

void NotifyAllLinks(Integer code, LPARAM param) {
    ForEachRegisteredLink([&](TQzLinkEvt& link) { link.NotifyIfReady(code, reinterpret_cast<void*>(param)); });
}

// Collected from the inside out and walked backwards. For a control on a page of a page control
// the order is form, page control, page, control, so an outer page is shown before an inner one.
void NotifyParentChain(TControl* control) {
    std::vector<TControl*> chain;
    for (TControl* c = control; c; c = c->Parent()) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) SendMasterMessage(*it, mmcShowControlPage, 0);
}

void ValidateFormControls(TCustomForm* form) {
    if (!form) return;
    std::vector<TWinControl*> controls;
    form->GetTabOrderList(controls);
    for (TWinControl* control : controls) {
        // Runs only when the send below throws. The pages are shown first because a control on a
        // hidden page cannot take the focus. The exception also ends the loop, so later controls
        // are not checked.
        TScopeFail undoOnError([&] {
            NotifyParentChain(control);
            if (control->CanFocus()) control->SetFocus();
        });
        SendMasterMessage(control, mmcValidate, 0);
    }
}

void NotifyChildrenResize(TWinControl* control) {
    // Copied first, so a handler that adds, removes or reorders children does not upset the
    // indexes.
    std::vector<TControl*> children;
    for (int i = 0; i < control->ControlCount(); ++i) children.push_back(control->Controls(i));
    for (TControl* child : children) SendMasterMessage(child, mmcParentResized, 0);
}

TCustomForm* FindParentForm(const TControl* control) {
    if (!control) return nullptr;
    for (TWinControl* parent = control->Parent(); parent; parent = parent->Parent())
        if (auto* form = As<TCustomForm>(parent)) return form;
    return nullptr;
}

void NotifyMouseListeners(TControl* control, UINT msg) {
    // Those that listen now are asked, each only while it is still registered
    // (so active) and still listens: a callback may change the lists or free links.
    const auto listens = [](const TQzLinkEvt& link) { return bool(link.OnMouse); };
    ForEachRegisteredLink(
        [&](TQzLinkEvt& link) {
            if (listens(link)) link.FireMouse(control, msg);
        },
        listens);
}

// A second registration is ignored, so one UnregisterHintListener is enough to leave.
void RegisterHintListener(TControl* control) {
    if (!hintListeners) hintListeners = std::make_unique<std::vector<TControl*>>();
    if (std::find(hintListeners->begin(), hintListeners->end(), control) == hintListeners->end())
        hintListeners->push_back(control);
}

void UnregisterHintListener(TControl* control) {
    if (!hintListeners) return;
    std::erase(*hintListeners, control);
    if (hintListeners->empty()) hintListeners.reset();
}

void BroadcastHintChange() {
    if (!hintListeners || Application->Hint() == lastBroadcastHint) return;
    // Recorded before sending, so a listener that causes another broadcast of the same text does
    // not start a loop. While nobody listens, nothing is recorded.
    lastBroadcastHint = Application->Hint();
    const std::vector<TControl*> listeners = *hintListeners;
    // The list pointer is tested each time because the last listener to leave frees the list.
    for (TControl* listener : listeners)
        if (hintListeners && std::find(hintListeners->begin(), hintListeners->end(), listener) != hintListeners->end())
            SendMasterMessage(listener, mmcHintChanged, 0);
}

void ResetHintBroadcast() { lastBroadcastHint.clear(); }
