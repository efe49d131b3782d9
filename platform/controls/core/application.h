#pragma once
// TApplication: the program's forms and its message loop. `Application` is
// the one instance.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/classes/component.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/hint_window.h"
#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/window_types.h"

using TExceptionEvent = TEvent<void(TObject* Sender, Exception* E)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using THelpContext = int;
// Answers whether the help was shown; CallHelp False keeps the help system out of it.
using THelpEvent = TEvent<bool(Word Command, intptr_t Data, bool& CallHelp)>;
enum : Word { HELP_CONTEXT = 0x0001 };
class TIcon;
class TBasicAction;
using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

class TApplication : public TComponent {
    QZ_OBJECT(TApplication, TComponent)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Starts the window system (its back end) before the first form.
    void Initialize();
    // Makes a form (or data module) of class F owned by the application,
    // reads its form files and points `reference` at it; the first form made
    // is the main form.
    template <class F>
    void CreateForm(F*& reference) {
        F* form = new F(this);
        reference = form;
        try {
            form->AfterConstruction();
        } catch (...) {
            reference = nullptr;
            delete form;
            throw;
        }
        if constexpr (std::is_base_of_v<TCustomForm, F>)
            if (!FMainForm) FMainForm = form;
    }
    // Shows the main form and handles messages until Terminate; then the
    // application ends: it frees the forms and data modules it owns, the
    // last made first and the main form last, so that each one's OnDestroy
    // runs and what it keeps is written while the window system stands.
    void Run();
    // Handles one message, or waits for one after OnIdle when none is there.
    void HandleMessage();
    // Handles every message that is there, without waiting.
    void ProcessMessages();
    // Ends Run (and any modal loop) once the messages queued now are handled.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Gives an exception that escaped a message handler to OnException;
    // without a handler an EAbort is silent and any other goes to
    // ShowException. Call it from a catch block.
    void HandleException(TObject* sender);
    // Reports the exception's message, with a full stop added when it ends
    // in a letter or digit, under the Title on the standard error stream.
    void ShowException(Exception* E);
    // The message ShowException reports.
    static String ExceptionMessageText(const Exception& E);

    // The hidden window that stands for the whole program: its caption is the
    // Title, minimising it (SC_MINIMIZE) minimises the program, and closing it
    // closes the main form. Made when first asked for.
    HWND Handle();
    // Hides every shown form and minimises the application window; Restore
    // shows them again and gives the activation back. The forms stay Visible.
    void Minimize();
    void Restore();
    bool Minimized() const { return FMinimized; }
    // The program's icon, which forms without one of their own show.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* value);
    // The program's own file (absolute).
    String ExeName() const;

    const String& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& value) { FHelpFile = value; }
    // Asks OnHelp for the help topic `context`. No help viewer exists on this
    // platform, so the answer is False whenever OnHelp leaves CallHelp set.
    bool HelpContext(THelpContext context);
    bool HelpCommand(Word command, intptr_t data);
    // The help file a help call is about: the active form's when it names
    // one, else HelpFile.
    String CurrentHelpFile() const;

    TCustomForm* MainForm() const { return FMainForm; }
    // The program's name for the user; the program file's name without its
    // extension until set. Also the application window's caption.
    String Title() const;
    void SetTitle(const String& value);

    // ---- hints ----
    // The long part of the hint of the control under the mouse (see
    // GetLongHint); setting it fires OnHint when it changes.
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    // False hides the hint and frees the hint window; hints show again after
    // it is set back to True (with a fresh window of HintWindowClass).
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    // How long the mouse rests on a control before its hint shows; how soon
    // the hint of the next control shows while one is showing; how long a
    // hint stays. In milliseconds.
    int HintPause() const { return FHintPause; }
    void SetHintPause(int value) { FHintPause = value; }
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int value) { FHintShortPause = value; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int value) { FHintHidePause = value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }
    TClass HintWindowClass() const { return FHintWindowClass; }
    // Hides the hint; the mouse must rest again before one shows.
    void CancelHint();
    // Hides the hint as a click does: none shows again before the pointer
    // has moved from where it is now. A display may report the pointer
    // again where it stands, when a window opens or closes under it.
    void CancelHintUntilMoved();
    // What a control hands on of its mouse messages (and CM_MOUSELEAVE):
    // they start, move and end hints.
    void HintMouseMessage(TControl* control, TMessage& message);

    // ---- actions ----
    // OnActionExecute (OnActionUpdate): true when it handled the action.
    bool ExecuteAction(TBasicAction* action);
    bool UpdateAction(TBasicAction* action);
    // Offers the action to the active form's controls, then to the main
    // form's (ExecuteAction or UpdateAction); true when one took it.
    bool DispatchAction(bool execute, TBasicAction* action);
    // What the application does when idle: the visible forms update the
    // actions of their controls and menus.
    void DoActionIdle();

    TExceptionEvent OnException;
    THelpEvent OnHelp;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TIdleEvent OnIdle;
    TActionEvent OnActionExecute;
    TActionEvent OnActionUpdate;
    TNotifyEvent OnHint;
    TShowHintEvent OnShowHint;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCustomForm;
    bool ProcessMessage(MSG& message);
    // The frame's keys for moving between its document windows.
    bool IsMDIMsg(const MSG& message) const;
    void Idle();
    void FormDestroyed(TCustomForm* form);
    void DestroyForms();
    void WndProc(TMessage& message);

    void StartHintTimer(int ms, bool show);
    void StopHintTimer();
    void HintTimerExpired();
    void ShowHintFor(TControl* control, TPoint cursorPos);
    void HideHint();
    void SetHintControl(TControl* control);

    TCustomForm* FMainForm = nullptr;
    String FHint;
    bool FShowHint = true;
    int FHintPause = 500;
    int FHintShortPause = 50;
    int FHintHidePause = 2500;
    TColor FHintColor = clInfoBk;
    TClass FHintWindowClass = THintWindow::StaticClass();
    THintWindow* FHintWindow = nullptr;
    TControl* FHintControl = nullptr;
    // The part of the hint control where moving the mouse keeps the hint
    // (screen coordinates).
    TRect FHintCursorRect;
    bool FHintActive = false;
    UINT_PTR FHintTimer = 0;
    bool FHintTimerShows = false;
    bool FHintLeftShowing = false;
    Cardinal FHintLeaveTick = 0;
    // Where the pointer was when a click ended the hint, while it is there.
    bool FHintWaitsForMove = false;
    TPoint FHintClickPos;
    bool FTerminated = false;
    String FTitle;
    HWND FHandle = nullptr;
    WNDPROC FObjectInstance = nullptr;
    bool FMinimized = false;
    // What Minimize hid, to show again, and the window active then.
    std::vector<HWND> FHiddenForms;
    HWND FActiveBeforeMinimize = nullptr;
    std::unique_ptr<TIcon> FIcon;
    String FHelpFile;
};

extern TApplication* Application;
