/*
 * Lays out the font form, keeps its edits, lists and sample in step, and checks the input when the
 * user accepts. StartOn fills the controls from a font; after that, each change ends in
 * UpdateSample, which writes the controls' state into the sample's font. FFilling holds these
 * updates back while code, not the user, sets the controls. ReadChoice reports the final state,
 * leaving empty or unselected parts marked as not chosen. The effect controls exist only with
 * fdEffects, so code that uses them first tests FStrikeOutCheck for null.
 */
#include "platform/controls/dialogs/font_dialog_form.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "platform/controls/dialogs/color_wells.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/dialog_message.h"
#include "platform/controls/dialogs/dialog_parts.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/rtl/text.h"

namespace {

// Each column starts 10 after the end of the one before: 10 + 170 + 10 = 190, 190 + 120 + 10 =
// 320, 320 + 60 + 10 = 390. Widening one means moving those to its right.
const int Margin = 10;
const int FamilyLeft = Margin;
const int FamilyWidth = 170;
const int StyleLeft = 190;
const int StyleWidth = 120;
const int SizeLeft = 320;
const int SizeWidth = 60;
const int ButtonLeft = 390;
const int EffectsTop = 192;

// The largest size a font can be given here, in points.
const int LargestSize = 1638;

// In the order of the style list: plain, italic, bold, both.
const TDialogText StyleNames[] = {TDialogText::RegularStyle, TDialogText::ItalicStyle, TDialogText::BoldStyle,
                                  TDialogText::BoldItalicStyle};

const TColor StandardColors[] = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                                 clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// The length test comes first, so a prefix longer than the text never matches. An empty prefix
// matches everything, which is why FamilyTyped rules it out beforehand.
bool StartsWithNoCase(const String& text, const String& prefix) {
    return prefix.size() <= text.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

// ---------------------------------------------------------------- TFontSample

QZ_DEFINE_CLASS(TFontSample)

TFontSample::TFontSample(TComponent* owner) : TCustomControl(owner) {
    // The sample shows the font being chosen, so it must not follow its parent's.
    SetParentFont(false);
    SetBounds(0, 0, 200, 100);
}

void TFontSample::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    // BF_ADJUST shrinks `r` to the inside of the edge, so the fill and the text below do not paint
    // over the border.
    DrawEdge(canvas->Handle(), r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    DrawTextInFont(canvas->Handle(), "AaBbYyZz", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Font(), Font()->Color());
}

// ---------------------------------------------------------------- TFontDialogForm

QZ_DEFINE_CLASS(TFontDialogForm)

const std::vector<int>& TFontDialogForm::StandardSizes() {
    static const std::vector<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

TFontDialogForm::TFontDialogForm(TComponent* owner, TFontDialogOptions options, std::vector<TFontFamilyInfo> families,
                                 int minFontSize, int maxFontSize)
    : TForm(owner), FOptions(options), FFamilies(std::move(families)) {
    // Without fdLimitSize the limits passed in are ignored. Later tests treat a limit of 0 as
    // none.
    if (options.Contains(fdLimitSize)) {
        FMinFontSize = minFontSize;
        FMaxFontSize = maxFontSize;
    }
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(DialogText(TDialogText::FontTitle));
    SetClientWidth(ButtonLeft + DialogButtonWidth + Margin);
    // Without effects the height is 192 + 120 + 10 = 322, which leaves the sample 322 - 192 - 20 -
    // 10 = 100 high; with them it is 334 and the sample gets 112.
    SetClientHeight(options.Contains(fdEffects) ? 334 : EffectsTop + 120 + Margin);

    TLabel* familyLabel = AddDialogLabel(this, DialogText(TDialogText::FontNameLabel), FamilyLeft, 8, FamilyWidth);
    FFamilyEdit = AddDialogEdit(this, "FamilyEdit", FamilyLeft, 26, FamilyWidth);
    familyLabel->SetFocusControl(FFamilyEdit);
    FFamilyList = AddDialogList(this, "FamilyList", FamilyLeft, 52, FamilyWidth, 130);
    std::vector<String> names;
    for (const TFontFamilyInfo& family : FFamilies) names.push_back(family.Name);
    FFamilyList->SetItems(std::move(names));
    FFamilyEdit->OnChange = [this](TObject*) { FamilyTyped(); };
    FFamilyList->OnSelect = [this](TObject*) { ListChosen(FFamilyList, FFamilyEdit); };

    TLabel* styleLabel = AddDialogLabel(this, DialogText(TDialogText::FontStyleLabel), StyleLeft, 8, StyleWidth);
    FStyleList = AddDialogList(this, "StyleList", StyleLeft, 26, StyleWidth, 156);
    styleLabel->SetFocusControl(FStyleList);
    std::vector<String> styles;
    for (TDialogText style : StyleNames) styles.push_back(DialogText(style));
    FStyleList->SetItems(std::move(styles));
    FStyleList->OnSelect = [this](TObject*) { UpdateSample(); };

    TLabel* sizeLabel = AddDialogLabel(this, DialogText(TDialogText::FontSizeLabel), SizeLeft, 8, SizeWidth);
    FSizeEdit = AddDialogEdit(this, "SizeEdit", SizeLeft, 26, SizeWidth);
    sizeLabel->SetFocusControl(FSizeEdit);
    FSizeList = AddDialogList(this, "SizeList", SizeLeft, 52, SizeWidth, 130);
    std::vector<String> sizeTexts;
    for (int size : StandardSizes()) {
        // FSizes and the list's rows are filled together and must stay parallel, because SizeTyped
        // uses a position in FSizes as a row number. Limits of 10 and 20 leave 10, 11, 12, 14, 16,
        // 18 and 20.
        if ((FMinFontSize > 0 && size < FMinFontSize) || (FMaxFontSize > 0 && size > FMaxFontSize)) continue;
        FSizes.push_back(size);
        sizeTexts.push_back(std::to_string(size));
    }
    FSizeList->SetItems(std::move(sizeTexts));
    FSizeEdit->OnChange = [this](TObject*) { SizeTyped(); };
    FSizeList->OnSelect = [this](TObject*) { ListChosen(FSizeList, FSizeEdit); };

    FOkButton = AddDialogOkButton(this, ButtonLeft, 26);
    FOkButton->OnClick = [this](TObject*) {
        if (OnAccept) OnAccept();
    };
    FCancelButton = AddDialogCancelButton(this, ButtonLeft, 58);
    if (options.Contains(fdApplyButton)) {
        FApplyButton = AddDialogButton(this, "ApplyButton", DialogText(TDialogText::ApplyButton), ButtonLeft, 90);
        FApplyButton->OnClick = [this](TObject*) {
            if (OnApply) OnApply();
        };
    }

    if (options.Contains(fdEffects)) AddEffects();

    AddDialogLabel(this, DialogText(TDialogText::SampleLabel), StyleLeft, EffectsTop, 100);
    FSample = new TFontSample(this);
    FSample->SetName("Sample");
    FSample->SetBounds(StyleLeft, EffectsTop + 20, ButtonLeft + DialogButtonWidth - StyleLeft,
                       ClientHeight() - EffectsTop - 20 - Margin);
    FSample->SetParent(this);
}

// Creates the two check boxes and the colour wells together, so testing one pointer for null
// answers for all three.
void TFontDialogForm::AddEffects() {
    AddDialogLabel(this, DialogText(TDialogText::EffectsLabel), FamilyLeft, EffectsTop, FamilyWidth);
    FStrikeOutCheck = AddDialogChoice(this, "StrikeOutCheck", DialogText(TDialogText::StrikeOutBox), FamilyLeft,
                                      EffectsTop + 20, FamilyWidth);
    FUnderlineCheck = AddDialogChoice(this, "UnderlineCheck", DialogText(TDialogText::UnderlineBox), FamilyLeft,
                                      EffectsTop + 44, FamilyWidth);
    for (TChoiceBox* check : {FStrikeOutCheck, FUnderlineCheck}) check->OnClick = [this](TObject*) { UpdateSample(); };

    TLabel* colorLabel =
        AddDialogLabel(this, DialogText(TDialogText::FontColorLabel), FamilyLeft, EffectsTop + 70, FamilyWidth);
    FColorWells = new TColorWells(this);
    FColorWells->SetName("ColorWells");
    FColorWells->SetLeft(FamilyLeft);
    FColorWells->SetTop(EffectsTop + 88);
    FColorWells->SetColors(std::vector<TColor>(std::begin(StandardColors), std::end(StandardColors)), 8, 20, 18);
    FColorWells->SetParent(this);
    FColorWells->OnSelect = [this](TObject*) { UpdateSample(); };
    colorLabel->SetFocusControl(FColorWells);
}

void TFontDialogForm::DoShow() {
    // The focus can only be placed once the form is on the screen.
    SetActiveControl(FFamilyEdit);
    TForm::DoShow();
}

// The sample takes the whole font first, so that attributes without a control, or whose control
// stays empty, still show as they are. The fdNo... options leave their control unfilled, and
// ReadChoice then reports that part as not chosen unless the user fills it in.
void TFontDialogForm::StartOn(const TFont& font) {
    FSample->Font()->Assign(&font);
    // Without this, the first text set would run UpdateSample with the other controls still
    // unfilled.
    FFilling = true;
    if (!FOptions.Contains(fdNoFaceSel)) {
        FFamilyEdit->SetText(font.Name());
        // Called directly so that the list row is matched whether or not SetText raises OnChange.
        FamilyTyped();
    }
    if (!FOptions.Contains(fdNoStyleSel))
        FStyleList->SetItemIndex((font.Style().Contains(fsBold) ? 2 : 0) + (font.Style().Contains(fsItalic) ? 1 : 0));
    if (!FOptions.Contains(fdNoSizeSel)) {
        FSizeEdit->SetText(std::to_string(font.Size()));
        SizeTyped();
    }
    FFilling = false;
    if (FStrikeOutCheck) {
        FStrikeOutCheck->SetChecked(font.Style().Contains(fsStrikeOut));
        FUnderlineCheck->SetChecked(font.Style().Contains(fsUnderline));
        FColorWells->SetItemIndex(FColorWells->IndexOf(font.Color()));
        // Remembered so that ReadChoice can tell a colour the user picked from the one the font
        // came with.
        FStartColorIndex = FColorWells->ItemIndex();
    }
    UpdateSample();
}

// The pointer leads into FFamilies, so it is good only while the form lives and that vector is
// unchanged.
const TFontFamilyInfo* TFontDialogForm::FindFamily(const String& name) const {
    for (const TFontFamilyInfo& family : FFamilies)
        if (strcasecmp(family.Name.c_str(), name.c_str()) == 0) return &family;
    return nullptr;
}

// Selects the first family that starts with the typed text and leaves the text itself alone. As
// FontDialogFamilies sorts by name, "ari" finds "Arial" before "Arial Black". Empty or unmatched
// text clears the selection.
void TFontDialogForm::FamilyTyped() {
    const String typed = Trim(FFamilyEdit->Text());
    int found = -1;
    if (!typed.empty()) {
        const auto& items = FFamilyList->Items();
        for (int i = 0; i < int(items.size()) && found < 0; ++i)
            if (StartsWithNoCase(items[i], typed)) found = i;
    }
    FFamilyList->SetItemIndex(found);
    if (!FFilling) UpdateSample();
}

// Gives 0 for anything that is not a plain whole number: "", "12.5", "-8" and "abc" alike, and
// also for "0" itself. Callers therefore treat 0 as no usable size.
int TFontDialogForm::TypedSize() const {
    const String text = Trim(FSizeEdit->Text());
    // At most six digits reach std::stoi, so the largest value is 999999 and the conversion cannot
    // overflow an int.
    if (text.empty() || text.size() > 6) return 0;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stoi(text);
}

void TFontDialogForm::SizeTyped() {
    // Only an exact size selects a row: 12 does, 13 clears the selection. The 0 of unusable text
    // matches nothing, since the smallest listed size is 8.
    const auto at = std::find(FSizes.begin(), FSizes.end(), TypedSize());
    FSizeList->SetItemIndex(at == FSizes.end() ? -1 : int(at - FSizes.begin()));
    if (!FFilling) UpdateSample();
}

// Needs a selected row, since ItemIndex is used as an index unchecked. The flag keeps the edit's
// own change handler from updating the sample as well, so one choice makes one update.
void TFontDialogForm::ListChosen(TDialogList* list, TEdit* edit) {
    FFilling = true;
    edit->SetText(list->Items()[list->ItemIndex()]);
    FFilling = false;
    UpdateSample();
}

// Overwrites just the parts that hold something usable, so the sample keeps its last good value
// while the user is in the middle of typing. The caller's size limits are not applied here;
// ReadChoice does that.
void TFontDialogForm::UpdateSample() {
    TFont* font = FSample->Font();
    const String family = Trim(FFamilyEdit->Text());
    if (!family.empty()) font->SetName(family);
    const int size = TypedSize();
    // A size of 2000 is above 1638, so the sample stays at the size it had.
    if (size > 0 && size <= LargestSize) font->SetSize(size);
    TFontStyles style = font->Style();
    if (FStyleList->ItemIndex() >= 0) {
        style.Exclude(fsBold);
        style.Exclude(fsItalic);
        // Decodes the row as StartOn encodes it, 2 for bold plus 1 for italic: row 1 is italic,
        // row 2 bold, row 3 both.
        if (FStyleList->ItemIndex() >= 2) style.Include(fsBold);
        if (FStyleList->ItemIndex() % 2 == 1) style.Include(fsItalic);
    }
    if (FStrikeOutCheck) {
        if (FStrikeOutCheck->Checked()) style.Include(fsStrikeOut);
        else style.Exclude(fsStrikeOut);
        if (FUnderlineCheck->Checked()) style.Include(fsUnderline);
        else style.Exclude(fsUnderline);
        if (FColorWells->ItemIndex() >= 0) font->SetColor(FColorWells->Colors()[FColorWells->ItemIndex()]);
    }
    font->SetStyle(style);
    FSample->Invalidate();
}

// Stops at the first bad field, tells the user and moves the focus there. After false, `choice`
// may be partly filled and must not be used.
bool TFontDialogForm::ReadChoice(TFontChoice& choice) {
    choice = TFontChoice{};
    choice.Name = Trim(FFamilyEdit->Text());
    if (!choice.Name.empty() && FOptions.Contains(fdForceFontExist) && !FindFamily(choice.Name)) {
        ShowDialogNotice(Caption(), DialogText(TDialogText::NoSuchFontNotice));
        SetActiveControl(FFamilyEdit);
        return false;
    }
    if (!Trim(FSizeEdit->Text()).empty()) {
        // With no minimum and a maximum of 72 the range is 1 to 72; a maximum of 2000 is cut to
        // 1638.
        const int low = FMinFontSize > 0 ? FMinFontSize : 1;
        const int high = FMaxFontSize > 0 ? std::min(FMaxFontSize, LargestSize) : LargestSize;
        choice.Size = TypedSize();
        // A typed "0" ends here too, with the not-a-number notice, as TypedSize cannot tell it
        // from bad text.
        if (choice.Size == 0) {
            ShowDialogNotice(Caption(), DialogText(TDialogText::SizeNotNumberNotice));
            SetActiveControl(FSizeEdit);
            return false;
        }
        if (choice.Size < low || choice.Size > high) {
            ShowDialogNotice(Caption(), DialogTextFmt(TDialogText::SizeRangeNotice, {low, high}));
            SetActiveControl(FSizeEdit);
            return false;
        }
    }
    // No selected row leaves StyleChosen unset, and TakeChoice then keeps the font's own bold and
    // italic.
    if (FStyleList->ItemIndex() >= 0) {
        choice.StyleChosen = true;
        choice.Bold = FStyleList->ItemIndex() >= 2;
        choice.Italic = FStyleList->ItemIndex() % 2 == 1;
    }
    if (FStrikeOutCheck) {
        choice.EffectsChosen = true;
        choice.StrikeOut = FStrikeOutCheck->Checked();
        choice.Underline = FUnderlineCheck->Checked();
        // The well the font's own colour showed in gives nothing back, so that
        // a system colour is not turned into the fixed colour it looks like.
        choice.ColorChosen = FColorWells->ItemIndex() >= 0 && FColorWells->ItemIndex() != FStartColorIndex;
        if (choice.ColorChosen) choice.Color = FColorWells->Colors()[FColorWells->ItemIndex()];
    }
    return true;
}
