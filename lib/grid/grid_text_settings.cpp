/*
 * Publishes and builds the settings groups for selection, empty text, notes, locators and tree
 * lines. Most of it is registration and default construction; the logic proper lies in choosing
 * the empty grid's text and in working out the height of the notes line. As with the other groups,
 * a def value must equal the member initialiser in the header.
 */
#include "lib/grid/grid_text_settings.h"

#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzGridText, TQzGridSettings) {
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetBGMultiSelected", &T::SetBGMultiSelected, &T::SetSetBGMultiSelected);
    prop("SetColMultiSelected", &T::SetColMultiSelected, &T::SetSetColMultiSelected);
}

QZ_PUBLISHED(TQzGridTextEmpty, TQzGridSettings) {
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    // Read through StoredText rather than Text, so a form file receives the group's own text and
    // not the message that TextId resolves to.
    prop("Text", &T::StoredText, &T::SetText).def("");
    prop("TextId", &T::TextId, &T::SetTextId);
}

QZ_PUBLISHED(TQzGridNotes, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("ShowLines", &T::ShowLines, &T::SetShowLines).def(1);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Style", &T::Style, &T::SetStyle).def(besNone);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
}

QZ_PUBLISHED(TQzGridLocators, TQzGridSettings) {
    prop("VertLoc", &T::VertLoc, &T::SetVertLoc);
    prop("HorzLoc", &T::HorzLoc, &T::SetHorzLoc);
}

QZ_PUBLISHED(TQzGridTree, TQzGridSettings) {
    prop("VisibleLines", &T::VisibleLines, &T::SetVisibleLines).def(true);
    prop("ImageExpand", &T::ImageExpand, &T::SetImageExpand);
    prop("ImageContract", &T::ImageContract, &T::SetImageContract);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("TreeWidth", &T::TreeWidth, &T::SetTreeWidth).def(15);
}

TQzGridText::TQzGridText(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBGSelected(NewSetBackGround("Dft_EdSelectedBG", false)),
      FSetColSelected(NewSetColor("Dft_EdSelectedText", false)),
      FSetBGMultiSelected(NewSetBackGround("Dft_EdSelectedBG", false)),
      FSetColMultiSelected(NewSetColor("Dft_EdSelectedText", false)) {}

TQzGridTextEmpty::TQzGridTextEmpty(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColText(NewSetColor("Dft_ColMDark", true)),
      FTextId(std::make_unique<TQzMemoryMessage>("System", true, 94)) {
    // Capturing this holds because FTextId is owned by this object and dies with it. Edits made
    // directly on the object returned by TextId() are thus reported too, without passing
    // SetTextId.
    FTextId->OnChange = TNotifyEvent([this](TObject*) { Changed(); });
}

// Looked up on each call and not cached; FText stays untouched meanwhile and shows again once the
// reference is no longer defined.
String TQzGridTextEmpty::Text() const { return FTextId->IsDefined() ? FTextId->GetText() : FText; }

TQzGridNotes::TQzGridNotes(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColText(NewSetColor("Dft_ColDark", true)),
      FSetBackGround(NewSetBackGround("Dft_BGMLight", true)),
      FSetColBox(NewSetColor("Dft_ColNormal", true)) {}

Integer TQzGridNotes::LineHeight(Integer lineHeight) const {
    if (!FVisible) return 0;
    const Integer height = lineHeight * FShowLines + 2 * Margin();
    // Adds 1 to an odd height: one 13 pixel line without frame gives 13 + 2 = 15, so 16; two
    // framed lines give 26 + 4 = 30, which stays.
    return height + height % 2;
}

TQzGridLocators::TQzGridLocators(TQzCustomGrid* grid)
    : TQzGridSettings(grid), FVertLoc(NewImage(106)), FHorzLoc(NewImage(107)) {}

TQzGridTree::TQzGridTree(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FImageExpand(NewImage(108)),
      FImageContract(NewImage(109)),
      FSetColLines(NewSetColor("Dft_ColDark", false)) {}
