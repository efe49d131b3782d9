/*
 * Ties an image bar to an image and lets the user choose the bar's elements, width, button shape
 * and look. Data runs both ways: a ticked element or a typed width goes to the bar, and
 * ShowBarWidth then reads the bar's real width back into the edit. The bar is linked to its image
 * before the option controls are built, and those take their starting state from the bar.
 */
#include "programs/controltour/pages/wd_image_bar1.h"

#include "lib/controls/check_box.h"
#include "lib/controls/image.h"
#include "lib/controls/image_bar.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/panels/navigator_groups.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrImageBar1)

namespace {

// Element becomes the list item's value and is cast back when the item's state changes; Caption
// and LabelId together give the item its text.
struct TElementEntry {
    TQzImageBarElement Element;
    const char* Caption;
    Integer LabelId;
};
constexpr TElementEntry BarElements[] = {{iesType, "Graphic type", 285},
                                         {iesLoadImage, "Image load", 286},
                                         {iesSaveImage, "Recording of images", 287},
                                         {iesClearImage, "Erased images", 288}};
constexpr Integer HelpImageId = 52;
constexpr Integer HelpTextId = 4;

}  // namespace

TFrImageBar1::TFrImageBar1(TComponent* owner) : TContPage(owner, "FrImageBar1", "TQzImageBar", 560, 330) {
    Image = Add<TQzImage>(this, "Image", {16, 16, 236, 200});
    ImageBar = Add<TQzImageBar>(this, "ImageBar", {16, 210, 236, 236});
    ImageBar->SetImage(Image);

    LBEleShow = Add<TQzListBox>(this, "LBEleShow", {260, 16, 440, 120});
    LBEleShow->SetModeSelection(lmsCheck);
    // States are set before OnValidateState is assigned below, so filling the list does not call
    // the handler and write the same elements back to the bar.
    for (const TElementEntry& entry : BarElements) {
        TQzStateItem* item = LBEleShow->Items()->Add();
        item->SetValueAsInteger(entry.Element);
        DescribeByUserLabel(*item, entry.Caption, entry.LabelId);
        item->SetState(ImageBar->ElementsShow().Contains(entry.Element) ? cksChecked : cksUnChecked);
    }
    LBEleShow->OnValidateState = [this](TObject*, TQzStateItem* item) { LBEleShowValidateState(item); };

    EdSize = Add<TQzEdit>(this, "EdSize", {480, 130, 552, 154});
    EdSize->SetDataType(dtyInteger);
    // The bar's type box says "(Empty)" in the language too.
    FollowLanguage(*this, [this] {
        EdSize->ILabel()->SetCaption(UserCaption(148, "Size"));
        ImageBar->UpdateState();
    });
    EdSize->OnValidate = [this](TObject*) { EdSizeValidate(); };
    // The first width shown comes from the bar itself, not from the 220 its bounds ask for (236 -
    // 16).
    ShowBarWidth();

    CBShape = AddEnumCombo(this, "CBShape", {420, 162, 552, 186}, "Shape", TQzButtonShape::StaticClass(), "Shape",
                           ImageBar->Buttons()->Shape()->Shape(),
                           [this](Integer v) { ImageBar->Buttons()->Shape()->SetShape(TQzShapes(v)); });
    CBShadow = AddCheck(this, "CBShadow", {260, 200, 276, 216}, "Shadow", 90, ImageBar->Shadow(),
                        [this](bool c) { ImageBar->SetShadow(c); });
    CBFlat = AddCheck(this, "CBFlat", {260, 228, 276, 244}, "Flat", -1, ImageBar->Buttons()->Flat(),
                      [this](bool c) { ImageBar->Buttons()->SetFlat(c); });
    SBHelp = Add<TQzSpeedButton>(this, "SBHelp", {520, 290, 552, 322});
    SBHelp->SetCaption("?");
    SBHelp->OnClick = [](TObject*) { ShowHelpTextId("FixImages", HelpImageId, "User", HelpTextId); };
}

void TFrImageBar1::LBEleShowValidateState(TQzStateItem* item) {
    const auto element = TQzImageBarElement(item->ValueAsInteger());
    // The set is copied, one element is changed and the whole set is written back, so the other
    // elements stay as they were.
    TQzImageBarElementsShow shown = ImageBar->ElementsShow();
    if (item->State() == cksChecked) shown.Include(element);
    else shown.Exclude(element);
    ImageBar->SetElementsShow(shown);
    // Another set of elements may leave the bar with another width, so the edit is filled again.
    ShowBarWidth();
}

// The bar may take another width than the one asked for; the edit shows what it took.
void TFrImageBar1::EdSizeValidate() {
    ImageBar->SetWidth(ValueAsInteger(EdSize->Value(), ImageBar->Width()));
    ShowBarWidth();
}

// Goes one way, from bar to edit; call it after anything that can change the bar's width.
void TFrImageBar1::ShowBarWidth() { EdSize->SetValue(Variant(Integer(ImageBar->Width()))); }
