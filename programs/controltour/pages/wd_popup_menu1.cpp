/*
 * Demonstrates a popup menu dropped from a button. The constructor builds the five-item menu, the
 * button and a combo box of placements. A choice in the combo box is only stored in FPlacement;
 * the next click on the button reads it and opens the menu there.
 */
#include "programs/controltour/pages/wd_popup_menu1.h"

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/groups/control_groups.h"
#include "lib/lists/combo_box.h"
#include "programs/controltour/pages/sample_labels.h"

QZ_DEFINE_CLASS(TFrPopupMenu1)

namespace {

constexpr const char* PopupItemCaptions[] = {"First option", "Second option", "Third option", "Fourth option",
                                             "Fifth option"};

}  // namespace

TFrPopupMenu1::TFrPopupMenu1(TComponent* owner)
    : TContPage(owner, "FrPopupMenu1", "TQzPopupMenu", 560, 330), FPlacement(eclBottomLeft) {
    PopupMenu1 = new TQzPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Integer n = 30;
    for (const char* caption : PopupItemCaptions) {
        auto* item = new TQzMenuItem(this);
        item->SetName("QzMenuItem" + std::to_string(++n));
        // The line above has already raised n, so it runs from 31 to 35 here and the label offset
        // from 0 to 4: QzMenuItem33 takes "Third option" and FirstPopupOptionLabel + 2.
        CaptionByUserLabel(*item, caption, FirstPopupOptionLabel + n - 31);
        item->OnClick = [this](TObject* sender) { QzMenuItem32Click(sender); };
        PopupMenu1->Items()->Add(item);
    }
    QzSpeedButton1 = Add<TQzSpeedButton>(this, "QzSpeedButton1", {40, 40, 200, 76});
    QzSpeedButton1->SetCaption("PopupMenu 1");
    QzSpeedButton1->OnClick = [this](TObject*) { QzSpeedButton1Click(); };
    CBAlignPMenu =
        AddEnumCombo(this, "CBAlignPMenu", {380, 40, 552, 64}, "Placement", TQzEditBtns::StaticClass(), "ExtLayout",
                     FPlacement, [this](Integer v) { FPlacement = TQzExternalControlLayout(v); });
}

void TFrPopupMenu1::QzMenuItem32Click(TObject* sender) {
    // The five items share this handler, so the sender tells which one to toggle; the others keep
    // their marks.
    if (auto* item = As<TQzMenuItem>(sender)) item->SetChecked(!item->Checked());
}

void TFrPopupMenu1::QzSpeedButton1Click() { QzSpeedButton1->DropDownMenu(PopupMenu1, FPlacement); }
