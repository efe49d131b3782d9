/*
 * Lays out a left-aligned panel, a splitter and a client panel that takes the remaining width, so
 * moving the splitter trades width between the two panels. The left one holds a pyramid-shaped
 * label; the right one holds two edits and a help button, which are placed again on each resize.
 */
#include "programs/controltour/pages/wd_splitter1.h"

#include <algorithm>

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/references/set_references.h"
#include "lib/entry/edit.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/splitter.h"

QZ_DEFINE_CLASS(TFrSplitter1)

TFrSplitter1::TFrSplitter1(TComponent* owner) : TCtEditPage(owner, "TQzSplitter") {
    PanelLeft = Add<TQzPanel>("PanelLeft", {0, 0, 220, 440});
    PanelLeft->SetAlign(alLeft);
    auto* pyramid = Add<TQzLabel>("QzLabel1", {20, 60, 200, 260}, PanelLeft);
    pyramid->SetValue(Variant(String("Splitter")));
    // The pyramid fills its box, whatever the length of its text.
    pyramid->SetAutoSize(false);
    // Gives the same box as the rectangle above, 180 wide and 200 high, again, because auto-sizing
    // may have changed it before it was switched off.
    pyramid->SetBounds(20, 60, 180, 200);
    pyramid->Shape()->SetShape(shaPyramid);
    pyramid->Shape()->SetVisible(true);
    pyramid->Shape()->Brush()->SetBackGround()->SetName("sb0014");
    pyramid->Text()->SetAngle(20);
    QzSplitter1 = Add<TQzSplitter>("QzSplitter1", {220, 0, 226, 440});
    QzSplitter1->SetAlign(alLeft);
    PanelClient = Add<TQzPanel>("PanelClient", {226, 0, 640, 440});
    PanelClient->SetAlign(alClient);
    auto* edit1 = Add<TQzEdit>("QzEdit1", {20, 40, 300, 64}, PanelClient);
    auto* edit2 = Add<TQzEdit>("QzEdit2", {20, 90, 300, 114}, PanelClient);
    TQzSpeedButton* help = AddHelpButton(33, 7, {370, 390, 400, 420}, PanelClient);
    // The edits and the help button follow the client side as the splitter moves.
    PanelClient->OnResize = [edit1, edit2, help, panel = PanelClient](TObject*) {
        // A panel 414 wide gives edits of 374, leaving 20 on either side; below 60 the width stays
        // at 20.
        const Integer width = std::max<Integer>(panel->Width() - 40, 20);
        for (TQzEdit* edit : {edit1, edit2}) edit->SetWidth(width);
        // At 414 this gives 370, the button's starting position; a panel narrower than 44 keeps it
        // at 0.
        help->SetLeft(std::max<Integer>(panel->Width() - 44, 0));
    };
}
