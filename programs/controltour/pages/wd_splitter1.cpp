#include "programs/controltour/pages/wd_splitter1.h"

#include "lib/controls/label.h"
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
    pyramid->Shape()->SetShape(shaPyramid);
    pyramid->Text()->SetAngle(20);
    QzSplitter1 = Add<TQzSplitter>("QzSplitter1", {220, 0, 226, 440});
    QzSplitter1->SetAlign(alLeft);
    PanelClient = Add<TQzPanel>("PanelClient", {226, 0, 640, 440});
    PanelClient->SetAlign(alClient);
    Add<TQzEdit>("QzEdit1", {20, 40, 300, 64}, PanelClient);
    Add<TQzEdit>("QzEdit2", {20, 90, 300, 114}, PanelClient);
    AddHelpButton(33, 7, {370, 390, 400, 420}, PanelClient);
}
