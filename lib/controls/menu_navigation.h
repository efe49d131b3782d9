#pragma once
// Moves the selection through the open grids of a menu, opens and closes
// submenus and runs items, from keys (given to the current level) and from
// the mouse (given to the grid under the cursor); keeps the hint of the item
// under the mouse and the three shared menu timers (hover scan, scroll, flat
// hot-tracking).
#include "platform/rtl/geometry.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/types.h"

class TQzMenuItem;

// Going backwards (forwards) from `start` (-1: from the end, or the start)
// over shown children that are not separators; wraps unless `start` is -1
// or the grid scrolls; -1 when none.
int PrevIndex(TQzMenuItem* g, int start);
int NextIndex(TQzMenuItem* g, int start);
void SelectPrevChild(TQzMenuItem* g);
void SelectNextChild(TQzMenuItem* g);
bool HotHasSubMenu(TQzMenuItem* g);
void OpenHotChild(TQzMenuItem* g, int index);
void OpenHotPath(TQzMenuItem* g);
// Closes the menu and posts the item's click.
void RunItem(TQzMenuItem* child);
bool ColumnLeft(TQzMenuItem* g);
bool ColumnRight(TQzMenuItem* g);

// Enter, Esc and the arrows on the current level; `key` becomes 0.
void HandleKey(TQzMenuItem* g, Word& key);
bool HandleMnemonic(TQzMenuItem* g, Word key);

void MenuMouseDown(TQzMenuItem* g, bool right, TShiftState shift, int x, int y);
void MenuMouseMove(TQzMenuItem* g, TShiftState shift, int x, int y);
void MenuMouseUp(TQzMenuItem* g, bool right, int x, int y);
void MenuMouseLeave(TQzMenuItem* g);
void BarHover(TQzMenuItem* g);
// A wheel turn over the grid's window: back for positive deltas.
void MenuWheel(TQzMenuItem* g, int delta);

void SetHintIndex(TQzMenuItem* g, int index);
// Whether the item under the pointer has its submenu open: its hint would
// cover that submenu.
bool HintHidden(TQzMenuItem* g);
void StartFlatTimer(TQzMenuItem* g);
void StopFlatTimer(TQzMenuItem* g);
// Forgets `g` in the shared timers (its grid closes).
void StopTimersOf(TQzMenuItem* g);
// Frees the shared timers (the last menu went away).
void FreeMenuTimers();
