// How the rich edit's content adapter takes and gives its content: another
// blob's through a stream, so that formatting and objects come along.
#include "lib/text_controls/rich_edit.h"
#include "lib/text_controls/text_blob_methods.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/streams.h"

template class TQzTextBlob<TQzCustomRichEdit>;

void TQzRichEditBlob::TakeBlob(TQzBlob& blob) {
    TMemoryStream content;
    blob.SaveToStream(content);
    content.SetPosition(0);
    FControl.Lines()->LoadFromStream(content);
}

void TQzRichEditBlob::TakeStrings(const TStrings& strings) { FControl.Lines()->Assign(&strings); }

void TQzRichEditBlob::GiveStrings(TStrings& strings) const { strings.Assign(FControl.Lines()); }
