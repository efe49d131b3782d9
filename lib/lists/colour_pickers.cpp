/*
 * Offers colours for picking in a list and in a combo box, with a swatch beside or instead of the
 * name. Rows are state items whose value is colour text, and drawing turns that text back into a
 * colour each time, with white for what cannot be read. The list adds a custom row at its end: a
 * double click opens the colour dialog, and the choice is written into the row's value as
 * bracketed text that the same parser reads again. The combo has only the standard colours and
 * draws its drop-down swatches by the settings of its down list.
 */
#include "lib/lists/colour_pickers.h"

#include <algorithm>

#include "lib/foundation/packages/text_references.h"
#include "lib/groups/group_support.h"
#include "lib/lists/picker_published.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/string_list.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzLBColorsColorDialog, TPersistent) {
    prop("CustomColors", &T::CustomColors, &T::SetCustomColors);
    prop("Options", &T::Options, &T::SetOptions);
}

QZ_PUBLISHED(TQzLBColors, TQzCustomListPicker) {
    PublishListPickerSelection(*this, dtyString);
    PublishListPickerProperties(*this);
    prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    prop("VisibleNames", &T::VisibleNames, &T::SetVisibleNames).def(true);
    prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(40);
    prop("ColorDialog", &T::ColorDialog, &T::SetColorDialog);
}

QZ_PUBLISHED(TQzCBColorsDownList, TQzComboBoxDownList) {
    prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(40);
}

QZ_PUBLISHED(TQzCBColors, TQzCustomComboPicker) {
    PublishComboPickerProperties(*this, dtyString);
    prop("Edition", &T::Edition, &T::SetEdition).def(true);
    prop("OnMeasureItemWidth", &T::OnMeasureItemWidth);
    // VisibleColors and ColorWidth here are the combo's own values. The swatches in the drop-down
    // go by the properties of the same names in DownList.
    prop("VisibleColors", &T::VisibleColors, &T::SetVisibleColors).def(true);
    prop("VisibleNames", &T::VisibleNames, &T::SetVisibleNames).def(true);
    prop("ColorWidth", &T::ColorWidth, &T::SetColorWidth).def(40);
    prop("DownList", &T::DownList, &T::SetDownList);
}

namespace {

// The constant exists only for its initialiser, which registers both classes during static
// initialisation.
const bool colourPickersRegistered = [] {
    RegisterClasses({TQzLBColors::StaticClass(), TQzCBColors::StaticClass()});
    return true;
}();

// The labels of the standard colours in the order the colour list gives
// them, then that of "[Custom]".
constexpr Integer ColourLabels[] = {142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155,
                                    156, 157, 185, 186, 187, 188, 168, 160, 170, 159, 173, 178, 174, 176,
                                    167, 189, 190, 191, 175, 171, 172, 192, 169, 161, 177, 182, 181, 162,
                                    193, 194, 165, 183, 158, 179, 180, 163, 164, 166, 184};

// The row before a colour is chosen. It lacks the parenthesised part, so TryListItemColor rejects
// it and its swatch is white.
const char* const CustomColourItem = "[Custom]";
const char* const CustomColourPrefix = "[Custom] (";

// StringToColor reports unknown text by an exception, which becomes false here. `color` is written
// only on success.
bool TryStringToColour(const String& text, TColor& color) {
    if (text.empty()) return false;
    try {
        color = StringToColor(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// StringToColor that gives white for what names no colour.
TColor ColourOrWhite(const String& text) {
    TColor color = clWhite;
    return TryStringToColour(text, color) ? color : clWhite;
}

void AddStandardColours(TQzStateItems& items) {
    GetColorValues([&](const String& ident) {
        TQzStateItem* item = items.Add();
        item->SetValue(ident);
        // The count after Add is the new row's position from 1, so the first colour gets label
        // 142. This holds only if the collection was empty at the start.
        item->DescriptionId()->SetLabel("System", ColourLabelAt(items.Count()));
    });
}

// The swatch of a colour row and the text part after it.
void DrawColourSwatch(TCanvas& canvas, TRect& row, Integer width, TColor color) {
    const TRect swatch = PickerPreviewRect(row, width);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(swatch);
    FramePickerSwatch(canvas, swatch);
    // `row` is narrowed to what remains beside the swatch, so the caller can go on to draw the
    // text in it.
    row = PickerTextRect(row, swatch);
}

}  // namespace

// Positions count from 1: 1 gives 142 and 53, the last, gives 184. Anything outside gives -1.
Integer ColourLabelAt(Integer position) {
    if (position < 1 || position > Integer(std::size(ColourLabels))) return -1;
    return ColourLabels[position - 1];
}

// White can mean a real white or unreadable text; TryListItemColor tells the two apart.
TColor ListItemColor(const String& value) {
    TColor color = clWhite;
    return TryListItemColor(value, color) ? color : clWhite;
}

bool TryListItemColor(const String& value, TColor& color) {
    if (value.empty() || value[0] != '[') return TryStringToColour(value, color);
    // The colour stands between "[Custom] (" and the closing parenthesis.
    const size_t prefix = std::char_traits<char>::length(CustomColourPrefix);
    // The prefix has 10 characters, so 11 or fewer leave nothing between the parentheses.
    // "[Custom] ($000005)" has 18, and the cut below takes 18 - 10 - 1 = 7 of them, "$000005".
    if (value.size() <= prefix + 1 || value.compare(0, prefix, CustomColourPrefix) != 0 || value.back() != ')')
        return false;
    return TryStringToColour(value.substr(prefix, value.size() - prefix - 1), color);
}

// The counterpart of TryListItemColor, so prefix and closing parenthesis must match what that
// expects. ColorToRGB fixes a system colour to its present RGB value, and the number is padded to
// six digits: 5 becomes "[Custom] ($000005)".
String CustomColourValue(TColor color) {
    return CustomColourPrefix + Format("$%.6x", {Integer(ColorToRGB(color))}) + ")";
}

// ---------------------------------------------------------------- dialog settings

TQzLBColorsColorDialog::TQzLBColorsColorDialog(const TNotifyEvent& changed)
    : FChanged(changed), FCustomColors(std::make_unique<TStringList>()) {
    // Callers can edit the list through the pointer from CustomColors, so the report hangs on the
    // list itself and not on the setter.
    FCustomColors->OnChange = [this](TObject*) {
        if (FChanged) FChanged(this);
    };
}

TQzLBColorsColorDialog::~TQzLBColorsColorDialog() = default;

TStrings* TQzLBColorsColorDialog::CustomColors() const { return FCustomColors.get(); }

void TQzLBColorsColorDialog::SetCustomColors(TStrings* value) { FCustomColors->Assign(value); }

void TQzLBColorsColorDialog::SetOptions(TColorDialogOptions value) {
    if (StoreChanged(FOptions, value) && FChanged) FChanged(this);
}

void TQzLBColorsColorDialog::Assign(const TPersistent* source) {
    const auto* dialog = As<TQzLBColorsColorDialog>(source);
    if (!dialog) {
        TPersistent::Assign(source);
        return;
    }
    // Colours and options report separately, so one Assign can call FChanged more than once.
    SetCustomColors(dialog->CustomColors());
    SetOptions(dialog->FOptions);
}

// ---------------------------------------------------------------- list

TQzLBColors::TQzLBColors(TComponent* owner)
    : TQzCustomListPicker(owner),
      FColorDialog(std::make_unique<TQzLBColorsColorDialog>([this](TObject*) { Changed(); })) {}

TQzLBColors::~TQzLBColors() = default;

void TQzLBColors::SetVisibleColors(bool value) { SetRowSwitch(FVisibleColors, value); }

void TQzLBColors::SetVisibleNames(bool value) { SetRowSwitch(FVisibleNames, value); }

void TQzLBColors::SetColorWidth(Integer value) { SetRowLook(FColorWidth, value); }

void TQzLBColors::SetColorDialog(TQzLBColorsColorDialog* value) { FColorDialog->Assign(value); }

// The standard colours are always there.
TObject* TQzLBColors::ListedSource() const { return const_cast<TQzLBColors*>(this); }

void TQzLBColors::AddItems(TQzStateItems& items, TObject*) {
    AddStandardColours(items);
    // Must follow the standard colours: its label is found by position, and the table's last entry
    // belongs to this row.
    TQzStateItem* custom = items.Add();
    custom->SetValue(CustomColourItem);
    custom->DescriptionId()->SetLabel("System", ColourLabelAt(items.Count()));
}

Integer TQzLBColors::PreviewShift(Integer rowHeight) {
    if (!FVisibleColors) return 0;
    // A set width gets 2 pixels of gap, so 40 shifts the text by 42. Zero or less falls back to
    // the row height.
    return FColorWidth > 0 ? FColorWidth + 2 : rowHeight;
}

bool TQzLBColors::DrawPreview(TQzStateItem* item, TRect& rect) {
    if (FVisibleColors) DrawColourSwatch(*Canvas(), rect, FColorWidth, ListItemColor(item->Value()));
    return FVisibleNames;
}

void TQzLBColors::DefaultMeasureItem(Integer& height) {
    TQzCustomListPicker::DefaultMeasureItem(height);
    if (FVisibleColors) height = std::max<Integer>(height, 10);
}

void TQzLBColors::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomListPicker::MouseDown(button, shift, x, y);
    if (!shift.Contains(ssDouble)) return;
    TPoint cursor;
    GetCursorPos(&cursor);
    // The position gives a collection index, which is a row only while the
    // list is unsorted and shows every item.
    const Integer index = IndexAtPos(ScreenToClient(cursor));
    if (index < 0) return;
    TQzStateItem* item = Items()->Items(index);
    // The bracket matches both the untouched custom row and one that already holds a colour, so a
    // chosen colour can be changed again.
    if (!item->Value().empty() && item->Value()[0] == '[') ChooseCustomColour(item);
}

void TQzLBColors::ChooseCustomColour(TQzStateItem* item) {
    // Created at the first use and then kept; as its owner, this control frees it.
    if (!FDialog) FDialog = new TColorDialog(this);
    // Copied before every opening, so that changes made to the settings since the last one take
    // effect.
    FDialog->SetCustomColors(FColorDialog->CustomColors());
    FDialog->SetOptions(FColorDialog->Options());
    // The press must be over before the modal dialog takes the mouse.
    SendMessage(Handle(), WM_LBUTTONUP, 0, 0);
    const bool chosen = FDialog->Execute();
    if (chosen) item->SetValue(CustomColourValue(FDialog->Color()));
    // A cancelled dialog keeps the colours the user defined in it too.
    FColorDialog->SetCustomColors(FDialog->CustomColors());
}

// ---------------------------------------------------------------- combo

TQzCBColors::TQzCBColors(TComponent* owner) : TQzCustomComboPicker(owner) {
    // Has to come first: DownList casts to this class without a check, and the drawing methods
    // rely on it.
    UsePickerDownList(std::make_unique<TQzCBColorsDownList>(this));
    BeginUpdate();
    SetEdition(true);
    EndUpdate();
}

TQzCBColorsDownList* TQzCBColors::DownList() const {
    return static_cast<TQzCBColorsDownList*>(TQzCustomComboPicker::DownList());
}

void TQzCBColors::SetVisibleColors(bool value) { SetRowSwitch(FVisibleColors, value); }

void TQzCBColors::SetVisibleNames(bool value) { SetRowSwitch(FVisibleNames, value); }

void TQzCBColors::SetColorWidth(Integer value) { SetRowLook(FColorWidth, value); }

TColor TQzCBColors::EditColor() const {
    String text = Text();
    // The box may show descriptions, which name no colour, so the row's value is looked up. Text
    // that matches no description is tried as it stands, so a typed colour identifier still works.
    if (!ShowValues())
        if (const TQzStateItem* item = Items()->FindByDescription(text)) text = item->Value();
    return ColourOrWhite(text);
}

TObject* TQzCBColors::ListedSource() const { return const_cast<TQzCBColors*>(this); }

// No custom row here, which is why the combo reads its values with ColourOrWhite and not with the
// bracket parser.
void TQzCBColors::AddItems(TQzStateItems& items, TObject*) { AddStandardColours(items); }

Integer TQzCBColors::DropDownPreviewWidth(Integer rowHeight) {
    if (!DownList()->VisibleColors()) return 0;
    // Unlike the list's PreviewShift this adds no gap: 40 stays 40, and zero or less gives the row
    // height.
    return DownList()->ColorWidth() > 0 ? DownList()->ColorWidth() : rowHeight;
}

// Swatch and width come from the down list, but whether names are shown is the combo's own
// setting.
bool TQzCBColors::DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) {
    if (DownList()->VisibleColors())
        DrawColourSwatch(canvas, rect, DownList()->ColorWidth(), ColourOrWhite(item->Value()));
    return FVisibleNames;
}

void TQzCBColors::DefaultMeasureItem(Integer& height) {
    // Goes by the combo's own VisibleColors; the height only ever grows, to at least 10.
    if (FVisibleColors) height = std::max<Integer>(height, 10);
}

bool TQzCBColors::DrawEditPreview(TCanvas& canvas, const TRect& rect) {
    const bool focused = Focused();
    if (focused || !VarIsNull(Value())) {
        // With focus the swatch follows the text being typed, otherwise the stored value. Without
        // focus a Null value leaves the area unpainted.
        canvas.Brush()->SetColor(focused ? EditColor() : ColourOrWhite(VarToStr(Value())));
        canvas.FillRect(rect);
    }
    return true;
}

void TQzCBColors::KeyDown(Word& key, TShiftState shift) {
    TQzCustomComboPicker::KeyDown(key, shift);
    // The focused swatch is derived from the text, so a key that edits it calls for a repaint.
    Invalidate();
}

void TQzCBColors::KeyPress(char32_t& key) {
    TQzCustomComboPicker::KeyPress(key);
    Invalidate();
}
