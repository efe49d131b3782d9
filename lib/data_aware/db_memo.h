#pragma once
// TQzDbMemo: the memo bound to one field, a text or a memo blob.
#include "lib/data_aware/field_text.h"
#include "lib/text_controls/memo.h"

using TQzDbMemoBase = TQzFieldText<TQzMemo>;

class TQzDbMemo : public TQzDbMemoBase {
    QZ_OBJECT(TQzDbMemo, TQzDbMemoBase)
public:
    explicit TQzDbMemo(TComponent* owner) : TQzDbMemoBase(owner) {}

    void DataChanged() override;
    void LoadMemo() override;
    // The editor works on the field's content, never on the label shown in its place.
    void LoadContent() override { LoadMemo(); }
    void UpdateData() override;

private:
    void ShowText(const String& text);
};
