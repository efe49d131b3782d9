/*
 * Builds a fixed-size window in its constructor: a skinned frame, text labels placed on it, and a
 * panel of contact labels that each carry an address to open. The frame is made first, because the
 * labels and the contacts panel take it as their parent. The version label starts empty and gets
 * its text in DoCreate, before the base class runs its own creation step.
 */
#include "programs/controltour/forms/wd_about.h"

#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "lib/panels/move_form.h"
#include "programs/common/wd_splash.h"
#include "programs/controltour/forms/skinned_frame.h"
#include "programs/controltour/pages/cont_page.h"

QZ_DEFINE_CLASS(TFrAbout)

TFrAbout::TFrAbout(TComponent* owner) : TCtForm(owner) {
    SetName("FrAbout");
    SetCaption(UserCaption(-1, "About Lumatrix"));
    SetBorderStyle(bsNone);
    // The style gives the form a border that takes its room from the client:
    // the client is sized after it, so that the frame keeps its designed size.
    CForm->SetStyle(fmsDialog);
    SetClientWidth(463);
    SetClientHeight(316);
    CForm->SetRegisterOptions(reoNone);
    CForm->SetCaption(Caption());
    // Picture 136 shapes the window, and 130 and 129 are the close button up and pressed.
    TQzImageForm* frame = AddSkinnedFrame(*this, {"sb0015", false, "FixImages", 136, 130, 129});
    NewCtLabel(frame, "LabProduct", "Lumatrix Suite", -1, {30, 40, 300, 66});
    NewCtLabel(frame, "LabDemo", "Demo", -1, {30, 68, 200, 86});
    LabVersion = NewCtLabel(frame, "LabVersion", "", -1, {30, 88, 200, 106});
    TQzLabel* picture = NewCtLabel(frame, "LabPicture", "", -1, {330, 40, 430, 140});
    picture->Image()->SetVisible(true);
    // At the picture's own size, which fills the label.
    picture->Image()->SetWidth(96);
    picture->Image()->SetHeight(96);
    picture->Image()->Image()->SetImage("FixImages", 39);
    NewCtLabel(frame, "LabNotice", "A component library for Linux: every control skinned from packages.", -1,
               {30, 150, 440, 168});
    NewCtLabel(frame, "LabCredits1", "Controls, skins and packages", -1, {30, 172, 440, 190});
    NewCtLabel(frame, "LabCredits2", "by Orvanta", -1, {30, 192, 440, 210});

    auto* contacts = new TQzPanel(this);
    contacts->SetName("PanelContacts");
    contacts->SetParent(frame);
    contacts->SetBounds(30, 214, 400, 76);
    struct TCtAddress {
        const char* Name;
        const char* Text;
        const char* Execute;
    };
    static constexpr TCtAddress Addresses[] = {
        {"LabWeb", "www.orvanta.example", "https://www.orvanta.example"},
        {"LabInfo", "info@orvanta.example", "mailto:info@orvanta.example"},
        {"LabSupport", "support@orvanta.example", "mailto:support@orvanta.example"},
        {"LabSales", "sales@orvanta.example", "mailto:sales@orvanta.example"},
    };
    // Labels 17 high stand 18 apart, so the tops run 2, 20, 38, 56 and the last label ends at 73,
    // inside the panel's height of 76. A fifth entry would end at 91 and needs a taller panel.
    Integer top = 2;
    for (const TCtAddress& entry : Addresses) {
        // The text shown and the address opened are kept apart, since the address needs its https
        // or mailto prefix.
        NewCtLabel(contacts, entry.Name, entry.Text, -1, {8, top, 390, top + 17})->SetExecute(entry.Execute);
        top += 18;
    }
    CloseOnEscape();
}

void TFrAbout::DoCreate() {
    LabVersion->SetValue(Variant(String(DemoVersionText)));
    TCtForm::DoCreate();
}
