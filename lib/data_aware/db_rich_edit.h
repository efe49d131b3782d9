#pragma once
// TQzDbRichEdit: the rich edit bound to one field. A blob field holds rich
// text; any other field its plain text.
#include "lib/data_aware/field_text.h"
#include "lib/text_controls/rich_edit.h"

using TQzDbRichEditBase = TQzFieldText<TQzRichEdit>;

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
