// The two rows of tools of the rich-text editor: how they are made, laid out
// in groups, enabled for a copy that cannot be changed, and shown as the
// selection says.
#include "lib/application/form_companion.h"
#include "lib/bars/rich_text_editor.h"
#include "lib/bars/status_bar.h"
#include "lib/controls/button.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/font_lists.h"
#include "lib/panels/custom_panel.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font_enum.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"

namespace {

// One row of the tool table. BuildTools makes the control from it and LayoutTools places it, so
// the table order is also the order on screen. For the two combo boxes the image, group and
// AllowAllUp values are not used.
struct TRichToolSpec {
    TQzRichEditorOption Option;
    int Row;
    int Width;
    Integer ImageId;
    Integer LabelId;
    // Zero makes a plain push button. Buttons with the same number release each other: the three
    // alignments share 4, while bold, italic and underline have 1, 2 and 3 and so can be down
    // together.
    Integer GroupIndex;
    // True lets a click release the pressed button, as bold or bullets need; false keeps one
    // alignment down at all times once one is set.
    bool AllowAllUp;
    // The last tool of its group: a gap follows it.
    bool EndsGroup;
};

// In the order the tools stand; a combo box has no image of its own.
const TRichToolSpec RichTools[] = {
    {repBtnNew, 0, 25, 48, 32, 0, false, false},         {repBtnOpen, 0, 25, 49, 30, 0, false, false},
    {repBtnSave, 0, 25, 50, 31, 0, false, false},        {repBtnSaveAs, 0, 25, 51, 33, 0, false, true},
    {repBtnPrint, 0, 25, 52, 34, 0, false, true},        {repBtnSearch, 0, 25, 53, 35, 0, false, false},
    {repBtnReplace, 0, 25, 54, 36, 0, false, true},      {repBtnCut, 0, 25, 55, 37, 0, false, false},
    {repBtnCopy, 0, 25, 56, 38, 0, false, false},        {repBtnPaste, 0, 25, 57, 40, 0, false, true},
    {repBtnUndo, 0, 25, 58, 41, 0, false, true},         {repBtnInsertOLE, 0, 25, 59, 42, 0, false, true},
    {repComboFont, 1, 221, 0, 55, 0, false, true},       {repComboFontSize, 1, 49, 0, 56, 0, false, true},
    {repBtnFontDialog, 1, 25, 69, 55, 0, false, false},  {repBtnFontColor, 1, 38, 60, 43, 0, false, true},
    {repBtnBold, 1, 25, 61, 44, 1, true, false},         {repBtnItalic, 1, 25, 62, 45, 2, true, false},
    {repBtnUnderline, 1, 25, 63, 46, 3, true, true},     {repBtnAlignLeft, 1, 25, 64, 47, 4, false, false},
    {repBtnAlignCenter, 1, 25, 65, 48, 4, false, false}, {repBtnAlignRight, 1, 25, 66, 49, 4, false, true},
    {repBtnBullets, 1, 25, 67, 50, 5, true, true},
};

// Where each row starts, and how far apart its groups stand.
constexpr int RichToolRowLeft[] = {8, 4};
// The gap includes the one pixel that already follows each tool, which is why LayoutTools adds the
// value less 1.
constexpr int RichToolGroupGap[] = {17, 6};
constexpr int RichToolTop = 4;
constexpr int RichToolHeight = 25;

// Only suggestions: the size box also takes a typed value, which FontSizeChosen checks.
const char* const FontSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                 "20", "22", "24", "26", "28", "36", "48", "72"};

// The tools that change the copy: a copy that cannot be changed disables them.
const TQzRichEditorOption ChangingTools[] = {repBtnNew,        repBtnOpen,      repBtnSave,        repBtnReplace,
                                             repBtnCut,        repBtnPaste,     repBtnUndo,        repBtnInsertOLE,
                                             repBtnFontDialog, repBtnFontColor, repBtnBold,        repBtnItalic,
                                             repBtnUnderline,  repBtnAlignLeft, repBtnAlignCenter, repBtnAlignRight,
                                             repBtnBullets,    repComboFont,    repComboFontSize};

// The form owns the button and the row is merely its parent. Both buttons are 33 wide, so OK at
// 480 ends at 513 and Cancel at 516 ends at 549, inside the 554 of the row.
TQzBitBtn* NewRichEditorButton(TFrRichEditE& form, TQzPanel& row, TQzButtonKind kind, int left) {
    auto* button = new TQzBitBtn(&form);
    button->SetParent(&row);
    button->SetKind(kind);
    button->Text()->SetVisible(false);
    button->SetBounds(left, RichToolTop, 33, RichToolHeight);
    button->SetAlignHor(alhRight);
    return button;
}

}  // namespace

// The cast gives null when the slot holds a combo box or nothing yet. Callers that loop over mixed
// options rely on this to tell the kinds apart; those that name a fixed button use the result
// unchecked.
TQzCustomSpeedButton* TFrRichEditE::Button(TQzRichEditorOption option) const {
    return dynamic_cast<TQzCustomSpeedButton*>(FTools[option]);
}

TQzComboBox* TFrRichEditE::Combo(TQzRichEditorOption option) const {
    return dynamic_cast<TQzComboBox*>(FTools[option]);
}

String TFrRichEditE::ComboText(TQzRichEditorOption option) const {
    // The option must be one of the two combo boxes, as the result of Combo is used unchecked.
    const Variant& value = Combo(option)->Value();
    return VarIsNull(value) ? String() : value.AsString();
}

void TFrRichEditE::BuildTools() {
    // Tools are created at left 0; their real places come from LayoutTools, once Edit knows which
    // of them to show.
    for (const TRichToolSpec& spec : RichTools) {
        const TQzRichEditorOption option = spec.Option;
        TQzPanel* row = FToolRows[size_t(spec.Row)];
        if (option == repComboFont || option == repComboFontSize) {
            auto* combo = new TQzComboBox(this);
            combo->BeginUpdate();
            combo->SetParent(row);
            combo->SetBounds(0, RichToolTop, spec.Width, option == repComboFont ? 19 : 21);
            combo->ILabel()->SetVisible(false);
            combo->SetShowValues(true);
            combo->SetHint(GetPkgLabelCaption("System", spec.LabelId));
            combo->SetShowHint(true);
            combo->DownList()->SetSyncScrollBars(false);
            combo->DownList()->SetBevelOuter(bes3DBottom);
            if (option == repComboFont) {
                combo->SetDropDownCount(15);
                combo->DownList()->Images()->SetVisible(true);
                // The chosen face shows whether it is TrueType, as the list does.
                combo->Image()->SetVisible(true);
            } else {
                combo->SetEdition(true);
                combo->ButtonDown()->Image()->Image()->SetPkgName("User");
                for (const char* size : FontSizes) combo->Items()->Add()->SetValue(size);
                combo->SetValue(Variant(String("8")));
            }
            combo->EndUpdate();
            // Attached after the starting size has been set. The handlers work on FRichEdit, which
            // does not exist yet while the tools are being built.
            combo->OnValidate = [this, option](TObject*) {
                if (option == repComboFont) FontNameChosen();
                else FontSizeChosen();
            };
            FTools[option] = combo;
            continue;
        }
        auto* button = new TQzSpeedButton(this);
        button->BeginUpdate();
        button->SetParent(row);
        button->SetBounds(0, RichToolTop, spec.Width, RichToolHeight);
        button->Image()->Image()->SetImage("System", spec.ImageId);
        button->Image()->SetWidth(16);
        button->Image()->SetHeight(16);
        button->Image()->SetLayout(iclOverlay);
        button->Image()->SetVisible(true);
        button->Text()->SetVisible(false);
        button->CaptionId()->SetLabel("System", spec.LabelId);
        button->SetGroupIndex(spec.GroupIndex);
        button->SetAllowAllUp(spec.AllowAllUp);
        button->SetCheckValuesPending(false);
        // The colour button has two parts: its face applies the current colour through RunTool,
        // its arrow opens the palette.
        if (option == repBtnFontColor) {
            button->ButtonDown()->SetVisible(true);
            button->OnDownClick = [this](TObject*) { ColourDropped(); };
            button->OnPaint = [this](TObject*) { PaintCurrentColour(); };
        }
        button->EndUpdate();
        // The option is captured by value, because the loop variable is gone by the time of a
        // click.
        button->OnClick = [this, option](TObject*) { RunTool(option); };
        FTools[option] = button;
    }
    FOk = NewRichEditorButton(*this, *FToolRows[0], bkiOK, 480);
    // The modal result is what ends ShowModal, and Edit writes back for mrOk alone.
    FOk->SetModalResult(mrOk);
    FOk->SetDefault(true);
    FCancel = NewRichEditorButton(*this, *FToolRows[0], bkiCancel, 516);
    FCancel->SetModalResult(mrCancel);
    FCancel->SetCancel(true);
}

void TFrRichEditE::FillFontNames() {
    // Needs the combo box that BuildTools made, so it cannot run earlier.
    TQzComboBox* combo = Combo(repComboFont);
    combo->SetSorted(true);
    FillFontItems(*combo->Items(), TQzFontCBOptions{}, fcdScreen);
}

// Hidden tools keep their place in the order but take no room.
void TFrRichEditE::LayoutTools() {
    // Without a control, as with the sample text, there are no options to ask for and the full set
    // is shown.
    const TQzRichEditorOptions shown = FControl ? FControl->EditorOptions() : AllRichEditorOptions();
    int left[] = {RichToolRowLeft[0], RichToolRowLeft[1]};
    bool groupShown[] = {false, false};
    for (const TRichToolSpec& spec : RichTools) {
        TControl* tool = FTools[spec.Option];
        const bool visible = shown.Contains(spec.Option);
        int& at = left[spec.Row];
        // Each tool keeps the state as its own wish, which its next refresh applies again.
        if (auto* button = Button(spec.Option)) button->SetVisible(visible);
        else Combo(spec.Option)->SetVisible(visible);
        // With all tools shown, New stands at 8, Open at 34, Save at 60 and Save As at 86, each 25
        // wide plus 1. Save As ends its group, so 112 grows by 16 and Print stands at 128. A
        // hidden tool is set to the same place as the next visible one.
        tool->SetBounds(at, tool->Top(), tool->Width(), tool->Height());
        if (visible) {
            at += tool->Width() + 1;
            groupShown[spec.Row] = true;
        }
        // Tested outside the visible branch: a group whose last tool is hidden still gets its gap
        // if another of its tools shows, and a group hidden as a whole adds none.
        if (spec.EndsGroup && groupShown[spec.Row]) {
            at += RichToolGroupGap[spec.Row] - 1;
            groupShown[spec.Row] = false;
        }
    }
}

// Works both ways, enabling the tools for an editable copy. Copy, Search, Print and Save As are
// not in the list, so they stay usable on a read-only copy.
void TFrRichEditE::EnableForReadOnly() {
    const bool editable = !FRichEdit->IsEffectivelyReadOnly();
    for (const TQzRichEditorOption option : ChangingTools) {
        if (auto* button = Button(option)) button->SetEnabled(editable);
        else Combo(option)->SetEnabled(editable);
    }
}

void TFrRichEditE::RefreshTools() {
    FCForm->LockChecks();
    const TScopeExit unlock([this] { FCForm->UnlockChecks(); });
    FStatusBar->Panels()->Items(spLocation)->SetValue(Variant(FRichEdit->GetLocationText()));
    const bool editable = !FRichEdit->IsEffectivelyReadOnly();
    // Cut and Paste need a fitting state and an editable copy; Copy leaves the text unchanged and
    // so ignores the read-only state.
    Button(repBtnCut)->SetEnabled(FRichEdit->CanCut() && editable);
    Button(repBtnCopy)->SetEnabled(FRichEdit->CanCopy());
    Button(repBtnPaste)->SetEnabled(FRichEdit->CanPaste() && editable);
    TTextAttributes* attributes = FRichEdit->SelAttributes();
    TQzComboBox* fontName = Combo(repComboFont);
    // The family the text is drawn with: a classic name the font map
    // replaces is not one of the list's.
    const String name = InstalledFamilyOf(attributes->Name());
    // Set only when the name differs, so moving the cursor within one font leaves the combo box
    // alone.
    if (ComboText(repComboFont) != name) fontName->SetValue(Variant(name));
    // Set every time, which also replaces a typed size that FontSizeChosen turned down.
    Combo(repComboFontSize)->SetValue(Variant(IntToStr(attributes->Size())));
    const TFontStyles style = attributes->Style();
    Button(repBtnBold)->SetDown(style.Contains(fsBold));
    Button(repBtnItalic)->SetDown(style.Contains(fsItalic));
    Button(repBtnUnderline)->SetDown(style.Contains(fsUnderline));
    const TAlignment alignment = FRichEdit->Paragraph()->Alignment();
    // Pressing one button is enough, since the alignments share a group and the other two come up
    // by themselves. Left also serves for any value that is neither right nor centre.
    Button(alignment == taRightJustify ? repBtnAlignRight
           : alignment == taCenter     ? repBtnAlignCenter
                                       : repBtnAlignLeft)
        ->SetDown(true);
    Button(repBtnBullets)->SetDown(FRichEdit->Paragraph()->Numbering() == nsBullet);
}

// A bar of the current colour under the button's image.
void TFrRichEditE::PaintCurrentColour() {
    TQzCustomSpeedButton* button = Button(repBtnFontColor);
    TCanvas* canvas = button->Canvas();
    const int imageWidth = button->Image()->Width();
    const int imageHeight = button->Image()->Height();
    canvas->Brush()->SetColor(FCurrentColor);
    canvas->Brush()->SetStyle(bsSolid);
    // With the 16 by 16 image and a client width of 38 the bar runs from x 3 to 22 and y 18 to 22,
    // right and bottom edges excluded: 19 wide and 4 high, clear of the arrow on the right.
    canvas->FillRect(TRect{3, imageHeight + 2, button->ClientWidth() - imageWidth, imageHeight + 6});
}
