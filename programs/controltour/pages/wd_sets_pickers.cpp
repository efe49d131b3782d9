/*
 * Defines the six set picker classes and makes the combo font page's style box 30 or 60 wide.
 */
#include "programs/controltour/pages/wd_sets_pickers.h"

QZ_DEFINE_CLASS(TFrCBSetsBackGround1)
QZ_DEFINE_CLASS(TFrLBSetsBackGround1)
QZ_DEFINE_CLASS(TFrCBSetsColor1)
QZ_DEFINE_CLASS(TFrLBSetsColor1)
QZ_DEFINE_CLASS(TFrCBSetsFont1)
QZ_DEFINE_CLASS(TFrLBSetsFont1)

void TFrCBSetsFont1::ShownTextsChanged() {
    Picker->FontStyleBox()->SetWidth(CBVisibleDescriptions->Checked() && CBVisibleNames->Checked() ? 30 : 60);
}
