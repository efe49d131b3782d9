#include "lib/grid/grid_summary_settings.h"

#include "lib/grid/grid.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzGridGroupSummary, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("BoxStyle", &T::BoxStyle, &T::SetBoxStyle).def(besSingle);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGBox", &T::SetBGBox, &T::SetSetBGBox);
}

QZ_PUBLISHED(TQzGridTotalSummary, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("OnlyVisibles", &T::OnlyVisibles, &T::SetOnlyVisibles).def(true);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("BoxStyle", &T::BoxStyle, &T::SetBoxStyle).def(besSingle);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGBox", &T::SetBGBox, &T::SetSetBGBox);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
}

QZ_PUBLISHED(TQzGridIndicator, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("SelectStyle", &T::SelectStyle, &T::SetSelectStyle).def(gisNone);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGSelect", &T::SetBGSelect, &T::SetSetBGSelect);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("RowImage", &T::RowImage, &T::SetRowImage);
    prop("AddImage", &T::AddImage, &T::SetAddImage);
    prop("EditImage", &T::EditImage, &T::SetEditImage);
    prop("SelImage", &T::SelImage, &T::SetSelImage);
    prop("SelRowImage", &T::SelRowImage, &T::SetSelRowImage);
}

QZ_DEFINE_CLASS(TQzTreeIndicator)

TQzGridGroupSummary::TQzGridGroupSummary(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetColBox(NewSetColor("Dft_ColDark", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetBackGround(NewSetBackGround("Dft_BGMLight", true)),
      FSetBGBox(NewSetBackGround("Dft_BGMLight", false)) {}

TQzGridTotalSummary::TQzGridTotalSummary(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetColBox(NewSetColor("Dft_ColDark", true)),
      FSetColLines(NewSetColor("Dft_ColDark", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetBackGround(NewSetBackGround("Dft_BGNormal", true)),
      FSetBGBox(NewSetBackGround("Dft_BGNormal", false)) {}

void TQzGridTotalSummary::SetOnlyVisibles(bool value) {
    if (value == FOnlyVisibles) return;
    FOnlyVisibles = value;
    if (!Grid()->IsLoadingForm()) {
        Grid()->RaiseLayoutChanged();
        Grid()->RaiseSummariesDirty();
    }
    Changed();
}

TQzGridIndicator::TQzGridIndicator(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBackGround(NewSetBackGround("Dft_BGNormal", true)),
      FSetBGSelect(NewSetBackGround("Dft_BGNormal", false)),
      FSetColLines(NewSetColor("Dft_ColDark", true)),
      FRowImage(NewImage(105)),
      FAddImage(NewImage(118)),
      FEditImage(NewImage(119)),
      FSelImage(NewImage(124)),
      FSelRowImage(NewImage(126)) {}
