#pragma once
// TFrFillMemo: a grid or tree example's rows as text, in a rich edit to
// read, copy or print, over the example in its windows stack.
#include <functional>

#include "programs/gridtour/forms/gt_form.h"

class TQzCustomGrid;
class TQzRichEdit;
class TStrings;

class TFrFillMemo : public TGtForm {
    QZ_OBJECT(TFrFillMemo, TGtForm)
public:
    explicit TFrFillMemo(TComponent* owner);
    TQzRichEdit* Memo() const { return FQzMemo1; }

private:
    TQzRichEdit* FQzMemo1;
};

// Each data row of `grid` as " - " and the texts of its cells that are not
// grouped and hold no picture or notes; a group as its caption line, its
// rows and, while the group summaries show, a line of its summaries.
void ExportGridLines(TQzCustomGrid& grid, TStrings& lines);
// Each leaf of `tree` as " - " and the texts of its cells that hold no
// picture or notes; a node with children as its first cell's text, then
// its children.
void ExportTreeLines(TQzCustomGrid& tree, TStrings& lines);
// TFrFillMemo opened on the active stack of `form`'s windows lists, its
// lines written by `fill`.
void OpenFilledMemo(TGtForm& form, const std::function<void(TStrings&)>& fill);
