#pragma once
// TQzCustomListBox: the library's owner-drawn list of state items with a
// typed Value. The shown rows follow the item collection change by change
// (the current and top rows keep their items); Value is the chosen item's
// value, or in the multi modes the multi-value of the checked items. Rows
// lie in one column or in several, scroll by rows, and are painted from the
// Texts, Images and Checks groups. The same class, made over a combo box's
// items, is the combo box's drop-down list. TQzListBox publishes it.
#include <memory>
#include <vector>

#include "lib/foundation/values/data_type.h"
#include "lib/lists/multi_value.h"
#include "lib/panels/custom_scrollbox.h"
#include "platform/rtl/variant.h"

class TQzSetColor;
class TQzTimer;

using TQzNotifyCanModify = TEvent<void(TObject* Sender, bool& CanModify)>;
using TQzCustomListBoxNotifyValidateState = TEvent<void(TObject* Sender, TQzStateItem* Item)>;
using TQzCustomListBoxNotifyDrawItem =
    TEvent<void(TObject* Control, TQzStateItem* Item, const TRect& Rect, TQzOwnerDrawState State)>;
using TQzCustomListBoxNotifyMeasureItem = TEvent<void(TObject* Control, TQzStateItem* Item, Integer& Height)>;
using TQzCustomListBoxNotifyDefaultMeasureItem = TEvent<void(TObject* Control, Integer& Height)>;
using TQzCustomListBoxNotifyDisplayText = TEvent<void(TObject* Sender, TQzStateItem* Item, String& Text)>;

class TQzCustomListBox : public TQzCustomScrollbox {
    QZ_OBJECT(TQzCustomListBox, TQzCustomScrollbox)
public:
    explicit TQzCustomListBox(TComponent* owner);
    // A drop-down list over a combo box's items, which it shows but does not
    // own: a popup that never takes the focus.
    TQzCustomListBox(TComponent* owner, TQzStateItems* comboItems);
    ~TQzCustomListBox() override;

    // ---- items and shown rows ----
    TQzStateItems* Items() const { return FItems; }
    void SetItems(TQzStateItems* value);
    Integer Count() const { return Integer(FShown.size()); }
    TQzListBoxItem* ShownItem(Integer row) const { return FShown[size_t(row)]; }
    const TQzShownItems& Shown() const { return FShown; }
    // The row showing the item; -1 when it is not shown.
    Integer RowOf(const TQzCollectionItem* item) const;
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer value) { SetCurrentRow(value, true); }
    Integer ItemIndexToCollectionIndex() const;
    // Only in lmsNormal or with alvNone: the item at `index` of Items
    // becomes current and gives Value; -1, or an item not shown, gives Null.
    void SelectItem(Integer index);
    const String& FilterText() const { return FFilterText; }
    void SetFilterText(const String& value);
    // Called by the collection for every change of an item.
    void ItemsChanged(Integer kind, TQzCollectionItem* item);

    // ---- value ----
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value);
    void ClearValue() { SetValue(Null()); }
    bool IsValueNull() const { return VarIsNull(FValue); }
    Variant GetTypedValue() const;
    TQzDataType DataType() const { return FDataType; }
    void SetDataType(TQzDataType value);
    TQzListModeSelection ModeSelection() const { return FModeSelection; }
    void SetModeSelection(TQzListModeSelection value);
    TQzAlignValues AlignValues() const { return FAlignValues; }
    void SetAlignValues(TQzAlignValues value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool AdjustValue() const { return FAdjustValue; }
    void SetAdjustValue(bool value) { FAdjustValue = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool Modified() const { return FModified; }

    // ---- look ----
    TQzListBoxTexts* Texts() const { return FTexts.get(); }
    void SetTexts(TQzListBoxTexts* value);
    TQzListBoxImages* Images() const { return FImages.get(); }
    void SetImages(TQzListBoxImages* value);
    TQzListBoxChecks* Checks() const { return FChecks.get(); }
    void SetChecks(TQzListBoxChecks* value);
    TQzSetColor* SetColItem() const { return FSetColItem.get(); }
    void SetSetColItem(TQzSetColor* value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer value);
    Integer MinItemHeight() const { return FMinItemHeight; }
    void SetMinItemHeight(Integer value);
    Integer InternalLeftRight() const { return FInternalLeftRight; }
    void SetInternalLeftRight(Integer value);
    Integer InternalTopBottom() const { return FInternalTopBottom; }
    void SetInternalTopBottom(Integer value);
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer value);
    Integer ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(Integer value);
    bool ThumbTrack() const { return FThumbTrack; }
    void SetThumbTrack(bool value);
    bool AlwaysShowSelection() const { return FAlwaysShowSelection; }
    void SetAlwaysShowSelection(bool value);
    bool ShowValues() const { return FShowValues; }
    void SetShowValues(bool value);
    bool SelectBorder() const { return FSelectBorder; }
    void SetSelectBorder(bool value);

    // ---- layout ----
    Integer TopIndex() const { return FTopRow; }
    void SetTopIndex(Integer value);
    // The row's rectangle in client coordinates.
    TRect ItemRect(Integer row);
    Integer RowHeight(Integer row);
    Integer RowsPerColumn() const { return FRowsPerColumn; }
    Integer ColumnCount() const { return FColumnCount; }
    // 0 no bar, 1 horizontal (columns), 2 vertical.
    Integer ScrollMode() const { return FScrollMode; }
    // The row under the client point; -1, or Count when !existing, for none.
    Integer ItemAtPos(TPoint point, bool existing);
    Integer IndexAtPos(TPoint point);
    void ScrollIntoView();

    // ---- the drop-down use ----
    bool IsDropDown() const { return FDropDown; }
    bool ShowsFocus() const { return FShowFocus; }
    void SetShowsFocus(bool value) { FShowFocus = value; }
    // The text drawn for the item: Value or Description, through OnDisplayText.
    String DisplayText(TQzStateItem* item);
    // What a click or a key chose; used by the combo box on closing.
    void SelectAt(Integer row);

    // ---- the edit cycle ----
    virtual bool CanModify();
    bool IsAllowed() override;
    void SetParent(TWinControl* value) override;
    virtual void StartEdit();
    virtual void CheckRequired();

    void UpdateState() override;
    void Rebuild();

    TQzNotifyCanModify OnCanModify;
    TNotifyEvent OnStartEdit;
    TNotifyEvent OnValidate;
    TQzCustomListBoxNotifyValidateState OnValidateState;
    TQzCustomListBoxNotifyDrawItem OnDrawItem;
    TQzCustomListBoxNotifyMeasureItem OnMeasureItem;
    TQzCustomListBoxNotifyDefaultMeasureItem OnDefaultMeasureItem;
    TQzCustomListBoxNotifyDisplayText OnDisplayText;

    // Selects the row of Value (or the checks of a multi-value) now.
    virtual void ShowValue();
    // The width a row needs for the item, frame allowances included.
    Integer MeasureRowWidth(TQzStateItem* item);
    // The standard row drawing, for owners that draw some rows themselves.
    void DrawStandardItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
        DrawItem(item, rect, state);
    }

    // The painting helpers of descendants' DrawItem overrides.
    void DrawCheck(TQzStateItem* item, TRect& rect);
    void DrawItemImage(TQzStateItem* item, TRect& rect);
    void DrawItemText(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state);
    // The colour the row's text takes in that state.
    TColor ItemTextColor(TQzStateItem* item, TQzOwnerDrawState state);

protected:
    virtual Integer SelectFromValue(const Variant& value);
    virtual void ValueChanged() {}
    virtual void CalcItemExtent(const String& text, Integer lines, TSize& size, Integer angle);
    virtual void DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state);
    virtual void MeasureItem(TQzStateItem* item, Integer& height);
    virtual void DefaultMeasureItem(Integer& height);
    virtual void GetCheckRect(Integer row, TRect& rect);
    virtual void BeforePaint() {}
    virtual void AfterPaint() {}
    virtual void ValidateState(TQzStateItem* item);

    void Changed() override;
    void LinkLoaded() override;
    void LinkNotify(Integer code, void* data) override;
    void AdjustLayout() override;
    bool IsFixedWidth() override { return false; }
    bool IsFixedHeight() override;
    Integer GetPageUpStep(bool vertical) override;
    Integer GetPageDownStep(bool vertical) override;
    Integer GetLineUpStep(bool vertical) override { return 1; }
    Integer GetLineDownStep(bool vertical) override { return 1; }
    void ScrollContent(bool vertical, Integer oldPos, Integer newPos) override;
    void SizeChanged(int width, int height) override;
    void ChangeScaleInternal(int m, int d) override;

    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void DefineProperties(TFiler& filer) override;

private:
    void Construct();
    bool EventsAllowed() const;
    bool MultiValued() const { return FModeSelection != lmsNormal && FAlignValues != alvNone; }
    bool SingleValued() const { return !MultiValued(); }

    // ---- values (list_box_values.cpp) ----
    void ChangeValue(const Variant& value);
    void RefreshValue(bool flag);
    void ApplyMultiValue(const String& text, Integer row);
    String CurrentMultiValue() const;
    void ToggleState(Integer row);
    void ExtendSelection(TShiftState shift, Integer row);
    void UncheckAll(bool enabledOnly);
    void SetStateQuietly(TQzStateItem* item, TQzCheckState state);

    // ---- shown rows (list_box_rows.cpp) ----
    bool PassesFilter(const TQzStateItem* item) const;
    Integer SortedPosition(const String& description, Integer skip);
    Integer InsertPosition(const TQzListBoxItem* item);
    void InsertRow(Integer row, TQzListBoxItem* item);
    void DeleteRow(Integer row);
    bool RowsMoveByScrolling();
    void ScrollRowsBelow(Integer top, Integer dy);
    void InvalidateCutRow();
    void DropRow(Integer row);
    void RemeasureRow(Integer row);
    void MoveRow(Integer from, Integer to);
    void HandleItemChange(Integer kind, TQzListBoxItem* item);

    // ---- layout (list_box_layout.cpp) ----
    TRect ClientArea(bool withBar) const;
    Integer MeasuredRowHeight(Integer row);
    Integer FrameAllowance() const;
    // keepPixels: rows already moved on the screen by a scroll stay as they are
    // unless the rows shown change.
    void Relayout(bool keepPixels = false);
    void ApplyAutoHeight();
    void UpdateScrollBars();
    void ForgetHeights();
    Integer FirstRowOfPageEndingAt(Integer row);
    Integer LastRowOfPageStartingAt(Integer row);
    Integer PageUpFrom(Integer row);
    Integer PageDownFrom(Integer row);
    void SetCurrentRow(Integer row, bool scrollIntoView);
    void InvalidateRow(Integer row);
    // The current row, which carries the focus mark, or the row that carries it without one.
    void InvalidateFocusRow();
    void InvalidateAll();
    void ApplyColumnWidth();

    // ---- painting (list_box_paint.cpp) ----
    bool RowSelected(TQzOwnerDrawState state) const;
    void PaintRowBackground(TCanvas& canvas, const TRect& rect, bool selected);
    TQzOwnerDrawState RowState(Integer row) const;

    // ---- input (list_box_input.cpp) ----
    void AutoScrollTick();
    void StopAutoScroll();
    Integer FirstLetterRow(char32_t key);

    // ---- form file (list_box.cpp) ----
    void ReadXValue(TReader& reader);
    void WriteXValue(TWriter& writer);
    bool XValueStored(const TPersistent* ancestor) const;

    // Owned unless the list is a combo box's drop-down.
    std::unique_ptr<TQzStateItems> FOwnedItems;
    TQzStateItems* FItems = nullptr;
    TQzShownItems FShown;
    std::unique_ptr<TQzListBoxTexts> FTexts;
    std::unique_ptr<TQzListBoxImages> FImages;
    std::unique_ptr<TQzListBoxChecks> FChecks;
    std::unique_ptr<TQzSetColor> FSetColItem;
    std::unique_ptr<TQzTimer> FAutoScrollTimer;

    Integer FItemIndex = -1;
    Integer FAnchor = -1;
    String FFilterText;
    TQzDataType FDataType = dtyString;
    Variant FValue;
    TQzListModeSelection FModeSelection = lmsNormal;
    TQzAlignValues FAlignValues = alv1Byte;
    bool FAllowGrayed = false;
    bool FSorted = false;
    bool FAdjustValue = false;
    bool FRequired = false;
    bool FChanging = false;
    bool FEditStarted = false;
    bool FModified = false;
    bool FFocused = false;
    bool FDropDown = false;
    bool FShowFocus = false;

    bool FIntegralHeight = true;
    Integer FDropDownCount = 0;
    Integer FMinItemHeight = 0;
    Integer FInternalLeftRight = 0;
    Integer FInternalTopBottom = 0;
    Integer FColumns = 0;
    Integer FColumnWidth = 0;
    bool FThumbTrack = true;
    bool FAlwaysShowSelection = true;
    bool FShowValues = false;
    bool FSelectBorder = false;

    Integer FSampleHeight = 0;
    Integer FRowHeight = 0;
    Integer FRowWidth = 0;
    Integer FColumnCount = 1;
    Integer FRowsPerColumn = 0;
    Integer FTopRow = 0;
    Integer FHighestTopRow = 0;
    Integer FScrollMode = 0;
    Integer FRowAtMouseDown = -1;
    bool FTracking = false;
    bool FHoverSeen = false;
    bool FSettingHeight = false;
};

class TQzListBox : public TQzCustomListBox {
    QZ_OBJECT(TQzListBox, TQzCustomListBox)
public:
    explicit TQzListBox(TComponent* owner) : TQzCustomListBox(owner) {}
    TQzListBox(TComponent* owner, TQzStateItems* comboItems) : TQzCustomListBox(owner, comboItems) {}
};
