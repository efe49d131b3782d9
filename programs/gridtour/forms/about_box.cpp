#include "programs/gridtour/forms/about_box.h"

#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "lib/panels/image_form_header.h"
#include "programs/gridtour/builder/shell_image_ids.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS(TFrAbout1)

namespace {

constexpr char ProductVersion[] = "V: 03.12.24";
// The display package's skin of the box's frame.
constexpr Integer AboutSkinImage = 7;

// The maker's web page and addresses; a click opens them with the desktop.
struct TAboutLink {
    const char* Name;
    const char* Caption;
    const char* Target;
};

constexpr TAboutLink AboutLinks[] = {
    {"LabWeb", "www.orvanta.example", "https://www.orvanta.example"},
    {"LabMailInfo", "info@orvanta.example", "mailto:info@orvanta.example"},
    {"LabMailSupport", "support@orvanta.example", "mailto:support@orvanta.example"},
    {"LabMailSales", "sales@orvanta.example", "mailto:sales@orvanta.example"},
};

}  // namespace

TFrAbout1::TFrAbout1(TComponent* owner) : TGtForm(owner) {
    SetName("FrAbout1");
    SetCaption("About");
    SetBorderStyle(bsNone);
    SetClientWidth(468);
    SetClientHeight(234);
    SetKeyPreview(true);
    CForm()->SetStyle(fmsNoBorder);
    CForm()->CaptionId()->SetLabel("User", 160);
    // The product names the box in the skin's band, beside its close button.
    NewGtLabel(this, "LabProduct", "Lumatrix Grid", {12, 5, 300, 27});
    NewGtLabel(this, "LabVer", ProductVersion, {24, 52, 300, 72});
    Integer top = 96;
    for (const TAboutLink& link : AboutLinks) {
        TQzLabel* label = NewGtLabel(this, link.Name, link.Caption, {24, top, 300, top + 20});
        label->SetExecute(link.Target);
        label->SetCursor(crHandPoint);
        top += 24;
    }
    NewGtLabel(this, "LabOrvanta", "Orvanta", {330, 200, 450, 224});
    TQzSpeedButton* close = NewGtButton(this, "SBClose", "", -1, {468 - 28, 5, 468 - 6, 27});
    close->Image()->Image()->SetImage("FixImages", ShellCloseImage);
    close->OnClick = [this](TObject*) { CloseBox(); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_ESCAPE) CloseBox();
    };
    auto* frame = new TQzImageForm(this);
    frame->SetName("QzImageForm1");
    frame->SetParent(this);
    frame->BeginUpdate();
    frame->Skin()->ImageActivate()->SetImage("User", AboutSkinImage);
    frame->Header()->SetVisible(false);
    frame->EndUpdate();
    while (ControlCount() > 1) (Controls(0) == frame ? Controls(1) : Controls(0))->SetParent(frame);
}

void TFrAbout1::CloseBox() {
    // The box is the only form of its list: the list ends with it. Closed
    // alone, the box would only hide and leave its list behind.
    if (TQzWindowsList* list = CForm()->WindowsList()) list->CloseAll();
    else CForm()->CloseForm(mrOk);
}
