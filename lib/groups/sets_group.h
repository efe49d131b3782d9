/*
 * Declares the item and list classes of eight kinds through two macros, so that each kind has an
 * item owning one reference and a list typed to that item. The casts in a list's Add and Items
 * rely on its constructor, which hands ItemClass to TQzCollection as the class of its entries.
 * Ownership runs down from group to list to item to reference, and changes run up the same way
 * until an event of the group fires. A new kind needs a constant, an item, a list, an event and a
 * field, and a case in both List and NotifyKind.
 */
#pragma once
// TQzSetsGroup: eight indexed lists of references (package images, colour,
// background and font sets, labels, messages, texts and privileges) that
// controls drawing many things by number share. A control attaches with
// AddLink and asks the group for the reference with a number; the program
// hears each changed entry through the event of its kind.
#include <memory>
#include <vector>

#include "lib/foundation/runtime/collections.h"
#include "platform/classes/component.h"
#include "platform/rtl/events.h"

// Forward declarations are enough because the references and the link are held by unique_ptr, and
// the constructors and destructors that need the full types are defined in the .cpp file.
class TQzLinkEvt;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzMemoryMessage;
class TQzMemoryText;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;
class TQzSetsGroup;

// The kinds, in the order of the lists.
enum : Integer {
    // The numbers must stay without gaps from sgkSetImage to sgkPrivilege: NotifyAll and the
    // group's destructor loop between these two and use the result of List without a test. A kind
    // added after sgkPrivilege would be left out of both loops until their end is moved.
    sgkSetImage = 0,
    sgkSetColor = 1,
    sgkSetBackGround = 2,
    sgkSetFont = 3,
    sgkStrLabel = 4,
    sgkStrMessage = 5,
    sgkStrText = 6,
    sgkPrivilege = 7
};

using TQzSetsGroupNotifySetImageChanged = TEvent<void(TObject* Sender, Integer AIndex, TQzMemoryImage* ASetImage)>;
using TQzSetsGroupNotifySetColorChanged = TEvent<void(TObject* Sender, Integer AIndex, TQzSetColor* ASetColor)>;
using TQzSetsGroupNotifySetBackGroundChanged =
    TEvent<void(TObject* Sender, Integer AIndex, TQzSetBackGround* ASetBackGround)>;
using TQzSetsGroupNotifySetFontChanged = TEvent<void(TObject* Sender, Integer AIndex, TQzSetFont* ASetFont)>;
using TQzSetsGroupNotifyStrLabelChanged = TEvent<void(TObject* Sender, Integer AIndex, TQzMemoryLabel* AStrLabel)>;
using TQzSetsGroupNotifyStrMessageChanged =
    TEvent<void(TObject* Sender, Integer AIndex, TQzMemoryMessage* AStrMessage)>;
using TQzSetsGroupNotifyStrTextChanged = TEvent<void(TObject* Sender, Integer AIndex, TQzMemoryText* AStrText)>;
using TQzSetsGroupNotifyPrivilegeChanged = TEvent<void(TObject* Sender, Integer AIndex, TQzPrivilege* APrivilege)>;

// What the eight item classes share: one owned reference whose changes reach
// the group with the item's kind and index.
class TQzSetsGroupItem : public TQzCollectionItem {
    QZ_OBJECT(TQzSetsGroupItem, TQzCollectionItem)
public:
    // Takes the collection the item joins; Group() later finds the owner through it.
    explicit TQzSetsGroupItem(TCollection* collection);
    // The group that owns the item's collection; nil outside one.
    TQzSetsGroup* Group() const;

protected:
    // Called by the derived items when their reference changes; it does nothing while the item has
    // no group.
    void ReferenceChanged(Integer kind);
};

// Declares one item class. The getter lends the reference, which the item owns and keeps for its
// whole life; the setter copies content into it, so a pointer taken earlier still shows the
// current value.
#define QZ_SETS_GROUP_ITEM(ItemClass, Property, Reference)       \
    class ItemClass : public TQzSetsGroupItem {                  \
        QZ_OBJECT(ItemClass, TQzSetsGroupItem)                   \
    public:                                                      \
        explicit ItemClass(TCollection* collection);             \
        ~ItemClass() override;                                   \
        Reference* Property() const { return FReference.get(); } \
        void Set##Property(Reference* value);                    \
        void Assign(const TPersistent* source) override;         \
                                                                 \
    protected:                                                   \
        String GetDisplayName() const override;                  \
                                                                 \
    private:                                                     \
        std::unique_ptr<Reference> FReference;                   \
    };

// The property names already begin with Set for four of the kinds, so SetImage as Property yields
// the getter SetImage() and the setter SetSetImage(), while StrLabel yields StrLabel() and
// SetStrLabel().
QZ_SETS_GROUP_ITEM(TQzSetsGroupSetImage, SetImage, TQzMemoryImage)
QZ_SETS_GROUP_ITEM(TQzSetsGroupSetColor, SetColor, TQzSetColor)
QZ_SETS_GROUP_ITEM(TQzSetsGroupSetBackGround, SetBackGround, TQzSetBackGround)
QZ_SETS_GROUP_ITEM(TQzSetsGroupSetFont, SetFont, TQzSetFont)
QZ_SETS_GROUP_ITEM(TQzSetsGroupStrLabel, StrLabel, TQzMemoryLabel)
QZ_SETS_GROUP_ITEM(TQzSetsGroupStrMessage, StrMessage, TQzMemoryMessage)
QZ_SETS_GROUP_ITEM(TQzSetsGroupStrText, StrText, TQzMemoryText)
QZ_SETS_GROUP_ITEM(TQzSetsGroupPrivilege, Privilege, TQzPrivilege)
#undef QZ_SETS_GROUP_ITEM

#define QZ_SETS_GROUP_LIST(ListClass, ItemClass)                                                             \
    class ListClass : public TQzCollection {                                                                 \
        QZ_OBJECT(ListClass, TQzCollection)                                                                  \
    public:                                                                                                  \
        explicit ListClass(TPersistent* owner) : TQzCollection(owner, ItemClass::StaticClass()) {}           \
        ItemClass* Add() { return static_cast<ItemClass*>(TQzCollection::Add()); }                           \
        ItemClass* Items(Integer index) const { return static_cast<ItemClass*>(TCollection::Items(index)); } \
        TCollectionItem* AddItem() override { return Add(); }                                                \
    };

QZ_SETS_GROUP_LIST(TQzSetsGroupSetsImage, TQzSetsGroupSetImage)
QZ_SETS_GROUP_LIST(TQzSetsGroupSetsColor, TQzSetsGroupSetColor)
QZ_SETS_GROUP_LIST(TQzSetsGroupSetsBackGround, TQzSetsGroupSetBackGround)
QZ_SETS_GROUP_LIST(TQzSetsGroupSetsFont, TQzSetsGroupSetFont)
QZ_SETS_GROUP_LIST(TQzSetsGroupStrsLabel, TQzSetsGroupStrLabel)
QZ_SETS_GROUP_LIST(TQzSetsGroupStrsMessage, TQzSetsGroupStrMessage)
QZ_SETS_GROUP_LIST(TQzSetsGroupStrsText, TQzSetsGroupStrText)
QZ_SETS_GROUP_LIST(TQzSetsGroupPrivileges, TQzSetsGroupPrivilege)
#undef QZ_SETS_GROUP_LIST

class TQzSetsGroup : public TComponent {
    QZ_OBJECT(TQzSetsGroup, TComponent)
public:
    explicit TQzSetsGroup(TComponent* owner);
    ~TQzSetsGroup() override;

    // For each of the eight lists the getter lends the group's own object and the setter copies
    // the entries of another list into it. The list object is never exchanged, so its owner stays
    // the group and the items can still find their way to the events.
    TQzSetsGroupSetsImage* SetsImage() const { return FSetsImage.get(); }
    void SetSetsImage(TQzSetsGroupSetsImage* value) { FSetsImage->Assign(value); }
    TQzSetsGroupSetsColor* SetsColor() const { return FSetsColor.get(); }
    void SetSetsColor(TQzSetsGroupSetsColor* value) { FSetsColor->Assign(value); }
    TQzSetsGroupSetsBackGround* SetsBackGround() const { return FSetsBackGround.get(); }
    void SetSetsBackGround(TQzSetsGroupSetsBackGround* value) { FSetsBackGround->Assign(value); }
    TQzSetsGroupSetsFont* SetsFont() const { return FSetsFont.get(); }
    void SetSetsFont(TQzSetsGroupSetsFont* value) { FSetsFont->Assign(value); }
    TQzSetsGroupStrsLabel* StrsLabel() const { return FStrsLabel.get(); }
    void SetStrsLabel(TQzSetsGroupStrsLabel* value) { FStrsLabel->Assign(value); }
    TQzSetsGroupStrsMessage* StrsMessage() const { return FStrsMessage.get(); }
    void SetStrsMessage(TQzSetsGroupStrsMessage* value) { FStrsMessage->Assign(value); }
    TQzSetsGroupStrsText* StrsText() const { return FStrsText.get(); }
    void SetStrsText(TQzSetsGroupStrsText* value) { FStrsText->Assign(value); }
    TQzSetsGroupPrivileges* Privileges() const { return FPrivileges.get(); }
    void SetPrivileges(TQzSetsGroupPrivileges* value) { FPrivileges->Assign(value); }

    // The list of a kind (0 to 7); nil for another number.
    TQzCollection* List(Integer kind) const;

    // Fires the event of the kind for item `index`; while a global update is
    // open, once for every entry when it closes.
    void NotifyKind(Integer kind, Integer index);
    // Replays every entry through NotifyKind, whose conditions apply to each call: during loading
    // or destruction nothing fires.
    void NotifyAll();

    // Attached controls hear code 33 with the group when they attach and
    // with nil when they detach.
    void AddLink(TQzLinkEvt* link);
    // Drops every copy of the link at once; a null link is ignored. The group does this for the
    // links still attached when it is destroyed, so a control need not outlive it to detach.
    void RemoveLink(TQzLinkEvt* link);
    // FUsers is null when nobody is attached, which counts as 0. A link attached twice counts as
    // 2.
    Integer UserCount() const { return FUsers ? static_cast<Integer>(FUsers->size()) : 0; }

    // The handlers get the group as Sender, the zero-based index and the reference itself, which
    // still belongs to its item and must not be deleted. An event without a handler is skipped.
    TQzSetsGroupNotifySetImageChanged OnSetImageChanged;
    TQzSetsGroupNotifySetColorChanged OnSetColorChanged;
    TQzSetsGroupNotifySetBackGroundChanged OnSetBackGroundChanged;
    TQzSetsGroupNotifySetFontChanged OnSetFontChanged;
    TQzSetsGroupNotifyStrLabelChanged OnStrLabelChanged;
    TQzSetsGroupNotifyStrMessageChanged OnStrMessageChanged;
    TQzSetsGroupNotifyStrTextChanged OnStrTextChanged;
    TQzSetsGroupNotifyPrivilegeChanged OnPrivilegeChanged;

protected:
    void Loaded() override;

private:
    // Declared before the lists and so destroyed after them, as members go in reverse order. It
    // collects the changes that arrive while the screen is held and starts the replay after
    // loading.
    std::unique_ptr<TQzLinkEvt> FLink;
    // Links are borrowed, never deleted here. The vector is made by the first AddLink and released
    // when the last link leaves, so most groups without users carry only a null pointer.
    std::unique_ptr<std::vector<TQzLinkEvt*>> FUsers;
    // Made in the constructor and never null until the group is gone, so the getters and setters
    // use them without a test.
    std::unique_ptr<TQzSetsGroupSetsImage> FSetsImage;
    std::unique_ptr<TQzSetsGroupSetsColor> FSetsColor;
    std::unique_ptr<TQzSetsGroupSetsBackGround> FSetsBackGround;
    std::unique_ptr<TQzSetsGroupSetsFont> FSetsFont;
    std::unique_ptr<TQzSetsGroupStrsLabel> FStrsLabel;
    std::unique_ptr<TQzSetsGroupStrsMessage> FStrsMessage;
    std::unique_ptr<TQzSetsGroupStrsText> FStrsText;
    std::unique_ptr<TQzSetsGroupPrivileges> FPrivileges;
};
