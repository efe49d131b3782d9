/*
 * Publishes the summary and indicator settings groups to the form streaming and builds their
 * default colours, backgrounds and images. Constructors create the owned parts through the base
 * class's New helpers, and the object-valued setters later assign into those parts instead of
 * replacing them. The values given to def repeat the member initialisers in the header, so the two
 * must be changed together: a value equal to its def may be left out of a form file and then has
 * to come from the initialiser.
 */
#include "lib/grid/grid_summary_settings.h"

#include "lib/grid/grid.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzGridSummaryBoxes, TQzGridSettings) {
    prop("BoxStyle", &T::BoxStyle, &T::SetBoxStyle).def(besSingle);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGBox", &T::SetBGBox, &T::SetSetBGBox);
}

QZ_PUBLISHED(TQzGridGroupSummary, TQzGridSummaryBoxes) { prop("Visible", &T::Visible, &T::SetVisible).def(false); }

QZ_PUBLISHED(TQzGridTotalSummary, TQzGridSummaryBoxes) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("OnlyVisibles", &T::OnlyVisibles, &T::SetOnlyVisibles).def(true);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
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

// A tree's indicator starts hidden: a form file holds it only where shown.
QZ_PUBLISHED(TQzTreeIndicator, TQzGridIndicator) { prop("Visible", &T::Visible, &T::SetVisible).def(false); }

// One background name feeds both FSetBackGround and FSetBGBox, so the group footers start with
// "Dft_BGMLight" in both and the totals footer with "Dft_BGNormal".
TQzGridSummaryBoxes::TQzGridSummaryBoxes(TQzCustomGrid* grid, const char* background)
    : TQzGridSettings(grid),
      FSetColBox(NewSetColor("Dft_ColDark", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetBackGround(NewSetBackGround(background, true)),
      FSetBGBox(NewSetBackGround(background, false)) {}

TQzGridTotalSummary::TQzGridTotalSummary(TQzCustomGrid* grid)
    : TQzGridSummaryBoxes(grid, "Dft_BGNormal"), FSetColLines(NewSetColor("Dft_ColDark", true)) {}

// An unchanged value returns before anything is raised, which spares a needless recalculation. The
// field is set first, so whatever reacts to the calls below already reads the new value.
void TQzGridTotalSummary::SetOnlyVisibles(bool value) {
    if (value == FOnlyVisibles) return;
    FOnlyVisibles = value;
    // While a form loads, neither the layout nor the summaries are flagged, but Changed() still
    // runs.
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
