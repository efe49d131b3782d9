#pragma once
// The methods of TQzTextBlob. Only the source that instantiates it for a
// control includes this: the others see the declarations alone.
#include "lib/text_controls/text_blob.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/streams.h"

template <class TControl>
void TQzTextBlob<TControl>::Clear() {
    FControl.StartEdit();
    FControl.Clear();
    FControl.SetLoadedText(true);
    FControl.SyncBar();
}

template <class TControl>
bool TQzTextBlob<TControl>::IsEmpty() const {
    return FControl.IsEmptyText();
}

template <class TControl>
void TQzTextBlob<TControl>::LoadFromStream(TStream& stream) {
    FControl.Lines()->LoadFromStream(stream);
}

template <class TControl>
void TQzTextBlob<TControl>::LoadFromFile(const String& fileName) {
    // Read first: an edit that starts, and a record a data-aware control
    // puts into edit, would stay behind a file that fails.
    TMemoryStream content;
    content.LoadFromFile(fileName);
    FControl.StartEdit();
    FControl.SetLoadedText(true);
    FControl.Lines()->LoadFromStream(content);
    FControl.SyncBar();
}

template <class TControl>
void TQzTextBlob<TControl>::SaveToStream(TStream& stream) {
    FControl.Lines()->SaveToStream(stream);
}

template <class TControl>
void TQzTextBlob<TControl>::Assign(const TPersistent* source) {
    auto* blob = const_cast<TQzBlob*>(As<TQzBlob>(source));
    const auto* strings = As<TStrings>(source);
    if (source && !blob && !strings) {
        TQzBlob::Assign(source);
        return;
    }
    FControl.StartEdit();
    FControl.Clear();
    FControl.SetLoadedText(true);
    if (blob) TakeBlob(*blob);
    else if (strings) TakeStrings(*strings);
    FControl.SyncBar();
}

template <class TControl>
void TQzTextBlob<TControl>::AssignTo(TPersistent* dest) const {
    if (auto* blob = As<TQzBlob>(dest)) {
        blob->Assign(this);
        return;
    }
    if (auto* strings = As<TStrings>(dest)) {
        GiveStrings(*strings);
        return;
    }
    TQzBlob::AssignTo(dest);
}
