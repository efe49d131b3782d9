/*
 * Five sample pages that build their controls in the constructor and have no handlers for the
 * user's changes. The picture and shape pages place eight samples in a grid of four columns, and
 * the spinner page repeats one row with small differences. The outlook bar page builds eight bar
 * pages, whose texts are made in a language callback because they contain the page number.
 */
#include "programs/controltour/pages/wd_label1.h"

#include "lib/bars/outlook_bar.h"
#include "lib/bars/up_down.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/pkg_image.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/shape.h"
#include "platform/rtl/format.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/edit_page_kit.h"

QZ_DEFINE_CLASS(TFrLabel1)
QZ_DEFINE_CLASS(TFrPkgImage1)
QZ_DEFINE_CLASS(TFrShape1)
QZ_DEFINE_CLASS(TFrUpDown1)
QZ_DEFINE_CLASS(TFrOutLookBar1)

namespace {

// The grid on the shape page has room for these eight. A ninth would start a third row at 16 + 2 *
// 150 = 316 and run past the page's height of 330.
constexpr TQzShapes SampleShapes[] = {shaEllipse, shaTriangle, shaRoundRect, shaKite,
                                      shaRhombus, shaOctagon,  shaHexagon,   shaPentagon};
constexpr Integer SampleImageCount = 8;
// The picture page counts on from here, showing images 53 to 60; the pictured label uses the first
// of them.
constexpr Integer FirstSampleImage = 53;
constexpr Integer OutlookPageCount = 8;
// The "User" labels of the outlook bar's texts, each with the page's number.
constexpr Integer PageOfLabel = 824;
constexpr Integer PageControlsLabel = 825;
constexpr Integer PageCheckLabel = 826;

}  // namespace

TFrLabel1::TFrLabel1(TComponent* owner) : TContPage(owner, "FrLabel1", "TQzLabel", 560, 330) {
    TQzLabel* plain = AddLabel(this, "QzLabel1", {16, 16, 300, 40}, "A plain label", 570);
    // Sized for the longest language: wrapped text keeps the width the
    // English one was sized to.
    plain->SetAutoSize(false);
    // SetBounds takes a width and a height where AddLabel took right and bottom edges: 16 + 284 =
    // 300 and 16 + 24 = 40, the same box as above. It comes after SetAutoSize(false), so that the
    // label no longer fits itself to its text.
    plain->SetBounds(16, 16, 284, 24);
    TQzLabel* turned = AddLabel(this, "QzLabel2", {320, 16, 420, 200}, "A turned label", 571);
    turned->Text()->SetAngle(90);
    // Without wrapping the turned text stays in one line along the label's height.
    turned->Text()->SetWordWrap(false);
    TQzLabel* shaped = AddLabel(this, "QzLabel3", {16, 60, 200, 180}, "A shaped label", 572);
    shaped->Shape()->SetShape(shaEllipse);
    TQzLabel* pictured = AddLabel(this, "QzLabel4", {16, 200, 340, 240}, "A label with an image", 573);
    pictured->Image()->Image()->SetImage("FixImages", FirstSampleImage);
    // Room for the picture beside the whole text.
    pictured->SetAutoSize(false);
    pictured->SetBounds(16, 200, 324, 40);
}

TFrPkgImage1::TFrPkgImage1(TComponent* owner) : TContPage(owner, "FrPkgImage1", "TQzPkgImage", 560, 330) {
    for (Integer i = 0; i < SampleImageCount; ++i) {
        // Column is i % 4 and row is i / 4. For i = 5 that gives left 16 + 130 = 146 and top 16 +
        // 150 = 166, with 10 pixels between columns and 30 between rows.
        const Integer left = 16 + (i % 4) * 130;
        const Integer top = 16 + (i / 4) * 150;
        auto* image = Add<TQzPkgImage>(this, "QzPkgImage" + std::to_string(i + 1), {left, top, left + 120, top + 120});
        image->Image()->SetImage("FixImages", FirstSampleImage + i);
    }
}

TFrShape1::TFrShape1(TComponent* owner) : TContPage(owner, "FrShape1", "TQzShape", 560, 330) {
    Integer i = 0;
    for (TQzShapes shape : SampleShapes) {
        const Integer left = 16 + (i % 4) * 130;
        const Integer top = 16 + (i / 4) * 150;
        // The position was worked out from i before this line raises it, so the grid counts from 0
        // and the names from 1.
        Add<TQzShape>(this, "QzShape" + std::to_string(++i), {left, top, left + 120, top + 120})->SetShape(shape);
    }
}

TFrUpDown1::TFrUpDown1(TComponent* owner) : TContPage(owner, "FrUpDown1", "TQzUpDown", 560, 330) {
    // Each spinner says what it steps, so the three are told apart.
    static constexpr const char* Captions[] = {"Whole number", "Decimal number", "Whole number, wraps round"};
    // Rows differ by index: 1 is the decimal one and 2 the one that wraps. Captions must keep the
    // same order.
    for (Integer i = 0; i < 3; ++i) {
        const Integer top = 20 + i * 50;
        AddLabel(this, "LabUpDown" + std::to_string(i + 1), {234, top + 3, 540, top + 21}, Captions[i]);
        auto* edit = Add<TQzEdit>(this, "QzEdit" + std::to_string(i + 1), {100, top, 200, top + 24});
        edit->SetDataType(i == 1 ? dtyDouble : dtyInteger);
        // Without decimals of its own a number takes no decimal point.
        if (i == 1) edit->Mask()->SetDecimals(2);
        edit->SetValue(Variant(Integer(0)));
        auto* upDown = Add<TQzUpDown>(this, "QzUpDown" + std::to_string(i + 1), {204, top, 224, top + 24});
        upDown->SetMin(-100);
        upDown->SetMax(100);
        upDown->SetAssociate(edit);
        // On the third row a step up from 100 goes on at -100, and a step down from -100 at 100;
        // the other two stop at the limits.
        upDown->SetWrap(i == 2);
    }
}

TFrOutLookBar1::TFrOutLookBar1(TComponent* owner) : TContPage(owner, "FrOutLookBar1", "TQzOutLookBar (1)", 560, 330) {
    auto* bar = Add<TQzOutLookBar>(this, "QzOutLookBar1", {8, 8, 300, 322});
    for (Integer p = 0; p < OutlookPageCount; ++p) {
        // The frame owns the bar page, and SetOutLookBar puts it in the bar. The label and check
        // below are added to the bar page, so they show with it.
        auto* page = new TQzOutLookBarPage(this);
        page->SetName("QzOutLookBarPage" + std::to_string(p + 1));
        page->SetOutLookBar(bar);
        TQzLabel* label = AddLabel(page, "QzLabelPage" + std::to_string(p + 1), {10, 10, 260, 34},
                                   "Sample controls of page " + std::to_string(p + 1));
        TQzCheckBox* check = AddCheck(page, "QzCheckBoxPage" + std::to_string(p + 1), {10, 44, 200, 64}, String(), -1,
                                      false, [](bool) {});
        // Pointers and p are captured by value, because the callback can run again after the loop
        // has ended. For p = 2 the caption reads "Page: 3 of 8".
        FollowLanguage(*this, [page, label, check, p] {
            page->SetCaption(Format(UserCaption(PageOfLabel, "Page: %d of %d"), {p + 1, OutlookPageCount}));
            label->SetValue(Variant(Format(UserCaption(PageControlsLabel, "Sample controls of page %d"), {p + 1})));
            SetCheckCaption(*check, Format(UserCaption(PageCheckLabel, "Check box of page %d"), {p + 1}));
        });
        // The bar opens on its first page, with its controls in view.
        if (p == 0) bar->SetActivePage(page);
    }
}
