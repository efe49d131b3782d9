/*
 * Fills and draws the pickers whose rows stand for the named sets of a display package.
 * ListedSource answers the display, AddItems turns one of its lists into items that carry only the
 * set's name, and drawing finds the set again by that name. The swatch bases do this for colours
 * and backgrounds alike, and the derived classes supply the list and the fill. A combo takes its
 * row swatches from its down list and the edit swatch from itself, so the down list must be
 * installed in the constructor. ListedDisplay and AddSetItems serve the font pickers too.
 */
#include "lib/lists/sets_pickers.h"

#include <algorithm>

#include "lib/drawing/draw_background.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/references/set_references.h"
#include "lib/lists/picker_published.h"
#include "platform/classes/class_registry.h"
#include "platform/graphics/canvas.h"

// These shared bases publish nothing of their own; the classes derived from them publish the
// common properties.
QZ_DEFINE_CLASS(TQzLBSetsSwatches)
QZ_DEFINE_CLASS(TQzCBSetsSwatches)
QZ_DEFINE_CLASS(TQzCBSetsSwatchesDownList)

QZ_PUBLISHED(TQzCBSetsColorDownList, TQzCBSetsSwatchesDownList) {
    // These belong to the drop-down rows and are separate from the picker's properties of the same
    // names, which govern its edit part.
    prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(0);
}

QZ_PUBLISHED(TQzCBSetsBackGroundDownList, TQzCBSetsSwatchesDownList) {
    prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(0);
}

namespace {

// Each published block has its own builder type, whose T names the class being published. Taking
// the members through T lets one function serve the colour and the background picker.
template <class B>
void PublishListSwatchPicker(B& b) {
    using T = typename B::T;
    PublishListPickerSelection(b, dtyString);
    PublishListPickerProperties(b);
    b.prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    b.prop("VisibleNames", &T::VisibleNames, &T::SetVisibleNames).def(true);
    b.prop("VisibleDescriptions", &T::VisibleDescriptions, &T::SetVisibleDescriptions).def(true);
    b.prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(0);
}

// As above for the combos. DownList resolves to the member that each derived picker declares with
// its own down list type.
template <class B>
void PublishComboSwatchPicker(B& b) {
    using T = typename B::T;
    PublishComboPickerProperties(b, dtyString);
    b.prop("Edition", &T::Edition, &T::SetEdition).def(false);
    b.prop("OnMeasureItemWidth", &T::OnMeasureItemWidth);
    b.prop("VisibleNames", &T::VisibleNames, &T::SetVisibleNames).def(true);
    b.prop("VisibleDescriptions", &T::VisibleDescriptions, &T::SetVisibleDescriptions).def(true);
    b.prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    b.prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(0);
    b.prop("DownList", &T::DownList, &T::SetDownList);
}

}  // namespace

QZ_PUBLISHED(TQzLBSetsColor, TQzLBSetsSwatches) { PublishListSwatchPicker(*this); }
QZ_PUBLISHED(TQzLBSetsBackGround, TQzLBSetsSwatches) { PublishListSwatchPicker(*this); }
QZ_PUBLISHED(TQzCBSetsColor, TQzCBSetsSwatches) { PublishComboSwatchPicker(*this); }
QZ_PUBLISHED(TQzCBSetsBackGround, TQzCBSetsSwatches) { PublishComboSwatchPicker(*this); }

namespace {

// Registers the four concrete pickers; the swatch bases have pure virtual methods and cannot be
// created.
const bool swatchPickersRegistered = [] {
    RegisterClasses({TQzLBSetsColor::StaticClass(), TQzLBSetsBackGround::StaticClass(), TQzCBSetsColor::StaticClass(),
                     TQzCBSetsBackGround::StaticClass()});
    return true;
}();

// The swatch of a row and the text part after it.
TRect DrawRowSwatch(TCanvas& canvas, TRect& row, Integer width, const std::function<void(const TRect&)>& fill) {
    // The swatch is placed from the full row, so `row` may be cut to the text part only
    // afterwards. The frame follows the fill so that the fill cannot cover it.
    const TRect swatch = PickerPreviewRect(row, width);
    fill(swatch);
    FramePickerSwatch(canvas, swatch);
    row = PickerTextRect(row, swatch);
    return swatch;
}

// An unknown name paints nothing, which leaves a framed but empty swatch.
void FillWithSetColor(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) {
    TQzPkgDisplaySetColor* set = display.SetsColor().FindByName(name);
    if (!set) return;
    canvas.Brush()->SetColor(set->Color());
    canvas.FillRect(rect);
}

void FillWithSetBackGround(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) {
    TQzPkgDisplaySetBackGround* set = display.SetsBackGround().FindByName(name);
    if (!set) return;
    // FillBackGround takes a reference and not a set, so a temporary one is made for the set and
    // freed when the function ends.
    const std::unique_ptr<TQzSetBackGround> reference = TQzSetBackGround::CreateForSet(set);
    FillBackGround(canvas, rect, reference.get());
}

}  // namespace

// Asked again for each fill and each paint instead of being stored, so the pickers hold no pointer
// to the active display.
TQzPkgDisplay* ListedDisplay(TQzPkgDisplay* own) { return own ? own : ActiveDisplay(); }

// The line break goes in only after a name. Name "A" and caption "B" give "A\rB"; with names off
// the text is "B", with captions off "A", and with both off it is empty.
String SetPickerDescription(const String& name, const String& caption, bool visibleNames, bool visibleDescriptions) {
    String text = visibleNames ? name : String();
    if (visibleDescriptions) {
        if (!text.empty()) text += '\r';
        text += caption;
    }
    return text;
}

void AddSetItems(TQzStateItems& items, TQzPkgDisplaySets& sets, bool visibleNames, bool visibleDescriptions) {
    for (Integer i = 0; i < sets.Count(); ++i) {
        TQzPkgDisplaySet* set = sets.Set(i);
        TQzStateItem* item = items.Add();
        // The value is the name even when names are hidden, because drawing and selection find the
        // set by it.
        item->SetValue(set->Name());
        item->SetDescription(SetPickerDescription(set->Name(), set->Caption(), visibleNames, visibleDescriptions));
    }
}

// ---------------------------------------------------------------- list swatches

TQzPkgDisplay* TQzLBSetsSwatches::PkgDisplay() const { return static_cast<TQzPkgDisplay*>(OwnPackage()); }

void TQzLBSetsSwatches::SetPkgDisplay(TQzPkgDisplay* value) { SetOwnPackage(value); }

void TQzLBSetsSwatches::SetVisibleColors(bool value) { SetRowSwitch(FVisibleColors, value); }

void TQzLBSetsSwatches::SetVisibleNames(bool value) { SetRowSwitch(FVisibleNames, value); }

void TQzLBSetsSwatches::SetVisibleDescriptions(bool value) { SetRowSwitch(FVisibleDescriptions, value); }

// The width is no part of a row's text, so it goes through SetRowLook and not through SetRowSwitch
// as the visibility switches do.
void TQzLBSetsSwatches::SetColorWidth(Integer value) { SetRowLook(FColorWidth, value); }

TObject* TQzLBSetsSwatches::ListedSource() const { return ListedDisplay(PkgDisplay()); }

// SetList is the derived class's choice, so this one body fills colour rows and background rows.
// The source must not be null.
void TQzLBSetsSwatches::AddItems(TQzStateItems& items, TObject* source) {
    AddSetItems(items, SetList(*static_cast<TQzPkgDisplay*>(source)), FVisibleNames, FVisibleDescriptions);
}

// A width of 20 shifts the text by 22; a width of 0 makes the shift one row height.
Integer TQzLBSetsSwatches::PreviewShift(Integer rowHeight) {
    if (!FVisibleColors) return 0;
    return FColorWidth > 0 ? FColorWidth + 2 : rowHeight;
}

bool TQzLBSetsSwatches::DrawPreview(TQzStateItem* item, TRect& rect) {
    // With swatches off the answer is true whatever the other switches say, so a row without name
    // and caption still shows its value instead of staying blank.
    if (!FVisibleColors) return true;
    TQzPkgDisplay* display = ListedDisplay(PkgDisplay());
    DrawRowSwatch(*Canvas(), rect, FColorWidth, [&](const TRect& swatch) {
        // Without a display the swatch is framed but not filled.
        if (display) FillSwatch(*Canvas(), swatch, *display, item->Value());
    });
    // Without name and caption the row is its swatch alone: an item without
    // a text of its own would show its value.
    return FVisibleNames || FVisibleDescriptions;
}

// The height only grows here: first the base's, then two lines for name and caption, then at least
// 10 so that a swatch stays recognisable.
void TQzLBSetsSwatches::DefaultMeasureItem(Integer& height) {
    TQzCustomListPicker::DefaultMeasureItem(height);
    if (FVisibleNames && FVisibleDescriptions) height = std::max(height, TwoLineHeight());
    if (FVisibleColors) height = std::max<Integer>(height, 10);
}

TQzPkgDisplaySets& TQzLBSetsColor::SetList(TQzPkgDisplay& display) const { return display.SetsColor(); }

// Looks in the same list that SetList answers. The two must agree, or the row names would find no
// set.
void TQzLBSetsColor::FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) {
    FillWithSetColor(canvas, rect, display, name);
}

TQzPkgDisplaySets& TQzLBSetsBackGround::SetList(TQzPkgDisplay& display) const { return display.SetsBackGround(); }

void TQzLBSetsBackGround::FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) {
    FillWithSetBackGround(canvas, rect, display, name);
}

// ---------------------------------------------------------------- combo swatches

TQzCBSetsSwatchesDownList* TQzCBSetsSwatches::SwatchesDownList() const {
    return static_cast<TQzCBSetsSwatchesDownList*>(TQzCustomComboPicker::DownList());
}

TQzPkgDisplay* TQzCBSetsSwatches::PkgDisplay() const { return static_cast<TQzPkgDisplay*>(OwnPackage()); }

void TQzCBSetsSwatches::SetPkgDisplay(TQzPkgDisplay* value) { SetOwnPackage(value); }

void TQzCBSetsSwatches::SetVisibleColors(bool value) { SetRowSwitch(FVisibleColors, value); }

void TQzCBSetsSwatches::SetVisibleNames(bool value) { SetRowSwitch(FVisibleNames, value); }

void TQzCBSetsSwatches::SetVisibleDescriptions(bool value) { SetRowSwitch(FVisibleDescriptions, value); }

void TQzCBSetsSwatches::SetColorWidth(Integer value) { SetRowLook(FColorWidth, value); }

TObject* TQzCBSetsSwatches::ListedSource() const { return ListedDisplay(PkgDisplay()); }

void TQzCBSetsSwatches::AddItems(TQzStateItems& items, TObject* source) {
    AddSetItems(items, SetList(*static_cast<TQzPkgDisplay*>(source)), FVisibleNames, FVisibleDescriptions);
}

// Reads the down list's settings and not FVisibleColors or FColorWidth of the picker. The width is
// the bare swatch, without the 2 pixels the list picker adds: 20 stays 20, and 0 gives the row
// height.
Integer TQzCBSetsSwatches::DropDownPreviewWidth(Integer rowHeight) {
    const TQzCBSetsSwatchesDownList* look = SwatchesDownList();
    if (!look->VisibleColors()) return 0;
    return look->ColorWidth() > 0 ? look->ColorWidth() : rowHeight;
}

// Follows the list picker's DrawPreview, but with the down list's switches and on the canvas it is
// given.
bool TQzCBSetsSwatches::DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) {
    const TQzCBSetsSwatchesDownList* look = SwatchesDownList();
    if (!look->VisibleColors()) return true;
    TQzPkgDisplay* display = ListedDisplay(PkgDisplay());
    DrawRowSwatch(canvas, rect, look->ColorWidth(), [&](const TRect& swatch) {
        if (display) FillSwatch(canvas, swatch, *display, item->Value());
    });
    return FVisibleNames || FVisibleDescriptions;
}

// The minimum of 10 applies here even with swatches switched off, unlike in the list picker.
void TQzCBSetsSwatches::DefaultMeasureItem(Integer& height) {
    if (FVisibleNames && FVisibleDescriptions) height = std::max(height, TwoLineHeight());
    height = std::max<Integer>(height, 10);
}

// The down list must be installed here, since SwatchesDownList is used without a null test when
// rows are measured and drawn.
TQzCBSetsColor::TQzCBSetsColor(TComponent* owner) : TQzCBSetsSwatches(owner) {
    UsePickerDownList(std::make_unique<TQzCBSetsColorDownList>(this));
}

TQzCBSetsColorDownList* TQzCBSetsColor::DownList() const {
    return static_cast<TQzCBSetsColorDownList*>(SwatchesDownList());
}

TQzPkgDisplaySets& TQzCBSetsColor::SetList(TQzPkgDisplay& display) const { return display.SetsColor(); }

void TQzCBSetsColor::FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) {
    FillWithSetColor(canvas, rect, display, name);
}

// Goes by the picker's own switch. With no display, a null value or an unknown name it still
// answers true and leaves the area unfilled.
bool TQzCBSetsColor::DrawEditPreview(TCanvas& canvas, const TRect& rect) {
    if (!VisibleColors()) return false;
    TQzPkgDisplay* display = ListedDisplay(PkgDisplay());
    if (display && !VarIsNull(Value())) FillWithSetColor(canvas, rect, *display, VarToStr(Value()));
    return true;
}

TQzCBSetsBackGround::TQzCBSetsBackGround(TComponent* owner) : TQzCBSetsSwatches(owner) {
    UsePickerDownList(std::make_unique<TQzCBSetsBackGroundDownList>(this));
}

// The constructor installs exactly this type, which makes the cast valid.
TQzCBSetsBackGroundDownList* TQzCBSetsBackGround::DownList() const {
    return static_cast<TQzCBSetsBackGroundDownList*>(SwatchesDownList());
}

TQzPkgDisplaySets& TQzCBSetsBackGround::SetList(TQzPkgDisplay& display) const { return display.SetsBackGround(); }

void TQzCBSetsBackGround::FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) {
    FillWithSetBackGround(canvas, rect, display, name);
}

// Answers true in each case; only a display and a value that names one of its sets lead to a fill.
bool TQzCBSetsBackGround::DrawEditPreview(TCanvas& canvas, const TRect& rect) {
    TQzPkgDisplay* display = ListedDisplay(PkgDisplay());
    if (display && !VarIsNull(Value())) FillWithSetBackGround(canvas, rect, *display, VarToStr(Value()));
    return true;
}
