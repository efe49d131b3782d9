#pragma once
// The grid's columns. A column is the only way to a cell's value: its value
// field lives in the grid's row store, its summary field in the summary
// store, and a cell is read by pointing the store at a node's record. The
// collection keeps the columns' Ids unique and maps each Id to its column.
#include <memory>
#include <optional>
#include <unordered_map>

#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/runtime/collections.h"
#include "lib/foundation/values/data_type.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_types.h"
#include "platform/rtl/variant.h"

class TQzCustomGrid;
class TCanvas;
class TQzCustomGridColumn;
class TQzCustomGridNode;
class TQzMemoryField;
class TQzGridInpCheckBox;
class TQzGridInpImage;
class TQzGridInpMemo;
class TQzGridInpRichEdit;
class TQzGridInpPkgImage;
class TQzGridInpLookup;
class TQzGridInpButton;
class TQzGridInpProgressBar;
class TQzGridMask;
class TQzGridMaskSummary;
class TQzMask;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzMemoryMessage;
class TQzPicture;
class TQzSetBackGround;
class TQzSetColor;
class TQzPrivilege;
class TComponent;
class TDataSet;
class TField;
class TReader;
class TWriter;
class TStream;

// The active data set's field of that name; nil without one.
TField* FieldOfGridDataSet(const TQzCustomGrid* grid, const String& fieldName);

class TQzCustomGridColumns : public TQzCollection {
    QZ_OBJECT(TQzCustomGridColumns, TQzCollection)
public:
    TQzCustomGridColumns(TQzCustomGrid* grid, TClass columnClass);
    ~TQzCustomGridColumns() override;

    TQzCustomGrid* Grid() const { return FGrid; }
    TQzCustomGridColumn* Items(Integer index) const;
    TQzCustomGridColumn* Add();
    TCollectionItem* AddItem() override;
    // nil for an Id no column holds.
    TQzCustomGridColumn* ColumnById(Integer id) const;

    // Columns for the data set's fields: unless the columns are the
    // designer's own they are made anew, else a column is added for each
    // field no column names yet.
    void AddFieldColumns(TDataSet* dataSet);

    // The columns were generated from data-set fields.
    virtual bool IsDefault() const { return false; }
    // The columns are the designer's own.
    virtual bool IsCustomized() const { return true; }
    virtual void SetCustomized() {}

    // Makes Ids unique and ascending in Id order, and maps them again.
    void RenumberIds();
    // Collection order by band, line and place; shown columns renumbered
    // band by band; group positions made 0, 1, 2...
    void NormalizePositions();
    // Collection order by band, line, place, then previous position.
    void SortPositions();
    void UpdateBandIds();
    void ClearModified();

    // Set while the grid moves columns inside the collection: no notification.
    bool Reordering() const { return FReordering; }
    // Moves a column to a position without notifying.
    void MoveQuietly(TQzCustomGridColumn* column, Integer index);

protected:
    void Update(TCollectionItem* item) override;
    void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
    friend class TQzCustomGridColumn;
    void RebuildIdIndex();
    // An Id given or a column come or gone: the next renumbering looks again.
    void IdsMoved() { FIdsKnownInPlace = false; }
    // Gives the columns without an Id the ones after the largest, as the
    // renumbering would; False, giving none, unless every other Id is
    // unique, in range and mapped to its column.
    bool GiveNewcomersIds();
    bool PositionsSorted() const;
    static bool PositionBefore(const TQzCustomGridColumn* a, const TQzCustomGridColumn* b);
    // Takes a column that goes out of the Id map.
    void Forget(const TQzCustomGridColumn* column);

    TQzCustomGrid* FGrid;
    std::unordered_map<Integer, TQzCustomGridColumn*> FIdIndex;
    bool FReordering = false;
    // Every rebuild renumbers: nothing to look at while no Id moved since.
    bool FIdsKnownInPlace = false;
};

class TQzCustomGridColumn : public TQzCollectionItem {
    QZ_OBJECT(TQzCustomGridColumn, TQzCollectionItem)
public:
    // The Id a new column holds until the next renumbering gives it a free one.
    static constexpr Integer UnassignedId = 2147483647;

    explicit TQzCustomGridColumn(TCollection* collection);
    ~TQzCustomGridColumn() override;

    TQzCustomGridColumns* Columns() const { return static_cast<TQzCustomGridColumns*>(Collection()); }
    TQzCustomGrid* GetGrid() const { return Columns()->Grid(); }

    // ---- identity and place ----
    Integer Id() const { return FId; }
    // A column already holding the Id takes this one's; a negative Id or the
    // reserved largest one is renumbered into place like a duplicate.
    void SetId(Integer value);
    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    Integer BandIndex() const { return FBandIndex; }
    void SetBandIndex(Integer value);
    Integer RowIndex() const { return FRowIndex; }
    void SetRowIndex(Integer value);
    Integer ColIndex() const { return FColIndex; }
    void SetColIndex(Integer value);
    // -1 unless the grid holds all records.
    Integer GroupIndex() const;
    Integer StoredGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer value);
    Integer BandId() const { return FBandId; }
    void SetBandId(Integer value) { FBandId = value; }

    // ---- plain settings ----
    // CaptionId's label while that reference is defined.
    String Caption() const;
    const String& StoredCaption() const { return FCaption; }
    void SetCaption(const String& value) { Store(FCaption, value); }
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    // The message of a missing required value; RequiredTextId's while defined.
    String RequiredText() const;
    const String& StoredRequiredText() const { return FRequiredText; }
    void SetRequiredText(const String& value) { Store(FRequiredText, value); }
    TQzMemoryMessage* RequiredTextId() const { return FRequiredTextId.get(); }
    void SetRequiredTextId(TQzMemoryMessage* value);
    TQzMemoryLabel* SummaryTextId() const { return FSummaryTextId.get(); }
    void SetSummaryTextId(TQzMemoryLabel* value);
    TQzMemoryImage* TitleImage() const { return FTitleImage.get(); }
    void SetTitleImage(TQzMemoryImage* value);
    // Backgrounds and text colours of the title, the cells, the group
    // summaries and the total.
    TQzSetBackGround* SetBGTitle() const { return FSetBGTitle.get(); }
    void SetSetBGTitle(TQzSetBackGround* value);
    TQzSetBackGround* SetBGColumn() const { return FSetBGColumn.get(); }
    void SetSetBGColumn(TQzSetBackGround* value);
    TQzSetBackGround* SetBGGroupSummary() const { return FSetBGGroupSummary.get(); }
    void SetSetBGGroupSummary(TQzSetBackGround* value);
    TQzSetBackGround* SetBGTotalSummary() const { return FSetBGTotalSummary.get(); }
    void SetSetBGTotalSummary(TQzSetBackGround* value);
    TQzSetColor* SetColTextTitle() const { return FSetColTextTitle.get(); }
    void SetSetColTextTitle(TQzSetColor* value);
    TQzSetColor* SetColTextColumn() const { return FSetColTextColumn.get(); }
    void SetSetColTextColumn(TQzSetColor* value);
    TQzSetColor* SetColTextGpSummary() const { return FSetColTextGpSummary.get(); }
    void SetSetColTextGpSummary(TQzSetColor* value);
    TQzSetColor* SetColTextTtSummary() const { return FSetColTextTtSummary.get(); }
    void SetSetColTextTtSummary(TQzSetColor* value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    bool IncSearch() const { return FIncSearch; }
    void SetIncSearch(bool value) { Store(FIncSearch, value); }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { Store(FWidth, value); }
    Integer MinWidth() const { return FMinWidth; }
    void SetMinWidth(Integer value) { Store(FMinWidth, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool value) { Store(FFixed, value); }
    bool Moveable() const { return FMoveable; }
    void SetMoveable(bool value) { Store(FMoveable, value); }
    bool Selectable() const { return FSelectable; }
    void SetSelectable(bool value) { Store(FSelectable, value); }
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value) { Store(FAngle, value); }
    bool Grouping() const { return FGrouping; }
    void SetGrouping(bool value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { Store(FTabStop, value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { Store(FReadOnly, value); }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { Store(FRequired, value); }
    Integer MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(Integer value) { Store(FMarginLeft, value); }
    Integer MarginRight() const { return FMarginRight; }
    void SetMarginRight(Integer value) { Store(FMarginRight, value); }
    TQzAlignment TitleAlign() const { return FTitleAlign; }
    void SetTitleAlign(TQzAlignment value) { Store(FTitleAlign, value); }
    // Kept in step with the alignment letter of MaskSummary.
    TQzAlignment SummaryAlign() const { return FSummaryAlign; }
    void SetSummaryAlign(TQzAlignment value);
    // From the alignment letter of Mask.
    TQzAlignment CellAlignment() const { return FCellAlignment; }
    const String& SummaryText() const { return FSummaryText; }
    void SetSummaryText(const String& value) { Store(FSummaryText, value); }
    bool TextSummary() const { return FTextSummary; }
    void SetTextSummary(bool value) { Store(FTextSummary, value); }
    bool VirtualValue() const { return FVirtualValue; }
    void SetVirtualValue(bool value) { Store(FVirtualValue, value); }
    Integer Tag() const { return FTag; }
    void SetTag(Integer value) { FTag = value; }
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    TQzGridInpCheckBox* InpCheckBox() const { return FInpCheckBox.get(); }
    void SetInpCheckBox(TQzGridInpCheckBox* value);
    TQzGridInpImage* InpImage() const { return FInpImage.get(); }
    void SetInpImage(TQzGridInpImage* value);
    TQzGridInpMemo* InpMemo() const { return FInpMemo.get(); }
    void SetInpMemo(TQzGridInpMemo* value);
    TQzGridInpRichEdit* InpRichEdit() const { return FInpRichEdit.get(); }
    void SetInpRichEdit(TQzGridInpRichEdit* value);
    TQzGridInpPkgImage* InpPkgImage() const { return FInpPkgImage.get(); }
    void SetInpPkgImage(TQzGridInpPkgImage* value);
    TQzGridInpLookup* InpLookup() const { return FInpLookup.get(); }
    void SetInpLookup(TQzGridInpLookup* value);
    TQzGridInpButton* InpButton() const { return FInpButton.get(); }
    void SetInpButton(TQzGridInpButton* value);
    TQzGridInpProgressBar* InpProgressBar() const { return FInpProgressBar.get(); }
    void SetInpProgressBar(TQzGridInpProgressBar* value);
    // The holder that draws picture cells.
    TQzPicture* Picture() const { return FPicture.get(); }
    TQzMemoryImage* CheckImage() const { return FCheckImage.get(); }

    // ---- masks ----
    TQzGridMask* Mask() const { return FMask.get(); }
    void SetMask(TQzMask* value);
    TQzGridMaskSummary* MaskSummary() const { return FMaskSummary.get(); }
    void SetMaskSummary(TQzMask* value);
    // Parse a mask for the column; one that does not parse raises, and when
    // it is the mask's own text the mask falls back on the default one.
    // Nothing while the grid is updating or loading.
    void ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals);
    void ApplyMaskSummary(const String& text, TQzDateYear dateYear, Integer decimals);
    // At every rebuild.
    void ReapplyMasks();
    const TQzMaskInfo& MaskInfo() const { return FMaskInfo; }
    const TQzMaskInfo& SummaryMaskInfo() const { return FSummaryMaskInfo; }
    // The width the cell mask's texts are formatted to; 0 for any.
    Integer DisplaySize() const { return FDisplaySize; }

    // ---- bindings ----
    // A control of the form that edits the column's cells in place.
    TComponent* InplaceEdit() const { return FInplaceEdit; }
    void SetInplaceEdit(TComponent* value);
    // The editor is going away: the column lets go of it without touching it.
    void ForgetInplaceEdit(const TComponent* control);
    // The data-set field the column shows; nil for none.
    TField* Field() const { return FField; }
    // The bound field's OnGetText text, when it has a handler; false and an
    // empty text otherwise.
    virtual bool FieldGetText(String& text, bool displayText);
    // The last word on a drawn cell's text; a data-aware column asks its field.
    virtual void FieldGetNodeText(TQzCustomGridNode* node, String& text) {}
    void SetField(TField* value);
    // Type, kind, caption, width, mask and flags from the bound field or
    // the data set's field definition of FieldName.
    void InitFromField();
    // The width the field's display width asks for in the rows' font, at
    // least the caption's in the header's.
    Integer FieldDisplayWidth();
    // The lookup text from the lookup editor's list; with `force` even
    // over a text already there.
    void RefreshLookupText(TQzCustomGridNode* node, bool force);
    // Lookup columns keyed on this column read their texts again.
    void RefreshDependentLookups(TQzCustomGridNode* node);
    void LoadLookupKeys(TQzCustomGridNode* node);
    bool LookupKeysEqual(TQzCustomGridNode* node);
    void StoreLookupKeys(TQzCustomGridNode* node);

    // ---- type and fields ----
    TQzDataType DataType() const { return FDataType; }
    void SetDataType(TQzDataType value);
    TQzGridInplaceType InplaceType() const { return FInplaceType; }
    void SetInplaceType(TQzGridInplaceType value);
    TQzGridSummaryType SummaryType() const { return FSummaryType; }
    void SetSummaryType(TQzGridSummaryType value);
    bool GroupSummary() const { return FGroupSummary; }
    void SetGroupSummary(bool value);
    bool TotalSummary() const { return FTotalSummary; }
    void SetTotalSummary(bool value);
    TQzMemoryField* ValueField() const { return FValueField.get(); }
    TQzMemoryField* OrderField() const;
    TQzMemoryField* SummaryField() const { return FSummaryField.get(); }
    // The in-place type's data type, then the fields retyped.
    void ApplyInplaceType();
    void CreateValueFields();
    void CreateSummaryField();
    void RetypeFilterOperands();

    // ---- ordering ----
    bool Order() const { return FOrder; }
    void SetOrder(bool value) { Store(FOrder, value); }
    bool OrderAct() const { return FOrderAct; }
    void SetOrderAct(bool value);
    TQzGridOrderType OrderType() const { return FOrderType; }
    void SetOrderType(TQzGridOrderType value);

    // ---- filter ----
    bool Filter() const { return FFilter; }
    void SetFilter(bool value);
    bool FilterAct() const { return FFilterAct; }
    void SetFilterAct(bool value);
    // The whole filter of the column set at once: one refiltering and one
    // OnFilterChanged. A filter that cannot be applied leaves the old one in
    // force and raises.
    void ChangeFilter(TQzGridFilterOperatorEx op, TQzGridFilterOperator op1, const Variant& operand1,
                      TQzGridFilterOperator op2, const Variant& operand2, bool act);
    bool FilterVisible() const { return FFilterVisible; }
    void SetFilterVisible(bool value) { Store(FFilterVisible, value); }
    bool FilterShowblanks() const { return FFilterShowblanks; }
    void SetFilterShowblanks(bool value) { Store(FFilterShowblanks, value); }
    TQzGridFilterOperatorEx FilterOperator() const { return FFilterOperator; }
    void SetFilterOperator(TQzGridFilterOperatorEx value);
    TQzGridFilterOperator FilterOperator1() const { return FFilterOperator1; }
    void SetFilterOperator1(TQzGridFilterOperator value);
    TQzGridFilterOperator FilterOperator2() const { return FFilterOperator2; }
    void SetFilterOperator2(TQzGridFilterOperator value);
    const Variant& FilterOperand1() const { return FFilterOperand1; }
    void SetFilterOperand1(const Variant& value);
    const Variant& FilterOperand2() const { return FFilterOperand2; }
    void SetFilterOperand2(const Variant& value);

    // ---- state ----
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    const Variant& TotalValue() const { return FTotalValue; }
    void SetTotalValue(const Variant& value) { FTotalValue = value; }

    // ---- rules ----
    bool IsBlob() const { return IsBlobDataType(FDataType); }
    bool IsShown() const;
    bool IsFilterActive() const { return FFilter && FFilterAct; }
    bool CanGroup() const;
    bool IsFixedWidth() const { return FFixed || FInplaceType == gitButton; }
    bool IsFocusedColumn() const;
    String FilterFieldName() const { return FFieldName.empty() ? FCaption : FFieldName; }
    virtual bool CanModify();
    virtual bool CanEdit() { return CanModify(); }
    virtual bool CanFocus();
    virtual bool CanOrder();
    virtual bool CanFilter();
    virtual bool IsButtonVisible(TQzCustomGridNode* node);

    // ---- values ----
    virtual void GetValue(TQzCustomGridNode* node, Variant& value);
    virtual void SetValue(TQzCustomGridNode* node, const Variant& value);
    virtual void GetSummaryValue(TQzCustomGridNode* node, Variant& value);
    virtual void GetTotalValue(Variant& value);
    virtual TStream* GetBlobStream(TQzCustomGridNode* node);
    virtual TStream* CreateBlobStream(TQzCustomGridNode* node);
    virtual void CloseBlobStream() {}
    virtual void Clear(TQzCustomGridNode* node);
    virtual bool IsNull(TQzCustomGridNode* node);
    // ---- texts ----
    // The edit text of a value by Mask (the type's default mask when empty).
    // Currency is formatted as the other numbers; blobs leave `text`.
    void FormatValue(const Variant& value, String& text);
    // The cell's value, Null as the type's zero, through FormatValue.
    virtual void GetDisplayText(TQzCustomGridNode* node, String& text);
    // The display text by the parsed cell mask; '' on any error.
    String MaskValueText(const Variant& value);
    // The value as plain text, Null as zero; '' on any error.
    String PlainValueText(const Variant& value);
    // The description of the value's item in the combo box that edits the
    // column, unless it shows values; '' for Null.
    String ComboValueText(const Variant& value);
    // The text of a check-box cell's state; Null counts as the text "{NULL}".
    String CheckValueText(const Variant& value);
    // The next state of a check-box cell: checked, unchecked, grayed (when
    // allowed), checked again. A value that cannot be stored leaves the old one.
    void ToggleCheckValue(TQzCustomGridNode* node);

    // The cell's value in the form-stream value encoding.
    void ReadCellValue(TReader& reader, TQzCustomGridNode* node);
    void WriteCellValue(TWriter& writer, TQzCustomGridNode* node);

    // Takes a place from a saved layout, without the side effects of the
    // setters.
    void PlaceFromLayout(Integer bandIndex, Integer rowIndex, Integer colIndex, Integer width);

    // Copies a column's settings inside one grid update.
    void Assign(const TPersistent* source) override;
    // Raises the change of the collection unless the grid is inside an update.
    void NotifyChanged();

    // ---- geometry (grid_column_geometry.cpp) ----
    // The last layout's place of the column.
    const TQzGridColumnGeometry& Geometry() const;
    Integer GetTitleHeight(Integer width);
    Integer GetCellHeight();
    // Given the line height of the rows' font, which a layout measures once
    // for all its columns.
    Integer GetCellHeight(Integer rowsLine);
    Integer GetGroupFooterHeight(Integer rowsLine);
    Integer GetFooterHeight(Integer rowsLine);
    Integer GetMinWidth();
    // Client rectangles, moved by the horizontal offset unless the band is Fixed.
    TRect GetTitleRect();
    TRect GetNavRect();
    TRect GetCellRect(TQzCustomGridNode* node);
    TRect GetContentRect(TQzCustomGridNode* node);
    TRect GetInnerRect(TQzCustomGridNode* node);
    TRect GetGroupFooterRect(TQzCustomGridNode* node, Integer level);
    TRect GetFooterRect();
    TRect GetButtonRect(TQzCustomGridNode* node);
    // ghaTitleImage, ghaFilterButton, ghaOrderImage or ghaNone.
    TQzGridHitArea HitTestTitle(Integer x, Integer y);
    // ghaCheckBox, ghaCellButton or ghaNone.
    virtual TQzGridHitArea CellHitTest(TQzCustomGridNode* node, Integer x, Integer y);
    Integer TitleMarginX();
    Integer TitleMarginY();
    // The column is placed in a band that does not scroll.
    bool InFixedBand() const;
    // The title in `rect`: for the header, and for the image the mouse drags.
    void DrawTitle(TCanvas& canvas, const TRect& rect);
    // The cell's value with Null read as the zero of DataType.
    void GetValueOrZero(TQzCustomGridNode* node, Variant& value);

protected:
    String GetDisplayName() const override;
    void DefineProperties(TFiler& filer) override;

private:
    friend class TQzCustomGridColumns;
    friend class TQzGridBands;
    template <class T>
    void Store(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NotifyChanged();
    }
    bool ModelUpdating() const;
    bool NeedsOrderField() const;
    void PointAt(TQzCustomGridNode* node) const;
    bool FilterSettingStores() const;
    void CreateOwnedObjects();
    // Title image, backgrounds and text colours.
    void AssignAppearance(const TQzCustomGridColumn& other);
    void CheckInplaceEdit(TComponent* value) const;
    // `touch` false leaves the control itself alone (it is being destroyed).
    void UnlinkInplaceEdit(bool touch = true);
    void LinkInplaceEdit(TComponent* value);
    // The parsed mask, or the default one when `text` is refused.
    void ParseMask(TQzMaskInfo& info, TQzDataType type, TQzMask& mask, const String& text, TQzDateYear dateYear);
    // What a mask info was parsed from at a rebuild.
    struct TParsedMask {
        String Text;
        TQzDataType DataType = dtyString;
        TQzDateYear DateYear = dyeNone;
        Integer LocaleStamp = 0;
        bool operator==(const TParsedMask&) const = default;
    };
    // What a parsed mask sets beside its info.
    void TakeCellMask(Integer size);
    void TakeSummaryMask();
    void OrderChanged();
    void MoveToEnd();
    void ReadOperand(TReader& reader, Variant& operand);
    void WriteOperand(TWriter& writer, const Variant& operand) const;

    Integer FId = UnassignedId;
    String FFieldName;
    Integer FBandIndex = -1;
    Integer FRowIndex = 0;
    Integer FColIndex = 0;
    Integer FGroupIndex = -1;
    Integer FBandId = -1;
    String FCaption;
    String FHint;
    bool FIncSearch = false;
    Integer FWidth = 64;
    Integer FMinWidth = 0;
    bool FVisible = true;
    bool FFixed = false;
    bool FMoveable = true;
    bool FSelectable = true;
    Integer FAngle = 0;
    bool FGrouping = true;
    bool FTabStop = true;
    bool FReadOnly = false;
    bool FRequired = false;
    Integer FMarginLeft = 2;
    Integer FMarginRight = 2;
    TQzAlignment FTitleAlign = aliLeft;
    TQzAlignment FSummaryAlign = aliRight;
    String FSummaryText;
    bool FTextSummary = true;
    bool FVirtualValue = false;
    Integer FTag = 0;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    std::unique_ptr<TQzGridInpCheckBox> FInpCheckBox;
    std::unique_ptr<TQzPicture> FPicture;
    std::unique_ptr<TQzGridInpImage> FInpImage;
    std::unique_ptr<TQzGridInpMemo> FInpMemo;
    std::unique_ptr<TQzGridInpRichEdit> FInpRichEdit;
    std::unique_ptr<TQzGridInpPkgImage> FInpPkgImage;
    std::unique_ptr<TQzGridInpLookup> FInpLookup;
    std::unique_ptr<TQzGridInpButton> FInpButton;
    std::unique_ptr<TQzGridInpProgressBar> FInpProgressBar;
    std::unique_ptr<TQzMemoryImage> FCheckImage;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    String FRequiredText;
    std::unique_ptr<TQzMemoryMessage> FRequiredTextId;
    std::unique_ptr<TQzMemoryLabel> FSummaryTextId;
    std::unique_ptr<TQzMemoryImage> FTitleImage;
    std::unique_ptr<TQzSetBackGround> FSetBGTitle;
    std::unique_ptr<TQzSetBackGround> FSetBGColumn;
    std::unique_ptr<TQzSetBackGround> FSetBGGroupSummary;
    std::unique_ptr<TQzSetBackGround> FSetBGTotalSummary;
    std::unique_ptr<TQzSetColor> FSetColTextTitle;
    std::unique_ptr<TQzSetColor> FSetColTextColumn;
    std::unique_ptr<TQzSetColor> FSetColTextGpSummary;
    std::unique_ptr<TQzSetColor> FSetColTextTtSummary;
    std::unique_ptr<TQzGridMask> FMask;
    std::unique_ptr<TQzGridMaskSummary> FMaskSummary;
    TQzMaskInfo FMaskInfo;
    TQzMaskInfo FSummaryMaskInfo;
    std::optional<TParsedMask> FParsedMask;
    std::optional<TParsedMask> FParsedSummaryMask;
    TQzGridKeptCaptionHeight FTitleHeight;
    Integer FDisplaySize = 0;
    TQzAlignment FCellAlignment = aliLeft;
    TComponent* FInplaceEdit = nullptr;
    TField* FField = nullptr;
    bool FRefreshingLookups = false;

    TQzDataType FDataType = dtyString;
    TQzGridInplaceType FInplaceType = gitEdit;
    TQzGridSummaryType FSummaryType = gstSum;
    bool FGroupSummary = false;
    bool FTotalSummary = false;
    std::unique_ptr<TQzMemoryField> FValueField;
    std::unique_ptr<TQzMemoryField> FOrderField;
    std::unique_ptr<TQzMemoryField> FSummaryField;

    bool FOrder = true;
    bool FOrderAct = false;
    TQzGridOrderType FOrderType = gotAscending;

    bool FFilter = true;
    bool FFilterAct = false;
    bool FFilterVisible = true;
    bool FFilterShowblanks = true;
    TQzGridFilterOperatorEx FFilterOperator = gfxAnd;
    TQzGridFilterOperator FFilterOperator1 = gfoEqual;
    TQzGridFilterOperator FFilterOperator2 = gfoNone;
    Variant FFilterOperand1;
    Variant FFilterOperand2;
    // The type the operands were last converted to, none before the first
    // build: a filter in force tests the rows again once the column's
    // values change type.
    std::optional<TQzDataType> FOperandType;

    bool FModified = false;
    Variant FTotalValue;
};
