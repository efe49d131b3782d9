// The in-place editor's life: opening it on a cell, writing its value back
// under a guard, and closing it only when the value was taken.
#include "lib/application/application_services.h"
#include "lib/controls/focus_image.h"
#include "lib/entry/edit.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_kinds.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_lookup_editor.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/controls/core/application.h"
#include "platform/data/blob_stream.h"
#include "platform/data/data_source.h"
#include "platform/rtl/scope_exit.h"

TQzGridEditorState::TQzGridEditorState() = default;
TQzGridEditorState::~TQzGridEditorState() {
    // The controls outlive the grid's state only as far as their owner, the
    // grid, is concerned: none may reach the state afterwards.
    for (auto& [control, wndProc] : SavedWndProcs) control->SetWindowProc(std::move(wndProc));
    for (TWinControl* control : OwnControls) {
        if (auto* edit = As<TQzCustomEdit>(control)) edit->SetInplaceOwner(nullptr);
        if (auto* image = As<TQzCustomFocusImage>(control)) image->SetInplaceOwner(nullptr);
        delete control;
    }
}

bool TQzCustomGrid::IsColumnEditable(Integer col) {
    if (col < 0 || col >= FColumns->Count()) return false;
    return FColumns->Items(col)->CanEdit();
}

bool TQzCustomGrid::IsAutoDisplayColumn(Integer col) {
    if (col < 0 || col >= FColumns->Count()) return true;
    TQzCustomGridColumn* column = FColumns->Items(col);
    switch (column->InplaceType()) {
        case gitImage: return column->InpImage()->AutoDisplay();
        case gitMemo: return column->InpMemo()->AutoDisplay();
        case gitRichEdit: return column->InpRichEdit()->AutoDisplay();
        default: return true;
    }
}

bool TQzCustomGrid::CanSelectColumn(Integer col) { return CanSelectCell(col, FFocusedRow); }

bool TQzCustomGrid::IsEditMode() {
    if (FEditor.Open || FilterListShown()) return true;
    return FLoadAllRecords && GetState() != gesBrowse;
}

void TQzCustomGrid::ReplaceEditorWndProc(TWinControl* control) {
    for (const auto& saved : FEditor.SavedWndProcs)
        if (saved.first == control) return;
    FEditor.SavedWndProcs.emplace_back(control, control->WindowProc());
    control->SetWindowProc(TWndMethod([this, control](TMessage& message) { EditorWndProc(control, message); }));
}

void TQzCustomGrid::RestoreEditorWndProcs() {
    if (FEditor.WndProcDepth > 0) return;
    std::erase_if(FEditor.SavedWndProcs, [this](std::pair<TWinControl*, TWndMethod>& saved) {
        if ((FEditor.Open || FEditor.Opening) && saved.first == FEditor.Control) return false;
        saved.first->SetWindowProc(std::move(saved.second));
        return true;
    });
}

void TQzCustomGrid::ForgetEditorControl(const TComponent* component) {
    std::erase_if(FEditor.SavedWndProcs, [component](const auto& saved) { return saved.first == component; });
    std::erase(FEditor.OwnControls, component);
    if (FEditor.Control == component) FEditor.Control = nullptr;
    if (FEditor.ChosenEdit == component) {
        FEditor.ChosenColumn = nullptr;
        FEditor.ChosenEdit = nullptr;
    }
}

void TQzCustomGrid::CallSavedWndProc(TWinControl* control, TMessage& message) {
    for (const auto& saved : FEditor.SavedWndProcs)
        if (saved.first == control) {
            // A copy: the call may put the procedures back meanwhile.
            const TWndMethod call = saved.second;
            call(message);
            return;
        }
}

void TQzCustomGrid::ShowEditor(Integer col, Integer row) {
    if (Designing() || !IsColumnEditable(col)) return;
    const Integer focusedBefore = FFocusedColumn;
    const bool canEditCell = CanEditCell(col, row);
    if (FFocusedColumn != focusedBefore) col = FFocusedColumn;
    if (!CanSelectColumn(col)) return;
    const bool elsewhere = FEditor.Open && (FEditor.Col != col || FEditor.Row != row);
    // An editor that keeps a refused value stays where it is.
    if (elsewhere && !FEditor.KeepOpen && !CloseEditor()) return;
    TQzCustomGridNode* node = NodeAtRowIndex(row);
    if (!node || node->IsGroupNode()) return;
    TQzCustomGridColumn* column = FColumns->Items(col);
    const TRect rect = InplaceEditorRect(col, row);
    // A blob cell shows its content from now on, also once the editor closes.
    InvalidateArea(rect);
    FFocus.DisplayRequested.insert(column);
    const bool moving = FEditor.Open && FEditor.Control && FEditor.Col == col;
    if (moving) {
        FEditor.Control->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    } else if (const std::optional<TQzGridInplaceType> kind = EditorKindOf(*column)) {
        FEditor.Opening = true;
        TScopeExit opened([this] { FEditor.Opening = false; });
        ConfigureEditor(column, node, *kind, canEditCell, rect);
    } else {
        FEditor.Control = nullptr;
    }
    if (!FEditor.Open) BeginDropDown();
    if (!FEditor.Open || FEditor.Row != row) RememberEditorRecord(node);
    FEditor.Col = col;
    FEditor.Row = row;
    FEditor.Open = true;
    if (!FEditor.KeepOpen) FEditor.Modified = false;
}

void TQzCustomGrid::ShowEditorAtFocus() {
    if (FFocusedColumn >= 0 && FFocusedRow >= 0) ShowEditor(FFocusedColumn, FFocusedRow);
}

bool TQzCustomGrid::CloseEditorIfOpen() { return FEditor.Open && CloseEditor(); }

void TQzCustomGrid::CloseEditorOf(TQzCustomGridColumn* column) {
    if (!FEditor.Open || IsDestroying()) return;
    if (!column) {
        CloseEditor();
        return;
    }
    if (FEditor.Col != column->Index()) return;
    // The column goes, or its row's record: what was typed into the editor
    // no longer belongs anywhere, and the cell, which may hold no record any
    // more, is neither read nor written.
    if (FEditor.CommitColumn == column) FEditor.CommitColumn = nullptr;
    FEditor.Modified = false;
    const bool committing = FEditor.Committing;
    FEditor.Committing = true;
    TScopeExit restore([this, committing] { FEditor.Committing = committing; });
    CloseEditor();
}

bool TQzCustomGrid::CloseEditor() {
    if (!FEditor.Open || FEditor.KeepOpen) return false;
    FFocus.SearchText.clear();
    FFocus.Searching = false;
    if (!CommitEditorValue()) return false;
    bool editorFocused = false;
    if (TWinControl* control = FEditor.Control) {
        editorFocused = control->Focused();
        HideEditorControl(*control);
    }
    FEditor.LookupSource.reset();
    // A lookup lent by the form writes its keys alone again.
    if (auto* lookup = dynamic_cast<TQzGridLookupEditor*>(FEditor.Control)) lookup->BeforeKeysWritten = nullptr;
    FEditor.Col = FEditor.Row = -1;
    FEditor.Open = false;
    FEditor.Modified = false;
    RestoreEditorWndProcs();
    EndDropDown();
    // Typing goes on in the grid, not wherever the window system puts the
    // focus of a hidden window.
    if (editorFocused) TakeFocusBack();
    DoEndEditing();
    return true;
}

bool TQzCustomGrid::CommitEditorValue() {
    if (FEditor.Committing || FEditor.Col < 0 || FEditor.Col >= FColumns->Count()) return true;
    TQzCustomGridNode* node = NodeAtRowIndex(FEditor.Row);
    if (!node) return true;
    if (!EditorOnItsRecord()) {
        // The rows moved under the editor: its row shows another record,
        // which takes nothing from it. A typed value reached its own record
        // before that record was left (the data set asks for it first).
        FEditor.Modified = false;
        return true;
    }
    FEditor.Committing = true;
    TScopeExit unguard([this] {
        FEditor.Committing = false;
        FEditor.CommitStored = false;
        FEditor.CommitColumn = nullptr;
        FEditor.CommitNode = nullptr;
    });
    FEditor.CommitColumn = FColumns->Items(FEditor.Col);
    FEditor.CommitNode = node;
    try {
        CommitByKind(FEditor.CommitColumn, node);
    } catch (const Exception&) {
        Application->HandleException(this);
        return false;
    }
    FEditor.Modified = false;
    return true;
}

void TQzCustomGrid::CommitByKind(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    TWinControl* control = FEditor.Control;
    if (!control) return;
    // The editor's own events may take the column or the row away meanwhile.
    auto stillThere = [this, column, node] { return FEditor.CommitColumn == column && FEditor.CommitNode == node; };
    switch (column->InplaceType()) {
        case gitEdit:
        case gitComboBox: {
            auto* edit = As<TQzCustomEdit>(control);
            if (!edit) return;
            if (FEditor.Modified) edit->CheckValuePending();
            if (!stillThere() || FEditor.CommitStored) return;
            // An editor left untouched writes nothing: a record never put into
            // editing must not be asked to take its own value back.
            if (!FEditor.Modified) {
                Variant current;
                column->GetValue(node, current);
                if (VarEqualsSafe(current, edit->Value())) return;
            }
            // A value the editor took without validating it (a choice its
            // list made) is validated in the row like a typed one.
            ValidateInRow(column->InplaceType(), *edit, column, node);
            return;
        }
        case gitLookup:
            if (FLoadAllRecords) CommitLookupOfHeldRow(column, node);
            return;
        case gitMemo: {
            auto* memo = As<TQzCustomMemo>(control);
            if (!memo || !FEditor.Modified) return;
            memo->CommitChanges();
            if (stillThere()) column->SetValue(node, memo->Text());
            return;
        }
        case gitImage:
        case gitRichEdit: {
            if (!FEditor.Modified) return;
            TQzBlob* blob = EditorBlob(*control);
            if (!blob) return;
            column->Clear(node);
            TStream* stream = column->CreateBlobStream(node);
            TScopeExit close([column] { column->CloseBlobStream(); });
            if (!stream) return;
            blob->SaveToStream(*stream);
            // A field that refuses the picture says so now, while the editor
            // is still open, not silently when the stream is freed.
            FlushFieldStream(*stream);
            return;
        }
        default: return;
    }
}

void TQzCustomGrid::StartEditing(TQzCustomGridColumn* column) {
    if (FEditor.Modified) return;
    if (OnInpStartEdit) OnInpStartEdit(this);
    if (FLoadAllRecords && FFocusedColumn >= 0) {
        InternalEdit();
        if (column) column->SetModified(true);
    }
    FEditor.Modified = true;
}

void TQzCustomGrid::SyncEditorValue() {
    auto* edit = As<TQzCustomEdit>(EditorControl());
    TQzCustomGridColumn* column = GetFocusedColumn();
    TQzCustomGridNode* node = FocusedNode();
    if (!edit || !column || !node || column->InplaceType() != gitEdit) return;
    Variant value;
    column->GetValue(node, value);
    bool equal = false;
    try {
        equal = VariantsEqual(edit->Value(), value);
    } catch (const Exception&) {
        equal = false;
    }
    if (!equal) edit->SetValue(value);
}

void TQzCustomGrid::LoadEditorValue(Integer col, Integer row) {
    TWinControl* control = FEditor.Control;
    TQzCustomGridNode* node = NodeAtRowIndex(row);
    if (!control || !node || col < 0 || col >= FColumns->Count()) return;
    TQzCustomGridColumn* column = FColumns->Items(col);
    if (column->InplaceType() == gitLookup && FLoadAllRecords && column->LookupKeysEqual(node)) return;
    LoadIntoEditor(column, node, column->InplaceType());
}

void TQzCustomGrid::EscapeCancel() {
    if (!FLoadAllRecords || !FOptions.Contains(gopEscapeCancel)) return;
    const bool editing = GetState() == gesEdit || GetState() == gesInsert;
    if (editing && IsModified() && FOptions.Contains(gopConfirmCancel) && CanEdit()) {
        if (StyledMessageBoxId(3, "System", 86, {bkiOK, bkiCancel}, bkiOK) == bkiOK) Cancel();
        return;
    }
    Cancel();
}

void TQzCustomGrid::StartEditorTimer() {
    if (!FEditor.Timer) FEditor.Timer = std::make_unique<TQzTimer>(nullptr);
    FEditor.Timer->Link().SetActive(false);
    FEditor.Timer->SetInterval(FTimerInplaceInterval);
    FEditor.Timer->OnTimer = TNotifyEvent([this](TObject*) {
        // Fires once; the timer itself goes with the next start or stop,
        // never from inside its own event.
        FEditor.Timer->SetEnabled(false);
        ShowEditorAtFocus();
    });
    FEditor.Timer->SetEnabled(true);
}

void TQzCustomGrid::StopEditorTimer() { FEditor.Timer.reset(); }

bool TQzCustomGrid::EditorTimerRunning() const { return FEditor.Timer && FEditor.Timer->Enabled(); }
