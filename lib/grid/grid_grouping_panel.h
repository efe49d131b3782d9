#pragma once
// The grouping panel: the strip above the headers with one box per group
// level, left to right, each showing the grouped column's caption and its
// sort arrow, or a prompt while nothing is grouped. It also carries the
// look of the group rows. Same change protocol as the grid's other
// settings groups.
#include <memory>
#include <vector>

#include "lib/foundation/graphics/bevel_style.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_settings.h"

class TCanvas;
class TQzCustomGridColumn;
class TQzGridGrouping;
class TQzGridGroupingGroups;

// One group level and its box, placed by the layout.
class TQzGridGroupingGroup : public TObject {
    QZ_OBJECT(TQzGridGroupingGroup, TObject)
public:
    TQzGridGroupingGroup(TQzGridGroupingGroups* owner, Integer index) : FOwner(owner), FIndex(index) {}

    TQzGridGroupingGroups* Owner() const { return FOwner; }
    Integer Index() const { return FIndex; }
    // Collection index of the column grouped at this level; -1 for none.
    Integer ColumnIndex() const { return FColumnIndex; }
    void SetColumnIndex(Integer value) { FColumnIndex = value; }
    TQzCustomGridColumn* Column() const;
    Integer Left() const { return FLeft; }
    Integer Right() const { return FRight; }
    void Place(Integer left, Integer right) {
        FLeft = left;
        FRight = right;
    }

    TRect GetBoxRect() const;
    Integer GetBoxHeight(Integer width) const;
    // ghaGroupOrderImage on the sort arrow, else ghaNone.
    TQzGridHitArea HitTestBox(Integer x, Integer y) const;
    void DrawBox(TCanvas& canvas, const TRect& rect) const;

private:
    // The box without its frame and margins, and the arrow's part of it
    // (empty when the arrow does not fit).
    TRect InnerBox(const TRect& box) const;
    TRect ArrowBox(const TRect& inner) const;

    TQzGridGroupingGroups* FOwner;
    Integer FIndex;
    Integer FColumnIndex = -1;
    Integer FLeft = 0;
    Integer FRight = 0;
};

// The look of the boxes and the list of group levels.
class TQzGridGroupingGroups : public TQzGridSettings {
    QZ_OBJECT(TQzGridGroupingGroups, TQzGridSettings)
public:
    TQzGridGroupingGroups(TQzCustomGrid* grid, TQzGridGrouping* grouping);
    ~TQzGridGroupingGroups() override;

    TQzGridGrouping* Grouping() const { return FGrouping; }
    TQzBevelStyle Style() const { return FStyle; }
    void SetStyle(TQzBevelStyle value) { Store(FStyle, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    // At least 1.
    Integer BoxWidth() const { return FBoxWidth; }
    void SetBoxWidth(Integer value) { Store(FBoxWidth, value < 1 ? 1 : value); }

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TQzGridGroupingGroup* Items(Integer index) const { return FItems[static_cast<size_t>(index)].get(); }
    // Appends levels or frees them from the end; a negative count is 0.
    void SetCount(Integer value);
    // Each grouped column's index goes to the level of its GroupIndex.
    void AssignColumns();
    // The margin inside a box's frame.
    Integer BoxMargin() const;

private:
    TQzGridGrouping* FGrouping;
    TQzBevelStyle FStyle = besSingle;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColText;
    Integer FBoxWidth = 1;
    std::vector<std::unique_ptr<TQzGridGroupingGroup>> FItems;
};

// The look of the group rows in the grid body.
class TQzGridGroupingRows : public TQzGridSettings {
    QZ_OBJECT(TQzGridGroupingRows, TQzGridSettings)
public:
    explicit TQzGridGroupingRows(TQzCustomGrid* grid);

    bool Gradient() const { return FGradient; }
    void SetGradient(bool value) { Store(FGradient, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    // At least 0.
    Integer MinHeight() const { return FMinHeight; }
    void SetMinHeight(Integer value) { Store(FMinHeight, value < 0 ? 0 : value); }
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value) { Store(FMarginTopBottom, value); }
    bool ShowSummarys() const { return FShowSummarys; }
    void SetShowSummarys(bool value) { Store(FShowSummarys, value); }

private:
    bool FGradient = false;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    Integer FMinHeight = 0;
    Integer FMarginTopBottom = 1;
    bool FShowSummarys = true;
};

class TQzGridGrouping : public TQzGridSettings {
    QZ_OBJECT(TQzGridGrouping, TQzGridSettings)
public:
    explicit TQzGridGrouping(TQzCustomGrid* grid);
    ~TQzGridGrouping() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    // The TextId message while it names one, else the own text.
    const String& Text() const { return FText; }
    // Stored only while the form is read or TextId names no message.
    void SetText(const String& value);
    TQzMemoryMessage* TextId() const { return FTextId.get(); }
    void SetTextId(TQzMemoryMessage* value) { FTextId->Assign(value); }
    // The message's text becomes Text, when TextId names one.
    void LoadText();
    TQzBevelStyle Style() const { return FStyle; }
    void SetStyle(TQzBevelStyle value) { Store(FStyle, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
    TQzSetColor* SetColUnion() const { return FSetColUnion.get(); }
    void SetSetColUnion(TQzSetColor* value) { FSetColUnion->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    // Any value, a frame of pen width 0 included.
    Integer BoxWidth() const { return FBoxWidth; }
    void SetBoxWidth(Integer value) { Store(FBoxWidth, value); }
    Integer DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(Integer value) { Store(FDefaultWidth, value, true); }
    bool HideColumns() const { return FHideColumns; }
    void SetHideColumns(bool value) { Store(FHideColumns, value, true); }
    TQzGridGroupingGroups* Groups() const { return FGroups.get(); }
    void SetGroups(TQzGridGroupingGroups* value) { FGroups->Assign(value); }
    TQzGridGroupingRows* Rows() const { return FRows.get(); }
    void SetRows(TQzGridGroupingRows* value) { FRows->Assign(value); }

    // The margin inside the panel's frame.
    Integer PanelMargin() const;
    TRect GetPanelRect() const;
    // The panel's height without groups, for a width.
    Integer GetPanelHeight(Integer width) const;
    // The boxes from the content's left edge, `boxWidth` wide each; answers
    // the tallest box height.
    Integer PlaceBoxes(Integer contentLeft, Integer boxWidth);
    void DrawPanel(TCanvas& canvas, const TRect& rect) const;

private:
    bool FVisible = false;
    String FText;
    std::unique_ptr<TQzMemoryMessage> FTextId;
    TQzBevelStyle FStyle = besNone;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColUnion;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
    Integer FBoxWidth = 1;
    Integer FDefaultWidth = 64;
    bool FHideColumns = true;
    std::unique_ptr<TQzGridGroupingGroups> FGroups;
    std::unique_ptr<TQzGridGroupingRows> FRows;
    // Every layout asks for the height of the empty panel.
    mutable TQzGridKeptCaptionHeight FPanelTextHeight;
};
