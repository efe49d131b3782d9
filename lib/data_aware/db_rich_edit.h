#pragma once
// TQzDbRichEdit: the rich edit bound to one field. A blob field holds rich
// text; any other field its plain text.
#include "lib/data_aware/field_text.h"
#include "lib/text_controls/rich_edit.h"

// The rich edit's field link: before its data set leaves the record, an
// editor open on the control settles what the user changed in its copy, so
// that those changes are neither lost nor written into the next record.
class TQzRichEditFieldLink : public TFieldDataLink {
    QZ_OBJECT(TQzRichEditFieldLink, TFieldDataLink)
public:
    TQzRichEditFieldLink() = default;

protected:
    void CheckBrowseMode() override;
};

using TQzDbRichEditBase = TQzFieldText<TQzRichEdit, TQzRichEditFieldLink>;

class TQzDbRichEdit : public TQzDbRichEditBase {
    QZ_OBJECT(TQzDbRichEdit, TQzDbRichEditBase)
public:
    explicit TQzDbRichEdit(TComponent* owner) : TQzDbRichEditBase(owner) {}

    void DataChanged() override;
    void LoadMemo() override;
    // The editor works on the field's content, never on the label shown in its place.
    void LoadContent() override { LoadMemo(); }
    void UpdateData() override;
    void StartEdit() override;
    // Empties the field too.
    void Clear();

private:
    void ShowPlainText(const String& text);

    // The blob's text while the edit starts: the data change that starting
    // causes must not reload the content over the first keystroke.
    String FSavedText;
};
