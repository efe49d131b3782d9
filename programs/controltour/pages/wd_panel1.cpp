/*
 * Builds two pages that let the user change panel settings through callbacks. On the first page
 * the shadow and bevel editors change two panels together, while the layout, width, angle and
 * image editors reach only the caption label of the second panel. On the second page the editors
 * work on the skin of one panel, and the shadow check box also shows or hides a note above it.
 */
#include "programs/controltour/pages/wd_panel1.h"

#include "lib/controls/check_box.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/ilabel_text.h"
#include "lib/groups/panel_skins.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/lists/list_utils.h"
#include "lib/panels/custom_panel.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/sample_labels.h"

QZ_DEFINE_CLASS(TFrPanel1)
QZ_DEFINE_CLASS(TFrPanel2)

TFrPanel1::TFrPanel1(TComponent* owner) : TContPage(owner, "FrPanel1", "TQzPanel (1)", 560, 330) {
    QzPanel2 = Add<TQzPanel>(this, "QzPanel2", {16, 16, 236, 120});
    QzPanel3 = Add<TQzPanel>(this, "QzPanel3", {60, 180, 236, 290});
    // Both panels start with the same outer bevel, which lets CBBevelOuter below read its first
    // value from QzPanel2 alone.
    for (TQzPanel* panel : {QzPanel2, QzPanel3}) {
        panel->SetBevelOuter(bes3DTop);
        AddLabel(panel, panel->Name() + "Text", {8, 8, 168, 40}, "Panel", -1);
    }
    TQzILabel* caption = Panel3Label();
    // The label is switched on here because the editors below change its look but not its
    // visibility.
    caption->SetVisible(true);
    FollowLanguage(*this, [caption] { caption->SetCaption(UserCaption(89, "Caption label")); });

    CBShadow = AddCheck(this, "CBShadow", {260, 16, 276, 32}, "Shadow", 90, false, [this](bool c) {
        QzPanel2->SetShadow(c);
        QzPanel3->SetShadow(c);
    });
    // QzPanel2 supplies the starting value for the pair, and the callback then writes the same
    // style to both panels.
    CBBevelInner = AddEnumCombo(this, "CBBevelInner", {400, 44, 544, 68}, "BevelInner", TQzPanel::StaticClass(),
                                "BevelInner", QzPanel2->BevelInner(), [this](Integer v) {
                                    QzPanel2->SetBevelInner(TQzBevelStyle(v));
                                    QzPanel3->SetBevelInner(TQzBevelStyle(v));
                                });
    CBBevelOuter = AddEnumCombo(this, "CBBevelOuter", {400, 76, 544, 100}, "BevelOuter", TQzPanel::StaticClass(),
                                "BevelOuter", QzPanel2->BevelOuter(), [this](Integer v) {
                                    QzPanel2->SetBevelOuter(TQzBevelStyle(v));
                                    QzPanel3->SetBevelOuter(TQzBevelStyle(v));
                                });
    LBilExtLayout = Add<TQzListBox>(this, "LBilExtLayout", {260, 112, 400, 320});
    LBilExtLayout->SetDataType(dtyInteger);
    // The list is filled with the names of the ExtLayout property's choices and gets the label's
    // present layout. The handler is attached afterwards, so filling the list does not write back
    // to the label.
    FillEnumChoices(*LBilExtLayout, TQzILabel::StaticClass(), "ExtLayout", caption->ExtLayout());
    LBilExtLayout->OnValidate = [this](TObject*) {
        // A value that cannot be read as an integer falls back to 0, the layout with that ordinal.
        Panel3Label()->SetExtLayout(TQzExternalControlLayout(ValueAsInteger(LBilExtLayout->Value(), 0)));
    };
    CBilWidth = AddNumberCombo(this, "CBilWidth", {470, 112, 544, 136}, "Width", -1, {0, 50, 100, 150}, 0,
                               [this](Integer v) { Panel3Label()->Text()->SetWidth(v); });
    // The angle and the width above start at 0 without being read from the label.
    CBilAngle = AddNumberCombo(this, "CBilAngle", {470, 144, 544, 168}, "Angle", -1, {0, 45, 90, 180, 270}, 0,
                               [this](Integer v) { Panel3Label()->Text()->SetAngle(v); });
    CBilImageLayout = AddEnumCombo(this, "CBilImageLayout", {470, 176, 544, 200}, "Image", TQzLabelImage::StaticClass(),
                                   "Layout", caption->Image()->Layout(), [this](Integer v) {
                                       Panel3Label()->Image()->SetLayout(TQzInternalControlLayout(v));
                                   });
}

// Looks the label up on each call, so the callbacks hold no pointer to it. They use the result
// directly, so the panel's label has to be a TQzILabel.
TQzILabel* TFrPanel1::Panel3Label() const { return As<TQzILabel>(QzPanel3->ILabel()); }

TFrPanel2::TFrPanel2(TComponent* owner) : TContPage(owner, "FrPanel2", "TQzPanel (2)", 560, 330) {
    QzPanel1 = Add<TQzPanel>(this, "QzPanel1", {16, 16, 256, 60});
    AddLabel(QzPanel1, "QzLabel1", {8, 8, 232, 36}, "The shadow of the skinned panel below is on.",
             PanelShadowNoteLabel);
    // The note stays hidden until the check box callback shows it along with the shadow.
    QzPanel1->SetVisible(false);
    QzPanel2 = Add<TQzPanel>(this, "QzPanel2", {16, 80, 256, 300});
    QzPanel2->Skin()->Image()->SetImage("FixImages", 136);
    TQzPanelSkin* skin = QzPanel2->Skin();
    QzCheckBox1 = AddCheck(this, "QzCheckBox1", {290, 24, 306, 40}, "Shadow", 498, skin->Shadow(), [this](bool c) {
        QzPanel2->Skin()->SetShadow(c);
        QzPanel1->SetVisible(c);
    });
    // The callbacks fetch the skin through the panel each time and do not capture the local skin
    // pointer.
    QzComboBox2 = AddNumberCombo(this, "QzComboBox2", {460, 56, 552, 80}, "Shadow margin", 500, {0, 5, 10, 15, 20}, 5,
                                 [this](Integer v) { QzPanel2->Skin()->SetMarginSh(v); });
    QzComboBox1 = AddNumberCombo(this, "QzComboBox1", {460, 88, 552, 112}, "Shadow softness", 501, {0, 25, 50, 75, 100},
                                 50, [this](Integer v) { QzPanel2->Skin()->SetSmoothSh(v); });
    // These repeat the starting values of the two combos, 5 and 50, so the skin matches what they
    // show. Change each pair together.
    skin->SetMarginSh(5);
    skin->SetSmoothSh(50);
    QzCheckBox2 = AddCheck(this, "QzCheckBox2", {290, 130, 306, 146}, "Window region", 502, true,
                           [this](bool c) { QzPanel2->Skin()->SetWinRgn(c); });
}
