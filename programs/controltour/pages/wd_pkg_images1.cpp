/*
 * Lays out a page on picture formats: texts above and below a row of star-shaped labels, one for
 * each format, and a button that opens a screenshot. The constructor builds it all; the only later
 * work is the button's click.
 */
#include "programs/controltour/pages/wd_pkg_images1.h"

#include "lib/controls/label.h"
#include "lib/panels/custom_panel.h"
#include "lib/controls/speed_button.h"
#include "lib/groups/shape_groups.h"

QZ_DEFINE_CLASS(TFrPkgImages1)

TFrPkgImages1::TFrPkgImages1(TComponent* owner) : TCtComponentPage(owner, "FrPkgImages1", "TQzPkgImages") {
    AddTexts({32, 33, 34}, {20, 10, 600, 50});
    // The formats follow the sentence that announces them.
    AddTexts({482}, {20, 130, 600, 160});
    static const char* const Formats[] = {"BMP", "ICO", "WMF", "EMF", "JPG"};
    int left = 40;
    for (const char* format : Formats) {
        auto* star = new TQzLabel(this);
        star->SetName("Lab" + String(format));
        star->SetParent(Panel());
        star->SetAutoSize(false);
        star->SetBounds(left, 165, 80, 80);
        star->SetValue(String(format));
        star->Mask()->SetText("%");
        star->Shape()->SetShape(shaStar);
        star->Shape()->SetVisible(true);
        // A step of 110 leaves 30 between stars 80 wide: the five start at 40, 150, 260, 370 and
        // 480, and the last ends at 560.
        left += 110;
    }
    AddTexts({35, 36, 37}, {20, 255, 600, 285});
    AddButton("SBScreenShot", "ScreenShot", 366, {240, 400, 380, 428})->OnClick = [this](TObject* sender) {
        SBScreenShotClick(sender);
    };
}

void TFrPkgImages1::SBScreenShotClick(TObject*) { ShowScreenshot({"PkgImages", 4, 368}); }
