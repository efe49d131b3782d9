/*
 * Builds the palette in code and turns a click into one colour and a modal result. A swatch keeps
 * its colour in its Tag, which both the painting and the click read, so the two agree. Swatch
 * clicks go straight to Choose, while the extra button first runs the colour dialog of the owning
 * editor and then joins the same path. Choose stores the colour and closes through the companion
 * form with mrOk.
 */
#include "lib/bars/colour_palette.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/custom_panel.h"
#include "platform/graphics/canvas.h"

QZ_DEFINE_CLASS(TFrToolFontColor)

namespace {

// In button order: two rows of eight.
constexpr TColor PaletteColours[TFrToolFontColor::ColourCount] = {
    clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
// The index modulo 8 picks the column and the index divided by 8 the row: button 10 is column 2,
// row 1, so it sits at 50, 32 and shows clLime.
constexpr int PaletteLefts[8] = {8, 29, 50, 71, 93, 114, 135, 156};
constexpr int PaletteTops[2] = {8, 32};
constexpr int PaletteButtonSize = 18;
constexpr Integer MoreColoursLabel = 52;

TQzSpeedButton* NewPaletteButton(TFrToolFontColor& form, TQzPanel& panel, int left, int top) {
    auto* button = new TQzSpeedButton(&form);
    button->SetParent(&panel);
    button->SetBounds(left, top, PaletteButtonSize, PaletteButtonSize);
    button->SetCheckValuesPending(false);
    return button;
}

}  // namespace

TFrToolFontColor::TFrToolFontColor(TComponent* owner) : TForm(owner) {
    SetName("FrToolFontColor");
    SetBorderStyle(bsToolWindow);
    SetCaption("FrToolFontColor");
    SetClientWidth(179);
    SetClientHeight(82);
    SetFormStyle(fsStayOnTop);
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);

    FPanel = new TQzPanel(this);
    FPanel->SetParent(this);
    FPanel->SetAlign(alClient);
    FPanel->SetBevelOuter(besSingle);
    for (int index = 0; index < ColourCount; ++index) {
        TQzSpeedButton* button = NewPaletteButton(*this, *FPanel, PaletteLefts[index % 8], PaletteTops[index / 8]);
        button->SetFlat(true);
        button->SetTag(Integer(PaletteColours[index]));
        button->OnPaint = [this, button](TObject*) { PaintColour(*button); };
        button->OnClick = [this, button](TObject*) { Choose(TColor(button->Tag())); };
        FColours[size_t(index)] = button;
    }
    FMoreLabel = new TQzLabel(this);
    FMoreLabel->BeginUpdate();
    FMoreLabel->SetParent(FPanel);
    FMoreLabel->SetAutoSize(false);
    FMoreLabel->SetBounds(8, 56, 165, 21);
    FMoreLabel->Mask()->SetText("%");
    FMoreLabel->Text()->SetWordWrap(true);
    FMoreLabel->Shape()->Brush()->SetStyle(brsClear);
    FMoreLabel->SetValue(Variant(GetPkgLabelCaption("System", MoreColoursLabel)));
    FMoreLabel->EndUpdate();
    FMoreLabel->UpdateState();
    FMore = NewPaletteButton(*this, *FPanel, 150, 57);
    FMore->Shape()->SetShape(shaTriangle);
    FMore->OnClick = [this](TObject*) { MoreColours(); };

    FCForm = new TQzCForm(this);
    FCForm->SetIdentInt(0);
    FCForm->SetRegisterOptions(reoNone);
    FCForm->SetPkgVars("User");
    FCForm->SetStyle(fmsToolWindow);
    FCForm->SetAutoScroll(false);
    // Uses the panel, the label and the extra button, so it has to come after all three are made.
    ApplyLook();
    SetModalResult(mrCancel);
}

TFrToolFontColor::~TFrToolFontColor() = default;

void TFrToolFontColor::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    // With no application companion the controls keep the look they were built with.
    if (!application) return;
    TQzCfgRichEdit* look = application->CfgRichEdit();
    FPanel->SetSetBackGround(look->SetBackGround());
    FMoreLabel->Text()->SetSetFont(look->SetFont());
    FMoreLabel->Text()->SetSetColText(look->SetColText());
    FMore->SetBorderStyle(look->Buttons()->BorderStyle());
    FMore->SetSetBackGround(look->Buttons()->SetBackGround());
}

// The colour fills the face but for a margin, outlined in black.
void TFrToolFontColor::PaintColour(TQzSpeedButton& button) {
    TRect face = button.GetFaceRect();
    // Three pixels go from each side: a face running from 0 to 18 is filled from 3 to 15.
    face = TRect{face.Left + 3, face.Top + 3, face.Right - 3, face.Bottom - 3};
    TCanvas* canvas = button.Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(TColor(button.Tag()));
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Rectangle(face);
}

void TFrToolFontColor::Choose(TColor colour) {
    // Stored before the close, so ChosenColor is already in place when mrOk is reported.
    FChosenColor = colour;
    FCForm->CloseForm(mrOk);
}

void TFrToolFontColor::MoreColours() {
    auto* editor = dynamic_cast<TFrRichEditE*>(Owner());
    // Without a rich-text editor as owner, or when the dialog call returns False, nothing is
    // chosen and the palette stays open.
    if (!editor || !editor->InnerRichEdit()->ExecuteColorDialog()) return;
    // The dialog call yields only success or failure; the colour itself is read from the
    // attributes of the editor's selection.
    Choose(editor->InnerRichEdit()->SelAttributes()->Color());
}
