/*
 * Builds two scroll box pages and the small form that the first one embeds. FillScrollContent
 * gives both pages the same oversized content. On the first page two boxes share one place, and
 * SBFormEClick swaps them, opening the example form on the way in and closing it on the way back.
 * The second page ties a combo box to the style of the horizontal scroll bar.
 */
#include "programs/controltour/pages/wd_scroll_box1.h"

#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_box.h"
#include "programs/common/language_follower.h"
#include "programs/controltour/pages/sample_labels.h"

QZ_DEFINE_CLASS(TFrScrollBox1)
QZ_DEFINE_CLASS(TFrExample1)
QZ_DEFINE_CLASS(TFrScrollBox2)

namespace {

// Labels and panels spread wider and taller than the box, so that it scrolls.
void FillScrollContent(TContPage* page, TQzScrollBox* box) {
    // Three columns and two rows, 170 pixels apart: panel i = 4 lands at left 180, top 210. The
    // grid reaches 500 across and 350 down, while the box is only 322 by 252.
    for (Integer i = 0; i < 6; ++i) {
        auto* panel = new TQzPanel(page);
        // The box's name goes in front because the page owns the panels, and component names must
        // differ within one owner.
        panel->SetName(box->Name() + "Panel" + std::to_string(i + 1));
        panel->SetParent(box);
        panel->SetBounds(10 + (i % 3) * 170, 40 + (i / 3) * 170, 150, 140);
        panel->SetBevelOuter(bes3DTop);
        auto* label = new TQzLabel(page);
        label->SetName(box->Name() + "Label" + std::to_string(i + 1));
        label->SetParent(panel);
        label->SetBounds(8, 8, 134, 24);
        label->SetValue(Variant("Panel " + std::to_string(i + 1)));
    }
}

}  // namespace

TFrScrollBox1::TFrScrollBox1(TComponent* owner) : TContPage(owner, "FrScrollBox1", "TQzScrollBox (1)", 560, 330) {
    QzScrollBox1 = Add<TQzScrollBox>(this, "QzScrollBox1", {8, 8, 330, 260});
    FillScrollContent(this, QzScrollBox1);
    AddLabel(QzScrollBox1, "QzLabel1", {10, 8, 480, 30}, "A scroll box scrolls whatever it holds.", 1);
    // Same bounds as the first box, so showing one and hiding the other looks like a change of
    // content.
    QzScrollBox2 = Add<TQzScrollBox>(this, "QzScrollBox2", {8, 8, 330, 260});
    QzScrollBox2->SetVisible(false);
    AddLabel(this, "QzLabel2", {8, 266, 552, 322}, "The button embeds a form in a second scroll box.", 105);

    // Shadow and border go to both boxes, hidden or not, so the look stays the same after a swap.
    CBShadow = AddCheck(this, "CBShadow", {350, 16, 366, 32}, "Shadow", 90, QzScrollBox1->Shadow(), [this](bool c) {
        QzScrollBox1->SetShadow(c);
        QzScrollBox2->SetShadow(c);
    });
    CBBorderStyle = AddEnumCombo(this, "CBBorderStyle", {420, 48, 552, 72}, "Border", TQzScrollBox::StaticClass(),
                                 "BevelOuter", QzScrollBox1->BevelOuter(), [this](Integer v) {
                                     QzScrollBox1->SetBevelOuter(TQzBevelStyle(v));
                                     QzScrollBox2->SetBevelOuter(TQzBevelStyle(v));
                                 });
    SBFormE = Add<TQzSpeedButton>(this, "SBFormE", {350, 90, 410, 150});
    SBFormE->Shape()->SetShape(shaOk);
    SBFormE->OnClick = [this](TObject*) { SBFormEClick(); };
}

void TFrScrollBox1::SBFormEClick() {
    // The button's shape doubles as the state: shaOk means the first box is showing. Each path
    // therefore has to change the shape, or the next click would repeat the same step.
    if (SBFormE->Shape()->Shape() == shaOk) {
        QzScrollBox1->SetVisible(false);
        QzScrollBox2->SetVisible(true);
        SBFormE->Shape()->SetShape(shaCancel);
        // Only a class is passed, so the box creates the form itself, and the page then asks for
        // the pointer.
        QzScrollBox2->ShowForm(nullptr, TFrExample1::StaticClass(), true);
        FExample = QzScrollBox2->HostedForm();
        return;
    }
    QzScrollBox2->CloseForm();
    FExample = nullptr;
    QzScrollBox2->SetVisible(false);
    QzScrollBox1->SetVisible(true);
    SBFormE->Shape()->SetShape(shaOk);
}

// Closes a form that is still embedded before the base class tears the page down. After a normal
// close FExample is already null, so the form is not closed twice.
void TFrScrollBox1::DoDestroy() {
    if (FExample) QzScrollBox2->CloseForm();
    FExample = nullptr;
    TContPage::DoDestroy();
}

TFrExample1::TFrExample1(TComponent* owner) : TContPage(owner, "FrExample1", "FrExample1", 300, 200) {
    struct TExampleEdit {
        TQzDataType Kind;
        const char* Caption;
        Integer CaptionLabel;
    };
    // Static because the callbacks below hold references to these entries and can run after the
    // constructor has returned. A local table would leave them dangling.
    static const TExampleEdit Kinds[] = {{dtyString, "Text", TextCaptionLabel},
                                         {dtyDouble, "Number", NumberCaptionLabel},
                                         {dtyDateTime, "Date", 272},
                                         {dtyString, "Text", TextCaptionLabel},
                                         {dtyDateTime, "Date", 272}};
    Integer top = 10;
    Integer n = 1;
    for (const TExampleEdit& field : Kinds) {
        // Rows are 34 pixels apart, so the five edits start at 10, 44, 78, 112 and 146.
        auto* edit = Add<TQzEdit>(this, "QzEdit" + std::to_string(n++), {80, top, 280, top + 24});
        edit->SetDataType(field.Kind);
        FollowLanguage(*this,
                       [edit, &field] { edit->ILabel()->SetCaption(UserCaption(field.CaptionLabel, field.Caption)); });
        top += 34;
    }
}

TFrScrollBox2::TFrScrollBox2(TComponent* owner) : TContPage(owner, "FrScrollBox2", "TQzScrollBox (2)", 560, 330) {
    QzScrollBox1 = Add<TQzScrollBox>(this, "QzScrollBox1", {8, 8, 330, 260});
    FillScrollContent(this, QzScrollBox1);
    AddLabel(this, "QzLabel1", {8, 266, 552, 322}, "The look of the scroll bars follows the chosen style.", 543);
    TQzScrollBoxHorzScrollBar* bar = QzScrollBox1->HorzScrollBar();
    CBBorderStyle =
        AddEnumCombo(this, "CBBorderStyle", {420, 16, 552, 40}, "Style", TQzScrollBoxHorzScrollBar::StaticClass(),
                     "Style", bar->Style(), [bar](Integer v) { bar->SetStyle(TQzScrollBarStyle(v)); });
}
