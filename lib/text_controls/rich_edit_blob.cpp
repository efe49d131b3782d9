// The rich edit's content adapter: the one road by which bars, dialogs and
// hosts load, save and clear its content.
#include "lib/text_controls/rich_edit.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/streams.h"

void TQzRichEditBlob::Clear() {
    FEdit.StartEdit();
    FEdit.Clear();
    FEdit.SetLoadedText(true);
    FEdit.SyncBar();
}

bool TQzRichEditBlob::IsEmpty() const { return FEdit.IsEmptyText(); }

void TQzRichEditBlob::LoadFromStream(TStream& stream) { FEdit.Lines()->LoadFromStream(stream); }

void TQzRichEditBlob::LoadFromFile(const String& fileName) {
    // Read first: a file that cannot be read changes nothing.
    TMemoryStream content;
    content.LoadFromFile(fileName);
    FEdit.StartEdit();
    FEdit.SetLoadedText(true);
    FEdit.Lines()->LoadFromStream(content);
    FEdit.SyncBar();
}

void TQzRichEditBlob::SaveToStream(TStream& stream) { FEdit.Lines()->SaveToStream(stream); }

void TQzRichEditBlob::Assign(const TPersistent* source) {
    auto* blob = const_cast<TQzBlob*>(As<TQzBlob>(source));
    const auto* strings = As<TStrings>(source);
    if (source && !blob && !strings) {
        inherited::Assign(source);
        return;
    }
    FEdit.StartEdit();
    FEdit.Clear();
    FEdit.SetLoadedText(true);
    if (blob) {
        TMemoryStream content;
        blob->SaveToStream(content);
        content.SetPosition(0);
        FEdit.Lines()->LoadFromStream(content);
    } else if (strings) {
        FEdit.Lines()->Assign(strings);
    }
    FEdit.SyncBar();
}

void TQzRichEditBlob::AssignTo(TPersistent* dest) const {
    if (auto* blob = As<TQzBlob>(dest)) {
        blob->Assign(this);
        return;
    }
    if (auto* strings = As<TStrings>(dest)) {
        strings->Assign(FEdit.Lines());
        return;
    }
    inherited::AssignTo(dest);
}
