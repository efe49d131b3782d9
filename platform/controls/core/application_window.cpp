// The application window, minimising and restoring the whole program, its
// title, icon and file, help requests, and the default report of an exception.
#include <cctype>
#include <iostream>

#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/files.h"
#include "platform/windows/windows.h"

namespace {

constexpr const char* ApplicationClass = "TApplication";

LRESULT ApplicationDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

String TApplication::ExceptionMessageText(const Exception& E) {
    String text = E.Message();
    // A message that ends in a letter or digit is a sentence without its
    // stop (a non-ASCII character is taken for a letter); punctuation at the
    // end is left as it is.
    if (text.empty()) return text;
    const unsigned char last = static_cast<unsigned char>(text.back());
    if (last >= 0x80 || std::isalnum(last)) text += '.';
    return text;
}

void TApplication::ShowException(Exception* E) { std::cerr << Title() << ": " << ExceptionMessageText(*E) << '\n'; }

String TApplication::ExeName() const { return ParamStr(0); }

String TApplication::Title() const {
    if (!FTitle.empty()) return FTitle;
    return ChangeFileExt(ExtractFileName(ExeName()), "");
}

void TApplication::SetTitle(const String& value) {
    FTitle = value;
    if (FHandle && IsWindow(FHandle)) SetWindowText(FHandle, Title());
}

void TApplication::SetIcon(TIcon* value) { FIcon->Assign(value); }

HWND TApplication::Handle() {
    // A window of an earlier window system (tests start fresh ones) is gone.
    if (FHandle && IsWindow(FHandle)) return FHandle;
    WNDCLASS probe;
    if (!GetClassInfo(ApplicationClass, probe)) {
        WNDCLASS cls;
        cls.lpfnWndProc = ApplicationDefaultProc;
        cls.lpszClassName = ApplicationClass;
        RegisterClass(cls);
    }
    FMinimized = false;
    FHiddenForms.clear();
    FHandle =
        CreateWindowEx(0, ApplicationClass, Title(),
                       WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr);
    if (!FHandle) throw EOutOfResources("Error creating window");
    if (!FObjectInstance) FObjectInstance = MakeObjectInstance(TWndMethod(this, &TApplication::WndProc));
    SetWindowLongPtr(FHandle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FObjectInstance));
    return FHandle;
}

void TApplication::WndProc(TMessage& message) {
    try {
        switch (message.Msg) {
            case WM_SYSCOMMAND:
                switch (message.WParam & 0xFFF0) {
                    case SC_MINIMIZE: Minimize(); return;
                    case SC_RESTORE: Restore(); return;
                    default: break;
                }
                break;
            case WM_SIZE:
                // Restored from outside (the taskbar button).
                if (message.WParam == SIZE_RESTORED && FMinimized && IsWindowVisible(FHandle)) Restore();
                break;
            case WM_CLOSE:
                if (FMainForm) FMainForm->Close();
                return;
            default: break;
        }
        message.Result = DefWindowProc(FHandle, message.Msg, message.WParam, message.LParam);
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::Minimize() {
    HWND window = Handle();
    if (FMinimized) return;
    FMinimized = true;
    FActiveBeforeMinimize = GetActiveWindow();
    // Hiding one form activates the next, which reorders Screen's list: the
    // windows are picked first and hidden afterwards.
    FHiddenForms.clear();
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form->Parent() || !form->HandleAllocated()) continue;
        if (IsWindowVisible(form->Handle())) FHiddenForms.push_back(form->Handle());
    }
    for (HWND formWindow : FHiddenForms) ShowWindow(formWindow, SW_HIDE);
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (!FMinimized || !FHandle || !IsWindow(FHandle)) return;
    FMinimized = false;
    ShowWindow(FHandle, SW_HIDE);
    // From the bottom up, so that the z-order comes back as it was.
    for (auto it = FHiddenForms.rbegin(); it != FHiddenForms.rend(); ++it)
        if (IsWindow(*it)) ShowWindow(*it, SW_SHOWNA);
    FHiddenForms.clear();
    if (FActiveBeforeMinimize && IsWindow(FActiveBeforeMinimize)) SetActiveWindow(FActiveBeforeMinimize);
    FActiveBeforeMinimize = nullptr;
    if (OnRestore) OnRestore(this);
}

String TApplication::CurrentHelpFile() const {
    const TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
    return form && !form->HelpFile().empty() ? form->HelpFile() : FHelpFile;
}

bool TApplication::HelpContext(THelpContext context) { return HelpCommand(HELP_CONTEXT, context); }

bool TApplication::HelpCommand(Word command, intptr_t data) {
    bool callHelp = true;
    bool shown = false;
    if (OnHelp) shown = OnHelp(command, data, callHelp);
    return callHelp ? false : shown;
}
