/*
 * Finds, among a collection of data sources, the one whose data set is being edited, and passes on
 * changes that may alter the answer. An item's own data link, its label or its description reports
 * through ListChanged to the collection, whose Update tells either the form companion or the
 * button. The companion or button can then ask back through GetEditingLink or GetEditingItem. A
 * button's list reuses the same searches, but puts ActsOnList before them.
 */
#include "lib/data_aware/list_data_sources.h"

#include "lib/application/form_companion.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/classes/properties.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TQzListDataSource, TQzCollectionItem) {
    prop("DataSource", &T::DataSource, &T::SetDataSource);
    prop("DescriptionId", &T::DescriptionId, &T::SetDescriptionId);
    prop("Description", &T::Description, &T::SetDescription).def("");
}

QZ_DEFINE_CLASS(TQzDbButtonDataLink)
QZ_PUBLISHED(TQzListDataSources, TQzCollection) {}
QZ_PUBLISHED(TQzButtonListDataSources, TQzListDataSources) {}

namespace {
// Active comes first, since an inactive link may have no data set to ask. States ordered after
// dsBrowse count, so inserting qualifies as well as editing.
bool BeyondBrowsing(const TDataLink* link) { return link->Active() && link->DataSet()->State() > dsBrowse; }
}  // namespace

// ---------------------------------------------------------------- item

TQzListDataSource::TQzListDataSource(TCollection* collection)
    : TQzCollectionItem(collection),
      FDataLink(std::make_unique<TQzDbButtonDataLink>([this] { ListChanged(); })),
      FDescriptionId(std::make_unique<TQzMemoryLabel>("", false, -1)) {
    FDescriptionId->OnChange = [this](TObject*) { ListChanged(); };
}

TQzListDataSource::~TQzListDataSource() { NotifyDestroying(); }

void TQzListDataSource::ListChanged() {
    if (Collection()) Changed(false);
}

void TQzListDataSource::SetDataSource(TDataSource* value) {
    FDataLink->SetDataSource(value);
    // The item is no component and can't be notified itself, so the list's owner is registered to
    // hear when the source is freed; RemoveDataSource then clears the items.
    auto* owner =
        Collection() ? dynamic_cast<TComponent*>(static_cast<TQzCollection*>(Collection())->Owner()) : nullptr;
    if (value && owner) value->FreeNotification(owner);
}

// The label object stays the same one: replacing it would lose the OnChange handler set in the
// constructor.
void TQzListDataSource::SetDescriptionId(TQzMemoryLabel* value) { FDescriptionId->Assign(value); }

void TQzListDataSource::SetDescription(const TQzMultiLine& value) {
    if (value == FDescription) return;
    FDescription = value;
    ListChanged();
}

String TQzListDataSource::DescriptionText() const {
    // A defined label with a blank caption gives an empty text; Description is not tried then.
    return Trim(FDescriptionId->IsDefined() ? FDescriptionId->GetCaption() : FDescription);
}

void TQzListDataSource::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzListDataSource*>(source);
    if (!other) {
        TQzCollectionItem::Assign(source);
        return;
    }
    // The setters are used so that this item's own link attaches to the source and its own list's
    // owner is registered.
    SetDataSource(other->DataSource());
    SetDescriptionId(other->DescriptionId());
    SetDescription(other->Description());
}

// ---------------------------------------------------------------- list

TQzListDataSources::TQzListDataSources(TPersistent* owner) : TQzCollection(owner, TQzListDataSource::StaticClass()) {}

// Nil for an item still being made: adding one already notifies the list.
TQzListDataSource* TQzListDataSources::Items(Integer index) const {
    // While the base constructor runs, the object is not yet a TQzListDataSource, so the cast
    // gives nil; a static_cast would expose an item without its link.
    return dynamic_cast<TQzListDataSource*>(TQzCollection::Items(index));
}

TQzListDataSource* TQzListDataSources::EditingItemOfList() const {
    // With items in edit, browse and insert, index 2 wins; once that one is back to browsing,
    // index 0 does.
    for (Integer i = Count() - 1; i >= 0; --i)
        if (TQzListDataSource* item = Items(i); item && BeyondBrowsing(item->DataLink())) return item;
    return nullptr;
}

TDataLink* TQzListDataSources::GetEditingLink() const {
    TQzListDataSource* item = EditingItemOfList();
    return item ? item->DataLink() : nullptr;
}

TQzListDataSource* TQzListDataSources::GetEditingItem() const { return EditingItemOfList(); }

Integer TQzListDataSources::IndexOfLink(const TDataLink* link) const {
    for (Integer i = Count() - 1; i >= 0; --i)
        if (TQzListDataSource* item = Items(i); item && item->DataLink() == link) return i;
    return -1;
}

Integer TQzListDataSources::FindByLink(const TDataLink* link) const { return IndexOfLink(link); }

void TQzListDataSources::RemoveDataSource(const TDataSource* source) {
    // No stop at the first match: several items may share one source.
    for (Integer i = 0; i < Count(); ++i)
        if (TQzListDataSource* item = Items(i); item && item->DataSource() == source) item->SetDataSource(nullptr);
}

TDataSource* TQzListDataSources::ItemDataSource(Integer index) const {
    TQzListDataSource* item = Items(index);
    return item ? item->DataSource() : nullptr;
}

String TQzListDataSources::ItemDescription(Integer index) const {
    TQzListDataSource* item = Items(index);
    return item ? item->DescriptionText() : String();
}

void TQzListDataSources::Update(TCollectionItem*) {
    if (auto* companion = dynamic_cast<TQzCForm*>(Owner())) companion->ActiveDataSourceChanged();
}

// ---------------------------------------------------------------- a button's list

TQzButtonListDataSources::TQzButtonListDataSources(TPersistent* owner, TQzDbButtonListOwner& button)
    : TQzListDataSources(owner), FButton(button) {}

TDataLink* TQzButtonListDataSources::GetEditingLink() const {
    // The qualified call runs the list's own search, and its nil falls through to the button's
    // link.
    TDataLink* link = FButton.ActsOnList() ? TQzListDataSources::GetEditingLink() : nullptr;
    return link ? link : FButton.OwnDataLink();
}

TQzListDataSource* TQzButtonListDataSources::GetEditingItem() const {
    return FButton.ActsOnList() ? TQzListDataSources::GetEditingItem() : nullptr;
}

Integer TQzButtonListDataSources::FindByLink(const TDataLink* link) const {
    return FButton.ActsOnList() ? IndexOfLink(link) : -1;
}

void TQzButtonListDataSources::Update(TCollectionItem*) {
    // Replaces the inherited notification, so no companion is looked for here.
    if (FButton.ActsOnList()) FButton.UpdateDataState();
}
