#pragma once
// The grid a control of the form is linked to as a column's in-place
// editor; nil when it edits for none.
class TComponent;
class TQzCustomGrid;

TQzCustomGrid* InplaceEditorGrid(const TComponent* control);
