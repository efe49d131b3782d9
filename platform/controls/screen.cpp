/*
 * Keeps the program's forms in activation order, along with the form and control active now. A new
 * form joins at the back, activating one moves it to the front, and removing a form or destroying
 * the active control clears pointers that would otherwise dangle. Change events run after the
 * field they report on is updated, so a handler reads the new value.
 */
#include "platform/controls/screen.h"

#include <algorithm>

#include "platform/controls/form.h"
#include "platform/graphics/dc.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/windows.h"

TScreen* Screen = new TScreen(nullptr);

QZ_DEFINE_CLASS(TScreen)

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() = default;

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FForms[index];
}

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    if (FActiveControl && GetParentForm(FActiveControl) == form) FActiveControl = nullptr;
    if (FActiveForm == form) {
        FActiveForm = nullptr;
        if (OnActiveFormChange) OnActiveFormChange(this);
    }
}

void TScreen::SetActiveForm(TCustomForm* form) {
    // The rotation moves the form to the front and keeps the others in order: A B C with C
    // activated becomes C A B. A form not in the list moves nothing, yet still becomes the active
    // one below.
    auto it = std::find(FForms.begin(), FForms.end(), form);
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
    if (form == FActiveForm) return;
    FActiveForm = form;
    if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TCustomForm* form, TWinControl* control) {
    SetActiveForm(form);
    if (control == FActiveControl) return;
    FActiveControl = control;
    if (OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::ControlDestroyed(TWinControl* control) {
    if (control != FActiveControl) return;
    FActiveControl = nullptr;
    if (OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::SetCursor(TCursor value) {
    if (value == FCursor) return;
    FCursor = value;
    TPoint p;
    GetCursorPos(&p);
    if (value != crDefault) ::SetCursor(CursorHandle(value));
    else SetCursorPos(p.X, p.Y);  // the window under the pointer chooses again
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

int TScreen::PixelsPerInch() const {
    HDC dc = GetDC(nullptr);
    const int result = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return result;
}
