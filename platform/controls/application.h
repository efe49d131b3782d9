#pragma once
// TApplication: the program's forms and its message loop. `Application` is
// the one instance.
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/controls/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/window_types.h"

using TExceptionEvent = TEvent<void(TObject* Sender, Exception* E)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
    QZ_OBJECT(TApplication, TComponent)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Starts the window system (its back end) before the first form.
    void Initialize();
    // Makes a form of class F owned by the application, reads its form
    // files and points `reference` at it; the first form made is the main form.
    template <class F> void CreateForm(F*& reference) {
        F* form = new F(this);
        reference = form;
        try {
            form->AfterConstruction();
        } catch (...) {
            reference = nullptr;
            delete form;
            throw;
        }
        if (!FMainForm) FMainForm = form;
    }
    // Shows the main form and handles messages until Terminate.
    void Run();
    // Handles one message, or waits for one after OnIdle when none is there.
    void HandleMessage();
    // Handles every message that is there, without waiting.
    void ProcessMessages();
    // Ends Run (and any modal loop) once the messages queued now are handled.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Gives an exception that escaped a message handler to OnException;
    // without a handler an EAbort is silent and any other is reported on
    // the standard error stream. Call it from a catch block.
    void HandleException(TObject* sender);

    TCustomForm* MainForm() const { return FMainForm; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }

    TExceptionEvent OnException;
    TIdleEvent OnIdle;

private:
    friend class TCustomForm;
    bool ProcessMessage(MSG& message);
    void Idle();
    void FormDestroyed(TCustomForm* form);

    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    String FTitle;
};

extern TApplication* Application;
