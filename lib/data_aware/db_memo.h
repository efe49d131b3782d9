#pragma once
// TQzDbMemo: the memo bound to one field, a text or a memo blob.
#include <memory>

#include "lib/data_aware/field_text.h"
#include "lib/text_controls/memo.h"

class TMemo;

using TQzDbMemoBase = TQzFieldText<TQzMemo>;

class TQzDbMemo : public TQzDbMemoBase {
    QZ_OBJECT(TQzDbMemo, TQzDbMemoBase)
public:
    explicit TQzDbMemo(TComponent* owner);
    ~TQzDbMemo() override;

    void DataChanged() override;
    void LoadMemo() override;
    // The editor works on the field's content, never on the label shown in its place.
    void LoadContent() override { LoadMemo(); }
    void UpdateData() override;

    // What a copy of the memo shows for the current record, whatever the
    // memo itself shows: the field's display text, its whole content with
    // AutoDisplay, or "(DisplayLabel)" for a blob it would not read.
    String CopyText() const;

protected:
    void WndProc(TMessage& message) override;
    void PaintWindow(HDC dc) override;

private:
    void ShowText(const String& text);
    void PaintCopy(HDC dc);

    // Draws a copy's text as the memo would, without touching the memo's own.
    std::unique_ptr<TMemo> FPaintControl;
    // The painter draws the frame itself.
    bool FCopyFramedByPainter = false;
};
