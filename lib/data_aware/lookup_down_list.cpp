/*
 * Publishes the drop-down settings and carries them over to a grid's settings. Groups that need
 * fonts, colours, backgrounds or an image create them in their constructors and own them until
 * they are destroyed. A group's AssignTo pushes its values through the setters of the matching
 * grid type. The top-level object builds the seven groups, hands them all the same lookup, and
 * offers its own values through getters. The defaults in the property tables repeat the initial
 * values in the class declarations, so the two have to be changed together.
 */
#include "lib/data_aware/lookup_down_list.h"

#include "lib/data_aware/lookup_combo_box.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"

// The base has no published properties, so it gets a plain class definition; the tables below name
// it as the parent.
QZ_DEFINE_CLASS(TQzDbLookupSettings)

QZ_PUBLISHED(TQzDbLookupComboBoxDownListHeaderCfg, TQzDbLookupSettings) {
    // FVisible also starts as true. If only the initial value became false, a true would still be
    // left out of the file and would come back as false.
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    // The getter carries the property's own name, Set included, and the setter puts one more Set
    // in front. Properties that hold an object have no default in these tables.
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownListIndicator, TQzDbLookupSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("LinesStyle", &T::LinesStyle, &T::SetLinesStyle).def(glsSingle);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGSelect", &T::SetBGSelect, &T::SetSetBGSelect);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("RowImage", &T::RowImage, &T::SetRowImage);
    // Equal to the initial FSelectStyle, so a file mentions the style only after it has been
    // changed to another one.
    prop("SelectStyle", &T::SelectStyle, &T::SetSelectStyle).def(gisNone);
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownListInpImage, TQzDbLookupSettings) {
    prop("Quality", &T::Quality, &T::SetQuality).def(qugVeryLow);
    prop("AutoDetect", &T::AutoDetect, &T::SetAutoDetect).def(true);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    // The class travels as a name in a string. "TBitmap" is the initial value as well as the
    // default, so a file names a class only when a different one was set.
    prop("GraphicClass", &T::GraphicClass, &T::SetGraphicClass).def("TBitmap");
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownListInpMemo, TQzDbLookupSettings) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownListRowsCfg, TQzDbLookupSettings) {
    prop("Resizables", &T::Resizables, &T::SetResizables).def(false);
    prop("SetBGLines1", &T::SetBGLines1, &T::SetSetBGLines1);
    prop("SetBGLines2", &T::SetBGLines2, &T::SetSetBGLines2);
    prop("SetColLines", &T::SetColLines, &T::SetSetColLines);
    prop("VertLines", &T::VertLines, &T::SetVertLines).def(true);
    prop("HorzLines", &T::HorzLines, &T::SetHorzLines).def(true);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    // The two numbered text colours are objects of their own beside SetColText. No fallback from
    // one to another is worked out here; all three are handed to the grid.
    prop("SetColText1", &T::SetColText1, &T::SetSetColText1);
    prop("SetColText2", &T::SetColText2, &T::SetSetColText2);
    // A height of 0 is left out of the file, while 24 is written.
    prop("MinHeight", &T::MinHeight, &T::SetMinHeight).def(0);
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownListText, TQzDbLookupSettings) {
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownListTextEmpty, TQzDbLookupSettings) {
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
}

QZ_PUBLISHED(TQzDbLookupComboBoxDownList, TQzDbLookupSettings) {
    // SetWidth raises negative values to 0, so -5 read from a file is held as 0, which equals the
    // default and is left out at the next write.
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclBottomLeft);
    // The default is 1 and not 0, so a spacing of 0 does get written.
    prop("ExtSpacing", &T::ExtSpacing, &T::SetExtSpacing).def(1);
    prop("BevelInner", &T::BevelInner, &T::SetBevelInner).def(besNone);
    // The initial value is the default, so that a file leaves it out.
    prop("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).def(besSingle);
    prop("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetBGBorder", &T::SetBGBorder, &T::SetSetBGBorder);
    prop("SetBGCorner", &T::SetBGCorner, &T::SetSetBGCorner);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("HeaderCfg", &T::HeaderCfg, &T::SetHeaderCfg);
    prop("Indicator", &T::Indicator, &T::SetIndicator);
    prop("InpImage", &T::InpImage, &T::SetInpImage);
    prop("InpMemo", &T::InpMemo, &T::SetInpMemo);
    prop("RowsCfg", &T::RowsCfg, &T::SetRowsCfg);
    prop("Text", &T::Text, &T::SetText);
    prop("TextEmpty", &T::TextEmpty, &T::SetTextEmpty);
    prop("AutoFocus", &T::AutoFocus, &T::SetAutoFocus).def(false);
    prop("Tracking", &T::Tracking, &T::SetTracking).def(false);
    // Starts as true, unlike AutoFocus and Tracking, so here it is false that has to be written.
    prop("Sequenced", &T::Sequenced, &T::SetSequenced).def(true);
}

namespace {

// The settings only store: nothing listens to their sets.
const TNotifyEvent LookupSettingsUnheard;

}  // namespace

// The owner is the lookup even for a nested group, not the top-level settings object. The body
// stands here because turning the pointer into a TPersistent* needs the full definition of the
// lookup class.
TPersistent* TQzDbLookupSettings::GetOwner() const { return FLookup; }

// ---------------------------------------------------------------- header

TQzDbLookupComboBoxDownListHeaderCfg::TQzDbLookupComboBoxDownListHeaderCfg(TQzDbLookupComboBox* lookup)
    : TQzDbLookupSettings(lookup),
      FSetBackGround(NewGroupSetBackGround("Dft_BGNormal", true, LookupSettingsUnheard)),
      FSetFont(NewGroupSetFont("Dft_Font", true, LookupSettingsUnheard)),
      FSetColText(NewGroupSetColor("Dft_ColText", true, LookupSettingsUnheard)),
      FSetColLines(NewGroupSetColor("Dft_ColDark", true, LookupSettingsUnheard)) {}

// Defaulted here and not in the header, which only forward-declares the set types; unique_ptr
// needs them complete to delete them.
TQzDbLookupComboBoxDownListHeaderCfg::~TQzDbLookupComboBoxDownListHeaderCfg() = default;

// This setter and the three below assign into the objects made by the constructor. Pointers
// obtained from the getters therefore stay valid as long as the group lives, and the caller keeps
// ownership of value.
void TQzDbLookupComboBoxDownListHeaderCfg::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzDbLookupComboBoxDownListHeaderCfg::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzDbLookupComboBoxDownListHeaderCfg::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzDbLookupComboBoxDownListHeaderCfg::SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }

// Copies away from this group: dest is what gets written, and the group itself stays unchanged. A
// new header value needs a line here as well as one in the property table, or it would be stored
// in files without reaching the grid.
void TQzDbLookupComboBoxDownListHeaderCfg::AssignTo(TPersistent* dest) const {
    // A dest that is null or of another type fails the cast and is left as it is, without an
    // error.
    auto* header = dynamic_cast<TQzGridHeaderCfg*>(dest);
    if (!header) return;
    header->SetVisible(FVisible);
    // get() only lends the object to the call; the unique_ptr still owns it afterwards.
    header->SetSetBackGround(FSetBackGround.get());
    header->SetLinesStyle(FLinesStyle);
    header->SetVertLines(FVertLines);
    header->SetHorzLines(FHorzLines);
    header->SetSetFont(FSetFont.get());
    header->SetSetColText(FSetColText.get());
    header->SetSetColLines(FSetColLines.get());
    header->SetWordWrap(FWordWrap);
}

// ---------------------------------------------------------------- indicator

TQzDbLookupComboBoxDownListIndicator::TQzDbLookupComboBoxDownListIndicator(TQzDbLookupComboBox* lookup)
    : TQzDbLookupSettings(lookup),
      FSetBackGround(NewGroupSetBackGround("Dft_BGNormal", true, LookupSettingsUnheard)),
      FSetBGSelect(NewGroupSetBackGround("Dft_BGNormal", false, LookupSettingsUnheard)),
      FSetColLines(NewGroupSetColor("Dft_ColDark", true, LookupSettingsUnheard)),
      FRowImage(NewGroupImage(105, LookupSettingsUnheard)) {}

// Besides the set types, the image type has to be complete at this point, since the group owns its
// row image too.
TQzDbLookupComboBoxDownListIndicator::~TQzDbLookupComboBoxDownListIndicator() = default;

void TQzDbLookupComboBoxDownListIndicator::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzDbLookupComboBoxDownListIndicator::SetSetBGSelect(TQzSetBackGround* value) { FSetBGSelect->Assign(value); }
void TQzDbLookupComboBoxDownListIndicator::SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
// The image follows the same rule as the sets: its content is assigned and the object stays.
void TQzDbLookupComboBoxDownListIndicator::SetRowImage(TQzMemoryImage* value) { FRowImage->Assign(value); }

// The visible flag, lines style and line flags sent here are the indicator's own. They share names
// with the header group's values, but hiding the header lines, for example, leaves the indicator
// lines as they were.
void TQzDbLookupComboBoxDownListIndicator::AssignTo(TPersistent* dest) const {
    auto* indicator = dynamic_cast<TQzGridIndicator*>(dest);
    if (!indicator) return;
    indicator->SetVisible(FVisible);
    indicator->SetLinesStyle(FLinesStyle);
    indicator->SetSetBackGround(FSetBackGround.get());
    // The selection background is an object apart from the normal one, so each has its own call,
    // and leaving one out would keep whatever the grid already had.
    indicator->SetSetBGSelect(FSetBGSelect.get());
    indicator->SetSetColLines(FSetColLines.get());
    indicator->SetVertLines(FVertLines);
    indicator->SetHorzLines(FHorzLines);
    indicator->SetRowImage(FRowImage.get());
    indicator->SetSelectStyle(FSelectStyle);
}

// ---------------------------------------------------------------- cells

void TQzDbLookupComboBoxDownListInpImage::AssignTo(TPersistent* dest) const {
    // This group holds three plain values and a string, so there are no owned objects to lend and
    // a failed cast is the only special case.
    auto* image = dynamic_cast<TQzGridInpImage*>(dest);
    if (!image) return;
    image->SetQuality(FQuality);
    image->SetAutoDetect(FAutoDetect);
    image->SetTransparent(FTransparent);
    image->SetGraphicClass(FGraphicClass);
}

// FWordWrap belongs to this group alone. The header group has a flag of the same name, and turning
// one off leaves the other on.
void TQzDbLookupComboBoxDownListInpMemo::AssignTo(TPersistent* dest) const {
    auto* memo = dynamic_cast<TQzGridInpMemo*>(dest);
    if (!memo) return;
    memo->SetAlignment(FAlignment);
    memo->SetWordWrap(FWordWrap);
}

// ---------------------------------------------------------------- rows

TQzDbLookupComboBoxDownListRowsCfg::TQzDbLookupComboBoxDownListRowsCfg(TQzDbLookupComboBox* lookup)
    : TQzDbLookupSettings(lookup),
      FSetBGLines1(NewGroupSetBackGround("Dft_BGLight", false, LookupSettingsUnheard)),
      FSetBGLines2(NewGroupSetBackGround("Dft_BGLight", false, LookupSettingsUnheard)),
      FSetColLines(NewGroupSetColor("Dft_ColDark", true, LookupSettingsUnheard)),
      FSetFont(NewGroupSetFont("Dft_Font", true, LookupSettingsUnheard)),
      FSetColText(NewGroupSetColor("Dft_ColText", true, LookupSettingsUnheard)),
      FSetColText1(NewGroupSetColor("Dft_ColText", false, LookupSettingsUnheard)),
      FSetColText2(NewGroupSetColor("Dft_ColText", false, LookupSettingsUnheard)) {}

// Seven owned sets are released here: two backgrounds, one font and four colours.
TQzDbLookupComboBoxDownListRowsCfg::~TQzDbLookupComboBoxDownListRowsCfg() = default;

// The setters ending in 1 and 2 differ by a digit only. The pairing has to agree in the setter,
// the property table and AssignTo, or one object would silently take the other's place.
void TQzDbLookupComboBoxDownListRowsCfg::SetSetBGLines1(TQzSetBackGround* value) { FSetBGLines1->Assign(value); }
void TQzDbLookupComboBoxDownListRowsCfg::SetSetBGLines2(TQzSetBackGround* value) { FSetBGLines2->Assign(value); }
void TQzDbLookupComboBoxDownListRowsCfg::SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
void TQzDbLookupComboBoxDownListRowsCfg::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzDbLookupComboBoxDownListRowsCfg::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzDbLookupComboBoxDownListRowsCfg::SetSetColText1(TQzSetColor* value) { FSetColText1->Assign(value); }
void TQzDbLookupComboBoxDownListRowsCfg::SetSetColText2(TQzSetColor* value) { FSetColText2->Assign(value); }

// Passes all eleven values of the group, one call for each. They do not depend on one another in
// this method, as each argument comes straight from a member.
void TQzDbLookupComboBoxDownListRowsCfg::AssignTo(TPersistent* dest) const {
    auto* rows = dynamic_cast<TQzGridRowsCfg*>(dest);
    if (!rows) return;
    rows->SetResizables(FResizables);
    rows->SetSetBGLines1(FSetBGLines1.get());
    rows->SetSetBGLines2(FSetBGLines2.get());
    rows->SetSetColLines(FSetColLines.get());
    rows->SetVertLines(FVertLines);
    rows->SetHorzLines(FHorzLines);
    rows->SetSetFont(FSetFont.get());
    rows->SetSetColText(FSetColText.get());
    rows->SetSetColText1(FSetColText1.get());
    rows->SetSetColText2(FSetColText2.get());
    // Goes over as stored. SetMinHeight checks no range, so a negative height would reach the
    // grid's setter unchanged.
    rows->SetMinHeight(FMinHeight);
}

// ---------------------------------------------------------------- texts

TQzDbLookupComboBoxDownListText::TQzDbLookupComboBoxDownListText(TQzDbLookupComboBox* lookup)
    : TQzDbLookupSettings(lookup),
      FSetBGSelected(NewGroupSetBackGround("Dft_EdSelectedBG", false, LookupSettingsUnheard)),
      FSetColSelected(NewGroupSetColor("Dft_EdSelectedText", false, LookupSettingsUnheard)) {}

// Needs the complete background and colour types, for the same reason as the groups above.
TQzDbLookupComboBoxDownListText::~TQzDbLookupComboBoxDownListText() = default;

// Assigns into the owned background, so a later AssignTo picks up the new content through the same
// pointer.
void TQzDbLookupComboBoxDownListText::SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }
void TQzDbLookupComboBoxDownListText::SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }

// Carries just the two selection values; the fonts and ordinary text colours travel with the
// header, rows and empty-text groups.
void TQzDbLookupComboBoxDownListText::AssignTo(TPersistent* dest) const {
    auto* text = dynamic_cast<TQzGridText*>(dest);
    if (!text) return;
    text->SetSetBGSelected(FSetBGSelected.get());
    text->SetSetColSelected(FSetColSelected.get());
}

TQzDbLookupComboBoxDownListTextEmpty::TQzDbLookupComboBoxDownListTextEmpty(TQzDbLookupComboBox* lookup)
    : TQzDbLookupSettings(lookup),
      FSetFont(NewGroupSetFont("Dft_Font", true, LookupSettingsUnheard)),
      FSetColText(NewGroupSetColor("Dft_ColMDark", true, LookupSettingsUnheard)) {}

TQzDbLookupComboBoxDownListTextEmpty::~TQzDbLookupComboBoxDownListTextEmpty() = default;

// The font here is separate from the fonts of the header and the rows, although all three are
// created from the same name, Dft_Font.
void TQzDbLookupComboBoxDownListTextEmpty::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzDbLookupComboBoxDownListTextEmpty::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }

// Takes effect on a TQzGridTextEmpty only. The font and colour are lent for the calls and remain
// owned by this group.
void TQzDbLookupComboBoxDownListTextEmpty::AssignTo(TPersistent* dest) const {
    auto* empty = dynamic_cast<TQzGridTextEmpty*>(dest);
    if (!empty) return;
    empty->SetSetFont(FSetFont.get());
    empty->SetSetColText(FSetColText.get());
}

// ---------------------------------------------------------------- the whole

TQzDbLookupComboBoxDownList::TQzDbLookupComboBoxDownList(TQzDbLookupComboBox* lookup)
    : TQzDbLookupSettings(lookup),
      FSetBackGround(NewGroupSetBackGround("Dft_BGLight", true, LookupSettingsUnheard)),
      FSetBGBorder(NewGroupSetBackGround("Dft_BGMLight", true, LookupSettingsUnheard)),
      FSetBGCorner(NewGroupSetBackGround("Dft_BackGround", true, LookupSettingsUnheard)),
      FSetColBox(NewGroupSetColor("Dft_ColDark", true, LookupSettingsUnheard)),
      FHeaderCfg(std::make_unique<TQzDbLookupComboBoxDownListHeaderCfg>(lookup)),
      FIndicator(std::make_unique<TQzDbLookupComboBoxDownListIndicator>(lookup)),
      FInpImage(std::make_unique<TQzDbLookupComboBoxDownListInpImage>(lookup)),
      FInpMemo(std::make_unique<TQzDbLookupComboBoxDownListInpMemo>(lookup)),
      FRowsCfg(std::make_unique<TQzDbLookupComboBoxDownListRowsCfg>(lookup)),
      FText(std::make_unique<TQzDbLookupComboBoxDownListText>(lookup)),
      FTextEmpty(std::make_unique<TQzDbLookupComboBoxDownListTextEmpty>(lookup)) {}

// Deletes the seven groups along with the four sets held directly; each group then releases its
// own sets in its own destructor.
TQzDbLookupComboBoxDownList::~TQzDbLookupComboBoxDownList() = default;

// The four sets held directly are assigned in place like those of the groups. No AssignTo here
// passes them on, so whoever fills the grid fetches them through the getters.
void TQzDbLookupComboBoxDownList::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzDbLookupComboBoxDownList::SetSetBGBorder(TQzSetBackGround* value) { FSetBGBorder->Assign(value); }
void TQzDbLookupComboBoxDownList::SetSetBGCorner(TQzSetBackGround* value) { FSetBGCorner->Assign(value); }
void TQzDbLookupComboBoxDownList::SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
void TQzDbLookupComboBoxDownList::SetHeaderCfg(TQzDbLookupComboBoxDownListHeaderCfg* value) {
    FHeaderCfg->Assign(value);
}
void TQzDbLookupComboBoxDownList::SetIndicator(TQzDbLookupComboBoxDownListIndicator* value) {
    FIndicator->Assign(value);
}
void TQzDbLookupComboBoxDownList::SetInpImage(TQzDbLookupComboBoxDownListInpImage* value) { FInpImage->Assign(value); }
void TQzDbLookupComboBoxDownList::SetInpMemo(TQzDbLookupComboBoxDownListInpMemo* value) { FInpMemo->Assign(value); }
void TQzDbLookupComboBoxDownList::SetRowsCfg(TQzDbLookupComboBoxDownListRowsCfg* value) { FRowsCfg->Assign(value); }
void TQzDbLookupComboBoxDownList::SetText(TQzDbLookupComboBoxDownListText* value) { FText->Assign(value); }
void TQzDbLookupComboBoxDownList::SetTextEmpty(TQzDbLookupComboBoxDownListTextEmpty* value) {
    FTextEmpty->Assign(value);
}
