/*
 * Builds the tab sheets of a page control and puts sample controls on them. FillControlSheetPages
 * walks a table of captions and page ids; for each row it makes a sheet and a tab that share the
 * id, wraps the sheet in a TSheetFiller and hands that to the fill function chosen by the id. The
 * filler creates controls with the form as owner and the sheet as parent, so positions count from
 * the sheet's corner. The progress bar sheet also writes back to the form: its two indeterminate
 * bars are kept in form fields, so those stay unset until the pages are filled.
 */
#include "programs/controlsheet/control_sheet_pages.h"

#include "lib/bars/memo_bar.h"
#include "lib/bars/progress_bar.h"
#include "lib/foundation/references/set_references.h"
#include "lib/bars/radio_group.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/controls/check_box.h"
#include "lib/controls/image.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/combo_box_history.h"
#include "lib/lists/list_box.h"
#include "lib/lists/list_box_items.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controlsheet/control_sheet_form.h"

namespace {

// Places the controls of one sheet in rows from its top-left corner.
class TSheetFiller {
public:
    // Keeps references only, so the form and the sheet must outlive the filler. Copies are cheap
    // and point at the same sheet, which is why most fill functions take the filler by value.
    TSheetFiller(TForm1& form, TQzTabSheet& sheet) : FForm(form), FSheet(sheet) {}

    // C needs a constructor that takes the owner, and the SetName, SetParent and SetBounds
    // methods. The returned pointer is for further settings; the form is the owner, so callers do
    // not delete the control.
    template <class C>
    C* Add(const char* name, int left, int top, int width, int height) {
        auto* control = new C(&FForm);
        // The controls of all sheets share one owner, and the names given in this file are all
        // different, across sheets too. Keep a new name distinct from those on the other sheets.
        control->SetName(name);
        control->SetParent(&FSheet);
        // Bounds come after the parent, as left and top are meant within the sheet and not within
        // the form.
        control->SetBounds(left, top, width, height);
        return control;
    }

    // A control with its caption beside it: a new control shows its name there.
    template <class C>
    C* AddCaptioned(const char* name, const String& caption, int left, int top, int width, int height) {
        C* control = Add<C>(name, left, top, width, height);
        // The cast is to a reference, so a label of another class throws std::bad_cast here
        // instead of yielding a null pointer. C must therefore have an ILabel that is a
        // TQzCustomILabel.
        dynamic_cast<TQzCustomILabel&>(*control->ILabel()).SetCaption(caption);
        return control;
    }

    // Most labels are one line across the sheet and use the default 380 by 20; labels of several
    // lines or with a picture pass their own size. The text goes in as the label's value, not as a
    // caption.
    TQzLabel* Label(const char* name, const String& text, int left, int top, int width = 380, int height = 20) {
        auto* label = Add<TQzLabel>(name, left, top, width, height);
        label->SetValue(text);
        label->Text()->SetFontStyle(fos3D);
        return label;
    }

private:
    // Neither reference is owned: the filler can go out of scope while the controls it made stay
    // on the sheet.
    TForm1& FForm;
    TQzTabSheet& FSheet;
};

// Stripes of colour for the image control to show.
std::unique_ptr<TBitmap> SamplePicture() {
    // Four stripes of 30 pixels, with tops at 0, 30, 60 and 90, fill the height of 120 exactly. A
    // fifth colour would fall below the bitmap unless the size or the stripe height changes too.
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(120, 120);
    static const TColor Stripes[] = {TColor(0x3050A0), TColor(0x40A0E0), TColor(0x60C060), TColor(0xE0C040)};
    int top = 0;
    for (TColor stripe : Stripes) {
        picture->Canvas()->Brush()->SetColor(stripe);
        picture->Canvas()->FillRect(TRect{0, top, 120, top + 30});
        top += 30;
    }
    return picture;
}

void FillAbout(TSheetFiller fill) {
    fill.Label("lbAboutName", "Lumatrix Library Suite", 10, 10);
    fill.Label("lbAboutMaker", "by Orvanta", 10, 40);
    fill.Label("lbAboutWeb", "www.orvanta.example", 10, 70);
    fill.Label("lbAboutSales", "sales@orvanta.example", 10, 110);
    fill.Label("lbAboutSupport", "support@orvanta.example", 10, 135);
    fill.Label("lbAboutInfo", "info@orvanta.example", 10, 160);
}

void FillLabels(TSheetFiller fill) {
    fill.Label("lbPlain", "A plain 3-D label", 10, 10);
    // The text holds its own line break, and the height of 50 in place of the default 20 leaves
    // room for both lines.
    TQzLabel* lines = fill.Label("lbLines", "A label of\nseveral lines", 10, 40, 150, 50);
    lines->Text()->SetWordWrap(true);
    // Both tuples must deduce to the same type for the braced list to compile, so the angle and
    // the left edge stay plain ints in each. With widths of 100 the turned labels take up 180 to
    // 280 and 290 to 390.
    for (const auto& [name, angle, left] : {std::tuple{"lbAngle1", 30, 180}, std::tuple{"lbAngle2", 330, 290}}) {
        TQzLabel* turned = fill.Label(name, "Turned\nlines", left, 40, 100, 100);
        turned->Text()->SetWordWrap(true);
        turned->Text()->SetAngle(angle);
    }
    TQzLabel* pictured = fill.Label("lbImage", "A label with an image", 10, 160, 250, 44);
    // Pictures are named by the string "Images" and a number. The numbers used in this file run
    // from 0 to 6, and this label has the highest.
    pictured->Image()->Image()->SetImage("Images", 6);
}

// The edits start at 70 and the combo boxes at 270, which leaves a strip to the left of each
// column for the captions beside them.
void FillEdits1(TSheetFiller fill) {
    fill.AddCaptioned<TQzEdit>("Edit1", "Plain", 70, 10, 130, 24)->SetValue("A plain edit");
    auto* topLine = fill.AddCaptioned<TQzEdit>("Edit2", "Top line", 70, 44, 130, 24);
    topLine->SetBorderStyle(ebs3DTopLine);
    topLine->SetValue("A top-line edit");
    auto* images = fill.AddCaptioned<TQzComboBox>("ComboBox1", "Images", 270, 10, 130, 24);
    // Values count from 0 and descriptions from 1: i = 2 gives value 2, "Choice 3" and picture 2.
    for (Integer i = 0; i < 4; ++i) {
        TQzStateItem* item = images->Items()->Add();
        item->SetValueAsInteger(i);
        item->SetDescription("Choice " + std::to_string(i + 1));
        item->Image()->SetImage("Images", i);
    }
    // The box and its drop-down list have separate switches for pictures, so both are set; the
    // pictures given to the items above are not enough by themselves.
    images->Image()->SetVisible(true);
    images->DownList()->Images()->SetVisible(true);
    // Value 1 belongs to the item described as "Choice 2". It is set after the loop, when that
    // item exists.
    images->SetValue(1);
    auto* history = fill.AddCaptioned<TQzComboBox>("ComboBox2", "History", 270, 44, 130, 24);
    // No items are added to this box, so its list depends on the history that is switched on here.
    history->HistoryList()->SetActive(true);
    auto* check = fill.AddCaptioned<TQzCheckBox>("CheckBox1", "Text-style check", 10, 90, 80, 24);
    check->Check()->SetStyle(cksText);
}

void FillEdits2(TSheetFiller fill) {
    auto* shaped = fill.AddCaptioned<TQzCheckBox>("CheckBox2", "Shape-style check", 10, 10, 24, 24);
    shaped->Check()->SetStyle(cksShape);
    fill.AddCaptioned<TQzCheckBox>("CheckBox3", "Plain check", 10, 44, 24, 24);
    auto* list = fill.AddCaptioned<TQzListBox>("ListBox1", "List with images", 10, 96, 180, 140);
    // Six entries with values 0 to 5, described as "Entry 1" to "Entry 6", each with the picture
    // of its own value. The pictures are switched on for the whole list after the loop.
    for (Integer i = 0; i < 6; ++i) {
        TQzStateItem* item = list->Items()->Add();
        item->SetValueAsInteger(i);
        item->SetDescription("Entry " + std::to_string(i + 1));
        item->Image()->SetImage("Images", i);
    }
    list->Images()->SetVisible(true);
    // The group carries its heading in its own Title, so it is made with Add and not with
    // AddCaptioned, which would set a caption through ILabel.
    auto* radios = fill.Add<TQzRadioGroup>("RadioGroup1", 210, 10, 180, 120);
    radios->Title()->SetCaption("Radio group");
    for (Integer i = 0; i < 3; ++i) {
        TQzRadioGroupItem* item = radios->Items()->Add();
        item->SetValueAsInteger(i);
        item->SetDescription("Option " + std::to_string(i + 1));
    }
}

// Three columns, each a control with its tool bar 4 pixels below: the image ends at 24 + 120 = 144
// and its bar starts at 148, the two text controls end at 174 and theirs start at 178. Each bar
// takes a pointer to its control, so the control is made first.
void FillBars(TSheetFiller fill) {
    auto* image = fill.AddCaptioned<TQzImage>("Image1", "Image", 10, 24, 120, 120);
    // The temporary bitmap is destroyed at the end of this statement, so nothing may hold on to
    // the raw pointer passed here.
    image->Picture()->Assign(SamplePicture().get());
    fill.Add<TQzImageBar>("ImageBar1", 10, 148, 120, 24)->SetImage(image);
    auto* memo = fill.AddCaptioned<TQzMemo>("Memo1", "Memo", 140, 24, 120, 150);
    fill.Add<TQzMemoBar>("MemoBar1", 140, 178, 120, 24)->SetMemo(memo);
    auto* rich = fill.AddCaptioned<TQzRichEdit>("RichEdit1", "Rich edit", 270, 24, 130, 150);
    fill.Add<TQzRichEditBar>("RichEditBar1", 270, 178, 130, 24)->SetRichEdit(rich);
}

// A bar without a caption: the sheet shows the bars themselves, side by side.
TQzProgressBar* NewSheetBar(TSheetFiller& fill, const String& name, TQzProgressBarOrientation orientation,
                            const TRect& bounds) {
    // Add wants a C string; the pointer from c_str() is good for the length of the call because
    // name outlives it.
    auto* bar = fill.Add<TQzProgressBar>(name.c_str(), bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    dynamic_cast<TQzCustomILabel&>(*bar->ILabel()).SetVisible(false);
    // Turning a bar upright swaps its sides: the bounds are meant as given.
    bar->SetOrientation(orientation);
    // Must stay after SetOrientation. For bounds of 20 by 120, Add makes the bar 20 by 120,
    // turning it upright leaves 120 by 20, and this call restores 20 by 120.
    bar->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return bar;
}

// Takes the form besides the filler because the first two bars are stored in its fields, where
// form code can reach them after the sheet is built. The others are only placed and set to a fixed
// position.
void FillProgressBars(TForm1& form, TSheetFiller fill) {
    form.Indeterminate1 = NewSheetBar(fill, "ProgressBar1", pboRight, TRect{10, 10, 390, 26});
    form.Indeterminate2 = NewSheetBar(fill, "ProgressBar2", pboLeft, TRect{10, 32, 390, 48});
    for (TQzProgressBar* bar : {form.Indeterminate1, form.Indeterminate2}) {
        bar->SetTypeBar(tbaIndeterminate);
        // A plain fill turned round the bar would never seem to move.
        bar->SetBGProgress()->SetName("sb05");
    }
    // One row for each bar of fixed position. Block is a multiplier for the block width, and 0
    // means that the width is left as the bar has it.
    struct TBlockBar {
        TQzTypeBar Type;
        Integer Block;
        TQzProgressBarOrientation Orientation;
    };
    // The order of the rows sets both the names, ProgressBar3 to ProgressBar11, and the places
    // within each direction: three horizontal bars, then six upright ones.
    static constexpr TBlockBar Bars[] = {
        {tbaBlock, 1, pboRight}, {tbaBlock, 2, pboRight}, {tbaBlock, 3, pboRight},
        {tbaBlock, 1, pboUp},    {tbaBlock, 2, pboUp},    {tbaBlock, 3, pboDown},
        {tbaBlock, 2, pboDown},  {tbaSolid, 0, pboUp},    {tbaSolid, 0, pboDown},
    };
    // Horizontal bars get tops of 56, 74 and 92. The last ends at 106, just above the upright bars
    // at 112, so a fourth horizontal row would run into them unless that top moves down.
    int horizontalTop = 56;
    int verticalLeft = 10;
    int number = 3;
    for (const TBlockBar& entry : Bars) {
        const bool vertical = entry.Orientation == pboUp || entry.Orientation == pboDown;
        // The first upright bar gets left 10 and right 30, the second 40 and 60, and the sixth 160
        // and 180, all from 112 down to 232.
        const TRect bounds = vertical ? TRect{verticalLeft, 112, verticalLeft + 20, 232}
                                      : TRect{10, horizontalTop, 390, horizontalTop + 14};
        // Only the counter of the direction just used moves on, so rows and columns fill
        // independently however the table mixes them.
        if (vertical) verticalLeft += 30;
        else horizontalTop += 18;
        // The count starts at 3 because the indeterminate bars have taken the first two names; the
        // postfix increment gives this bar the old value.
        TQzProgressBar* bar = NewSheetBar(fill, "ProgressBar" + std::to_string(number++), entry.Orientation, bounds);
        bar->SetTypeBar(entry.Type);
        // Multipliers 1, 2 and 3 give blocks of 4, 8 and 12. The solid bars have 0 and skip the
        // call.
        if (entry.Block) bar->SetWidthBlock(entry.Block * 4);
        bar->SetPosition(50);
    }
}

void FillButtons(TSheetFiller fill) {
    // Ten shapes fill two rows of five. An eleventh would start a third row at top 150, since the
    // places are worked out from the index alone.
    static constexpr TQzShapes Shapes[] = {shaRectangle, shaRoundRect, shaEllipse,  shaOctagon, shaRhombus,
                                           shaArrow,     shaKite,      shaTriangle, shaPyramid, shaPoliRect};
    int index = 0;
    for (TQzShapes shape : Shapes) {
        const String name = "SpeedButton" + std::to_string(index + 1);
        // Cells are 78 by 70 around buttons of 72 by 60. Index 7 gives column 2 and row 1, so left
        // 10 + 2 * 78 = 166 and top 10 + 70 = 80. The name counts from 1, which makes it
        // SpeedButton8.
        auto* button = fill.Add<TQzSpeedButton>(name.c_str(), 10 + (index % 5) * 78, 10 + (index / 5) * 70, 72, 60);
        button->Shape()->SetShape(shape);
        // The first two buttons show a caption with a line break; the rest are numbered like their
        // names, so index 2 reads "Button 3".
        button->SetCaption(index < 2 ? "Two\nlines" : "Button " + std::to_string(index + 1));
        ++index;
    }
}

void FillMore(TSheetFiller fill) {
    fill.Label("lbMore", "The fuller demonstration of every control is ControlTour", 10, 10);
    fill.Label("lbMoreWeb", "www.orvanta.example/lumatrix", 10, 40);
}

}  // namespace

// Adds to whatever tabs the page control has and clears nothing, so it is meant to run once for a
// form: a second call would make another set of sheets and controls with the same names.
void FillControlSheetPages(TForm1& form, TQzPageControl& pages) {
    // Tab order and the Ids of the sheets they show differ on the first two.
    struct TSheetEntry {
        const char* Caption;
        // Joins a tab to its sheet and picks the fill function, so it must be unique within the
        // table.
        Integer PageId;
    };
    // Row order is tab order. About is the first tab but shows sheet 2, Labels is second with
    // sheet 1, and Edits1 is third with sheet 0; from Edits2 on, position and id agree.
    static constexpr TSheetEntry Sheets[] = {{"About", 2}, {"Labels", 1},       {"Edits1", 0},  {"Edits2", 3},
                                             {"Bars", 4},  {"ProgressBars", 5}, {"Buttons", 6}, {"More", 7}};
    Integer value = 0;
    for (const TSheetEntry& entry : Sheets) {
        auto* sheet = new TQzTabSheet(&form);
        sheet->SetName("TabSheet" + std::to_string(entry.PageId));
        // The sheet has its name and id before it joins the page control on the next line.
        sheet->SetId(entry.PageId);
        sheet->SetPageControl(&pages);
        TQzTabControl* tab = pages.Tabs()->Add();
        // The tab's value is its position, "0" to "7", and not the page id: code that selects the
        // About sheet by value needs "0", while its sheet has id 2.
        tab->SetValue(std::to_string(value++));
        tab->SetDescription(entry.Caption);
        // This id, equal to the one given to the sheet above, is what ties the tab to the sheet.
        tab->SetPageId(entry.PageId);
        TSheetFiller fill(form, *sheet);
        // Chosen by id and not by position. Id 7 has no case of its own and reaches FillMore
        // through default, as would a new row whose id has no case here.
        switch (entry.PageId) {
            case 0: FillEdits1(fill); break;
            case 1: FillLabels(fill); break;
            case 2: FillAbout(fill); break;
            case 3: FillEdits2(fill); break;
            case 4: FillBars(fill); break;
            case 5: FillProgressBars(form, fill); break;
            case 6: FillButtons(fill); break;
            default: FillMore(fill); break;
        }
    }
}
