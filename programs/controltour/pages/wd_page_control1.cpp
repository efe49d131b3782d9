/*
 * Puts two page controls with sample tabs on one page and ties a grid of editors to the first of
 * them. The combos and checks start from the control's current settings, while the angle edit
 * starts from a fixed 0. Each editor's callback writes its new value straight to the control, so
 * there is no separate apply step. The second control gets its style and tab side once, during
 * construction, and no editor touches it.
 */
#include "programs/controltour/pages/wd_page_control1.h"

#include <iterator>

#include "lib/controls/check_box.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "programs/controltour/builder/ct_icon_pictures.h"
#include "programs/controltour/pages/sample_labels.h"

QZ_DEFINE_CLASS(TFrPageControl1)

namespace {

// More tabs than a single line of the first control holds, so that its
// scroll buttons show.
constexpr const char* SampleTabCaptions[] = {"Customers", "Invoices", "Products", "Suppliers",
                                             "Payments",  "Reports",  "Settings"};

// Fills a control with the first count sample tabs, whose values run from 0 to count - 1. The
// count indexes the captions and the pictures alike, so it must not exceed the length of either
// table.
void AddSampleTabs(TQzPageControl& control, Integer count) {
    control.BeginUpdate();
    // The tab values are written as text but chosen as an Integer, so the data type is set before
    // the first tab is added.
    control.SetDataType(dtyInteger);
    for (Integer i = 0; i < count; ++i) {
        TQzTabControl* tab = control.Tabs()->Add();
        tab->SetValue(std::to_string(i));
        DescribeByUserLabel(*tab, SampleTabCaptions[i], FirstSampleTabLabel + i);
        tab->Image()->SetImage("FixImages", CtSampleTabImages[i]);
    }
    control.EndUpdate();
    // Value 0 belongs to the first tab, so a count of at least 1 is needed for it to name one.
    control.SetValue(Variant(Integer(0)));
}

}  // namespace

TFrPageControl1::TFrPageControl1(TComponent* owner)
    : TContPage(owner, "FrPageControl1", "TQzPageControl (1)", 760, 360) {
    QzPageControl1 = Add<TQzPageControl>(this, "QzPageControl1", {16, 16, 296, 176});
    // The count comes from the caption table, so a caption added there also needs a picture and a
    // label number.
    AddSampleTabs(*QzPageControl1, Integer(std::size(SampleTabCaptions)));
    QzPageControl1->Images()->SetVisible(true);
    QzPageControl2 = Add<TQzPageControl>(this, "QzPageControl2", {16, 192, 296, 344});
    // Four tabs take the captions from Customers to Suppliers.
    AddSampleTabs(*QzPageControl2, 4);
    QzPageControl2->SetStyle(pcsButton);
    QzPageControl2->SetTabsPosition(tapLeft);

    // The callbacks capture this reference by reference, which reaches the control itself and not
    // a local variable. They therefore stay usable after the constructor returns, for as long as
    // the control exists.
    TQzPageControl& pc = *QzPageControl1;
    // Places an editor in one of two columns, with rows 30 apart. For example, row(1, 2) gives
    // left 640, top 76, right 752 and bottom 100.
    const auto row = [](Integer column, Integer index) {
        const Integer left = column == 0 ? 420 : 640;
        return TRect{left, 16 + index * 30, left + 112, 40 + index * 30};
    };
    // Places a 16 by 16 check box 100 to the left of the editors' column and 4 below the row's
    // top, which centres it on the 24 high row. For example, checkAt(0, 6) gives 320, 200, 336,
    // 216.
    const auto checkAt = [](Integer column, Integer index) {
        const Integer left = column == 0 ? 320 : 540;
        return TRect{left, 20 + index * 30, left + 16, 36 + index * 30};
    };
    CBStyle = AddEnumCombo(this, "CBStyle", row(0, 0), "Style", TQzPageControl::StaticClass(), "Style", pc.Style(),
                           [&pc](Integer v) { pc.SetStyle(TQzPageControlStyle(v)); });
    CBBorderStyle =
        AddEnumCombo(this, "CBBorderStyle", row(0, 1), "BorderStyle", TQzPageControl::StaticClass(), "BorderStyle",
                     pc.BorderStyle(), [&pc](Integer v) { pc.SetBorderStyle(TQzBorderStyle(v)); });
    CBTabsPosition =
        AddEnumCombo(this, "CBTabsPosition", row(0, 2), "TabsPosition", TQzPageControl::StaticClass(), "TabsPosition",
                     pc.TabsPosition(), [&pc](Integer v) { pc.SetTabsPosition(TQzTabsPosition(v)); });
    CBImLayout =
        AddEnumCombo(this, "CBImLayout", row(0, 3), "Image layout", TQzPageControlImages::StaticClass(), "Layout",
                     pc.Images()->Layout(), [&pc](Integer v) { pc.Images()->SetLayout(TQzInternalControlLayout(v)); });
    CBTextAlign =
        AddEnumCombo(this, "CBTextAlign", row(0, 4), "Text alignment", TQzTabsTexts::StaticClass(), "Alignment",
                     pc.Texts()->Alignment(), [&pc](Integer v) { pc.Texts()->SetAlignment(TQzAlignment(v)); });
    EdAngle = AddNumberEdit(this, "EdAngle", row(0, 5), "Text angle", 0, [&pc](Integer v) { pc.Texts()->SetAngle(v); });
    CBMultiLine = AddCheck(this, "CBMultiLine", checkAt(0, 6), "MultiLine", -1, pc.MultiLine(),
                           [&pc](bool c) { pc.SetMultiLine(c); });
    CBTransparent = AddCheck(this, "CBTransparent", checkAt(0, 7), "Transparent images", -1, pc.Images()->Transparent(),
                             [&pc](bool c) { pc.Images()->SetTransparent(c); });
    CBDefaultDraw =
        AddCheck(this, "CBDefaultDraw", checkAt(0, 8), "Arrows drawn", -1, pc.ScrollButtons()->DefaultDraw(),
                 [&pc](bool c) { pc.ScrollButtons()->SetDefaultDraw(c); });

    // The down button's shape stands for all four scroll buttons here, since the callback changes
    // them together.
    CBSBShapes = AddEnumCombo(this, "CBSBShapes", row(1, 0), "Scroll shape", TQzBasicShape::StaticClass(), "Shape",
                              pc.ScrollButtons()->ButtonDown()->Shape(),
                              [this](Integer v) { SetScrollButtonsShape(TQzShapes(v)); });
    CBSBBorderStyle = AddEnumCombo(this, "CBSBBorderStyle", row(1, 1), "Scroll border", TQzScrollButtons::StaticClass(),
                                   "BorderStyle", pc.ScrollButtons()->BorderStyle(),
                                   [&pc](Integer v) { pc.ScrollButtons()->SetBorderStyle(TQzBorderStyle(v)); });
    CBBBorderStyle = AddEnumCombo(this, "CBBBorderStyle", row(1, 2), "Button border", TQzTabsButtons::StaticClass(),
                                  "BorderStyle", pc.Buttons()->BorderStyle(),
                                  [&pc](Integer v) { pc.Buttons()->SetBorderStyle(TQzBorderStyle(v)); });
    CBBShapes = AddEnumCombo(this, "CBBShapes", row(1, 3), "Button shape", TQzTabsButtons::StaticClass(), "Shape",
                             pc.Buttons()->Shape(), [&pc](Integer v) { pc.Buttons()->SetShape(TQzShapes(v)); });
    CBBFlat = AddCheck(this, "CBBFlat", checkAt(1, 4), "Flat buttons", -1, pc.Buttons()->Flat(),
                       [&pc](bool c) { pc.Buttons()->SetFlat(c); });
    // The box knows two pen styles only: a style other than pesSolid shows as unchecked, and
    // unchecking writes pesClear.
    CBBPen = AddCheck(this, "CBBPen", checkAt(1, 5), "Button pen", -1, pc.Buttons()->Pen()->Style() == pesSolid,
                      [&pc](bool c) { pc.Buttons()->Pen()->SetStyle(c ? pesSolid : pesClear); });
}

// Keeps the four scroll buttons alike, including the pair that the present tab position may not
// use, so that moving the tabs to another side keeps the chosen shape.
void TFrPageControl1::SetScrollButtonsShape(TQzShapes shape) {
    TQzScrollButtons& buttons = *QzPageControl1->ScrollButtons();
    for (TQzBasicShape* button :
         {buttons.ButtonUp(), buttons.ButtonDown(), buttons.ButtonLeft(), buttons.ButtonRight()})
        button->SetShape(shape);
}
