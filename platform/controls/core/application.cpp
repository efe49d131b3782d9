#include "platform/controls/core/application.h"

#include "platform/controls/core/data_module.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/lower_layer_hooks.h"
#include "platform/controls/core/main_icon.h"
#include "platform/graphics/icon.h"
#include "platform/windows/backend.h"
#include "platform/windows/mdi.h"
#include "platform/windows/windows.h"

TApplication* Application = new TApplication(nullptr);

void HandleWindowProcException(TObject* sender) { Application->HandleException(sender); }

QZ_DEFINE_CLASS(TApplication)

TApplication::TApplication(TComponent* owner) : TComponent(owner), FIcon(std::make_unique<TIcon>()) {
    LoadMainIcon(*FIcon);
    InstallLowerLayerHooks();
}

TApplication::~TApplication() {
    DestroyForms();
    if (FHandle) DestroyWindow(FHandle);
    if (FObjectInstance) FreeObjectInstance(FObjectInstance);
}

void TApplication::Initialize() { Backend(); }

void TApplication::Run() {
    if (FMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
    DestroyForms();
}

void TApplication::DestroyForms() {
    // The hint window is the application's too, and must not outlive the
    // control it shows for.
    SetShowHint(false);
    StopHintTimer();
    Destroying();
    // A form freed by the program before (caFree) has left the list, and one
    // may free others as it goes: the list is read again for every form.
    // The main form goes last of the forms, since the others keep their
    // places in what it holds; the application's other components (its
    // timers) outlive every form, for a box a form shows as it goes.
    const auto isForm = [](TComponent* component) {
        return dynamic_cast<TCustomForm*>(component) || dynamic_cast<TDataModule*>(component);
    };
    while (ComponentCount() > 0) {
        TComponent* next = nullptr;
        for (int i = ComponentCount() - 1; i >= 0 && !next; --i)
            if (Components(i) != FMainForm && isForm(Components(i))) next = Components(i);
        if (!next && FMainForm && FMainForm->Owner() == this) next = FMainForm;
        if (!next) next = Components(ComponentCount() - 1);
        delete next;
    }
}

bool TApplication::ProcessMessage(MSG& message) {
    if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    if (message.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    if (IsMDIMsg(message)) return true;
    TranslateMessage(&message);
    DispatchMessage(&message);
    return true;
}

bool TApplication::IsMDIMsg(const MSG& message) const {
    return FMainForm && FMainForm->FormStyle() == fsMDIForm && FMainForm->ClientHandle() &&
           TranslateMDISysAccel(FMainForm->ClientHandle(), message);
}

void TApplication::HandleMessage() {
    MSG message;
    if (!ProcessMessage(message)) Idle();
}

void TApplication::ProcessMessages() {
    MSG message;
    while (ProcessMessage(message)) {}
}

void TApplication::Idle() {
    bool done = true;
    try {
        if (OnIdle) OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
    if (done) {
        DoActionIdle();
        WaitMessage();
    }
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleException(TObject* sender) {
    try {
        throw;
    } catch (Exception& e) {
        // An abort is silent: whoever raised it has told the user already.
        if (dynamic_cast<EAbort*>(&e)) return;
        if (OnException) OnException(sender, &e);
        else ShowException(&e);
    } catch (std::exception& e) {
        Exception wrapped(e.what());
        if (OnException) OnException(sender, &wrapped);
        else ShowException(&wrapped);
    } catch (...) {
        Exception unknown("Unknown exception");
        if (OnException) OnException(sender, &unknown);
        else ShowException(&unknown);
    }
}

void TApplication::FormDestroyed(TCustomForm* form) {
    if (form == FMainForm) FMainForm = nullptr;
}
