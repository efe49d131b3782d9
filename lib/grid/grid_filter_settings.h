#pragma once
// The grid's Filter group: the look of the filter bar shown below the rows
// while a column filter is active, of the filter buttons in the titles and
// the bar's close button, of the filter drop-down list and of the custom
// filter dialog. Every change reports to the grid, nested groups through
// the Filter group.
#include <memory>

#include "lib/foundation/graphics/bevel_style.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/groups/shape_groups.h"

class TCanvas;

// The button each filterable column title carries.
class TQzGridFilterButton : public TQzGridButton {
    QZ_OBJECT(TQzGridFilterButton, TQzGridButton)
public:
    TQzGridFilterButton();

    Integer Size() const { return ButtonWidth(); }
    void SetSize(Integer value) { SetButtonWidth(value); }
    // The background of the button of a column whose filter is active.
    TQzSetBackGround* SetBGActive() const { return FSetBGActive.get(); }
    void SetSetBGActive(TQzSetBackGround* value) { FSetBGActive->Assign(value); }

    void Assign(const TPersistent* source) override;

private:
    std::unique_ptr<TQzSetBackGround> FSetBGActive;
};

// The button at the right end of the filter bar that clears every filter.
class TQzGridCloseButton : public TQzGridButton {
    QZ_OBJECT(TQzGridCloseButton, TQzGridButton)
public:
    TQzGridCloseButton();

    Integer Size() const { return ButtonWidth(); }
    void SetSize(Integer value) { SetButtonWidth(value); }
};

// The look of the filter drop-down list.
class TQzGridFilterList : public TQzGridSettings {
    QZ_OBJECT(TQzGridFilterList, TQzGridSettings)
public:
    explicit TQzGridFilterList(TQzCustomGrid* grid);

    TQzBevelStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBevelStyle value) { Store(FBorderStyle, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }

private:
    TQzBevelStyle FBorderStyle = besSingle;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
};

// The look of the custom filter dialog.
class TQzGridFilterDlg : public TQzGridSettings {
    QZ_OBJECT(TQzGridFilterDlg, TQzGridSettings)
public:
    explicit TQzGridFilterDlg(TQzCustomGrid* grid);

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetBackGround* SetBGTitle() const { return FSetBGTitle.get(); }
    void SetSetBGTitle(TQzSetBackGround* value) { FSetBGTitle->Assign(value); }
    TQzSetColor* SetColTitle() const { return FSetColTitle.get(); }
    void SetSetColTitle(TQzSetColor* value) { FSetColTitle->Assign(value); }
    TQzSetBackGround* SetBGButtons() const { return FSetBGButtons.get(); }
    void SetSetBGButtons(TQzSetBackGround* value) { FSetBGButtons->Assign(value); }
    TQzSetColor* SetColBtnsText() const { return FSetColBtnsText.get(); }
    void SetSetColBtnsText(TQzSetColor* value) { FSetColBtnsText->Assign(value); }
    Integer ButtonsWidth() const { return FButtonsWidth; }
    void SetButtonsWidth(Integer value) { Store(FButtonsWidth, value); }
    bool ButtonsFlat() const { return FButtonsFlat; }
    void SetButtonsFlat(bool value) { Store(FButtonsFlat, value); }
    TQzBasicShape* ButtonsShape() const { return FButtonsShape.get(); }
    void SetButtonsShape(TQzBasicShape* value) { FButtonsShape->Assign(value); }

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetBackGround> FSetBGTitle;
    std::unique_ptr<TQzSetColor> FSetColTitle;
    std::unique_ptr<TQzSetBackGround> FSetBGButtons;
    std::unique_ptr<TQzSetColor> FSetColBtnsText;
    Integer FButtonsWidth = 81;
    bool FButtonsFlat = false;
    std::unique_ptr<TQzBasicShape> FButtonsShape;
};

// The active setup package asks filters for SQL comparisons (LIKE, IS NULL).
bool SetupWantsSqlSyntax();

// The area code of the filter bar's close button.
constexpr Integer FilterBarCloseArea = 28;

class TQzGridFilter : public TQzGridSettings {
    QZ_OBJECT(TQzGridFilter, TQzGridSettings)
public:
    explicit TQzGridFilter(TQzCustomGrid* grid);
    ~TQzGridFilter() override;

    // The filter bar shows while a filter text exists, and the titles offer
    // their filter buttons.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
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
    Integer BoxWidth() const { return FBoxWidth; }
    void SetBoxWidth(Integer value) { Store(FBoxWidth, value); }
    TQzGridFilterButton* FilterButton() const { return FFilterButton.get(); }
    void SetFilterButton(TQzGridFilterButton* value) { FFilterButton->Assign(value); }
    TQzGridCloseButton* CloseButton() const { return FCloseButton.get(); }
    void SetCloseButton(TQzGridCloseButton* value) { FCloseButton->Assign(value); }
    TQzGridFilterList* FilterList() const { return FFilterList.get(); }
    void SetFilterList(TQzGridFilterList* value) { FFilterList->Assign(value); }
    TQzGridFilterDlg* FilterDlg() const { return FFilterDlg.get(); }
    void SetFilterDlg(TQzGridFilterDlg* value) { FFilterDlg->Assign(value); }

    // While set, the column filters only store what they are given.
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }

    // ---- the filter bar (grid_filter_bar.cpp) ----
    // The display text of the active column filters, as the bar shows it.
    const String& FilterText() const { return FFilterText; }
    void UpdateFilterText();
    void ClearFilterText() { FFilterText.clear(); }
    bool IsFilterBarShown() const { return FVisible && !FFilterText.empty(); }
    // The bar's height for a grid content width.
    Integer GetFilterBarHeight(Integer width) const;
    void PaintFilterBar(TCanvas& canvas, const TRect& rect) const;
    // FilterBarCloseArea on the close button of a bar painted in rect, else 0.
    Integer FilterBarHitTest(const TRect& rect, Integer x, Integer y) const;

private:
    // The space between the bar's edge and its text and button.
    Integer Inset() const;
    TRect CloseButtonRect(const TRect& rect) const;

    bool FVisible = false;
    TQzBevelStyle FStyle = besNone;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::unique_ptr<TQzSetColor> FSetColText;
    Integer FBoxWidth = 1;
    std::unique_ptr<TQzGridFilterButton> FFilterButton;
    std::unique_ptr<TQzGridCloseButton> FCloseButton;
    std::unique_ptr<TQzGridFilterList> FFilterList;
    std::unique_ptr<TQzGridFilterDlg> FFilterDlg;
    bool FLoading = false;
    String FFilterText;
};
