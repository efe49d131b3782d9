/*
 * Builds the scroll buttons of a page control's tab strip, taking their look from its settings
 * once at creation and sending their clicks back to it.
 */
#include "lib/controls/page_scroll_button.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "platform/windows/messages.h"

QZ_DEFINE_CLASS(TQzSB)

void TQzSB::WndProc(TMessage& message) {
    // A nonzero answer lets the button handle the mouse itself in the form designer instead of
    // being selected there.
    if (message.Msg == CM_DESIGNHITTEST) {
        message.Result = 1;
        return;
    }
    inherited::WndProc(message);
}

TQzSB* NewPageScrollButton(TQzCustomPageControl* pages, bool back) {
    const TQzScrollButtons* look = pages->ScrollButtons();
    auto* button = new TQzSB(pages);
    button->Link().SetActive(false);
    button->Repeats()->SetActive(true);
    button->SetFlat(look->Flat());
    button->Image()->SetVisible(look->DefaultDraw());
    button->Shape()->SetBorderStyle(look->BorderStyle());
    button->Shape()->Brush()->SetSetBackGround(look->SetBackGround());
    button->Shape()->Pen()->Assign(look->Pen());
    // The handlers hold a bare `pages` pointer; the page control owns the button, so the button
    // does not outlive it.
    if (back) button->OnClick = [pages](TObject* sender) { pages->ScrollTabsBack(sender); };
    else button->OnClick = [pages](TObject* sender) { pages->ScrollTabsForward(sender); };
    const bool vertical = pages->TabsPosition() == tapLeft || pages->TabsPosition() == tapRight;
    const TQzBasicShape* shape =
        vertical ? (back ? look->ButtonUp() : look->ButtonDown()) : (back ? look->ButtonLeft() : look->ButtonRight());
    button->Shape()->SetShape(shape->Shape());
    button->Shape()->SetReflection(shape->Reflection());
    button->Shape()->SetOrientation(shape->Orientation());
    // Images 71 and 72 go with up and down, 73 and 74 with left and right, and must stay in step
    // with the shape chosen above.
    button->Image()->Image()->SetImage("System", vertical ? (back ? 71 : 72) : (back ? 73 : 74));
    button->SetParent(pages);
    return button;
}
