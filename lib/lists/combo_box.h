#pragma once
// TQzCustomComboBox: the data edit with a list of state items. It shows the
// chosen item's description (or the values), drops down an owner-drawn list
// box made anew at every drop as a popup that never takes activation (the
// edit keeps the mouse capture and forwards the mouse to it), follows the
// list box's value rules in the multi modes, searches items as keys are
// typed, and can keep a history of typed values. TQzComboBox publishes it.
#include <algorithm>
#include <memory>

#include "lib/entry/edit.h"
#include "lib/lists/list_box.h"

class TQzComboBoxHistoryList;
class TQzCustomComboBox;
class TQzMemoryImage;
class TQzSetBackGround;
class TQzSetColor;

using TQzCustomComboBoxNotifyMeasureItem =
    TEvent<void(TObject* Sender, TQzStateItem* AItem, Integer Height, Integer& Width)>;

// The combo box's items; their changes reach the open drop-down list first.
class TQzComboBoxItems : public TQzStateItems {
    QZ_OBJECT(TQzComboBoxItems, TQzStateItems)
public:
    explicit TQzComboBoxItems(TQzCustomComboBox* owner);
    TQzListBoxItem* Items(Integer index) const { return static_cast<TQzListBoxItem*>(TQzStateItems::Items(index)); }
    String GetItemBaseName() const override { return "TQzComboBoxItems"; }

protected:
    void DoNotifyChange(Integer kind, TQzCollectionItem* item) override;

private:
    TQzCustomComboBox* FCombo;
};

// The drop-down list of a combo box: its own class so that a picker's list
// is its own descendant.
class TxListBox : public TQzListBox {
    QZ_OBJECT(TxListBox, TQzListBox)
public:
    TxListBox(TComponent* owner, TQzStateItems* items) : TQzListBox(owner, items) {}
};

// The look of the drop-down list, applied at every drop.
class TQzComboBoxDownList : public TPersistent {
    QZ_OBJECT(TQzComboBoxDownList, TPersistent)
public:
    explicit TQzComboBoxDownList(TQzCustomComboBox* owner);
    ~TQzComboBoxDownList() override;

    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { Store(FWidth, value); }
    TQzListBoxImages* Images() const { return FImages.get(); }
    void SetImages(TQzListBoxImages* value);
    TQzListBoxTexts* Texts() const { return FTexts.get(); }
    void SetTexts(TQzListBoxTexts* value);
    TQzListBoxChecks* Checks() const { return FChecks.get(); }
    void SetChecks(TQzListBoxChecks* value);
    Integer MinItemHeight() const { return FMinItemHeight; }
    void SetMinItemHeight(Integer value) { Store(FMinItemHeight, value); }
    Integer InternalLeftRight() const { return FInternalLeftRight; }
    void SetInternalLeftRight(Integer value) { Store(FInternalLeftRight, value); }
    Integer InternalTopBottom() const { return FInternalTopBottom; }
    void SetInternalTopBottom(Integer value) { Store(FInternalTopBottom, value); }
    Integer MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(Integer value) { Store(FMarginLeftRight, value); }
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value) { Store(FMarginTopBottom, value); }
    TQzBevelStyle BevelInner() const { return FBevelInner; }
    void SetBevelInner(TQzBevelStyle value) { Store(FBevelInner, value); }
    TQzBevelStyle BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TQzBevelStyle value) { Store(FBevelOuter, value); }
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value) { Store(FBorderWidth, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool value) { Store(FAutoWidth, value); }
    bool SyncScrollBars() const { return FSyncScrollBars; }
    void SetSyncScrollBars(bool value) { Store(FSyncScrollBars, value); }
    bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool value) { Store(FAutoFocus, value); }
    bool SelectBorder() const { return FSelectBorder; }
    void SetSelectBorder(bool value) { Store(FSelectBorder, value); }
    TQzSetColor* SetColItem() const { return FSetColItem.get(); }
    void SetSetColItem(TQzSetColor* value);
    bool ShowValues() const { return FShowValues; }
    void SetShowValues(bool value) { Store(FShowValues, value); }
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer value) { Store(FColumns, value); }

    void Assign(const TPersistent* source) override;

private:
    template <class V>
    void Store(V& field, const V& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();

    TQzCustomComboBox* FCombo;
    Integer FWidth = 0;
    std::unique_ptr<TQzListBoxImages> FImages;
    std::unique_ptr<TQzListBoxTexts> FTexts;
    std::unique_ptr<TQzListBoxChecks> FChecks;
    Integer FMinItemHeight = -1;
    Integer FInternalLeftRight = 0;
    Integer FInternalTopBottom = 0;
    Integer FMarginLeftRight = 0;
    Integer FMarginTopBottom = 0;
    TQzBevelStyle FBevelInner = besNone;
    TQzBevelStyle FBevelOuter = bes3DBottom;
    Integer FBorderWidth = 0;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    bool FAutoWidth = false;
    bool FSyncScrollBars = false;
    bool FAutoFocus = false;
    bool FSelectBorder = false;
    std::unique_ptr<TQzSetColor> FSetColItem;
    bool FShowValues = false;
    Integer FColumns = 0;
};

class TQzCustomComboBox : public TQzCustomEdit {
    QZ_OBJECT(TQzCustomComboBox, TQzCustomEdit)
public:
    explicit TQzCustomComboBox(TComponent* owner);
    ~TQzCustomComboBox() override;

    // ---- items ----
    TQzComboBoxItems* Items() const { return FItems.get(); }
    void SetItems(TQzComboBoxItems* value);
    const TQzShownItems& Shown() const { return FShown; }
    // The shown row whose item's Value equals the value's text; -1 for none.
    Integer ShownRowOfValue(const Variant& value) const;
    void SelectItem(Integer index);
    void RebuildShown();

    // ---- settings ----
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    TQzListModeSelection ModeSelection() const { return FModeSelection; }
    void SetModeSelection(TQzListModeSelection value);
    TQzAlignValues AlignValues() const { return FAlignValues; }
    void SetAlignValues(TQzAlignValues value);
    TQzComboBoxDownList* DownList() const { return FDownList.get(); }
    void SetDownList(TQzComboBoxDownList* value);
    TQzComboBoxHistoryList* HistoryList() const { return FHistoryList.get(); }
    void SetHistoryList(TQzComboBoxHistoryList* value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer value) { FDropDownCount = std::clamp<Integer>(value, 1, 100); }
    TQzMemoryImage* DefaultImage() const { return FDefaultImage.get(); }
    void SetDefaultImage(TQzMemoryImage* value);
    bool Edition() const { return FEdition; }
    void SetEdition(bool value);
    bool ShowValues() const { return FShowValues; }
    virtual void SetShowValues(bool value);
    bool ToggleValues() const { return FToggleValues; }
    void SetToggleValues(bool value) { FToggleValues = value; }
    bool IncSearch() const { return FIncSearch; }
    void SetIncSearch(bool value) { FIncSearch = value; }
    // Sets Edition without the history's consequences (the history's own setter).
    void ActivateEdition();

    // ---- the drop-down ----
    // The open list, also recorded as the edit's drop-down window.
    TxListBox* DropDownList() const { return FList.get(); }
    bool IsDroppedDown() const { return FList != nullptr; }
    TCanvas* GetListCanvas() const;
    void DropDown() override;
    void CloseUp(bool accept) override;
    bool HistorySearching() const;
    const String& HistoryFilter() const { return FHistoryFilter; }
    void SetValue(const Variant& value) override;
    void SetDataType(TQzDataType value) override;
    void FormatValue(const Variant& value, String& text) override;
    void ApplyPackages() override;
    // Called by the items for every change.
    void ItemsChanged(Integer kind, TQzCollectionItem* item);

    TQzCustomListBoxNotifyDrawItem OnDrawItem;
    TQzCustomListBoxNotifyMeasureItem OnMeasureItem;
    TQzCustomComboBoxNotifyMeasureItem OnMeasureItemWidth;
    TQzCustomListBoxNotifyDefaultMeasureItem OnDefaultMeasureItem;
    TQzCustomListBoxNotifyValidateState OnValidateState;
    TNotifyEvent OnDownList;
    TNotifyEvent OnSelectItemList;

protected:
    virtual void MeasureItemWidth(TQzStateItem* item, Integer height, Integer& width);
    virtual void DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state);
    virtual void MeasureItem(TQzStateItem* item, Integer& height) {}
    virtual void DefaultMeasureItem(Integer& height) {}
    virtual void InitDropDownList() {}
    // A picker's drop-down look of its own class, in place of the plain one.
    void ReplaceDownList(std::unique_ptr<TQzComboBoxDownList> downList) { FDownList = std::move(downList); }

    bool PaintsOwnText() const override { return !FShowValues; }
    void DelayedChange() override;
    void ValueApplied() override;
    bool IsTextEditable() const override { return FEdition && FShowValues; }
    bool DeleteStartsEdit() const override { return IsTextEditable() || !Required(); }
    bool CapturesWithDropDown() const override { return !FToggleValues && !FEdition; }
    void DropDownChanged() override;
    bool ToggleDropDown() override;

    void Change() override;
    void ChangeScaleInternal(int m, int d) override;
    void WndProc(TMessage& message) override;
    void DblClick() override;

private:
    friend class TQzComboBoxItems;
    friend class TQzComboBoxHistoryList;

    bool MultiValued() const { return FModeSelection != lmsNormal && FAlignValues != alvNone; }
    void ShowImage();
    String DescriptionsOfChecked() const;
    String DescriptionsOfPieces(const String& text) const;

    // ---- the drop-down (combo_box_drop_down.cpp) ----
    void ConfigureList(TxListBox& list);
    Integer ListWidth(TxListBox& list);
    void CloseFromList(bool accept, bool byMouse);
    // A left release on a row of the open list in lmsNormal takes that row.
    bool ReleaseOnList(TMessage& message);
    void FireSelectItemList();

    // ---- keys (combo_box_keys.cpp) ----
    bool RouteKey(TMessage& message);
    bool RouteHistoryKey(TMessage& message);
    bool RouteKeyClosed(TMessage& message);
    bool RouteKeyOpen(TMessage& message);
    void CloseByKey(bool accept);
    void SelectPrevious();
    void SelectNext();
    void TypeSearch(char32_t character);
    Integer FirstLetterSearch(char32_t character, Integer from) const;
    void IncrementalSearch(bool autoComplete);
    Integer PrefixMatch(const String& text) const;
    void ClearByKey();
    void FireKeyPress(char32_t character);

    // ---- history (combo_box_history.cpp) ----
    void LoadHistory();
    void SaveHistory();

    std::unique_ptr<TQzComboBoxItems> FItems;
    TQzShownItems FShown;
    std::unique_ptr<TQzComboBoxDownList> FDownList;
    std::unique_ptr<TQzComboBoxHistoryList> FHistoryList;
    std::unique_ptr<TQzMemoryImage> FDefaultImage;
    std::unique_ptr<TxListBox> FList;
    bool FSorted = false;
    bool FAllowGrayed = false;
    TQzListModeSelection FModeSelection = lmsNormal;
    TQzAlignValues FAlignValues = alv1Byte;
    Integer FDropDownCount = 10;
    bool FEdition = false;
    bool FShowValues = false;
    bool FToggleValues = false;
    bool FIncSearch = false;
    bool FOpening = false;
    bool FHistoryLoaded = false;
    bool FTextFromList = false;
    String FHistoryFilter;
    String FTypePrefix;
    Integer FTypeMatch = -1;
};

class TQzComboBox : public TQzCustomComboBox {
    QZ_OBJECT(TQzComboBox, TQzCustomComboBox)
public:
    explicit TQzComboBox(TComponent* owner) : TQzCustomComboBox(owner) {}
};

// Fills `items` with the names of the image packages in use, most recently
// used first: flags 1 "System", 2 "User", 4 every other name.
void FillPackageTypes(TQzStateItems& items, Integer flags);
