#pragma once
// The data sources a form companion or a data-aware button watches, and the
// one question they answer: which of them is being edited now. Each item
// keeps a data link of its own and tells its list whenever its data set
// changes state.
#include <functional>
#include <memory>

#include "lib/application/form_companion_partners.h"
#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/runtime/collections.h"
#include "platform/data/data_link.h"

class TDataSource;
class TQzMemoryLabel;

// Passes every change of state or position of its data set to the object it serves.
class TQzDbButtonDataLink : public TDataLink {
    QZ_OBJECT(TQzDbButtonDataLink, TDataLink)
public:
    explicit TQzDbButtonDataLink(std::function<void()> changed) : FChanged(std::move(changed)) {}

protected:
    void ActiveChanged() override { FChanged(); }
    void DataSetChanged() override { FChanged(); }
    void EditingChanged() override { FChanged(); }

private:
    std::function<void()> FChanged;
};

class TQzListDataSource : public TQzCollectionItem {
    QZ_OBJECT(TQzListDataSource, TQzCollectionItem)
public:
    explicit TQzListDataSource(TCollection* collection);
    ~TQzListDataSource() override;

    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value);
    TQzMemoryLabel* DescriptionId() const { return FDescriptionId.get(); }
    void SetDescriptionId(TQzMemoryLabel* value);
    const TQzMultiLine& Description() const { return FDescription; }
    void SetDescription(const TQzMultiLine& value);

    TQzDbButtonDataLink* DataLink() const { return FDataLink.get(); }
    // The caption of DescriptionId when that is defined, else Description; trimmed.
    String DescriptionText() const;
    void Assign(const TPersistent* source) override;

private:
    void ListChanged();

    std::unique_ptr<TQzDbButtonDataLink> FDataLink;
    std::unique_ptr<TQzMemoryLabel> FDescriptionId;
    TQzMultiLine FDescription;
};

class TQzListDataSources : public TQzCollection, public TQzDataSourceList {
    QZ_OBJECT(TQzListDataSources, TQzCollection)
public:
    explicit TQzListDataSources(TPersistent* owner);

    // Nil while the item at `index` is still being made.
    TQzListDataSource* Items(Integer index) const;
    TQzListDataSource* Add() { return static_cast<TQzListDataSource*>(TQzCollection::Add()); }
    TCollectionItem* AddItem() override { return Add(); }

    // The link of the last item whose data set is beyond browsing; nil when none.
    TDataLink* GetEditingLink() const override;
    virtual TQzListDataSource* GetEditingItem() const;
    // The index of the item whose link is `link`, from the last one; -1 when none.
    Integer FindByLink(const TDataLink* link) const override;
    // Every item that refers to `source` lets it go.
    void RemoveDataSource(const TDataSource* source);

    Integer ItemCount() const override { return Count(); }
    TDataSource* ItemDataSource(Integer index) const override;
    String ItemDescription(Integer index) const override;

protected:
    void Update(TCollectionItem* item) override;
    // The list's own search, without what a button's list adds.
    TQzListDataSource* EditingItemOfList() const;
    Integer IndexOfLink(const TDataLink* link) const;
};

// What a button's list needs of its button.
class TQzDbButtonListOwner {
public:
    virtual ~TQzDbButtonListOwner() = default;
    // The list matters for these actions only.
    virtual bool ActsOnList() const = 0;
    virtual TDataLink* OwnDataLink() const = 0;
    virtual void UpdateDataState() = 0;
};

// A button's DataSources: consulted only while the button posts or cancels;
// otherwise the button's own data source is its target.
class TQzButtonListDataSources : public TQzListDataSources {
    QZ_OBJECT(TQzButtonListDataSources, TQzListDataSources)
public:
    TQzButtonListDataSources(TPersistent* owner, TQzDbButtonListOwner& button);

    // Never nil: the button's own link when no listed one is edited.
    TDataLink* GetEditingLink() const override;
    TQzListDataSource* GetEditingItem() const override;
    Integer FindByLink(const TDataLink* link) const override;

protected:
    void Update(TCollectionItem* item) override;

private:
    TQzDbButtonListOwner& FButton;
};
