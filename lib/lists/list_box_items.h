#pragma once
// The items of list and combo boxes and the groups that draw them: state
// items that remember their measured height, the item texts with the number
// of lines of the sample row, and the selection modes and multi-value piece
// widths the lists share.
#include "lib/foundation/references/collections_state_items.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "platform/rtl/set.h"

class TQzCustomListBox;

enum TQzListModeSelection { lmsNormal, lmsMulti, lmsCheck, lmsExtended };
QZ_ENUM_NAMES(TQzListModeSelection, lmsNormal, lmsMulti, lmsCheck, lmsExtended)

// The piece width of a multi-value: alv1Byte..alv4Byte give 1..4 characters;
// alvNone holds a single value.
enum TQzAlignValues { alvNone, alv1Byte, alv2Byte, alv3Byte, alv4Byte };
QZ_ENUM_NAMES(TQzAlignValues, alvNone, alv1Byte, alv2Byte, alv3Byte, alv4Byte)
constexpr Integer PieceWidth(TQzAlignValues align) { return Integer(align); }

enum TQzOwnerDrawStateItem { odsFocused, odsSelected, odsOver };
QZ_ENUM_NAMES(TQzOwnerDrawStateItem, odsFocused, odsSelected, odsOver)
using TQzOwnerDrawState = TSet<TQzOwnerDrawStateItem>;

class TQzListBoxItem : public TQzStateItem {
    QZ_OBJECT(TQzListBoxItem, TQzStateItem)
public:
    explicit TQzListBoxItem(TCollection* collection) : TQzStateItem(collection) {}

    // -1 until measured, and again whenever the row must be measured anew.
    Integer MeasuredHeight() const { return FMeasuredHeight; }
    void SetMeasuredHeight(Integer value) { FMeasuredHeight = value; }

private:
    Integer FMeasuredHeight = -1;
};

// The items of one list box; their changes reach it row by row.
class TQzListBoxItems : public TQzStateItems {
    QZ_OBJECT(TQzListBoxItems, TQzStateItems)
public:
    explicit TQzListBoxItems(TQzCustomListBox* owner);

    TQzListBoxItem* Items(Integer index) const { return static_cast<TQzListBoxItem*>(TQzStateItems::Items(index)); }
    String GetItemBaseName() const override { return "TQzListBoxItems"; }

protected:
    void DoNotifyChange(Integer kind, TQzCollectionItem* item) override;

private:
    TQzCustomListBox* FListBox;
};

class TQzListBoxTexts : public TQzGroupTexts {
    QZ_OBJECT(TQzListBoxTexts, TQzGroupTexts)
public:
    explicit TQzListBoxTexts(TObject* owner) : TQzGroupTexts(owner) {}

    // Text lines of the sample row that sets the default row height; at least 1.
    Integer Lines() const { return FLines; }
    void SetLines(Integer value);

    void Assign(const TPersistent* source) override;

private:
    Integer FLines = 1;
};

class TQzListBoxImages : public TQzGroupImages {
    QZ_OBJECT(TQzListBoxImages, TQzGroupImages)
public:
    explicit TQzListBoxImages(TObject* owner) : TQzGroupImages(owner) {}
};

class TQzListBoxChecks : public TQzGroupChecks {
    QZ_OBJECT(TQzListBoxChecks, TQzGroupChecks)
public:
    explicit TQzListBoxChecks(TObject* owner) : TQzGroupChecks(owner) {}
};
