// The memo's content adapter: the one road by which bars, dialogs and hosts
// load, save and clear the memo's text.
#include "lib/text_controls/memo.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/streams.h"

void TQzMemoBlob::Clear() {
    FMemo.StartEdit();
    FMemo.Clear();
    FMemo.SetLoadedText(true);
    FMemo.SyncBar();
}

bool TQzMemoBlob::IsEmpty() const { return FMemo.IsEmptyText(); }

void TQzMemoBlob::LoadFromStream(TStream& stream) { FMemo.Lines()->LoadFromStream(stream); }

void TQzMemoBlob::LoadFromFile(const String& fileName) {
    FMemo.StartEdit();
    FMemo.SetLoadedText(true);
    FMemo.Lines()->LoadFromFile(fileName);
    FMemo.SyncBar();
}

void TQzMemoBlob::SaveToStream(TStream& stream) { FMemo.Lines()->SaveToStream(stream); }

void TQzMemoBlob::Assign(const TPersistent* source) {
    const auto* blob = As<TQzBlob>(source);
    const auto* strings = As<TStrings>(source);
    if (source && !blob && !strings) {
        inherited::Assign(source);
        return;
    }
    FMemo.StartEdit();
    FMemo.Clear();
    FMemo.SetLoadedText(true);
    if (blob) FMemo.Lines()->Assign(blob);
    else if (strings) FMemo.Lines()->SetText(strings->Text());
    FMemo.SyncBar();
}

void TQzMemoBlob::AssignTo(TPersistent* dest) const {
    if (auto* blob = As<TQzBlob>(dest)) {
        blob->Assign(this);
        return;
    }
    if (auto* strings = As<TStrings>(dest)) {
        strings->SetText(FMemo.Lines()->Text());
        return;
    }
    inherited::AssignTo(dest);
}
