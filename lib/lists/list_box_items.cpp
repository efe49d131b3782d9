/*
 * Registers the item and group classes of the list, and passes each item change straight to the
 * owning list box. Changes of the text group are announced through Changed instead. The line count
 * is kept at 1 or more, so setting 0 stores 1.
 */
#include "lib/lists/list_box_items.h"

#include "lib/groups/group_support.h"
#include "lib/lists/list_box.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS(TQzListBoxItem)
QZ_DEFINE_CLASS(TQzListBoxItems)
QZ_PUBLISHED(TQzListBoxTexts, TQzGroupTexts) { prop("Lines", &T::Lines, &T::SetLines).def(1); }
QZ_DEFINE_CLASS(TQzListBoxImages)
QZ_DEFINE_CLASS(TQzListBoxChecks)

TQzListBoxItems::TQzListBoxItems(TQzCustomListBox* owner)
    : TQzStateItems(owner, TQzListBoxItem::StaticClass()), FListBox(owner) {}

void TQzListBoxItems::DoNotifyChange(Integer kind, TQzCollectionItem* item) { FListBox->ItemsChanged(kind, item); }

void TQzListBoxTexts::SetLines(Integer value) {
    if (StoreChanged(FLines, std::max<Integer>(value, 1))) Changed();
}

void TQzListBoxTexts::Assign(const TPersistent* source) {
    // A source of another class leaves the line count as it was.
    if (const auto* texts = As<TQzListBoxTexts>(source)) FLines = texts->FLines;
    TQzGroupTexts::Assign(source);
}
