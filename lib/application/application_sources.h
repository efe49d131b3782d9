#pragma once
// The answers the foundation asks of the active application: its packages,
// paths and settings, its place in the start-up sequence and its exception
// reporting. Each source answers through whatever application is active at
// the time of the question, and says "none" while there is none.
#include <functional>

class TCustomForm;
class TQzCApplication;

// Idempotent; every application component calls it when it is made.
void InstallApplicationSources();
// The hosts that tell "no active application" by their absence follow the
// application list.
void UpdateActiveSources();
// The last application component is gone: the next one gets the whole start
// sequence again (OnInitLoaded, OnBeforeLoaded, OnAfterLoaded).
void ResetApplicationLoadSequence();
// Fires the active application's OnAfterLoaded once per start sequence; a
// requested termination ends the program and is answered True. The form
// companion calls it once MinTimeLoad has passed.
bool RunAfterLoaded();
bool AfterLoadedDone();
// True the first time per start sequence: the start-up wait runs then.
bool BeginStartUpWait();

// The deferred load gives every form read at run time a companion through
// this maker; nil puts back the library's own (EnsureFormCompanion).
using TQzFormCompanionMaker = std::function<void(TCustomForm* form)>;
void SetFormCompanionMaker(TQzFormCompanionMaker maker);

// The library's own dialogs (message boxes, help window, calendar,
// calculator, picture editor) sit above the application: their layer says how
// they are put in and taken out. The first application component puts them
// in and the last one takes them out; without them the routines keep the
// dialogs they had.
struct TQzLibraryDialogs {
    std::function<void()> Install;
    std::function<void()> Remove;
};
void SetLibraryDialogs(TQzLibraryDialogs dialogs);
void InstallLibraryDialogs();
void RemoveLibraryDialogs();

// Every form that has a companion takes the active application's Scaled.
void SetCompanionFormsScaled(bool value);
