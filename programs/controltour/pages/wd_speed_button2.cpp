/*
 * Shows two arrow buttons that count a label down and up. Both clicks end in Step, which reads the
 * number from the label and writes it back, so the label itself is the counter. The repeat options
 * write to both buttons, which keeps the two directions alike.
 */
#include "programs/controltour/pages/wd_speed_button2.h"

#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/shape_groups.h"

QZ_DEFINE_CLASS(TFrSpeedButton2)

TFrSpeedButton2::TFrSpeedButton2(TComponent* owner)
    : TContPage(owner, "FrSpeedButton2", "TQzSpeedButton (2)", 560, 330) {
    SB1 = Add<TQzSpeedButton>(this, "SB1", {40, 40, 90, 90});
    QzLabel1 = AddLabel(this, "QzLabel1", {100, 50, 180, 80}, "");
    // An integer, not text, because Step calculates with this value.
    QzLabel1->SetValue(Variant(Integer(1)));
    SB2 = Add<TQzSpeedButton>(this, "SB2", {190, 40, 240, 90});
    for (auto [button, orientation] : {std::pair{SB1, sorLeft}, std::pair{SB2, sorRight}}) {
        button->Shape()->SetShape(shaArrow);
        button->Shape()->SetOrientation(orientation);
        button->Repeats()->SetActive(true);
    }
    SB1->OnClick = [this](TObject*) { SB1Click(); };
    SB2->OnClick = [this](TObject*) { SB2Click(); };

    CBRepeats = AddCheck(this, "CBRepeats", {300, 40, 316, 56}, "Repeats", -1, true, [this](bool c) {
        SB1->Repeats()->SetActive(c);
        SB2->Repeats()->SetActive(c);
    });
    // SB1 speaks for both buttons here: neither has had its times changed yet, and each edit
    // writes to the two together.
    EdStartTime = AddNumberEdit(this, "EdStartTime", {420, 70, 540, 94}, "Start time", SB1->Repeats()->StartTime(),
                                [this](Integer v) {
                                    SB1->Repeats()->SetStartTime(v);
                                    SB2->Repeats()->SetStartTime(v);
                                });
    EdNextTime = AddNumberEdit(this, "EdNextTime", {420, 102, 540, 126}, "Next time", SB1->Repeats()->NextTime(),
                               [this](Integer v) {
                                   SB1->Repeats()->SetNextTime(v);
                                   SB2->Repeats()->SetNextTime(v);
                               });
}

// There is no limit in either direction: from 1, two clicks on SB1 lead to 0 and then -1.
void TFrSpeedButton2::Step(Integer delta) { QzLabel1->SetValue(Variant(ValueAsInteger(QzLabel1->Value(), 0) + delta)); }

void TFrSpeedButton2::SB1Click() { Step(-1); }

void TFrSpeedButton2::SB2Click() { Step(1); }
