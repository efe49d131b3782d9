#pragma once
// What the grid remembers between keys, clicks and its in-place editor: the
// open editor and the control behind it, the flags that keep a commit from
// running twice, the incremental search and the guards of a focus change.
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/controls/core/control.h"
#include "platform/rtl/types.h"

class TDataSource;
class TQzCustomGridColumn;
class TQzCustomGridNode;
class TQzTimer;
class TWinControl;

struct TQzGridEditorState {
    TQzGridEditorState();
    ~TQzGridEditorState();

    bool Open = false;
    // The editor is being set up: its control already counts as open.
    bool Opening = false;
    Integer Col = -1;
    Integer Row = -1;
    // The control of the open editor, or of the last one; nil for kinds
    // that show no control.
    TWinControl* Control = nullptr;
    // The controls the grid made, one per kind, used again by every editor
    // of that kind: none is freed while a key of its own may still run.
    std::vector<TWinControl*> OwnControls;
    // The window procedures of the controls the grid's stands in for.
    std::vector<std::pair<TWinControl*, TWndMethod>> SavedWndProcs;
    // How deep the grid's stand-in procedures run: they are put back only
    // once the outermost call returned.
    Integer WndProcDepth = 0;
    // Something was typed into the editor since it opened or was committed.
    bool Modified = false;
    // A commit runs: one re-entered from an editor event does nothing.
    bool Committing = false;
    // A mouse resize runs: the editor is moved, never closed.
    bool KeepOpen = false;
    // The row's node the editor was opened on: an editor writes into that
    // record only, never into one a move of the rows put under it.
    TQzCustomGridNode* RecordNode = nullptr;
    // The cell a commit writes to; cleared when either goes away meanwhile.
    TQzCustomGridColumn* CommitColumn = nullptr;
    TQzCustomGridNode* CommitNode = nullptr;
    // The editor's validation already put the commit's value into the cell.
    bool CommitStored = false;
    // The list of a lookup field's editor, alive while the editor is open.
    std::unique_ptr<TDataSource> LookupSource;
    std::unique_ptr<TQzTimer> Timer;
    // The last click hit the cell that already had the focus.
    bool ClickOnFocused = false;
    // The editor component OnInplaceType chose for the focused cell of this
    // column; its editor opens with it instead of the column's own.
    TQzCustomGridColumn* ChosenColumn = nullptr;
    TComponent* ChosenEdit = nullptr;
};

// A press on the grid until its release, and what it drags.
enum TQzGridDragKind { gdkNone, gdkBand, gdkColumn, gdkGroupBox };

struct TQzGridMouseState {
    bool Tracking = false;
    // The hit test of the press.
    Byte Area = 0;
    Integer Col = -1;
    Integer Row = -1;
    Integer DX = 0;
    Integer DY = 0;
    TPoint PressPoint;
    TQzGridDragKind DragKind = gdkNone;
    // The band, column or group level dragged.
    Integer DragIndex = -1;
    // The button element held down, while the pointer stays on it.
    bool Pressed = false;
    bool DoubleClicked = false;
    bool DragModeSuspended = false;
    TDragMode SavedDragMode = dmManual;
};

struct TQzGridFocusState {
    String SearchText;
    bool Searching = false;
    bool CellExitGuard = false;
    bool ReopenEditor = false;
    bool HandlingKeys = false;
    // Cleared while a click focuses a cell, so that the clicked column stays.
    bool ColumnAdjust = true;
    // Blob columns whose content was asked for by Enter or a double click.
    std::unordered_set<const TQzCustomGridColumn*> DisplayRequested;
};
