#pragma once
// The controls the grid edits cells with, by the kind of editor a column asks
// for.
#include <optional>

#include "lib/grid/grid_types.h"

class TQzBlob;
class TQzCustomGridColumn;
class TWinControl;

// The editor kind of a column's cells; none for the kinds, and the types,
// that are edited in place without a control.
std::optional<TQzGridInplaceType> EditorKindOf(const TQzCustomGridColumn& column);
bool IsEditorClassFor(const TWinControl& control, TQzGridInplaceType kind);
// Through the Visible setter of the control's own class.
void HideEditorControl(TWinControl& control);
void ShowEditorControl(TWinControl& control);
// The holder of a blob editor's content; nil for other editors.
TQzBlob* EditorBlob(TWinControl& control);
