/*
 * Appends one item per entry of a small table to the collection it is given, each with its image
 * number as value, a "User" label as description and that image from "FixImages".
 */
#include "programs/gridtour/forms/group_pictures.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_items.h"

namespace {

struct TGroupPicture {
    Integer Image;
    Integer Label;
};

constexpr TGroupPicture GroupPictures[] = {{99, 223}, {100, 224}, {101, 225}, {102, 226}};

}  // namespace

void FillGroupPictures(TQzItems& items) {
    for (const TGroupPicture& entry : GroupPictures) {
        // Through the collection's own kind of add, which tells its owner.
        auto* item = static_cast<TQzItem*>(items.AddItem());
        // The value is the image number itself, such as 99, not the position in the table, so
        // reordering the entries leaves the values alone.
        item->SetValueAsInteger(entry.Image);
        TQzMemoryLabel description(String(), false, -1);
        description.SetLabel("User", entry.Label);
        item->SetDescriptionId(&description);
        item->Image()->SetImage("FixImages", entry.Image);
    }
}
