#pragma once
// TFrMemoE: the larger window in which a memo's text is edited or read. It
// works on a copy of the memo's text and writes the copy back when the user
// accepts it with OK, the copy was changed and the memo may still be
// changed; a memo the user may not change opens a copy that cannot be
// changed either. Built in code; its look comes from the application's
// CfgMemoEditor group.
#include "platform/controls/core/form.h"

class TQzBitBtn;
class TQzCForm;
class TQzCustomMemo;
class TQzImageForm;
class TQzMemo;
class TQzPanel;

class TFrMemoE : public TForm {
    QZ_OBJECT(TFrMemoE, TForm)
public:
    explicit TFrMemoE(TComponent* owner);
    ~TFrMemoE() override;

    // Runs the dialog modally on `memo`; without one it shows a sample text
    // and changes go nowhere.
    void Edit(const String& title, TQzCustomMemo* memo);

    TQzMemo* InnerMemo() const { return FMemo; }
    TQzBitBtn* OkButton() const { return FOk; }
    TQzBitBtn* CancelButton() const { return FCancel; }

private:
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void ApplyLook();

    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzMemo* FMemo = nullptr;
    TQzPanel* FButtons = nullptr;
    TQzBitBtn* FOk = nullptr;
    TQzBitBtn* FCancel = nullptr;
    // Set by the Cancel button alone: every other way out keeps the typed text.
    bool FDropped = false;
};
