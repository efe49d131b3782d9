#include "programs/common/stored_picture.h"

#include "lib/foundation/graphics/picture_holder.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

void StorePictureInField(TBitmap& bitmap, TBlobField& field) {
    TQzPicture picture;
    picture.SetStoreClassName(true);
    picture.SetGraphic(&bitmap);
    TMemoryStream stream;
    picture.SaveToStream(stream);
    stream.SetPosition(0);
    field.LoadFromStream(stream);
}
