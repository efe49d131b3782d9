/*
 * Sets up the nested option groups that describe a menu's look, and lists the properties each
 * group publishes with their defaults. A constructor creates the part objects of its group, and
 * the setters for them hand the new value to Assign of the existing object, so the objects stay
 * the same and only their contents change. TQzMenuSubMenu gathers the groups of one grid,
 * TQzMenuPanelButtons those of the panel's buttons. A few flags whose reference value can differ
 * between instances are written through DefineProperties instead of the plain list.
 */
#include "lib/controls/menu_groups.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"

namespace {

// An unnamed reference that inherits, with the default set it shows when
// nothing on the way to the root names one.
TQzSetColor* UnnamedColor(const char* fallback) { return new TQzSetColor(FindDefaultSetColor(fallback), false); }
// The same arrangement for backgrounds: the fallback name is looked up once, when the reference is
// created.
TQzSetBackGround* UnnamedBackGround(const char* fallback) {
    return new TQzSetBackGround(FindDefaultSetBackGround(fallback), false);
}
// Passes true for the flag that is false for colours and backgrounds, so a font reference does not
// start in the same state as those.
TQzSetFont* DefaultFont() { return new TQzSetFont(FindDefaultSetFont("Dft_Font"), true); }

}  // namespace

QZ_DEFINE_CLASS(TQzMenuGroup)

QZ_PUBLISHED(TQzMenuLines, TQzPen) { prop("Margin", &T::Margin, &T::SetMargin).def(4); }
// Builds on TQzMenuLines, so a separator has the margin and pen properties of a line and adds only
// its style.
QZ_PUBLISHED(TQzMenuSeparators, TQzMenuLines) { prop("Style", &T::Style, &T::SetStyle).def(pesSolid); }

// Properties that hold objects have no def value; they get their starting contents from the
// constructor below.
QZ_PUBLISHED(TQzMenuBanner, TQzMenuGroup) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("Text", &T::Text, &T::SetText).def("");
    prop("TextId", &T::TextId, &T::SetTextId);
    prop("FontStyle", &T::FontStyle, &T::SetFontStyle).def(fosNormal);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosNone);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColShadow", &T::SetColShadow, &T::SetSetColShadow);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(albLeft);
    prop("TextAlignment", &T::TextAlignment, &T::SetTextAlignment).def(aliLeft);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(2);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(2);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Spacing3D", &T::Spacing3D, &T::SetSpacing3D).def(1);
}

// The setters below call Assign on these members without testing for null, so each one has to be
// created here.
TQzMenuBanner::TQzMenuBanner() {
    Own(FTextId, new TQzMemoryLabel("", false, -1));
    Own(FSetFont, DefaultFont());
    Own(FSetColText, UnnamedColor("Dft_ColText"));
    Own(FSetColShadow, UnnamedColor("Dft_ColShadow"));
    Own(FSetBackGround, UnnamedBackGround("Dft_BackGround"));
}
TQzMenuBanner::~TQzMenuBanner() = default;
// Goes through Assign instead of storing the pointer, so the caller keeps its own object and
// pointers to FTextId stay good.
void TQzMenuBanner::SetTextId(TQzMemoryLabel* value) { FTextId->Assign(value); }
void TQzMenuBanner::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzMenuBanner::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
void TQzMenuBanner::SetSetColShadow(TQzSetColor* value) { FSetColShadow->Assign(value); }
void TQzMenuBanner::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

QZ_PUBLISHED(TQzMenuImages, TQzGroupImages) {
    // Written as a defined property: its default depends on the grid's place.
    prop("Visible", &T::Visible, &T::SetVisible).stored(false);
    prop("Checked", &T::Checked, &T::SetChecked);
    prop("RadioCheck", &T::RadioCheck, &T::SetRadioCheck);
    prop("SetBGBand", &T::SetBGBand, &T::SetSetBGBand);
    prop("SelBvStyle", &T::SelBvStyle, &T::SetSelBvStyle).def(bes3DTop);
    prop("SelShadow", &T::SelShadow, &T::SetSelShadow).def(false);
    prop("BGSelected", &T::BGSelected, &T::SetBGSelected).def(false);
    prop("BandBreaks", &T::BandBreaks, &T::SetBandBreaks).def(true);
}

// The visible argument is kept twice: as the current value and as FDefaultVisible, the reference
// DefineProperties compares with when there is no ancestor.
TQzMenuImages::TQzMenuImages(TObject* owner, bool visible) : TQzGroupImages(owner), FDefaultVisible(visible) {
    SetVisible(visible);
    // The parts report their changes to this group through the captured pointer, so they must not
    // outlive it.
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FChecked = NewGroupImage(6, changed);
    FRadioCheck = NewGroupImage(7, changed);
    FSetBGBand = NewGroupSetBackGround("Dft_BackGround", false, changed);
}
TQzMenuImages::~TQzMenuImages() = default;
void TQzMenuImages::SetChecked(TQzMemoryImage* value) { FChecked->Assign(value); }
void TQzMenuImages::SetRadioCheck(TQzMemoryImage* value) { FRadioCheck->Assign(value); }
void TQzMenuImages::SetSetBGBand(TQzSetBackGround* value) { FSetBGBand->Assign(value); }

void TQzMenuImages::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    // The cast gives null both without an ancestor and for one of another class; in either case
    // the constructor's default is the reference.
    const auto* ancestor = dynamic_cast<const TQzMenuImages*>(filer.Ancestor());
    const bool reference = ancestor ? ancestor->Visible() : FDefaultVisible;
    // The last argument decides about writing. A group built with visible false writes true but
    // leaves out false; under an ancestor whose value is true it is the other way round.
    filer.DefineProperty(
        "Visible", [this](TReader& reader) { SetVisible(reader.ReadBoolean()); },
        [this](TWriter& writer) { writer.WriteBoolean(Visible()); }, Visible() != reference);
}

QZ_PUBLISHED(TQzMenuTexts, TQzSmallText) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("SelBvStyle", &T::SelBvStyle, &T::SetSelBvStyle).def(besNone);
    prop("SpacingShortCuts", &T::SpacingShortCuts, &T::SetSpacingShortCuts).def(6);
    prop("SetColShortCut", &T::SetColShortCut, &T::SetSetColShortCut);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("SelectedEmptyCaption", &T::SelectedEmptyCaption, &T::SetSelectedEmptyCaption).def(true);
}

TQzMenuTexts::TQzMenuTexts(TObject* owner) : TQzSmallText(owner) {
    // As in TQzMenuImages, both colours get a handler that calls Changed, so an edit inside a
    // colour object can reach the group without a setter of the group being called.
    const TNotifyEvent changed = [this](TObject*) { Changed(); };
    FSetColShortCut = NewGroupSetColor("Dft_ColText", false, changed);
    FSetColSelBox = NewGroupSetColor("Dft_ColBox", false, changed);
}
TQzMenuTexts::~TQzMenuTexts() = default;
void TQzMenuTexts::SetSetColShortCut(TQzSetColor* value) { FSetColShortCut->Assign(value); }
void TQzMenuTexts::SetSetColSelBox(TQzSetColor* value) { FSetColSelBox->Assign(value); }

// The first five parts are listed without a setter: they are not replaced as a whole, only changed
// through their own properties.
QZ_PUBLISHED(TQzMenuSubMenu, TQzMenuGroup) {
    prop("Banner", &T::Banner);
    prop("Lines", &T::Lines);
    prop("Separators", &T::Separators);
    prop("Images", &T::Images);
    prop("Texts", &T::Texts);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(2);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(2);
    prop("SpacingBreaksVert", &T::SpacingBreaksVert, &T::SetSpacingBreaksVert).def(2);
    prop("SpacingBreaksHorz", &T::SpacingBreaksHorz, &T::SetSpacingBreaksHorz).def(2);
    prop("SpacingSeparators", &T::SpacingSeparators, &T::SetSpacingSeparators).def(2);
    prop("Scroll", &T::Scroll, &T::SetScroll).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("IntegralSize", &T::IntegralSize, &T::SetIntegralSize).def(false);
    prop("MarginItemTopBottom", &T::MarginItemTopBottom, &T::SetMarginItemTopBottom).def(0);
    prop("MarginItemLeftRight", &T::MarginItemLeftRight, &T::SetMarginItemLeftRight).def(0);
    prop("MarginArrows", &T::MarginArrows, &T::SetMarginArrows).def(9);
}

TQzMenuSubMenu::TQzMenuSubMenu(bool barRoot) {
    Own(FBanner, new TQzMenuBanner);
    Own(FLines, new TQzMenuLines);
    Own(FSeparators, new TQzMenuSeparators);
    // Images are visible by default in a submenu or popup but not in a bar root, hence the
    // negation; a fixed def value could not express a default that differs between instances.
    Own(FImages, new TQzMenuImages(this, !barRoot));
    Own(FTexts, new TQzMenuTexts(this));
    Own(FSetBackGround, UnnamedBackGround("Dft_BackGround"));
}
TQzMenuSubMenu::~TQzMenuSubMenu() = default;

void TQzMenuSubMenu::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    const auto* ancestor = dynamic_cast<const TQzMenuSubMenu*>(filer.Ancestor());
    // Both flags count as true without an ancestor. Since only differences are written, a true
    // value is still written when the ancestor has false, which overrides the inherited one on
    // loading.
    const bool shortCuts = ancestor ? ancestor->FShowShortCuts : true;
    const bool arrows = ancestor ? ancestor->FShowArrows : true;
    filer.DefineProperty(
        "ShowShortCuts", [this](TReader& r) { SetShowShortCuts(r.ReadBoolean()); },
        [this](TWriter& w) { w.WriteBoolean(FShowShortCuts); }, FShowShortCuts != shortCuts);
    filer.DefineProperty(
        "ShowArrows", [this](TReader& r) { SetShowArrows(r.ReadBoolean()); },
        [this](TWriter& w) { w.WriteBoolean(FShowArrows); }, FShowArrows != arrows);
}
void TQzMenuSubMenu::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

QZ_PUBLISHED(TQzMenuButtonsGroup, TQzMenuGroup) {
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Pen", &T::Pen);
    prop("DefaultDraw", &T::DefaultDraw, &T::SetDefaultDraw).def(true);
}

TQzMenuButtonsGroup::TQzMenuButtonsGroup() {
    Own(FSetBackGround, UnnamedBackGround("Dft_BackGround"));
    Own(FPen, new TQzPen);
    // One shape is created for every element of FButtons, whatever its length; the loop goes by
    // reference so that Own fills the array itself and not a copy.
    for (auto& button : FButtons) Own(button, new TQzBasicShape);
}
TQzMenuButtonsGroup::~TQzMenuButtonsGroup() = default;
void TQzMenuButtonsGroup::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

QZ_PUBLISHED(TQzMenuPanelButtons, TQzMenuGroup) {
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosNone);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(1);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(1);
    prop("SizeButtons", &T::SizeButtons, &T::SetSizeButtons).def(18);
    prop("SpacingGroups", &T::SpacingGroups, &T::SetSpacingGroups).def(4);
    prop("SpacingButtons", &T::SpacingButtons, &T::SetSpacingButtons).def(2);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Pen", &T::Pen);
    prop("ButtonsDirection", &T::ButtonsDirection);
    prop("ButtonsMdi", &T::ButtonsMdi);
}

TQzMenuPanelButtons::TQzMenuPanelButtons() {
    Own(FSetBackGround, UnnamedBackGround("Dft_BackGround"));
    Own(FPen, new TQzPen);
    // Two objects of the same class, so a change to one group's border, pen or background does not
    // touch the other.
    Own(FButtonsDirection, new TQzMenuButtonsGroup);
    Own(FButtonsMdi, new TQzMenuButtonsGroup);
}
TQzMenuPanelButtons::~TQzMenuPanelButtons() = default;
void TQzMenuPanelButtons::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
