/*
 * Checks collections of owned items: order, index errors, IDs, change reports, moves between
 * collections, copying and name paths. TColumns logs each Update and Notify it receives, and the
 * tests compare that log to learn what was reported and in which order. TColumn can copy itself
 * from another column and reports title changes, while TMark has no Assign and serves for the
 * refusals. TGridLike owns a collection, which gives the items a path that starts at a named
 * component.
 */
#include <gtest/gtest.h>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"

namespace {

class TColumn : public TCollectionItem {
    QZ_OBJECT(TColumn, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) {
        FTitle = value;
        // False reports a change of this item alone, so the log gets "Update T" and not "Update
        // all".
        Changed(false);
    }
    void Assign(const TPersistent* source) override {
        if (const TColumn* other = As<TColumn>(source)) {
            SetTitle(other->FTitle);
            return;
        }
        // A source that is not a TColumn is left to the base class.
        inherited::Assign(source);
    }

protected:
    // An untitled column falls back to the inherited name, which the path test expects to be the
    // class name, TColumn.
    String GetDisplayName() const override { return FTitle.empty() ? inherited::GetDisplayName() : FTitle; }

private:
    String FTitle;
};
QZ_PUBLISHED(TColumn, TCollectionItem) { prop("Title", &T::Title, &T::SetTitle).def(""); }

// An item class without Assign.
class TMark : public TCollectionItem {
    QZ_OBJECT(TMark, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
};
QZ_DEFINE_CLASS(TMark)

// Logs every Update and Notify.
class TColumns : public TOwnedCollection {
    QZ_OBJECT(TColumns, TOwnedCollection)
public:
    explicit TColumns(TPersistent* owner) : TOwnedCollection(owner, TColumn::StaticClass()) {}
    TColumn* Column(int i) const { return static_cast<TColumn*>(Items(i)); }
    std::vector<String> log;

protected:
    void Update(TCollectionItem* item) override {
        // A null item stands for a change of the collection as a whole.
        log.push_back("Update " + (item ? item->DisplayName() : String("all")));
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        // Indexed by the action's value, so the words must keep the order of
        // TCollectionNotification.
        static const char* const names[] = {"added", "extracting", "deleting"};
        log.push_back(String(names[action]) + " " + std::to_string(item->ID()));
    }
};
QZ_DEFINE_CLASS(TColumns)

class TGridLike : public TComponent {
    QZ_OBJECT(TGridLike, TComponent)
public:
    using TComponent::TComponent;
    TColumns* Columns() const { return FColumns.get(); }

private:
    // Passing this as owner is what links the collection's path to the component's name.
    std::unique_ptr<TColumns> FColumns = std::make_unique<TColumns>(this);
};
// The published name is the one expected in the path "Grid1.Columns".
QZ_PUBLISHED(TGridLike, TComponent) { prop("Columns", &T::Columns); }

std::vector<String> Titles(const TColumns& c) {
    std::vector<String> result;
    for (int i = 0; i < c.Count(); ++i) result.push_back(c.Column(i)->Title());
    return result;
}

TEST(Collection, AddInsertDeleteKeepIndexesInOrder) {
    TColumns columns(nullptr);
    for (const char* t : {"a", "b", "c"}) static_cast<TColumn*>(columns.Add())->SetTitle(t);
    // Inserting at 1 pushes b and c back by one: a, x, b, c.
    static_cast<TColumn*>(columns.Insert(1))->SetTitle("x");
    EXPECT_EQ(Titles(columns), (std::vector<String>{"a", "x", "b", "c"}));
    for (int i = 0; i < columns.Count(); ++i) EXPECT_EQ(columns.Items(i)->Index(), i);
    columns.Delete(0);
    EXPECT_EQ(Titles(columns), (std::vector<String>{"x", "b", "c"}));
    // Moves c from the end to the front, so x and b each shift back by one.
    columns.Column(2)->SetIndex(0);
    EXPECT_EQ(Titles(columns), (std::vector<String>{"c", "x", "b"}));
    // An index equal to the count, 3 here, is valid for Insert and appends.
    columns.Insert(3);
    EXPECT_EQ(columns.Count(), 4);
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
}

TEST(Collection, BadIndexesRaiseListErrors) {
    TColumns columns(nullptr);
    columns.Add();
    struct TCase {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // With one item, index 1 is the first bad one for Items and SetIndex. Insert would still take
    // 1 as an append, so its first bad index is 2.
    const TCase cases[] = {
        {"Items", [&] { columns.Items(1); }, "List index out of bounds (1)"},
        {"Items negative", [&] { columns.Items(-1); }, "List index out of bounds (-1)"},
        {"Delete", [&] { columns.Delete(5); }, "List index out of bounds (5)"},
        {"Insert", [&] { columns.Insert(2); }, "List index out of bounds (2)"},
        {"SetIndex", [&] { columns.Items(0)->SetIndex(1); }, "List index out of bounds (1)"},
    };
    for (const TCase& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    // None of the failed calls may have added or removed an item.
    EXPECT_EQ(columns.Count(), 1);
}

TEST(Collection, IdsAreUniqueIncreasingAndNeverReused) {
    TColumns columns(nullptr);
    columns.Add();
    columns.Add();
    // Frees ID 1 at the end of the list; the next item must still get 2.
    columns.Delete(1);
    TCollectionItem* third = columns.Add();
    EXPECT_EQ(columns.Items(0)->ID(), 0);
    EXPECT_EQ(columns.Items(1), third);
    EXPECT_EQ(third->ID(), 2);
}

TEST(Collection, UpdatesAreCountedAndReportedOnceAtTheEnd) {
    TColumns columns(nullptr);
    columns.Add();
    columns.Column(0)->SetTitle("T");
    // Adding reports the item and then the whole collection, and the title change reports just its
    // item.
    EXPECT_EQ(columns.log, (std::vector<String>{"added 0", "Update all", "Update T"}));
    columns.log.clear();
    columns.BeginUpdate();
    // A second, nested update: reports must wait for the outer EndUpdate.
    columns.BeginUpdate();
    columns.Add();
    columns.Column(0)->SetTitle("U");
    columns.Delete(0);
    columns.EndUpdate();
    // Notifications are not held back, but the new title left no Update line, and neither did the
    // first EndUpdate.
    EXPECT_EQ(columns.log, (std::vector<String>{"added 1", "deleting 0", "extracting 0"}));
    columns.EndUpdate();
    EXPECT_EQ(columns.log.back(), "Update all");
    EXPECT_EQ(std::count(columns.log.begin(), columns.log.end(), "Update all"), 1);
}

TEST(Collection, ItemsMoveBetweenCollections) {
    TColumns from(nullptr), to(nullptr);
    to.Add();
    TCollectionItem* item = from.Add();
    // The move takes the item out of its old collection and appends it to the new one, behind the
    // item already there with ID 0.
    item->SetCollection(&to);
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(item->Collection(), &to);
    EXPECT_EQ(item->Index(), 1);
    EXPECT_EQ(item->ID(), 1);  // new to its new collection
    // Without a collection the item has no owner left, which is why the test deletes it below.
    item->SetCollection(nullptr);
    EXPECT_EQ(item->Index(), -1);
    EXPECT_EQ(to.Count(), 1);
    delete item;
    // A collection takes only items of its class.
    TCollection marks(TMark::StaticClass());
    EXPECT_THROW(to.Items(0)->SetCollection(&marks), EInvalidCast);
    // TColumns is not an item class, so no collection can be made for it.
    EXPECT_THROW(TCollection{TColumns::StaticClass()}, EInvalidCast);
}

TEST(Collection, AssignCopiesTheItems) {
    TColumns source(nullptr), dest(nullptr);
    for (const char* t : {"one", "two"}) static_cast<TColumn*>(source.Add())->SetTitle(t);
    // An item that Assign must replace: dest ends with two items, not three.
    dest.Add();
    dest.log.clear();
    dest.Assign(&source);
    EXPECT_EQ(Titles(dest), (std::vector<String>{"one", "two"}));
    // The items are copies of the source's, not the same objects.
    EXPECT_NE(dest.Items(0), source.Items(0));
    EXPECT_EQ(dest.log.back(), "Update all");
    // Two items added and titled still make a single report.
    EXPECT_EQ(std::count(dest.log.begin(), dest.log.end(), "Update all"), 1);

    TCollection marks(TMark::StaticClass()), others(TMark::StaticClass());
    marks.Add();
    try {
        // The copy reaches TMark's inherited Assign, which raises and names both classes.
        others.Assign(&marks);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TMark to a TMark");
    }
}

TEST(Collection, NamesAndPaths) {
    TGridLike grid(nullptr);
    grid.SetName("Grid1");
    TCollectionItem* item = grid.Columns()->Add();
    // A second item, so that the path below shows an index other than 0.
    grid.Columns()->Add();
    EXPECT_EQ(item->DisplayName(), "TColumn");
    static_cast<TColumn*>(item)->SetTitle("Price");
    EXPECT_EQ(item->DisplayName(), "Price");
    EXPECT_EQ(grid.Columns()->GetNamePath(), "Grid1.Columns");
    EXPECT_EQ(grid.Columns()->Items(1)->GetNamePath(), "Grid1.Columns[1]");
    // Without an owner the path starts at the collection's class name.
    TColumns loose(nullptr);
    EXPECT_EQ(loose.GetNamePath(), "TColumns");
    EXPECT_EQ(loose.Add()->GetNamePath(), "TColumns[0]");
}

}  // namespace
