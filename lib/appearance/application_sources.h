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
// requested termination ends the program. The form companion calls it once
// MinTimeLoad has passed.
void RunAfterLoaded();
bool AfterLoadedDone();

// The deferred load gives every form read at run time a companion through
// this maker, which the form companion installs when it comes.
using TQzFormCompanionMaker = std::function<void(TCustomForm* form)>;
void SetFormCompanionMaker(TQzFormCompanionMaker maker);

// Every form that has a companion takes the active application's Scaled.
void SetCompanionFormsScaled(bool value);
