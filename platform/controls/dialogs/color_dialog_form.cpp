/*
 * Builds the colour form and keeps its wells, preview and six number edits showing one current
 * colour. Choosing a well or typing in an edit sets that colour, and the other displays are
 * recalculated from it. FShowing is raised while the code fills the edits, so that their change
 * handlers do not take this for typing. The form starts narrow with the defining part hidden, and
 * opening it in full widens the form once and for all.
 */
#include "platform/controls/dialogs/color_dialog_form.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/controls/dialogs/color_wells.h"
#include "platform/controls/dialogs/dialog_parts.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/shape.h"

namespace {

const int ColorFormMargin = 10;
const int WellColumns = 8;
const int PaneWidth = WellColumns * TColorWells::DefaultCellWidth;  // the left pane
// Also the client width of the narrow form: a margin, the wells and another margin. The defining
// part starts right where that form ends.
const int DefineLeft = 2 * ColorFormMargin + PaneWidth;
const int DefineWidth = 220;
const int PartWidth = 100;  // a label and its edit
const int PartEditWidth = 50;
const int ButtonTop = 274;

// Six rows of eight: tints, full colours, dark and deeper shades, mixtures
// and greys. The sixteen standard colours are all among them.
const COLORREF BasicColors[] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(128, 255, 255), RGB(128, 128, 255),
    RGB(255, 128, 255), RGB(255, 192, 128), RGB(192, 192, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(255, 128, 0),
    RGB(128, 0, 255),   RGB(128, 0, 0),     RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(128, 64, 0),    RGB(64, 0, 128),    RGB(64, 0, 0),
    RGB(64, 64, 0),     RGB(0, 64, 0),      RGB(0, 64, 64),     RGB(0, 0, 64),      RGB(64, 0, 64),
    RGB(64, 32, 0),     RGB(32, 0, 64),     RGB(255, 0, 128),   RGB(128, 255, 0),   RGB(0, 255, 128),
    RGB(0, 128, 255),   RGB(255, 128, 64),  RGB(64, 255, 128),  RGB(128, 64, 255),  RGB(192, 128, 128),
    RGB(0, 0, 0),       RGB(64, 64, 64),    RGB(128, 128, 128), RGB(160, 160, 160), RGB(192, 192, 192),
    RGB(224, 224, 224), RGB(240, 240, 240), RGB(255, 255, 255),
};

// A colour part typed in: digits only, at most `limit`; anything else counts as 0.
int PartValue(const String& text, int limit) {
    int value = 0;
    bool digits = false;
    for (char c : text) {
        // Spaces are skipped wherever they stand, so "1 2" counts as 12.
        if (c == ' ') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        digits = true;
        // Limiting at each digit keeps long input from overflowing: with limit 255, "300" goes 3,
        // 30, 255.
        value = std::min(limit, value * 10 + (c - '0'));
    }
    return digits ? value : 0;
}

// Hue, saturation and luminosity on the scale of 0 to HlsScale that the edits
// show; hue wraps round, so it stops one short.
const int HlsScale = 240;

struct THls {
    int Hue = 0, Sat = 0, Lum = 0;
};

// Works on parts from 0 to 1 and scales at the end. RGB(255, 128, 0) has range 1 and luminosity
// 0.5, so saturation is 1; the hue is 0.502 / 6, and the result is 20, 240, 120.
THls RgbToHls(COLORREF rgb) {
    const double r = GetRValue(rgb) / 255.0, g = GetGValue(rgb) / 255.0, b = GetBValue(rgb) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    const double lum = (high + low) / 2;
    double hue = 0, sat = 0;
    // Greys have no range: hue and saturation stay 0, and the divisions below, which would be by
    // zero, are skipped.
    if (range > 0) {
        sat = lum > 0.5 ? range / (2 - high - low) : range / (high + low);
        // The hue is counted in sixths of the circle from red. Adding 6 when blue exceeds green
        // keeps it from going negative: RGB(255, 0, 128) gives 5.498, which ends up as 220.
        if (high == r) hue = (g - b) / range + (g < b ? 6 : 0);
        else if (high == g) hue = (b - r) / range + 2;
        else hue = (r - g) / range + 4;
        hue /= 6;
    }
    // A hue just short of a full turn can round up to 240, which the remainder brings back to 0.
    // RGB(255, 0, 1) is such a case.
    return THls{int(std::lround(hue * HlsScale)) % HlsScale, int(std::lround(sat * HlsScale)),
                int(std::lround(lum * HlsScale))};
}

// Gives one colour part at place t on the hue circle: rising from p to q in the first sixth, q up
// to the half, falling back until two thirds, then p. The caller is at most a third of a turn
// outside 0 to 1, so one correction is enough.
double HueToPart(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

COLORREF HlsToRgb(const THls& hls) {
    const double h = double(hls.Hue) / HlsScale, s = double(hls.Sat) / HlsScale, l = double(hls.Lum) / HlsScale;
    // Without saturation the hue does not matter. Lum 120 gives 127.5, rounded to grey 128.
    if (s == 0) {
        const Byte grey = Byte(std::lround(l * 255));
        return RGB(grey, grey, grey);
    }
    // q is the largest part and p the smallest, with the luminosity halfway between. Hue 80, Sat
    // 240, Lum 120 gives q = 1 and p = 0; green falls on q and the others on p, which is pure
    // green.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    auto part = [&](double t) { return Byte(std::lround(HueToPart(p, q, t) * 255)); };
    return RGB(part(h + 1.0 / 3), part(h), part(h - 1.0 / 3));
}

}  // namespace

QZ_DEFINE_CLASS(TColorDialogForm)

TColorDialogForm::TColorDialogForm(TComponent* owner, TColorDialogOptions options) : TForm(owner), FOptions(options) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(DialogText(TDialogText::ColorTitle));
    SetClientWidth(DefineLeft);
    SetClientHeight(ButtonTop + DialogButtonHeight + ColorFormMargin);

    TLabel* basicLabel = AddDialogLabel(this, DialogText(TDialogText::BasicColorsLabel), ColorFormMargin, 8, PaneWidth);
    FBasicWells = new TColorWells(this);
    FBasicWells->SetName("BasicWells");
    FBasicWells->SetLeft(ColorFormMargin);
    FBasicWells->SetTop(26);
    FBasicWells->SetColors(std::vector<TColor>(std::begin(BasicColors), std::end(BasicColors)), WellColumns);
    FBasicWells->SetParent(this);
    basicLabel->SetFocusControl(FBasicWells);

    TLabel* customLabel =
        AddDialogLabel(this, DialogText(TDialogText::CustomColorsLabel), ColorFormMargin, 166, PaneWidth);
    FCustomWells = new TColorWells(this);
    FCustomWells->SetName("CustomWells");
    FCustomWells->SetLeft(ColorFormMargin);
    FCustomWells->SetTop(184);
    FCustomWells->SetColors(std::vector<TColor>(CustomColorCount, clWhite), WellColumns);
    FCustomWells->SetParent(this);
    customLabel->SetFocusControl(FCustomWells);

    // Selecting in one set of wells clears the other, so the two never both show a choice made by
    // the user.
    FBasicWells->OnSelect = [this](TObject*) { WellChosen(FBasicWells, FCustomWells); };
    FCustomWells->OnSelect = [this](TObject*) {
        // A custom well the user picks also becomes the one that the next added colour overwrites.
        FCustomSlot = FCustomWells->ItemIndex();
        WellChosen(FCustomWells, FBasicWells);
    };

    FDefineButton = AddDialogButton(this, "DefineButton", DialogText(TDialogText::DefineColorsButton), ColorFormMargin,
                                    238, PaneWidth);
    FDefineButton->SetEnabled(!options.Contains(cdPreventFullOpen));
    FDefineButton->OnClick = [this](TObject*) { OpenFull(); };

    FOkButton = AddDialogOkButton(this, ColorFormMargin, ButtonTop);
    // Execute takes the colour only when the modal result is mrOk.
    FOkButton->SetModalResult(mrOk);
    FCancelButton = AddDialogCancelButton(this, ColorFormMargin + PaneWidth - DialogButtonWidth, ButtonTop);

    FDefinePart.push_back(AddDialogLabel(this, DialogText(TDialogText::ColorTitle), DefineLeft, 8, DefineWidth));
    FPreview = new TShape(this);
    FPreview->SetName("Preview");
    FPreview->SetBounds(DefineLeft, 26, DefineWidth, 70);
    FPreview->SetParent(this);
    FDefinePart.push_back(FPreview);
    // Hue stops at 239, since 240 would be the same hue as 0; saturation and luminosity go up to
    // 240.
    FHueEdit = AddPartEdit("HueEdit", DialogText(TDialogText::HueLabel), DefineLeft, 110, HlsScale - 1,
                           [this] { HlsChanged(); });
    FSatEdit =
        AddPartEdit("SatEdit", DialogText(TDialogText::SatLabel), DefineLeft, 142, HlsScale, [this] { HlsChanged(); });
    FLumEdit =
        AddPartEdit("LumEdit", DialogText(TDialogText::LumLabel), DefineLeft, 174, HlsScale, [this] { HlsChanged(); });
    const int rgbLeft = DefineLeft + DefineWidth - PartWidth;
    FRedEdit = AddPartEdit("RedEdit", DialogText(TDialogText::RedLabel), rgbLeft, 110, 255, [this] { RgbChanged(); });
    FGreenEdit =
        AddPartEdit("GreenEdit", DialogText(TDialogText::GreenLabel), rgbLeft, 142, 255, [this] { RgbChanged(); });
    FBlueEdit =
        AddPartEdit("BlueEdit", DialogText(TDialogText::BlueLabel), rgbLeft, 174, 255, [this] { RgbChanged(); });
    FAddButton =
        AddDialogButton(this, "AddButton", DialogText(TDialogText::AddColorButton), DefineLeft, ButtonTop, DefineWidth);
    FAddButton->OnClick = [this](TObject*) { AddCustomColor(); };
    FDefinePart.push_back(FAddButton);
    // Hides the whole defining part in one go, so a control added to it must be in FDefinePart by
    // now.
    for (TControl* control : FDefinePart) control->SetVisible(false);

    // Needs the preview and all six edits, and so comes after they are made.
    ShowColor(FCurrentColor);
    if (options.Contains(cdFullOpen)) OpenFull();
}

TEdit* TColorDialogForm::AddPartEdit(const char* name, const String& caption, int left, int top, int limit,
                                     std::function<void()> changed) {
    TLabel* label = AddDialogLabel(this, caption, left, top + 4, PartWidth - PartEditWidth - 4);
    TEdit* edit = AddDialogEdit(this, name, left + PartWidth - PartEditWidth, top, PartEditWidth);
    edit->SetMaxLength(3);
    edit->OnChange = [changed = std::move(changed)](TObject*) { changed(); };
    // Leaving the edit shows the value that counts, not what was typed.
    edit->OnExit = [this, edit, limit](TObject*) {
        // Typing 999 as hue counts as 239, and that is what the edit shows once it is left.
        const String counted = std::to_string(PartValue(edit->Text(), limit));
        if (edit->Text() == counted) return;
        // The change handler has already worked with the counted value, so rewriting the text must
        // not count as new typing.
        FShowing = true;
        edit->SetText(counted);
        FShowing = false;
    };
    label->SetFocusControl(edit);
    FDefinePart.push_back(label);
    FDefinePart.push_back(edit);
    return edit;
}

void TColorDialogForm::DoShow() {
    // The focus can only be placed once the form is on the screen.
    SetActiveControl(FCustomWells->ItemIndex() >= 0 ? FCustomWells : FBasicWells);
    TForm::DoShow();
}

void TColorDialogForm::SetCustomColors(const TCustomColors& colors) {
    for (int i = 0; i < CustomColorCount; ++i) FCustomWells->SetWellColor(i, colors[i]);
}

TCustomColors TColorDialogForm::CustomColors() const {
    TCustomColors colors;
    // Relies on the constructor having given these wells CustomColorCount colours.
    std::copy_n(FCustomWells->Colors().begin(), CustomColorCount, colors.begin());
    return colors;
}

void TColorDialogForm::StartOn(TColor color) {
    ShowColor(color);
    const int basic = FBasicWells->IndexOf(color);
    // The custom wells are searched only when no basic well has the colour, so at most one well is
    // selected. A colour without a well clears both selections and leaves the slot for added
    // colours unchanged.
    const int custom = basic < 0 ? FCustomWells->IndexOf(color) : -1;
    FBasicWells->SetItemIndex(basic);
    FCustomWells->SetItemIndex(custom);
    if (custom >= 0) FCustomSlot = custom;
}

void TColorDialogForm::OpenFull() {
    // Tested here as well as on the button, because the constructor also calls this for
    // cdFullOpen; cdPreventFullOpen wins when both are set.
    if (FFullOpen || FOptions.Contains(cdPreventFullOpen)) return;
    FFullOpen = true;
    SetClientWidth(DefineLeft + DefineWidth + ColorFormMargin);
    for (TControl* control : FDefinePart) control->SetVisible(true);
    FDefineButton->SetEnabled(false);
    // Before the window exists the focus is left to DoShow.
    if (HandleAllocated()) SetActiveControl(FRedEdit);
}

void TColorDialogForm::WellChosen(TColorWells* wells, TColorWells* other) {
    other->SetItemIndex(-1);
    // Needs a selected well: an ItemIndex of -1 would read outside the colours.
    ShowColor(wells->Colors()[wells->ItemIndex()]);
}

void TColorDialogForm::ShowColor(TColor color) {
    // Keeps the colour as given, even a system colour, so accepting without a change returns the
    // same value. Only the numbers below come from the resolved colour.
    FCurrentColor = color;
    FPreview->Brush()->SetColor(color);
    const COLORREF rgb = static_cast<COLORREF>(ColorToRGB(color));
    ShowParts(FRedEdit, {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)});
    const THls hls = RgbToHls(rgb);
    ShowParts(FHueEdit, {hls.Hue, hls.Sat, hls.Lum});
}

void TColorDialogForm::ShowParts(TEdit* first, std::array<int, 3> values) {
    // The first edit picks the set: red leads to green and blue, anything else is taken as hue and
    // leads to saturation and luminosity.
    TEdit* const edits[] = {first, first == FRedEdit ? FGreenEdit : FSatEdit, first == FRedEdit ? FBlueEdit : FLumEdit};
    // Without the flag, filling the first edit would recalculate the colour from one new value and
    // two old ones.
    FShowing = true;
    for (int i = 0; i < 3; ++i) edits[i]->SetText(std::to_string(values[i]));
    FShowing = false;
}

void TColorDialogForm::RgbChanged() {
    if (FShowing) return;
    const COLORREF rgb = RGB(Byte(PartValue(FRedEdit->Text(), 255)), Byte(PartValue(FGreenEdit->Text(), 255)),
                             Byte(PartValue(FBlueEdit->Text(), 255)));
    FCurrentColor = static_cast<TColor>(rgb);
    FPreview->Brush()->SetColor(FCurrentColor);
    const THls hls = RgbToHls(rgb);
    // Only the other three edits are rewritten; the one being typed in keeps its text, even if it
    // is empty or over the limit for the moment.
    ShowParts(FHueEdit, {hls.Hue, hls.Sat, hls.Lum});
}

void TColorDialogForm::HlsChanged() {
    if (FShowing) return;
    const THls hls{PartValue(FHueEdit->Text(), HlsScale - 1), PartValue(FSatEdit->Text(), HlsScale),
                   PartValue(FLumEdit->Text(), HlsScale)};
    const COLORREF rgb = HlsToRgb(hls);
    FCurrentColor = static_cast<TColor>(rgb);
    FPreview->Brush()->SetColor(FCurrentColor);
    // The hue, saturation and luminosity edits are not recalculated from the result, as that would
    // lose input: hue 100 with saturation 0 is a grey, which converts back to hue 0.
    ShowParts(FRedEdit, {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)});
}

void TColorDialogForm::AddCustomColor() {
    const int slot = FCustomSlot;
    FCustomWells->SetWellColor(slot, FCurrentColor);
    FCustomWells->SetItemIndex(slot);
    FBasicWells->SetItemIndex(-1);
    // Moves on to the next well, and after the sixteenth (15) back to 0, so further additions
    // overwrite the earliest wells.
    FCustomSlot = (slot + 1) % CustomColorCount;
}
