#include "lib/data_aware/db_memo.h"

#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"

QZ_PUBLISHED(TQzDbMemo, TQzDbMemoBase) { PublishFieldTextProperties(*this); }

void TQzDbMemo::ShowText(const String& text) {
    SetHostLoading(true);
    const TScopeExit loaded([this] { SetHostLoading(false); });
    SetText(text);
}

void TQzDbMemo::DataChanged() {
    TField* field = Field();
    if (!field) {
        SetLoadedText(false);
        ShowText("");
    } else if (!field->IsBlob()) {
        ShowText(PlainFieldText(*field));
        SetLoadedText(true);
    } else if (AutoDisplay() || (DataLink()->Editing() && IsLoadedText())) {
        SetLoadedText(false);
        LoadMemo();
    } else {
        SetLoadedText(false);
        ShowText(BracketedText(field->DisplayLabel()));
    }
    SyncBar();
}

void TQzDbMemo::LoadMemo() {
    TField* field = Field();
    if (IsLoadedText() || !field) return;
    try {
        ShowText(field->AsString());
        SetLoadedText(true);
    } catch (const EInvalidOperation& e) {
        ShowText(BracketedText(e.Message()));
    }
}

void TQzDbMemo::UpdateData() {
    DataLink()->UpdateRecord();
    if (TField* field = Field()) field->SetAsString(Text());
}
