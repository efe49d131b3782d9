// How the memo's content adapter takes and gives its content: as plain text.
#include "lib/text_controls/memo.h"
#include "lib/text_controls/text_blob_methods.h"
#include "platform/classes/string_list.h"

template class TQzTextBlob<TQzCustomMemo>;

void TQzMemoBlob::TakeBlob(TQzBlob& blob) { FControl.Lines()->Assign(&blob); }

void TQzMemoBlob::TakeStrings(const TStrings& strings) { FControl.Lines()->SetText(strings.Text()); }

void TQzMemoBlob::GiveStrings(TStrings& strings) const { strings.SetText(FControl.Lines()->Text()); }
