/*
 * Shows the picture held in a data set's blob field, or a bracketed text in its place.
 * LoadPicture() reads the field through a blob stream and marks the picture as loaded, so that
 * repeated calls do not read it again. The free functions choose and draw the placeholder.
 */
#include "lib/data_aware/db_image.h"

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/message_texts.h"
#include "platform/classes/properties.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/draw_text.h"
#include "platform/rtl/streams.h"

QZ_PUBLISHED(TQzDbImage, TQzDbImageBase) { PublishFieldPictureProperties(*this); }

namespace {

// "System" labels of the placeholders.
constexpr Integer EmptyPictureLabel = 78;
constexpr Integer UnreadPictureLabel = 80;

}  // namespace

// An empty result means there is nothing to write: no field, or a picture to show. A blob that has
// a value but was not read gets a label different from that of an empty one.
String PicturePlaceholder(TField* field, bool autoDisplay, bool loaded, bool pictureEmpty) {
    if (!field || !pictureEmpty) return "";
    if (!field->IsBlob()) return BracketedText(field->DisplayLabel());
    if (!autoDisplay && !loaded && !field->IsNull()) return BracketedText(SystemLabelCaption(UnreadPictureLabel));
    return BracketedText(SystemLabelCaption(EmptyPictureLabel));
}

void PaintPicturePlaceholder(TCanvas& canvas, const TRect& client, const String& text) {
    if (TFont* font = LibraryFont()) canvas.Font()->Assign(font);
    canvas.Brush()->SetStyle(bsClear);
    TRect rect = client;
    DrawText(canvas.Handle(), text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool ReadFieldPicture(TField& field, TQzPicture& picture) {
    const auto stream = field.DataSet()->CreateBlobStream(&field, bmRead);
    picture.LoadFromStream(*stream);
    // False means the stream left no graphic behind.
    return picture.Graphic() != nullptr;
}

// ---------------------------------------------------------------- image

void TQzDbImage::LoadPicture() {
    TField* field = Field();
    if (field && field->IsBlob() && !field->IsNull()) {
        if (PictureLoaded()) return;
        ReadPicture();
        MarkLoaded();
        return;
    }
    // Without a blob value the old graphic is dropped, so the previous record's picture does not
    // linger.
    GetPicture()->SetGraphic(nullptr);
}

void TQzDbImage::UpdateState() {
    inherited::UpdateState();
    if (DataLink() && DataLink()->Active()) DataChanged();
}
