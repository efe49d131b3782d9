/*
 * Keeps a data edit, its collection of state items and its drop-down look in step. Item changes
 * arrive through DoNotifyChange in ItemsChanged, which passes them to an open list first and then
 * renews the control's own rows, value, text and image. FShown is the shared state: plain pointers
 * to the visible items, sorted on request, through which values are turned into rows, descriptions
 * and images. It must therefore be up to date before DisplayValue or ShowImage runs. Most setters
 * only store their value while the control is updating.
 */
#include "lib/lists/combo_box.h"

#include "lib/controls/label_caption.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "lib/groups/image_groups.h"
#include "lib/lists/combo_box_history.h"
#include "lib/lists/combo_box_published.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TQzComboBoxItems)
QZ_DEFINE_CLASS(TxListBox)
QZ_DEFINE_CLASS(TQzCustomComboBox)

QZ_PUBLISHED(TQzComboBoxDownList, TPersistent) {
    // The defaults given here repeat the field initialisers in the class declaration. Change both
    // together, or a freshly made object no longer has the values declared as its defaults.
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Images", &T::Images, &T::SetImages);
    prop("Texts", &T::Texts, &T::SetTexts);
    prop("Checks", &T::Checks, &T::SetChecks);
    prop("MinItemHeight", &T::MinItemHeight, &T::SetMinItemHeight).def(-1);
    prop("InternalLeftRight", &T::InternalLeftRight, &T::SetInternalLeftRight).def(0);
    prop("InternalTopBottom", &T::InternalTopBottom, &T::SetInternalTopBottom).def(0);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(bes3DBottom);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("AutoWidth", &T::AutoWidth, &T::SetAutoWidth).def(false);
    prop("SyncScrollBars", &T::SyncScrollBars, &T::SetSyncScrollBars).def(false);
    prop("AutoFocus", &T::AutoFocus, &T::SetAutoFocus).def(false);
    prop("SelectBorder", &T::SelectBorder, &T::SetSelectBorder).def(false);
    prop("SetColItem", &T::SetColItem, &T::SetSetColItem);
    prop("ShowValues", &T::ShowValues, &T::SetShowValues).def(false);
    prop("Columns", &T::Columns, &T::SetColumns).def(0);
}

QZ_PUBLISHED(TQzComboBox, TQzCustomComboBox) { PublishComboBoxProperties(*this, false); }

namespace {

// The constant exists for its initialiser, which registers the class during static initialisation,
// before anything can ask for it by name.
const bool comboBoxRegistered = [] {
    RegisterClass(TQzComboBox::StaticClass());
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- items

TQzComboBoxItems::TQzComboBoxItems(TQzCustomComboBox* owner)
    : TQzStateItems(owner, TQzListBoxItem::StaticClass()), FCombo(owner) {}

void TQzComboBoxItems::DoNotifyChange(Integer kind, TQzCollectionItem* item) { FCombo->ItemsChanged(kind, item); }

// ---------------------------------------------------------------- drop-down look

TQzComboBoxDownList::TQzComboBoxDownList(TQzCustomComboBox* owner)
    : FCombo(owner),
      FImages(std::make_unique<TQzListBoxImages>(owner)),
      FTexts(std::make_unique<TQzListBoxTexts>(owner)),
      FChecks(std::make_unique<TQzListBoxChecks>(owner)) {
    // One handler serves the three parts and the three groups below. It captures this, which is
    // sound because the object owns them all and they do not outlive it.
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FImages->OnChange = changed;
    FTexts->OnChange = changed;
    FChecks->OnChange = changed;
    FSetBackGround = NewGroupSetBackGround("Dft_BackGround", false, changed);
    FSetColBox = NewGroupSetColor("Dft_ColBox", false, changed);
    FSetColItem = NewGroupSetColor("Dft_ColBox", false, changed);
}

TQzComboBoxDownList::~TQzComboBoxDownList() = default;

void TQzComboBoxDownList::Changed() { FCombo->Link().Change(); }

// The setters of owned parts copy the content and leave the owned object in place, so pointers
// handed out earlier stay valid and the caller keeps its own object. Null and self-assignment are
// ignored.
void TQzComboBoxDownList::SetImages(TQzListBoxImages* value) {
    if (value && value != FImages.get()) FImages->Assign(value);
}
void TQzComboBoxDownList::SetTexts(TQzListBoxTexts* value) {
    if (value && value != FTexts.get()) FTexts->Assign(value);
}
void TQzComboBoxDownList::SetChecks(TQzListBoxChecks* value) {
    if (value && value != FChecks.get()) FChecks->Assign(value);
}
void TQzComboBoxDownList::SetSetBackGround(TQzSetBackGround* value) {
    if (value && value != FSetBackGround.get()) FSetBackGround->Assign(value);
}
void TQzComboBoxDownList::SetSetColBox(TQzSetColor* value) {
    if (value && value != FSetColBox.get()) FSetColBox->Assign(value);
}
void TQzComboBoxDownList::SetSetColItem(TQzSetColor* value) {
    if (value && value != FSetColItem.get()) FSetColItem->Assign(value);
}

// Plain fields are copied directly, not through their setters, so they raise no report of their
// own and the closing Changed covers them. A new setting has to be added here too, or copies
// silently lack it. A source of another class is left to the base class.
void TQzComboBoxDownList::Assign(const TPersistent* source) {
    const auto* other = As<TQzComboBoxDownList>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FWidth = other->FWidth;
    FImages->Assign(other->FImages.get());
    FTexts->Assign(other->FTexts.get());
    FChecks->Assign(other->FChecks.get());
    FMinItemHeight = other->FMinItemHeight;
    FInternalLeftRight = other->FInternalLeftRight;
    FInternalTopBottom = other->FInternalTopBottom;
    FMarginLeftRight = other->FMarginLeftRight;
    FMarginTopBottom = other->FMarginTopBottom;
    FBevelInner = other->FBevelInner;
    FBevelOuter = other->FBevelOuter;
    FBorderWidth = other->FBorderWidth;
    FSetBackGround->Assign(other->FSetBackGround.get());
    FSetColBox->Assign(other->FSetColBox.get());
    FAutoWidth = other->FAutoWidth;
    FSyncScrollBars = other->FSyncScrollBars;
    FAutoFocus = other->FAutoFocus;
    FSelectBorder = other->FSelectBorder;
    FSetColItem->Assign(other->FSetColItem.get());
    FShowValues = other->FShowValues;
    FColumns = other->FColumns;
    Changed();
}

// ---------------------------------------------------------------- construction

TQzCustomComboBox::TQzCustomComboBox(TComponent* owner)
    : TQzCustomEdit(owner),
      FItems(std::make_unique<TQzComboBoxItems>(this)),
      FDownList(std::make_unique<TQzComboBoxDownList>(this)),
      FHistoryList(std::make_unique<TQzComboBoxHistoryList>(this)),
      FDefaultImage(std::make_unique<TQzMemoryImage>("", false, -1)) {
    // The default image stands for a value that matches no row, so changing it can change what the
    // edit shows now.
    FDefaultImage->OnChange = [this](TObject*) { ShowImage(); };
    ButtonDown()->DeclareVisibleByDefault();
}

TQzCustomComboBox::~TQzCustomComboBox() {
    // The open list goes while the items and the look still exist. FShown does not own its items,
    // so it is emptied before FItems destroys them.
    FList.reset();
    FShown.clear();
}

void TQzCustomComboBox::SetItems(TQzComboBoxItems* value) {
    if (value && value != FItems.get()) FItems->Assign(value);
}

void TQzCustomComboBox::SetDownList(TQzComboBoxDownList* value) {
    if (value && value != FDownList.get()) FDownList->Assign(value);
}

void TQzCustomComboBox::SetHistoryList(TQzComboBoxHistoryList* value) {
    if (value && value != FHistoryList.get()) FHistoryList->Assign(value);
}

void TQzCustomComboBox::SetDefaultImage(TQzMemoryImage* value) {
    if (value && value != FDefaultImage.get()) FDefaultImage->Assign(value);
}

// Rows are built from scratch in collection order, then sorted by description without regard to
// case; the stable sort keeps equal descriptions in collection order. A row is not an item index:
// with items "pear", a hidden "fig" and "Apple", the sorted rows are "Apple", "pear", so item 0 is
// row 1. Row numbers taken before a rebuild must not be used after it.
void TQzCustomComboBox::RebuildShown() {
    FShown.clear();
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Visible()) FShown.push_back(FItems->Items(i));
    if (FSorted)
        std::stable_sort(FShown.begin(), FShown.end(), [](const TQzListBoxItem* a, const TQzListBoxItem* b) {
            return AnsiCompareText(a->Description(), b->Description()) < 0;
        });
}

Integer TQzCustomComboBox::ShownRowOfValue(const Variant& value) const {
    // Null matches no item, not even one whose value is empty.
    if (VarIsNull(value)) return -1;
    return FindShownValue(FShown, Trim(VarToStrInvariant(value)));
}

// An open list takes over the whole call. When closed, the index counts items of the collection,
// not shown rows, and an index out of range or a hidden item sets the value to Null. During
// opening the closed path does nothing.
void TQzCustomComboBox::SelectItem(Integer index) {
    if (!HandleAllocated()) HandleNeeded();
    if (FList) {
        FList->SelectItem(index);
        return;
    }
    if (FOpening) return;
    TQzListBoxItem* item = index >= 0 && index < FItems->Count() ? FItems->Items(index) : nullptr;
    if (!item || RowOfItem(FShown, item) < 0) {
        SetValue(Null());
        return;
    }
    SetValue(item->Value());
}

void TQzCustomComboBox::ItemsChanged(Integer kind, TQzCollectionItem* collectionItem) {
    auto* item = static_cast<TQzStateItem*>(collectionItem);
    if (FList) {
        // The list's own validation event is silenced while it takes in the change, because the
        // combo box raises its event itself further down. The scope guard puts the handler back
        // even if the list throws.
        const TQzCustomListBoxNotifyValidateState saved = FList->OnValidateState;
        FList->OnValidateState = nullptr;
        {
            const TScopeExit restore([&] { FList->OnValidateState = saved; });
            FList->ItemsChanged(kind, collectionItem);
        }
    }
    switch (kind) {
        case qckStateChanged: {
            const Variant old = Value();
            {
                // If setting the value or the validation handler throws, the old value is loaded
                // again before the exception goes on to the caller. A handler can thus reject a
                // change by throwing.
                TScopeFail undoOnError([&] { LoadValue(old); });
                if (MultiValued()) {
                    // The text is built anew from the states of all shown rows, so hidden items
                    // add nothing. No chosen item gives an empty text, which is stored as Null.
                    const String text =
                        BuildMultiValue(FShown, FModeSelection, PieceWidth(FAlignValues), FAllowGrayed, Name());
                    SetValue(text.empty() ? Null() : Variant(text));
                }
                if (OnValidateState) OnValidateState(this, item);
            }
            // Without a combined value SetValue was not called, so the text, which may list the
            // checked items, has to be refreshed here.
            if (!MultiValued()) DisplayValue();
            return;
        }
        case qckVisibleChanged: RebuildShown(); return;
        case qckValueChanged:
            if (FSorted) RebuildShown();
            return;
        case qckItemInserted:
        case qckItemAdded:
        case qckItemDestroying:
        case qckUpdateEnded:
            if (IsUpdating()) return;
            // A dying item is taken out by its pointer. A rebuild would query every item still in
            // the collection, possibly this one as well. A hidden item has no row, so finding none
            // is normal.
            if (kind == qckItemDestroying) {
                const auto found = std::find(FShown.begin(), FShown.end(), item);
                if (found != FShown.end()) FShown.erase(found);
            } else {
                RebuildShown();
            }
            // The rows are settled by now; both the text and the image below look the value up in
            // them.
            PlaceCompanions();
            DisplayValue();
            ShowImage();
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- settings

void TQzCustomComboBox::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    RebuildShown();
    PropertyChanged();
}

void TQzCustomComboBox::SetAllowGrayed(bool value) {
    FAllowGrayed = value;
    if (!IsUpdating()) DisplayValue();
}

void TQzCustomComboBox::SetModeSelection(TQzListModeSelection value) {
    if (value == FModeSelection) return;
    // Multi modes hold several values in one text, so the type becomes a string. The base setter
    // is called directly because the override refuses any change while a multi mode is active, as
    // when switching from one multi mode to another.
    if (value != lmsNormal && !IsUpdating()) TQzCustomEdit::SetDataType(dtyString);
    FModeSelection = value;
    if (!IsUpdating()) DisplayValue();
}

void TQzCustomComboBox::SetAlignValues(TQzAlignValues value) {
    FAlignValues = value;
    if (!IsUpdating()) DisplayValue();
}

void TQzCustomComboBox::SetDataType(TQzDataType value) {
    // In a multi mode the type stays fixed and the request is silently dropped. During an update
    // it is accepted, so the mode and the type may be set in either order.
    if (IsUpdating() || FModeSelection == lmsNormal) TQzCustomEdit::SetDataType(value);
}

void TQzCustomComboBox::SetEdition(bool value) {
    FEdition = value;
    if (IsUpdating()) return;
    // History collects typed values, so it cannot stay active once typing is off.
    if (!value) FHistoryList->FActive = false;
    FShowValues = true;
    if (HandleAllocated()) DisplayValue();
}

void TQzCustomComboBox::ActivateEdition() { SetEdition(true); }

void TQzCustomComboBox::SetShowValues(bool value) {
    FShowValues = value;
    if (IsUpdating()) return;
    // Text is editable only while values are shown, so hiding them ends editing and history.
    // Showing them again does not bring either back.
    if (!value) {
        FEdition = false;
        FHistoryList->FActive = false;
    }
    DisplayValue();
}

void TQzCustomComboBox::ApplyPackages() {
    RebuildShown();
    ShowImage();
    TQzCustomEdit::ApplyPackages();
}

// ---------------------------------------------------------------- display

String TQzCustomComboBox::DescriptionsOfChecked() const {
    // Text follows row order, and any state but unchecked counts. With A checked, B grayed and C
    // unchecked the result is "A,B(G)".
    String text;
    for (const TQzListBoxItem* item : FShown) {
        if (item->State() == cksUnChecked) continue;
        if (!text.empty()) text += ",";
        text += FShowValues ? item->Value() : item->Description();
        if (item->State() == cksGrayed) text += "(G)";
    }
    return text;
}

// Here the stored text decides, not the item states: it is split into pieces, whose order is kept,
// and a piece without a shown row is left out. In lmsCheck, pieces for A, an unknown value and a
// grayed B give "A,B(G)".
String TQzCustomComboBox::DescriptionsOfPieces(const String& text) const {
    String result;
    for (const TQzValuePiece& piece : SplitMultiValue(text, FModeSelection, PieceWidth(FAlignValues), FAllowGrayed)) {
        const Integer row = FindShownValue(FShown, piece.Value);
        if (row < 0) continue;
        if (!result.empty()) result += ",";
        result += FShown[size_t(row)]->Description();
        if (FModeSelection == lmsCheck && piece.State == cksGrayed) result += "(G)";
    }
    return result;
}

void TQzCustomComboBox::FormatValue(const Variant& value, String& text) {
    // In the middle of a batch the rows may not match the items, so the text is left as it was
    // passed in.
    if (FItems->IsUpdating()) return;
    if (FShowValues) {
        // With alvNone the value does not carry the choice, so the text comes from the item states
        // instead.
        if (FModeSelection != lmsNormal && FAlignValues == alvNone) text = DescriptionsOfChecked();
        else TQzCustomEdit::FormatValue(value, text);
        return;
    }
    if (FModeSelection == lmsNormal) {
        const Integer row = ShownRowOfValue(value);
        // A value without a row is shown as it is. With one item of value "1" and description
        // "One", 1 shows "One", 7 shows "7" and Null shows nothing.
        text = row >= 0 ? FShown[size_t(row)]->Description() : VarIsNull(value) ? String() : VarToStrInvariant(value);
    } else if (FAlignValues == alvNone) {
        text = DescriptionsOfChecked();
    } else {
        text = DescriptionsOfPieces(VarIsNull(value) ? String() : VarToStrInvariant(value));
    }
    // Each line break character becomes one space, so the length stays the same and a CR LF pair
    // leaves two spaces.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
}

void TQzCustomComboBox::ShowImage() {
    const Integer row = ShownRowOfValue(Value());
    TQzMemoryImage* image = Image()->Image();
    // Null has to be tested first: it has no row either, and would otherwise get the default image
    // instead of none.
    if (VarIsNull(Value())) image->SetId(-1);
    else if (row >= 0) image->Assign(FShown[size_t(row)]->Image());
    else image->Assign(FDefaultImage.get());
}

void TQzCustomComboBox::SetValue(const Variant& value) {
    TQzCustomEdit::SetValue(value);
    if (!IsUpdating()) ShowImage();
}

void TQzCustomComboBox::ValueApplied() {
    if (CanNotify() && FHistoryList->Active() && !VarIsNull(Value())) {
        const String text = VarToStrInvariant(Value());
        // Empty texts and values already among the items, hidden ones included, are not added
        // again.
        if (!text.empty() && !FItems->FindByValue(text)) {
            // Insertion, value and removal form one batch, so FormatValue does not work with a
            // half-filled item. The guard ends the batch on an exception too.
            FItems->BeginUpdate();
            {
                const TScopeExit restore([&] { FItems->EndUpdate(); });
                FItems->Insert(0)->SetValue(text);
                // New values enter at the front, so the last item is the one to go. With a limit
                // of 3, adding D to C, B, A gives D, C, B, A and then drops A. One item at most is
                // removed per new value, so a list already over the limit keeps its length.
                if (FItems->Count() > FHistoryList->MaxItems()) delete FItems->Items(FItems->Count() - 1);
            }
        }
    }
    ShowImage();
}

void TQzCustomComboBox::MeasureItemWidth(TQzStateItem* item, Integer height, Integer& width) {
    if (OnMeasureItemWidth) OnMeasureItemWidth(this, item, height, width);
}

// Null while the list is closed, so callers must test the result.
TCanvas* TQzCustomComboBox::GetListCanvas() const { return FList ? FList->Canvas() : nullptr; }

void TQzCustomComboBox::ChangeScaleInternal(int m, int d) {
    // Scale is kept as a fraction and multiplied up, never rounded. From 1/1, scaling by 3/2 and
    // then by 2/3 gives 3/2 and then 6/6, exactly the starting size.
    TQzSetFont* font = FDownList->Texts()->SetFont();
    font->SetScaleNum(font->ScaleNum() * m);
    font->SetScaleDen(font->ScaleDen() * d);
    TQzCustomEdit::ChangeScaleInternal(m, d);
}
