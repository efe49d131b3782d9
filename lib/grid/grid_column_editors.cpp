// A column's external in-place editor: which controls may edit cells, the
// grid each of them is linked to, and what linking changes on them.
#include <optional>
#include <unordered_map>

#include "lib/controls/check_box.h"
#include "lib/controls/focus_image.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_editors.h"
#include "lib/grid/grid_lookup_editor.h"
#include "lib/groups/control_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"

namespace {

// The grid each control is the in-place editor of.
std::unordered_map<const TComponent*, TQzCustomGrid*>& InplaceEditorGrids() {
    // One map serves all grids, which is how a grid can tell that a control already belongs to
    // another. The keys are plain pointers that own nothing, so an entry has to be removed when
    // its control goes away.
    static std::unordered_map<const TComponent*, TQzCustomGrid*> grids;
    return grids;
}

void HideCaptionLabel(TPersistent* label) {
    if (auto* caption = As<TQzCustomILabel>(label)) caption->SetVisible(false);
}

void StripEditChrome(TQzCustomEdit& edit) {
    edit.SetBorderStyle(ebsNone);
    HideCaptionLabel(edit.ILabel());
    edit.Buttons()->SetFlat(false);
}

// What a control class edits, and how it hides, loses its own frame and
// stops requiring a value.
struct TInplaceEditorKind {
    TQzGridInplaceType Type;
    // The three functions hold plain pointers to the control, so a kind may be used only while
    // that control is alive.
    std::function<void()> Hide;
    std::function<void()> RemoveChrome;
    std::function<void()> ClearRequired;
};

// The parts every editor kind has alike.
template <class TEditor>
TInplaceEditorKind EditorKind(TQzGridInplaceType type, TEditor* editor, std::function<void()> removeChrome) {
    return TInplaceEditorKind{type, [editor] { editor->SetVisible(false); }, std::move(removeChrome),
                              [editor] { editor->SetRequired(false); }};
}

// The first matching class decides, and lookup editors are tried before the others. Callers rule
// out null beforehand.
std::optional<TInplaceEditorKind> InplaceEditorKind(TComponent* control) {
    if (auto* lookup = dynamic_cast<TQzGridLookupEditor*>(control)) {
        // Hiding needs the control as a TControl, which is looked up separately from the lookup
        // editor and may turn out null; the test in the function below covers that.
        auto* shown = As<TControl>(control);
        return TInplaceEditorKind{gitLookup,
                                  [shown] {
                                      if (shown) shown->SetVisible(false);
                                  },
                                  [lookup] { lookup->RemoveLookupChrome(); }, [] {}};
    }
    if (auto* combo = As<TQzComboBox>(control))
        return EditorKind(gitComboBox, combo, [combo] { StripEditChrome(*combo); });
    if (auto* edit = As<TQzEdit>(control)) return EditorKind(gitEdit, edit, [edit] { StripEditChrome(*edit); });
    if (auto* box = As<TQzCheckBox>(control))
        return EditorKind(gitCheckBox, box, [box] { HideCaptionLabel(box->ILabel()); });
    if (auto* image = As<TQzFocusImage>(control))
        return EditorKind(gitImage, image, [image] {
            HideCaptionLabel(image->ILabel());
            image->SetBevelOuter(besNone);
            image->SetBevelInner(besNone);
        });
    if (auto* memo = As<TQzMemo>(control))
        return EditorKind(gitMemo, memo, [memo] {
            memo->SetBorderStyle(bosNone);
            HideCaptionLabel(memo->ILabel());
        });
    if (auto* rich = As<TQzRichEdit>(control))
        return EditorKind(gitRichEdit, rich, [rich] {
            rich->SetBorderStyle(bosNone);
            HideCaptionLabel(rich->ILabel());
        });
    // An empty result marks a control that cannot edit cells, and CheckInplaceEdit refuses it.
    return std::nullopt;
}

}  // namespace

TQzCustomGrid* InplaceEditorGrid(const TComponent* control) {
    const auto found = InplaceEditorGrids().find(control);
    return found == InplaceEditorGrids().end() ? nullptr : found->second;
}

// The check comes before unlinking, so a refused control leaves the present editor linked. Null
// passes the check and simply removes the link.
void TQzCustomGridColumn::SetInplaceEdit(TComponent* value) {
    if (value == FInplaceEdit) return;
    CheckInplaceEdit(value);
    UnlinkInplaceEdit();
    LinkInplaceEdit(value);
    NotifyChanged();
}

void TQzCustomGridColumn::CheckInplaceEdit(TComponent* value) const {
    if (!value) return;
    TQzCustomGrid* grid = GetGrid();
    if (!InplaceEditorKind(value)) RaiseError(grid->Name(), "Invalid InplaceEdit");
    // A control already linked to this same grid is accepted, so several columns can share one
    // editor.
    TQzCustomGrid* linked = InplaceEditorGrid(value);
    if (linked && linked != grid)
        RaiseError(grid->Name(), "InplaceEdit already linked to the Grid (" + linked->Name() + ")");
}

// For a control that is going away: passing false keeps UnlinkInplaceEdit from calling into it, so
// the pointer serves only for comparison and as a map key. Columns that edit with another control
// ignore the call.
void TQzCustomGridColumn::ForgetInplaceEdit(const TComponent* control) {
    if (!control || control != FInplaceEdit) return;
    UnlinkInplaceEdit(false);
    NotifyChanged();
}

void TQzCustomGridColumn::UnlinkInplaceEdit(bool touch) {
    TComponent* control = std::exchange(FInplaceEdit, nullptr);
    if (!control) return;
    // Another column of the grid may still edit with the same control.
    bool shared = false;
    TQzCustomGridColumns* columns = Columns();
    for (Integer i = 0; i < columns->Count() && !shared; ++i)
        shared = columns->Items(i) != this && columns->Items(i)->FInplaceEdit == control;
    // If columns A and B share an edit box, unlinking A keeps the map entry and unlinking B then
    // erases it.
    if (shared) InplaceEditorGrids()[control] = GetGrid();
    else InplaceEditorGrids().erase(control);
    if (!touch) return;
    if (const auto kind = InplaceEditorKind(control)) kind->ClearRequired();
}

void TQzCustomGridColumn::LinkInplaceEdit(TComponent* value) {
    if (!value) return;
    TQzCustomGrid* grid = GetGrid();
    const std::optional<TInplaceEditorKind> kind = InplaceEditorKind(value);
    FInplaceEdit = value;
    // Asks the control to notify the grid when it is destroyed, so that the plain pointers kept
    // here can be dropped in time.
    value->FreeNotification(grid);
    InplaceEditorGrids()[value] = grid;
    // The kind is used without a test, so the value must have passed CheckInplaceEdit first.
    kind->Hide();
    // The column takes its in-place type from the control: linking a TQzMemo makes it gitMemo,
    // whatever it was before.
    FInplaceType = kind->Type;
    ApplyInplaceType();
    // During a model update the control is linked and hidden but keeps its frame and caption
    // label.
    if (!ModelUpdating()) kind->RemoveChrome();
}
