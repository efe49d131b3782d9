#pragma once
// Answering the modal forms a test opens from inside their own loops: the
// test says beforehand what to do once the next form of a class is active.
#include <functional>

#include "platform/controls/core/screen.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/object.h"
#include "platform/windows/headless_backend.h"

// Runs `act` once the next form of class F is active (a file dialog, a
// message box, a modal editor).
template <class F>
void WhenActive(std::function<void(F&)> act) {
    Screen->OnActiveFormChange = [act](TObject*) {
        if (auto* form = As<F>(Screen->ActiveForm())) {
            const std::function<void(F&)> once = act;  // clearing the handler frees this closure
            Screen->OnActiveFormChange = nullptr;
            once(*form);
        }
    };
}

// The next file dialog is given `typed` and Enter.
inline void TypeIntoNextFileDialog(THeadlessBackend& display, const String& typed) {
    WhenActive<TFileDialogForm>([&display, typed](TFileDialogForm&) {
        display.TypeText(typed);
        display.KeyDown(VK_RETURN);
        display.KeyUp(VK_RETURN);
    });
}

// The next file dialog is closed with Escape.
inline void CancelNextFileDialog(THeadlessBackend& display) {
    WhenActive<TFileDialogForm>([&display](TFileDialogForm&) {
        display.KeyDown(VK_ESCAPE);
        display.KeyUp(VK_ESCAPE);
    });
}
