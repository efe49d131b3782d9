#pragma once
// The settings groups of the group footers, of the footer with the totals
// and of the indicator column left of the rows. Same change protocol as
// the other settings groups of the grid.
#include "lib/foundation/graphics/bevel_style.h"
#include "lib/grid/grid_settings.h"

// What group footers and the totals footer share: a frame and background
// around each value, the text colour and the footer's background.
class TQzGridSummaryBoxes : public TQzGridSettings {
    QZ_OBJECT(TQzGridSummaryBoxes, TQzGridSettings)
public:
    // The frame of each summary value.
    TQzBevelStyle BoxStyle() const { return FBoxStyle; }
    void SetBoxStyle(TQzBevelStyle value) { Store(FBoxStyle, value); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetBackGround* SetBGBox() const { return FSetBGBox.get(); }
    void SetSetBGBox(TQzSetBackGround* value) { FSetBGBox->Assign(value); }

protected:
    // `background` is the default set of both backgrounds.
    TQzGridSummaryBoxes(TQzCustomGrid* grid, const char* background);

private:
    TQzBevelStyle FBoxStyle = besSingle;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBGBox;
};

class TQzGridGroupSummary : public TQzGridSummaryBoxes {
    QZ_OBJECT(TQzGridGroupSummary, TQzGridSummaryBoxes)
public:
    explicit TQzGridGroupSummary(TQzCustomGrid* grid) : TQzGridSummaryBoxes(grid, "Dft_BGMLight") {}

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }

private:
    bool FVisible = false;
};

class TQzGridTotalSummary : public TQzGridSummaryBoxes {
    QZ_OBJECT(TQzGridTotalSummary, TQzGridSummaryBoxes)
public:
    explicit TQzGridTotalSummary(TQzCustomGrid* grid);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    // Totals only of shown and grouped columns; a change outside loading
    // makes the next rebuild calculate them again.
    bool OnlyVisibles() const { return FOnlyVisibles; }
    void SetOnlyVisibles(bool value);
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { Store(FLinesStyle, value); }
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value, true); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value, true); }

private:
    bool FVisible = false;
    bool FOnlyVisibles = true;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    std::unique_ptr<TQzSetColor> FSetColLines;
    bool FVertLines = true;
    bool FHorzLines = true;
};

class TQzGridIndicator : public TQzGridSettings {
    QZ_OBJECT(TQzGridIndicator, TQzGridSettings)
public:
    explicit TQzGridIndicator(TQzCustomGrid* grid);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    TQzGridLinesStyle LinesStyle() const { return FLinesStyle; }
    void SetLinesStyle(TQzGridLinesStyle value) { Store(FLinesStyle, value); }
    // gisSwap draws the focused row's indicator pressed.
    TQzGridIndicatorSelectStyle SelectStyle() const { return FSelectStyle; }
    void SetSelectStyle(TQzGridIndicatorSelectStyle value) { Store(FSelectStyle, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetBackGround* SetBGSelect() const { return FSetBGSelect.get(); }
    void SetSetBGSelect(TQzSetBackGround* value) { FSetBGSelect->Assign(value); }
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
    bool VertLines() const { return FVertLines; }
    void SetVertLines(bool value) { Store(FVertLines, value); }
    bool HorzLines() const { return FHorzLines; }
    void SetHorzLines(bool value) { Store(FHorzLines, value); }
    // The glyphs of a row, an appended, an edited and a selected row, and
    // of a selected row that is focused.
    TQzMemoryImage* RowImage() const { return FRowImage.get(); }
    void SetRowImage(TQzMemoryImage* value) { FRowImage->Assign(value); }
    TQzMemoryImage* AddImage() const { return FAddImage.get(); }
    void SetAddImage(TQzMemoryImage* value) { FAddImage->Assign(value); }
    TQzMemoryImage* EditImage() const { return FEditImage.get(); }
    void SetEditImage(TQzMemoryImage* value) { FEditImage->Assign(value); }
    TQzMemoryImage* SelImage() const { return FSelImage.get(); }
    void SetSelImage(TQzMemoryImage* value) { FSelImage->Assign(value); }
    TQzMemoryImage* SelRowImage() const { return FSelRowImage.get(); }
    void SetSelRowImage(TQzMemoryImage* value) { FSelRowImage->Assign(value); }

protected:
    // A tree starts without indicator.
    void SetHiddenDefault() { FVisible = false; }

private:
    bool FVisible = true;
    TQzGridLinesStyle FLinesStyle = glsSingle;
    TQzGridIndicatorSelectStyle FSelectStyle = gisNone;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBGSelect;
    std::unique_ptr<TQzSetColor> FSetColLines;
    bool FVertLines = true;
    bool FHorzLines = true;
    std::unique_ptr<TQzMemoryImage> FRowImage;
    std::unique_ptr<TQzMemoryImage> FAddImage;
    std::unique_ptr<TQzMemoryImage> FEditImage;
    std::unique_ptr<TQzMemoryImage> FSelImage;
    std::unique_ptr<TQzMemoryImage> FSelRowImage;
};

class TQzTreeIndicator : public TQzGridIndicator {
    QZ_OBJECT(TQzTreeIndicator, TQzGridIndicator)
public:
    explicit TQzTreeIndicator(TQzCustomGrid* grid) : TQzGridIndicator(grid) { SetHiddenDefault(); }
};
