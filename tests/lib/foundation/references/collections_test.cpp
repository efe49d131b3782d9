// Collections tell their owner, by numbered kind, what happened to which item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// (kind, index of the item or -1 for none), in the order delivered.
using TChange = std::pair<Integer, Integer>;
using TChangeLog = std::vector<TChange>;

// Items that write every delivered notification into a log outside the owner,
// so that what the owner's destruction delivers can be seen too.
class TLoggedItems : public TQzStateItems {
    QZ_OBJECT(TLoggedItems, TQzStateItems)
public:
    // The log is held by reference and must outlive the collection, which may still deliver while
    // it is being destroyed.
    TLoggedItems(TPersistent* owner, TChangeLog& log) : TQzStateItems(owner), FLog(log) {}
    // Called after each logged notification. A test may throw from it to refuse a change, or use
    // it to look at the items at that moment.
    std::function<void(Integer kind)> Refuse;

protected:
    void DoNotifyChange(Integer kind, TQzCollectionItem* item) override {
        // The entry is written before Refuse runs, so a refused change is logged too. The index is
        // read during the delivery, while a dying item still has its place.
        FLog.push_back({kind, item ? item->Index() : -1});
        if (Refuse) Refuse(kind);
    }

private:
    TChangeLog& FLog;
};
QZ_DEFINE_CLASS(TLoggedItems)

TChangeLog* ownerLog = nullptr;

class TItemsOwner : public TComponent {
    QZ_OBJECT(TItemsOwner, TComponent)
public:
    // The log comes through the global pointer because the constructor takes only an owner.
    // ownerLog must therefore be set before an object is built.
    explicit TItemsOwner(TComponent* owner)
        : TComponent(owner), FItems(std::make_unique<TLoggedItems>(this, *ownerLog)) {}
    TLoggedItems* Items() const { return FItems.get(); }
    // Copies the contents into the collection already owned; the pointer given by Items stays the
    // same.
    void SetItems(TLoggedItems* value) { FItems->Assign(value); }
    // Items added while the form is still loading.
    Integer AddWhileLoading = 0;

protected:
    // The extra items are added before the inherited call, while the owner still counts as
    // loading. They come after the items read from the form and get neither a number nor a
    // notification.
    void Loaded() override {
        for (Integer i = 0; i < AddWhileLoading; ++i) FItems->Add();
        inherited::Loaded();
    }

private:
    std::unique_ptr<TLoggedItems> FItems;
};
// Publishes the collection under the name used in form text, so that the reader and the writer can
// reach it.
QZ_PUBLISHED(TItemsOwner, TComponent) { prop("Items", &T::Items, &T::SetItems); }

class CollectionsTest : public ::testing::Test {
protected:
    // The log pointer comes first, since the owner's constructor dereferences it.
    void SetUp() override {
        ownerLog = &Log;
        Owner = std::make_unique<TItemsOwner>(nullptr);
    }
    void TearDown() override {
        Owner.reset();
        ownerLog = nullptr;
    }

    // `count` items, numbered by Add, with the log cleared afterwards.
    TLoggedItems& Filled(Integer count) {
        // Adds to whatever is already there, so a test that calls this again must clear the
        // collection first to get exactly `count` items.
        for (Integer i = 0; i < count; ++i) Owner->Items()->Add();
        Log.clear();
        return *Owner->Items();
    }

    void ReadForm(const String& text) {
        TStringStream input(text);
        TMemoryStream binary;
        ObjectTextToBinary(input, binary);
        // The conversion leaves the stream at its end; without going back to the start the reader
        // would find nothing.
        binary.SetPosition(0);
        TReader reader(binary);
        reader.ReadRootComponent(Owner.get());
    }

    String WriteForm() {
        TMemoryStream binary;
        {
            // The inner block destroys the writer before the stream is read, so that its buffered
            // output has reached the stream.
            TWriter writer(binary);
            writer.WriteDescendent(Owner.get(), nullptr);
        }
        binary.SetPosition(0);
        TStringStream text;
        ObjectBinaryToText(binary, text);
        return text.DataString();
    }

    // Declared before Owner and thus destroyed after it, so the collection's reference stays valid
    // for the owner's whole life.
    TChangeLog Log;
    std::unique_ptr<TItemsOwner> Owner;
};

TEST_F(CollectionsTest, AddAndInsertNumberTheItemAndNotifyOnce) {
    TLoggedItems& items = *Owner->Items();
    items.Add();
    items.Add();
    items.Add();
    // The new item takes its index, 1, as its value, and the later items keep theirs. The values
    // now read 0, 1, 1, 2, so the numbers given are not unique.
    TQzStateItem* inserted = items.Insert(1);
    EXPECT_EQ(inserted, items.Items(1));
    EXPECT_EQ(inserted->Value(), "1");
    EXPECT_EQ(items.Items(0)->Value(), "0");
    EXPECT_EQ(items.Items(3)->Value(), "2");
    // One notification per call: the moves and the numbering inside stay quiet.
    EXPECT_EQ(Log, (TChangeLog{{2, 0}, {2, 1}, {2, 2}, {1, 1}}));
}

TEST_F(CollectionsTest, InsertOutsideTheListRaisesAndLeavesItAlone) {
    struct TCase {
        Integer index;
        bool fails;
    };
    // An index equal to the count is valid and appends. With three items, 3 works, while 4 and -1
    // raise before anything is changed or delivered.
    for (const TCase c : {TCase{0, false}, TCase{3, false}, TCase{4, true}, TCase{-1, true}}) {
        TLoggedItems& items = Filled(3);
        if (c.fails) {
            try {
                items.Insert(c.index);
                ADD_FAILURE() << c.index;
            } catch (const EListError& e) {
                EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(c.index) + ")");
            }
            EXPECT_EQ(items.Count(), 3) << c.index;
            EXPECT_TRUE(Log.empty()) << c.index;
        } else {
            EXPECT_EQ(items.Insert(c.index)->Index(), c.index);
            EXPECT_EQ(items.Count(), 4) << c.index;
        }
        // Empties the list for the next round, because Filled would otherwise add its three items
        // to those left over.
        items.Clear();
    }
}

TEST_F(CollectionsTest, NotificationsWaitForNoUpdateAndNoLock) {
    TLoggedItems& items = Filled(2);
    // Updates nest: only the outermost EndUpdate delivers, and what it delivers is the general
    // kind 0 without an item, not the kind of the single change.
    items.BeginUpdate();
    items.BeginUpdate();
    items.Items(0)->SetVisible(false);
    items.EndUpdate();
    EXPECT_TRUE(Log.empty());
    items.EndUpdate();
    EXPECT_EQ(Log, (TChangeLog{{0, -1}}));

    Log.clear();
    // A lock drops the notification for good, whereas an update postpones it. After Unlock nothing
    // is made up for, and the next change is delivered normally as kind 6.
    items.Lock();
    items.Items(0)->SetEnabled(false);
    items.Unlock();
    EXPECT_TRUE(Log.empty());
    items.Items(1)->SetEnabled(false);
    EXPECT_EQ(Log, (TChangeLog{{6, 1}}));
}

TEST_F(CollectionsTest, OnlyAComponentOwnerHearsAnything) {
    TStringList notAComponent;
    TChangeLog log;
    // Neither no owner at all nor a persistent object that is not a component gets notifications.
    // The log lies outside the loop, so the destruction of each collection is covered by the check
    // as well.
    for (TPersistent* owner : {static_cast<TPersistent*>(nullptr), static_cast<TPersistent*>(&notAComponent)}) {
        TLoggedItems items(owner, log);
        // Nor are its items numbered.
        EXPECT_EQ(items.Add()->Value(), "");
        items.Add()->SetValue("x");
        items.Clear();
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(CollectionsTest, ItemSettersNotifyTheirKindOnlyOnChange) {
    TLoggedItems& items = Filled(2);
    TQzStateItem* item = items.Items(1);
    item->SetVisible(false);
    item->SetVisible(false);
    item->SetEnabled(false);
    item->SetState(cksGrayed);
    item->SetState(cksGrayed);
    item->Image()->SetId(4);
    item->DescriptionId()->SetId(7);
    item->SetIndex(0);
    item->SetIndex(0);
    // Each repeated setter leaves one entry only. The last entry has index 0 because the move is
    // delivered after the item has reached its new place.
    EXPECT_EQ(Log, (TChangeLog{{9, 1}, {6, 1}, {5, 1}, {7, 1}, {4, 1}, {8, 0}}));
}

TEST_F(CollectionsTest, ValueChangesTheDescriptionThatFollowsIt) {
    TLoggedItems& items = Filled(1);
    TQzStateItem* item = items.Items(0);

    // The description follows the value, so both change: kind 10 for the value comes first, then
    // kind 4 for the description.
    item->SetValue("a");  // no description of its own
    EXPECT_EQ(Log, (TChangeLog{{10, 0}, {4, 0}}));
    EXPECT_EQ(item->Description(), "a");

    Log.clear();
    item->SetDescription("Apple");
    item->SetValue("b");  // a description of its own stays
    EXPECT_EQ(Log, (TChangeLog{{4, 0}, {10, 0}}));
    EXPECT_EQ(item->Description(), "Apple");

    // From here on the item has no description of its own again, which is why the next value, "c",
    // shows through.
    item->SetDescription("b");  // equal to the value: kept as none
    item->SetValue("c");
    EXPECT_EQ(item->Description(), "c");

    Log.clear();
    item->SetValue("c");  // equal, case and all
    // A change of letter case alone is a change, unlike in the searches, which ignore case.
    item->SetValue("C");
    EXPECT_EQ(Log, (TChangeLog{{10, 0}, {4, 0}}));
}

TEST_F(CollectionsTest, DescriptionEqualToTheOldValueTakesTheNewOne) {
    TQzStateItem* item = Filled(1).Items(0);
    item->SetDescription("x");
    // Here the value catches up with a description set earlier, the reverse of setting a
    // description equal to the value. The next SetValue must still treat that description as
    // following.
    item->SetValue("x");  // now the description text equals the value
    Log.clear();
    item->SetValue("y");
    EXPECT_EQ(item->Description(), "y");
    EXPECT_EQ(Log, (TChangeLog{{10, 0}, {4, 0}}));
}

TEST_F(CollectionsTest, ALabelReferenceDecidesTheDescription) {
    TQzStateItem* item = Filled(1).Items(0);
    item->SetDescription("own");
    // The reference wins over the item's own text even when it resolves to nothing. The text is
    // only covered, not lost, and returns once the id is -1.
    item->DescriptionId()->SetLabel("Labels", 3);
    // Nothing resolves without an active application: the label's caption is empty.
    EXPECT_EQ(item->Description(), "");
    item->DescriptionId()->SetId(-1);
    EXPECT_EQ(item->Description(), "own");
}

TEST_F(CollectionsTest, ClearDeliversOneUpdateAndNoDestroyedItems) {
    TLoggedItems& items = Filled(10);
    // None of the ten removals is delivered by itself, so no listener is handed an item that is
    // about to disappear.
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(Log, (TChangeLog{{0, -1}}));

    Filled(10);
    // The update inside Clear nests in this one, so the single notification waits for the outer
    // EndUpdate.
    items.BeginUpdate();
    items.Clear();
    EXPECT_TRUE(Log.empty());
    items.EndUpdate();
    EXPECT_EQ(Log, (TChangeLog{{0, -1}}));
}

TEST_F(CollectionsTest, AFreedItemIsAnnouncedWhileItStillStands) {
    TLoggedItems& items = Filled(3);
    items.Items(1)->SetDescription("second");
    items.Items(1)->SetState(cksChecked);
    Log.clear();
    Integer valueSeen = -1;
    String descriptionSeen;
    TQzCheckState stateSeen = cksUnChecked;
    items.Refuse = [&](Integer kind) {
        // Only the removal, kind 3, is examined. At that moment the item must still be found at
        // index 1 with its value, description and state intact.
        if (kind != 3) return;
        TQzStateItem* dying = items.Items(1);
        valueSeen = dying->ValueAsInteger();
        descriptionSeen = dying->Description();
        stateSeen = dying->State();
    };
    // Deleting an item directly is allowed: it leaves the collection by itself, and the count
    // drops to 2.
    delete items.Items(1);
    EXPECT_EQ(Log, (TChangeLog{{3, 1}}));
    EXPECT_EQ(valueSeen, 1);
    EXPECT_EQ(descriptionSeen, "second");
    EXPECT_EQ(stateSeen, cksChecked);
    EXPECT_EQ(items.Count(), 2);
}

TEST_F(CollectionsTest, AnOwnerBeingDestroyedHearsNothing) {
    TLoggedItems& items = Filled(3);
    // Marks the owner as being destroyed without destroying it, so the collection can still be
    // used while its notifications are suppressed.
    Owner->Destroying();
    delete items.Items(0);
    items.Items(0)->SetVisible(false);
    items.Clear();
    EXPECT_TRUE(Log.empty());
}

TEST_F(CollectionsTest, ARefusedStateChangeKeepsTheOldState) {
    TLoggedItems& items = Filled(1);
    TQzStateItem* item = items.Items(0);
    items.Refuse = [](Integer kind) {
        if (kind == 5) throw EAbort("refused");
    };
    // The exception leaves through the setter, which must put the old state back; otherwise the
    // item would show a state that its owner refused.
    EXPECT_THROW(item->SetState(cksChecked), EAbort);
    EXPECT_EQ(item->State(), cksUnChecked);
    items.Refuse = nullptr;
    item->SetState(cksChecked);
    EXPECT_EQ(item->State(), cksChecked);
}

TEST_F(CollectionsTest, FindsByValueAndDescriptionInAnyLetterCase) {
    TLoggedItems& items = Filled(3);
    items.Items(1)->SetValue("Red");
    items.Items(2)->SetDescription("Dark Blue");
    EXPECT_EQ(items.FindByValue("rED"), items.Items(1));
    // A search by value does not look at descriptions, while a search by description falls back to
    // the value of items without one of their own.
    EXPECT_EQ(items.FindByValue("Dark Blue"), nullptr);
    EXPECT_EQ(items.FindByDescription("dark blue"), items.Items(2));
    EXPECT_EQ(items.FindByDescription("red"), items.Items(1));  // the value stands in
    EXPECT_EQ(items.FindByDescription("green"), nullptr);
}

TEST_F(CollectionsTest, ValueAsIntegerReadsZeroForText) {
    TQzStateItem* item = Filled(1).Items(0);
    struct TCase {
        const char* value;
        Integer number;
    };
    // Text that is not a number, an empty value and a number too large for the type all read as 0
    // instead of raising.
    for (const TCase c : {TCase{"42", 42}, TCase{"-7", -7}, TCase{"x1", 0}, TCase{"", 0}, TCase{"99999999999", 0}}) {
        item->SetValue(c.value);
        EXPECT_EQ(item->ValueAsInteger(), c.number) << c.value;
    }
    item->SetValueAsInteger(-15);
    EXPECT_EQ(item->Value(), "-15");
}

TEST_F(CollectionsTest, AssignFromStringsMakesOneItemPerLineInOneUpdate) {
    TLoggedItems& items = Filled(4);
    TStringList lines;
    lines.Add("one");
    lines.Add("two");
    // The four old items are replaced, not added to, and the whole exchange counts as one update.
    items.Assign(&lines);
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Items(0)->Value(), "one");
    EXPECT_EQ(items.Items(1)->Value(), "two");
    EXPECT_EQ(Log, (TChangeLog{{0, -1}}));
}

TEST_F(CollectionsTest, AssignFromItemsCopiesEveryField) {
    TChangeLog otherLog;
    // Without an owner the source neither numbers its items nor notifies, so its item holds just
    // what is set here.
    TLoggedItems source(nullptr, otherLog);
    int data = 0;
    TQzStateItem* from = source.Add();
    from->SetValue("v");
    from->SetDescription("d");
    from->SetVisible(false);
    from->SetEnabled(false);
    from->SetData(&data);
    from->Image()->SetImage("Pics", 5);
    from->DescriptionId()->SetLabel("Texts", 6);

    TLoggedItems& items = Filled(2);
    items.Assign(&source);
    ASSERT_EQ(items.Count(), 1);
    const TQzStateItem* to = items.Items(0);
    EXPECT_EQ(to->Value(), "v");
    EXPECT_FALSE(to->Visible());
    EXPECT_FALSE(to->Enabled());
    // The data pointer itself is copied; both items now refer to the same object.
    EXPECT_EQ(to->Data(), &data);
    EXPECT_EQ(to->Image()->PkgName(), "Pics");
    EXPECT_EQ(to->Image()->Id(), 5);
    EXPECT_EQ(to->DescriptionId()->PkgName(), "Texts");
    EXPECT_EQ(to->DescriptionId()->Id(), 6);
    EXPECT_EQ(Log, (TChangeLog{{0, -1}}));
    // The copied label reference covers the description, so it must be removed before the copied
    // text can be seen. This comes after the log check because it changes the item.
    to->DescriptionId()->SetId(-1);
    EXPECT_EQ(to->Description(), "d");
}

TEST_F(CollectionsTest, ItemBaseNamesAndAddItem) {
    TChangeLog log;
    TQzItems plain(nullptr);
    TLoggedItems logged(nullptr, log);
    EXPECT_EQ(plain.GetItemBaseName(), "TQzItems");
    // The derived class reports the name of the state item collection, not its own.
    EXPECT_EQ(logged.GetItemBaseName(), "TQzStateItems");
    EXPECT_TRUE(plain.AddItem()->Is<TQzItem>());
    EXPECT_TRUE(logged.AddItem()->Is<TQzStateItem>());
    EXPECT_EQ(logged.Count(), 1);
}

TEST_F(CollectionsTest, ItemsReadFromAFormKeepTheirValues) {
    Owner->AddWhileLoading = 1;
    ReadForm(
        "object Owner: TItemsOwner\n"
        "  Items = <\n"
        "    item\n"
        "      Value = 'a'\n"
        "      Description = 'Alpha'\n"
        "    end\n"
        "    item\n"
        "      Visible = False\n"
        "      Value = 'b'\n"
        "    end>\n"
        "end\n");
    TLoggedItems& items = *Owner->Items();
    // Two items come from the form and one from Loaded, in that order.
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Items(0)->Value(), "a");
    EXPECT_EQ(items.Items(0)->Description(), "Alpha");
    EXPECT_FALSE(items.Items(1)->Visible());
    EXPECT_EQ(items.Items(2)->Value(), "");  // added while the owner was loading
    EXPECT_TRUE(Log.empty());
    // Once loading is over, numbering works again and takes the index: with three items present,
    // the new one gets "3".
    EXPECT_EQ(items.Add()->Value(), "3");
}

TEST_F(CollectionsTest, FormFilesLeaveTheStateOut) {
    TQzStateItem* item = Filled(1).Items(0);
    item->SetValue("v");
    item->SetState(cksChecked);
    const String text = WriteForm();
    EXPECT_NE(text.find("Value = 'v'"), String::npos) << text;
    // The state is left out even though it is checked, so it does not survive saving. Visible is
    // missing for another reason: it still has its default.
    EXPECT_EQ(text.find("State"), String::npos) << text;
    EXPECT_EQ(text.find("Visible"), String::npos) << text;
}

}  // namespace

namespace {

// Counts its own destructions, to tell which data objects an item freed.
class TCountedData : public TObject {
public:
    // Keeps a reference to the counter, which must outlive the object because the destructor
    // writes to it.
    explicit TCountedData(int& freed) : FFreed(freed) {}
    ~TCountedData() override { ++FFreed; }

private:
    int& FFreed;
};

TEST(CollectionDataTest, AnOwningCollectionFreesTheDataItsItemsLetGo) {
    int freed = 0;
    auto items = std::make_unique<TQzItems>(nullptr);
    items->SetOwnsData(true);
    TQzItem* first = items->Add();
    auto* kept = new TCountedData(freed);
    first->SetData(kept);
    // Setting the same pointer must not free it, or the item would be left holding a destroyed
    // object.
    first->SetData(kept);
    EXPECT_EQ(freed, 0) << "the same data again is not freed";
    first->SetData(new TCountedData(freed));
    EXPECT_EQ(freed, 1) << "replaced";
    delete first;
    EXPECT_EQ(freed, 2) << "the item went";
    // Two objects are freed by Clear, which takes the count from 2 to 4. The one added after that
    // goes with the collection and makes it 5.
    items->Add()->SetData(new TCountedData(freed));
    items->Add()->SetData(new TCountedData(freed));
    items->Clear();
    EXPECT_EQ(freed, 4);
    items->Add()->SetData(new TCountedData(freed));
    items.reset();
    EXPECT_EQ(freed, 5) << "the collection went";
}

TEST(CollectionDataTest, WithoutOwnershipDataIsTheProgramsAndCopiesShareIt) {
    int freed = 0;
    // The object lives on the stack, so a collection that freed it would break the program.
    // Neither setting null, clearing nor copying may touch it.
    TCountedData data(freed);
    TQzItems plain(nullptr);
    TQzItem* item = plain.Add();
    item->SetData(&data);
    item->SetData(nullptr);
    plain.Add()->SetData(&data);
    TQzItems copy(nullptr);
    copy.Assign(&plain);
    EXPECT_EQ(copy.Items(1)->Data(), &data);
    // An owning collection never takes another item's object, which would be freed twice.
    TQzItems owning(nullptr);
    owning.SetOwnsData(true);
    // The item is copied but its data stays null, since the target would otherwise free an object
    // that belongs elsewhere.
    owning.Assign(&plain);
    EXPECT_EQ(owning.Items(1)->Data(), nullptr);
    plain.Clear();
    EXPECT_EQ(freed, 0);
}

}  // namespace
