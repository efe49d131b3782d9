/*
 * Shows a group box next to controls that change its title layout, border, pen, shadow,
 * transparency and background. Each control passes its new value to a small handler that sets the
 * matching property at once. The group box has to be created first, because several controls take
 * their starting value from it.
 */
#include "programs/controltour/pages/wd_group_box1.h"

#include "lib/controls/check_box.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/panels/group_box.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrGroupBox1)

TFrGroupBox1::TFrGroupBox1(TComponent* owner) : TContPage(owner, "FrGroupBox1", "TQzGroupBox", 560, 330) {
    QzGroupBox1 = Add<TQzGroupBox>(this, "QzGroupBox1", {16, 16, 256, 196});
    // The title follows the language; without the label the English one stays.
    FollowLanguage(*this, [this] { QzGroupBox1->Title()->SetCaption(UserCaption(101, "GroupBox demo")); });
    AddLabel(QzGroupBox1, "QzLabel1", {20, 40, 220, 150}, "A group box frames the controls it holds.", 569);

    // The combo's number is cast straight to the layout type, so its entries must match the values
    // of the property named here.
    CBTitleLayout = AddEnumCombo(this, "CBTitleLayout", {400, 16, 544, 40}, "Title layout", TQzBoxText::StaticClass(),
                                 "Layout", QzGroupBox1->Title()->Layout(),
                                 [this](Integer v) { QzGroupBox1->Title()->SetLayout(TQzTextBoxLayout(v)); });
    CBBorderStyle = AddEnumCombo(this, "CBBorderStyle", {400, 48, 544, 72}, "BorderStyle", TQzGroupBox::StaticClass(),
                                 "BorderStyle", QzGroupBox1->BorderStyle(),
                                 [this](Integer v) { QzGroupBox1->SetBorderStyle(TQzTextBoxBorderStyle(v)); });
    CBPenWidth = AddNumberCombo(this, "CBPenWidth", {400, 112, 544, 136}, "Pen width", 104, {1, 2, 3, 4, 5}, 1,
                                [this](Integer v) { QzGroupBox1->Pen()->SetWidth(v); });
    // Created after CBPenWidth, because its handler enables and disables that combo.
    CBPenActive = AddCheck(this, "CBPenActive", {290, 84, 306, 100}, "Pen", 103,
                           QzGroupBox1->Pen()->Style() != pesClear, [this](bool c) { CBPenActiveValidate(c); });
    // Applies at the start the rule that CBPenActiveValidate keeps later: the width can be chosen
    // only while the pen is drawn.
    CBPenWidth->SetEnabled(CBPenActive->Checked());
    CBShadow = AddCheck(this, "CBShadow", {290, 150, 306, 166}, "Shadow", 90, QzGroupBox1->Shadow(),
                        [this](bool c) { QzGroupBox1->SetShadow(c); });
    CBTransparent = AddCheck(this, "CBTransparent", {290, 178, 306, 194}, "Transparent", 120,
                             QzGroupBox1->Transparent(), [this](bool c) { QzGroupBox1->SetTransparent(c); });
    CBBackGround = AddCheck(this, "CBBackGround", {290, 206, 306, 222}, "Background", 124, false,
                            [this](bool c) { CBBackGroundValidate(c); });
}

// Turning the pen off changes only its style, so the chosen width is still there when it is turned
// on again.
void TFrGroupBox1::CBPenActiveValidate(bool checked) {
    QzGroupBox1->Pen()->SetStyle(checked ? pesSolid : pesClear);
    CBPenWidth->SetEnabled(checked);
}

void TFrGroupBox1::CBBackGroundValidate(bool checked) {
    QzGroupBox1->SetBackGround()->SetName(checked ? "sb0102" : "");
}
