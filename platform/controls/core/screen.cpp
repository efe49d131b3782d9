/*
 * Keeps the program's forms and data modules, the active form and control, the screen cursor and
 * the font list, and answers questions about the desktop. FForms holds the forms by latest
 * activation, while their z-order is worked out from the windows on each request. The events for a
 * changed active form or control fire after the field they announce is set, so a handler reads the
 * new value. Monitor lookups go through CurrentMonitors, which first compares its cached objects
 * with the system.
 */
#include "platform/controls/core/screen.h"

#include <algorithm>

#include "platform/classes/string_list.h"
#include "platform/controls/core/data_module.h"
#include "platform/controls/core/form.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/font_enum.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"
#include "platform/windows/metrics.h"
#include "platform/windows/windows.h"

// Built during static initialisation: a static initialiser in another source file may run earlier
// and still find a null pointer here.
TScreen* Screen = new TScreen(nullptr);

QZ_DEFINE_CLASS(TScreen)
QZ_DEFINE_CLASS(TScreenMonitor)

namespace {

[[noreturn]] void RaiseIndex(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Asked anew on each call, so bounds and work area follow a change of resolution while the
// TScreenMonitor object stays the same.
MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info;
    GetMonitorInfo(monitor, &info);
    return info;
}

DWORD MonitorFlags(TMonitorDefaultTo defaultTo) {
    switch (defaultTo) {
        case mdNull: return MONITOR_DEFAULTTONULL;
        case mdPrimary: return MONITOR_DEFAULTTOPRIMARY;
        default: return MONITOR_DEFAULTTONEAREST;
    }
}

}  // namespace

bool TScreenMonitor::Primary() const { return (InfoOf(FHandle).dwFlags & MONITORINFOF_PRIMARY) != 0; }

TRect TScreenMonitor::BoundsRect() const { return InfoOf(FHandle).rcMonitor; }

TRect TScreenMonitor::WorkareaRect() const { return InfoOf(FHandle).rcWork; }

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

// Defined here and not in the header, where TStringList is only declared: destroying FFonts needs
// the complete type.
TScreen::~TScreen() = default;

// ---------------------------------------------------------------- forms

std::vector<TCustomForm*> TScreen::FormsInZOrder() const {
    // Windows that belong to no form in FForms are passed over; returning true from the callback
    // keeps the enumeration going.
    std::vector<TCustomForm*> ordered;
    auto known = [&](HWND window) -> TCustomForm* {
        TCustomForm* form = As<TCustomForm>(FindControl(window));
        return form && std::find(FForms.begin(), FForms.end(), form) != FForms.end() ? form : nullptr;
    };
    EnumWindows([&](HWND window) {
        TCustomForm* form = known(window);
        if (!form) return true;
        ordered.push_back(form);
        if (HWND client = form->ClientHandle())
            for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (TCustomForm* document = known(child)) ordered.push_back(document);
        return true;
    });
    // Forms not met among the windows follow in activation order. The result therefore holds at
    // least CustomFormCount() entries, which the index check in CustomForms relies on.
    for (TCustomForm* form : FForms)
        if (std::find(ordered.begin(), ordered.end(), form) == ordered.end()) ordered.push_back(form);
    return ordered;
}

int TScreen::FormCount() const {
    return static_cast<int>(std::count_if(FForms.begin(), FForms.end(), [](TCustomForm* f) { return Is<TForm>(f); }));
}

TForm* TScreen::Forms(int index) const {
    // The index counts down only at a TForm, as the test for f comes first: with a plain custom
    // form, then A, then B, index 1 gives B.
    if (index >= 0)
        for (TCustomForm* form : FormsInZOrder())
            if (TForm* f = As<TForm>(form); f && index-- == 0) return f;
    RaiseIndex(index);
}

TCustomForm* TScreen::CustomForms(int index) const {
    if (index < 0 || index >= CustomFormCount()) RaiseIndex(index);
    return FormsInZOrder()[index];
}

TDataModule* TScreen::DataModules(int index) const {
    if (index < 0 || index >= DataModuleCount()) RaiseIndex(index);
    return FDataModules[size_t(index)];
}

// Forms are searched before data modules, so a form wins over a data module of the same name, and
// among forms the most recently activated one wins.
TComponent* TScreen::FindGlobalComponent(const String& name) const {
    for (TCustomForm* form : FForms)
        if (SameText(form->Name(), name)) return form;
    for (TDataModule* dataModule : FDataModules)
        if (SameText(dataModule->Name(), name)) return dataModule;
    return nullptr;
}

// A new form starts at the end, as the least recently activated, until SetActiveForm moves it to
// the front.
void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveDataModule(TDataModule* dataModule) {
    FDataModules.erase(std::remove(FDataModules.begin(), FDataModules.end(), dataModule), FDataModules.end());
}

void TScreen::RemoveForm(TCustomForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    // Must not outlast the form, or ActiveControl() would return a pointer into a form that is
    // gone. OnActiveControlChange is not called here.
    if (FActiveControl && GetParentForm(FActiveControl) == form) FActiveControl = nullptr;
    if (FActiveForm == form) {
        FActiveForm = nullptr;
        if (OnActiveFormChange) OnActiveFormChange(this);
    }
}

void TScreen::SetActiveForm(TCustomForm* form) {
    auto it = std::find(FForms.begin(), FForms.end(), form);
    // Moves the form to the front and keeps the order of the others: A, B, C with C activated
    // becomes C, A, B. A form not in the list, or null, changes no order.
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
    if (form == FActiveForm) return;
    FActiveForm = form;
    if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TCustomForm* form, TWinControl* control) {
    // The form comes first, so an OnActiveFormChange handler still sees the previous
    // ActiveControl.
    SetActiveForm(form);
    if (control == FActiveControl) return;
    FActiveControl = control;
    if (OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::ControlDestroyed(TWinControl* control) {
    if (control != FActiveControl) return;
    // Cleared before the event, so that a handler cannot reach the control being destroyed through
    // ActiveControl().
    FActiveControl = nullptr;
    if (OnActiveControlChange) OnActiveControlChange(this);
}

// ---------------------------------------------------------------- cursors

void TScreen::SetCursor(TCursor value) {
    if (value == FCursor) return;
    FCursor = value;
    TPoint p;
    GetCursorPos(&p);
    if (value != crDefault) ::SetCursor(Cursors(value));
    else SetCursorPos(p.X, p.Y);  // the window under the pointer chooses again
}

HCURSOR TScreen::Cursors(TCursor index) const {
    // The program's own entries come before the stock shapes, so one set under a stock number
    // replaces that shape until it is erased.
    auto it = FCursors.find(index);
    return it != FCursors.end() ? it->second : StockCursorHandle(index);
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
    // Only the handle is stored: replacing or erasing an entry does not destroy the cursor.
    if (cursor) FCursors[index] = cursor;
    else FCursors.erase(index);
}

// ---------------------------------------------------------------- fonts

TStrings* TScreen::Fonts() {
    // The list is filled once and then kept, so fonts installed later do not show up in it.
    if (FFonts) return FFonts.get();
    FFonts = std::make_unique<TStringList>();
    // Set before the first Add, so that a family reported more than once is kept once.
    FFonts->SetSorted(true);
    FFonts->SetDuplicates(dupIgnore);
    HDC dc = GetDC(nullptr);
    EnumFontFamilies(dc, nullptr, [&](const LOGFONT& font, const TEXTMETRIC&, unsigned) {
        FFonts->Add(font.lfFaceName);
        return 1;
    });
    ReleaseDC(nullptr, dc);
    return FFonts.get();
}

// ---------------------------------------------------------------- the desktop

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

int TScreen::DesktopLeft() const { return GetSystemMetrics(SM_XVIRTUALSCREEN); }

int TScreen::DesktopTop() const { return GetSystemMetrics(SM_YVIRTUALSCREEN); }

int TScreen::DesktopWidth() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }

int TScreen::DesktopHeight() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

TRect TScreen::DesktopRect() const {
    // Left and top can be negative: with a desktop starting at -1920 and 3840 wide, the right edge
    // is 1920.
    return TRect{DesktopLeft(), DesktopTop(), DesktopLeft() + DesktopWidth(), DesktopTop() + DesktopHeight()};
}

TRect TScreen::WorkAreaRect() const {
    TRect area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int TScreen::PixelsPerInch() const {
    HDC dc = GetDC(nullptr);
    const int result = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return result;
}

// ---------------------------------------------------------------- monitors

const std::vector<std::unique_ptr<TScreenMonitor>>& TScreen::CurrentMonitors() const {
    std::vector<HMONITOR> handles;
    EnumDisplayMonitors(nullptr, [&](HMONITOR monitor, const TRect&) {
        handles.push_back(monitor);
        return true;
    });
    // Count, handles and their order must all match. The size is compared first, which keeps the
    // index into FMonitors within bounds.
    bool same = handles.size() == FMonitors.size();
    for (size_t i = 0; same && i < handles.size(); ++i) same = FMonitors[i]->Handle() == handles[i];
    if (!same) {
        // Frees all the old objects, even for monitors that are still there, so pointers handed
        // out earlier end here.
        FMonitors.clear();
        for (size_t i = 0; i < handles.size(); ++i)
            FMonitors.push_back(std::make_unique<TScreenMonitor>(handles[i], static_cast<int>(i)));
    }
    return FMonitors;
}

int TScreen::MonitorCount() const { return static_cast<int>(CurrentMonitors().size()); }

TScreenMonitor* TScreen::Monitors(int index) const {
    const auto& monitors = CurrentMonitors();
    if (index < 0 || index >= static_cast<int>(monitors.size())) RaiseIndex(index);
    return monitors[index].get();
}

TScreenMonitor* TScreen::FindMonitor(HMONITOR handle) const {
    // Null is what the system returns for mdNull when no monitor matches, and it is passed on to
    // the caller.
    if (!handle) return nullptr;
    for (const auto& monitor : CurrentMonitors())
        if (monitor->Handle() == handle) return monitor.get();
    return nullptr;
}

TScreenMonitor* TScreen::PrimaryMonitor() const {
    for (const auto& monitor : CurrentMonitors())
        if (monitor->Primary()) return monitor.get();
    return nullptr;
}

TScreenMonitor* TScreen::MonitorFromRect(const TRect& rect, TMonitorDefaultTo defaultTo) const {
    return FindMonitor(::MonitorFromRect(rect, MonitorFlags(defaultTo)));
}

TScreenMonitor* TScreen::MonitorFromWindow(HWND window, TMonitorDefaultTo defaultTo) const {
    return FindMonitor(::MonitorFromWindow(window, MonitorFlags(defaultTo)));
}
