#pragma once
// Start-up and shut-down of the library: everything its components share,
// made once per process before the first form is read, in a fixed order
// (the package lock, the master message, QzScreen, the global lists, the
// start-up steps of the folders above this one: the default sets, the
// graphic and clipboard formats; then the thread hooks), and taken down
// again at process exit.
//
// Start-up runs on the first call of InitializeQzMain: every link object
// (so every library component) calls it when it is made, and so may a
// program before it makes anything. The first start-up arranges for
// FinalizeQzMain to run at process exit. Both must run on the GUI thread.
#include <functional>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TControl;
class TQzCApplication;
class TQzCForm;
class TStringList;

// Does nothing once the library has started.
void InitializeQzMain();
// Sets the hooks through which the lower layers of the library reach the
// upper ones; the first start-up of a process calls it. The library's top
// layer defines it (lib/installation).
void InstallLayerHooks();
// What a folder above this one makes at each start-up and frees at each
// shut-down; InstallLayerHooks adds the steps, which start in the order
// added and finish in the reverse order. Finish may be empty.
struct TQzStartupStep {
    std::function<void()> Start;
    std::function<void()> Finish;
};
void AddStartupStep(TQzStartupStep step);
// Does nothing unless the library has started; it may start again afterwards.
void FinalizeQzMain();
bool QzMainInitialized();

// Panels and form companions paint through an off-screen bitmap only when
// the clip box's area is above 0 and below this many square pixels
// (40,000,000 at start-up). Setting it does nothing before the start.
Integer DoubleBufferAreaLimit();
void SetDoubleBufferAreaLimit(Integer value);
bool CanDoubleBuffer(HDC dc);
bool CanDoubleBuffer(const TRect& clipBox);

// The lists below exist from start-up to shut-down and are null outside.
// Buttons whose click handler is running: a button learns through it that
// its own click freed it.
std::vector<TControl*>* ClickingButtons();
// Every application component in creation order; the first is the active one.
std::vector<TQzCApplication*>* ApplicationList();
// Every form companion, the most recently looked-up first.
std::vector<TQzCForm*>* CompanionList();
// Caches of the locale's short and long day and month names, empty at start-up.
TStringList* ShortDayNames();
TStringList* LongDayNames();
TStringList* ShortMonthNames();
TStringList* LongMonthNames();
