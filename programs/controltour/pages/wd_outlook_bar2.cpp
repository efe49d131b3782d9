#include "programs/controltour/pages/wd_outlook_bar2.h"

#include "lib/bars/outlook_bar.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/image_groups.h"
#include "platform/rtl/format.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrOutLookBar2)

namespace {

constexpr Integer BarOptionCount = 7;
constexpr Integer OptionsPerBarPage = 3;
constexpr Integer FirstBarOptionLabel = 291;
constexpr Integer BarOptionGroup = 1;
// The "User" label of the pages' captions, with the page's number and the count.
constexpr Integer PageOfLabel = 824;

String BarOptionCaption(Integer number) { return "Option number " + std::to_string(number); }

// Each option's picture of "FixImages", the same on its bar button and on its
// tagged button.
constexpr Integer BarOptionImages[BarOptionCount] = {53, 55, 57, 58, 59, 61, 94};

void ShowBarOptionImage(TQzSpeedButton& button, Integer number) {
    button.Image()->Image()->SetImage("FixImages", BarOptionImages[number - 1]);
}

}  // namespace

TFrOutLookBar2::TFrOutLookBar2(TComponent* owner) : TContPage(owner, "FrOutLookBar2", "TQzOutLookBar (2)", 560, 330) {
    OutLookBar1 = Add<TQzOutLookBar>(this, "OutLookBar1", {8, 8, 208, 322});
    constexpr Integer pageCount = (BarOptionCount + OptionsPerBarPage - 1) / OptionsPerBarPage;
    for (Integer p = 0; p < pageCount; ++p) {
        auto* page = new TQzOutLookBarPage(this);
        page->SetName("OutLookBarPage" + std::to_string(p + 1));
        page->SetOutLookBar(OutLookBar1);
        FollowLanguage(*this, [page, p] {
            page->SetCaption(Format(UserCaption(PageOfLabel, "Page: %d of %d"), {p + 1, pageCount}));
        });
        for (Integer i = 0; i < OptionsPerBarPage && p * OptionsPerBarPage + i < BarOptionCount; ++i) {
            const Integer number = p * OptionsPerBarPage + i + 1;
            auto* button =
                Add<TQzSpeedButton>(page, "SBOption" + std::to_string(number), {20, 10 + i * 50, 170, 50 + i * 50});
            CaptionByUserLabel(*button, BarOptionCaption(number), FirstBarOptionLabel + number - 1);
            button->SetGroupIndex(BarOptionGroup);
            ShowBarOptionImage(*button, number);
        }
        // The bar opens on its first page, with its options in view.
        if (p == 0) OutLookBar1->SetActivePage(page);
    }
    // The labels press the tagged buttons beside them, which share one parent and so one group.
    for (Integer number = 1; number <= BarOptionCount; ++number) {
        const Integer top = 8 + (number - 1) * 40;
        TQzLabel* label = AddLabel(this, "QzLabel" + std::to_string(number + 1), {240, top, 420, top + 32},
                                   BarOptionCaption(number), FirstBarOptionLabel + number - 1);
        label->SetTag(number);
        label->OnClick = [this](TObject* sender) { QzLabel2Click(sender); };
        auto* button = Add<TQzSpeedButton>(this, "QzSpeedButton" + std::to_string(number), {430, top, 462, top + 32});
        button->SetGroupIndex(BarOptionGroup);
        button->SetTag(number);
        // Its number says which option it stands for.
        button->SetCaption(std::to_string(number));
        ShowBarOptionImage(*button, number);
    }
}

void TFrOutLookBar2::QzLabel2Click(TObject* sender) {
    const auto* label = As<TComponent>(sender);
    if (!label) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* button = As<TQzSpeedButton>(Components(i));
        if (button && button->Tag() == label->Tag()) {
            button->SetDown(true);
            return;
        }
    }
}
