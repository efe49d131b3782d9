/*
 * Carries a change in one shared reference to the program's event for it. Each item hooks the
 * change event of the reference it owns and passes its kind and index through ReferenceChanged to
 * NotifyKind, which finds the list and fires the matching event. While the screen is held,
 * NotifyKind marks FLink instead, and FLink answers through NotifyAll, which walks the eight
 * lists. Controls that use the group sit in FUsers and are told here only of attaching and
 * detaching, not of single entries.
 */
#include "lib/groups/sets_group.h"

#include <algorithm>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/groups_application.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS(TQzSetsGroupItem)

QZ_PUBLISHED(TQzSetsGroupSetImage, TQzSetsGroupItem) { prop("SetImage", &T::SetImage, &T::SetSetImage); }
QZ_PUBLISHED(TQzSetsGroupSetColor, TQzSetsGroupItem) { prop("SetColor", &T::SetColor, &T::SetSetColor); }
QZ_PUBLISHED(TQzSetsGroupSetBackGround, TQzSetsGroupItem) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
}
QZ_PUBLISHED(TQzSetsGroupSetFont, TQzSetsGroupItem) { prop("SetFont", &T::SetFont, &T::SetSetFont); }
QZ_PUBLISHED(TQzSetsGroupStrLabel, TQzSetsGroupItem) { prop("StrLabel", &T::StrLabel, &T::SetStrLabel); }
QZ_PUBLISHED(TQzSetsGroupStrMessage, TQzSetsGroupItem) { prop("StrMessage", &T::StrMessage, &T::SetStrMessage); }
QZ_PUBLISHED(TQzSetsGroupStrText, TQzSetsGroupItem) { prop("StrText", &T::StrText, &T::SetStrText); }
QZ_PUBLISHED(TQzSetsGroupPrivilege, TQzSetsGroupItem) { prop("Privilege", &T::Privilege, &T::SetPrivilege); }

QZ_DEFINE_CLASS(TQzSetsGroupSetsImage)
QZ_DEFINE_CLASS(TQzSetsGroupSetsColor)
QZ_DEFINE_CLASS(TQzSetsGroupSetsBackGround)
QZ_DEFINE_CLASS(TQzSetsGroupSetsFont)
QZ_DEFINE_CLASS(TQzSetsGroupStrsLabel)
QZ_DEFINE_CLASS(TQzSetsGroupStrsMessage)
QZ_DEFINE_CLASS(TQzSetsGroupStrsText)
QZ_DEFINE_CLASS(TQzSetsGroupPrivileges)

QZ_PUBLISHED(TQzSetsGroup, TComponent) {
    prop("SetsImage", &T::SetsImage, &T::SetSetsImage);
    prop("SetsColor", &T::SetsColor, &T::SetSetsColor);
    prop("SetsBackGround", &T::SetsBackGround, &T::SetSetsBackGround);
    prop("SetsFont", &T::SetsFont, &T::SetSetsFont);
    prop("StrsLabel", &T::StrsLabel, &T::SetStrsLabel);
    prop("StrsMessage", &T::StrsMessage, &T::SetStrsMessage);
    prop("StrsText", &T::StrsText, &T::SetStrsText);
    prop("Privileges", &T::Privileges, &T::SetPrivileges);
    // The events are public fields of the group, so one member pointer is enough where the lists
    // above need a getter and a setter.
    prop("OnSetImageChanged", &T::OnSetImageChanged);
    prop("OnSetColorChanged", &T::OnSetColorChanged);
    prop("OnSetBackGroundChanged", &T::OnSetBackGroundChanged);
    prop("OnSetFontChanged", &T::OnSetFontChanged);
    prop("OnStrLabelChanged", &T::OnStrLabelChanged);
    prop("OnStrMessageChanged", &T::OnStrMessageChanged);
    prop("OnStrTextChanged", &T::OnStrTextChanged);
    prop("OnPrivilegeChanged", &T::OnPrivilegeChanged);
}

namespace {

// "PkgName (Id)" of a reference that names an entry, else nothing.
template <class TRef>
String PackageEntryName(const TRef& reference) {
    // A package named Icons with Id 12 gives "Icons (12)".
    if (!reference.IsDefined()) return String();
    return reference.PkgName() + " (" + std::to_string(reference.Id()) + ")";
}

// Level 0 gives N and level 1 gives R; every other value, not just 2, falls to R/W, so the result
// is never null.
const char* LevelLetter(Byte level) {
    switch (level) {
        case 0: return "N";
        case 1: return "R";
        default: return "R/W";
    }
}

}  // namespace

TQzSetsGroupItem::TQzSetsGroupItem(TCollection* collection) : TQzCollectionItem(collection) {}

// Climbs from the item to its collection and from there to the collection's owner. Either cast can
// fail, for an item without a collection or a list owned by something else, so callers must test
// for nullptr.
TQzSetsGroup* TQzSetsGroupItem::Group() const {
    const auto* list = As<TQzCollection>(Collection());
    return list ? As<TQzSetsGroup>(list->Owner()) : nullptr;
}

// Index is read at the moment of the change and not stored, so the number reported is the item's
// present place even after entries before it were added or deleted.
void TQzSetsGroupItem::ReferenceChanged(Integer kind) {
    if (TQzSetsGroup* group = Group()) group->NotifyKind(kind, Index());
}

// Writes the members that are alike in all item classes; the arguments after Kind go to the
// constructor of Reference. The change event is hooked only once the reference exists, so building
// it notifies nobody. The destructor unhooks it first, because a change raised while the reference
// dies would otherwise call into an item that is half gone. Assign from an item of the same class
// copies the content of its reference and keeps the own object; other sources go to the base
// class.
#define QZ_SETS_GROUP_ITEM_BODY(ItemClass, Property, Reference, Kind, ...)                     \
    ItemClass::ItemClass(TCollection* collection)                                              \
        : TQzSetsGroupItem(collection), FReference(std::make_unique<Reference>(__VA_ARGS__)) { \
        FReference->OnChange = [this](TObject*) { ReferenceChanged(Kind); };                   \
    }                                                                                          \
    ItemClass::~ItemClass() { FReference->OnChange = nullptr; }                                \
    void ItemClass::Set##Property(Reference* value) { FReference->Assign(value); }             \
    void ItemClass::Assign(const TPersistent* source) {                                        \
        if (const auto* item = As<ItemClass>(source)) Set##Property(item->Property());         \
        else TQzSetsGroupItem::Assign(source);                                                 \
    }

// The kind must belong to the list that holds the item class, since NotifyKind checks the index
// against that list. Colours, backgrounds and fonts start from a default set looked up by name
// each time an item is built, while the privilege passes no arguments at all.
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupSetImage, SetImage, TQzMemoryImage, sgkSetImage, "", false, -1)
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupSetColor, SetColor, TQzSetColor, sgkSetColor, FindDefaultSetColor("Dft_ColText"))
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupSetBackGround, SetBackGround, TQzSetBackGround, sgkSetBackGround,
                        FindDefaultSetBackGround("Dft_BackGround"))
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupSetFont, SetFont, TQzSetFont, sgkSetFont, FindDefaultSetFont("Dft_Font"))
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupStrLabel, StrLabel, TQzMemoryLabel, sgkStrLabel, "", false, -1)
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupStrMessage, StrMessage, TQzMemoryMessage, sgkStrMessage, "", false, -1)
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupStrText, StrText, TQzMemoryText, sgkStrText, "", false, -1)
QZ_SETS_GROUP_ITEM_BODY(TQzSetsGroupPrivilege, Privilege, TQzPrivilege, sgkPrivilege)
#undef QZ_SETS_GROUP_ITEM_BODY

String TQzSetsGroupSetImage::GetDisplayName() const { return PackageEntryName(*FReference); }
// Colour, background and font sets are shown by name alone; the package and number form is for
// images and texts.
String TQzSetsGroupSetColor::GetDisplayName() const { return FReference->Name(); }
String TQzSetsGroupSetBackGround::GetDisplayName() const { return FReference->Name(); }
String TQzSetsGroupSetFont::GetDisplayName() const { return FReference->Name(); }
String TQzSetsGroupStrLabel::GetDisplayName() const { return PackageEntryName(*FReference); }
String TQzSetsGroupStrMessage::GetDisplayName() const { return PackageEntryName(*FReference); }
String TQzSetsGroupStrText::GetDisplayName() const { return PackageEntryName(*FReference); }

// An assigned privilege with Id 7 and Level 1 gives "(7, R) " followed by the caption for 7; an
// unassigned one gives an empty string.
String TQzSetsGroupPrivilege::GetDisplayName() const {
    if (!FReference->IsAssigned()) return String();
    String name = "(" + std::to_string(FReference->Id()) + ", " + LevelLetter(FReference->Level()) + ") ";
    return name + ActivePrivilegeCaption(FReference->Id());
}

// Each list gets the group as its owner, and Group() depends on that to find the way back from an
// item.
TQzSetsGroup::TQzSetsGroup(TComponent* owner)
    : TComponent(owner),
      FLink(std::make_unique<TQzLinkEvt>(this, lnkControl)),
      FSetsImage(std::make_unique<TQzSetsGroupSetsImage>(this)),
      FSetsColor(std::make_unique<TQzSetsGroupSetsColor>(this)),
      FSetsBackGround(std::make_unique<TQzSetsGroupSetsBackGround>(this)),
      FSetsFont(std::make_unique<TQzSetsGroupSetsFont>(this)),
      FStrsLabel(std::make_unique<TQzSetsGroupStrsLabel>(this)),
      FStrsMessage(std::make_unique<TQzSetsGroupStrsMessage>(this)),
      FStrsText(std::make_unique<TQzSetsGroupStrsText>(this)),
      FPrivileges(std::make_unique<TQzSetsGroupPrivileges>(this)) {
    // Both events end in a full replay, because the link does not carry which entry changed.
    FLink->OnLoaded = [this](TObject*) { NotifyAll(); };
    FLink->OnChange = [this](TObject*) { NotifyAll(); };
}

TQzSetsGroup::~TQzSetsGroup() {
    while (FUsers && !FUsers->empty()) RemoveLink(FUsers->back());
    // The items' references go before the link their changes would reach.
    for (Integer kind = sgkSetImage; kind <= sgkPrivilege; ++kind) List(kind)->Clear();
}

// The link is told after the base class has finished, since its OnLoaded leads to NotifyKind,
// which drops every notice while csLoading is set.
void TQzSetsGroup::Loaded() {
    TComponent::Loaded();
    FLink->Loaded();
}

// Callers that pass a number from outside must test for nullptr; the loops in NotifyAll and the
// destructor stay within 0 to 7 and do not.
TQzCollection* TQzSetsGroup::List(Integer kind) const {
    switch (kind) {
        case sgkSetImage: return FSetsImage.get();
        case sgkSetColor: return FSetsColor.get();
        case sgkSetBackGround: return FSetsBackGround.get();
        case sgkSetFont: return FSetsFont.get();
        case sgkStrLabel: return FStrsLabel.get();
        case sgkStrMessage: return FStrsMessage.get();
        case sgkStrText: return FStrsText.get();
        case sgkPrivilege: return FPrivileges.get();
        default: return nullptr;
    }
}

// Notices during loading or destruction are dropped, not kept for later. The order of the tests
// matters: the state comes first, then the held screen, and only then the index.
void TQzSetsGroup::NotifyKind(Integer kind, Integer index) {
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    // Kind and index are lost here, so a single colour changed at index 3 while the screen is held
    // later brings an event for every entry of every list. Without a QzScreen the event fires at
    // once.
    if (QzScreen && !QzScreen->CanUpdate()) {
        FLink->Changed(this);
        return;
    }
    TQzCollection* list = List(kind);
    // The typed Items calls below rely on this range test, for example when an item reports an
    // index of -1.
    if (!list || index < 0 || index >= list->Count()) return;
    switch (kind) {
        case sgkSetImage:
            if (OnSetImageChanged) OnSetImageChanged(this, index, FSetsImage->Items(index)->SetImage());
            break;
        case sgkSetColor:
            if (OnSetColorChanged) OnSetColorChanged(this, index, FSetsColor->Items(index)->SetColor());
            break;
        case sgkSetBackGround:
            if (OnSetBackGroundChanged)
                OnSetBackGroundChanged(this, index, FSetsBackGround->Items(index)->SetBackGround());
            break;
        case sgkSetFont:
            if (OnSetFontChanged) OnSetFontChanged(this, index, FSetsFont->Items(index)->SetFont());
            break;
        case sgkStrLabel:
            if (OnStrLabelChanged) OnStrLabelChanged(this, index, FStrsLabel->Items(index)->StrLabel());
            break;
        case sgkStrMessage:
            if (OnStrMessageChanged) OnStrMessageChanged(this, index, FStrsMessage->Items(index)->StrMessage());
            break;
        case sgkStrText:
            if (OnStrTextChanged) OnStrTextChanged(this, index, FStrsText->Items(index)->StrText());
            break;
        case sgkPrivilege:
            if (OnPrivilegeChanged) OnPrivilegeChanged(this, index, FPrivileges->Items(index)->Privilege());
            break;
        default: break;
    }
}

// Goes kind by kind in the order of the constants: with two images and one font, the calls are
// image 0, image 1, font 0. Count is read again at each step, so the bound follows a handler that
// adds or deletes entries.
void TQzSetsGroup::NotifyAll() {
    for (Integer kind = sgkSetImage; kind <= sgkPrivilege; ++kind)
        for (Integer index = 0; index < List(kind)->Count(); ++index) NotifyKind(kind, index);
}

// The link is stored before it is notified, so UserCount already includes it when the control
// hears of the group. No search for duplicates is made: a link added twice is counted twice.
void TQzSetsGroup::AddLink(TQzLinkEvt* link) {
    if (!link) return;
    if (!FUsers) FUsers = std::make_unique<std::vector<TQzLinkEvt*>>();
    FUsers->push_back(link);
    link->Notify(33, this);
}

// The link hears nil even if it was never attached, as the notice comes before the look at FUsers.
// One call erases every copy of the link, and the vector itself goes with the last one, which is
// why the destructor tests FUsers again on each round.
void TQzSetsGroup::RemoveLink(TQzLinkEvt* link) {
    if (!link) return;
    link->Notify(33, nullptr);
    if (!FUsers) return;
    std::erase(*FUsers, link);
    if (FUsers->empty()) FUsers.reset();
}
