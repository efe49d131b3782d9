/*
 * Builds eight sample buttons from a table of kinds, then three option controls that restyle them
 * while the page is open. The constructor runs in a fixed order: the buttons are made first, the
 * two that later code needs are looked up by name, and the combos then read their opening values
 * from those two. The focus style and shadow handlers go through BitButtons(), while the default
 * style handler touches the default button alone.
 */
#include "programs/controltour/pages/wd_bit_btn2.h"

#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/lists/combo_box.h"

QZ_DEFINE_CLASS(TFrBitBtn2)

namespace {

// QzBitBtn10 to QzBitBtn17, two columns of four; the last is the default one.
// Their kinds give them the library's pictures and its captions in the
// chosen language.
constexpr TQzButtonKind FocusSampleButtons[] = {
    bkiYes, bkiNo, bkiAbort, bkiRetry, bkiIgnore, bkiHelp, bkiCancel, bkiOK,
};
constexpr Integer FirstFocusSample = 10;

}  // namespace

TFrBitBtn2::TFrBitBtn2(TComponent* owner) : TContPage(owner, "FrBitBtn2", "TQzBitBtn (2)", 560, 330) {
    Integer index = 0;
    for (TQzButtonKind kind : FocusSampleButtons) {
        // The columns fill downwards: index 5 gives left 16 + 1 * 170 = 186 and top 16 + 1 * 52 =
        // 68, for QzBitBtn15.
        const Integer left = 16 + (index / 4) * 170;
        const Integer top = 16 + (index % 4) * 52;
        auto* button = Add<TQzBitBtn>(this, "QzBitBtn" + std::to_string(FirstFocusSample + index),
                                      {left, top, left + 150, top + 40});
        button->SetKind(kind);
        // Samples of a look: pressing one must not close the page.
        button->SetModalResult(mrNone);
        // Set after SetKind, so these values have the last word over anything the kind brings
        // along.
        button->SetDefault(false);
        button->SetCancel(false);
        ++index;
    }
    QzBitBtn10 = As<TQzBitBtn>(FindComponent("QzBitBtn10"));
    QzBitBtn17 = As<TQzBitBtn>(FindComponent("QzBitBtn17"));
    // Has to follow the loop, which clears the default flag on each button.
    QzBitBtn17->SetDefault(true);
    QzBitBtn17->SetDefaultStyle(fcsOutLine);

    CBFocusStyle = AddEnumCombo(this, "CBFocusStyle", {400, 16, 552, 40}, "FocusStyle", TQzBitBtn::StaticClass(),
                                "FocusStyle", QzBitBtn10->FocusStyle(), [this](Integer v) {
                                    for (TQzBitBtn* button : BitButtons()) button->SetFocusStyle(TQzFocusStyle(v));
                                });
    CBDefaultStyle = AddEnumCombo(this, "CBDefaultStyle", {400, 48, 552, 72}, "DefaultStyle", TQzBitBtn::StaticClass(),
                                  "DefaultStyle", QzBitBtn17->DefaultStyle(),
                                  [this](Integer v) { QzBitBtn17->SetDefaultStyle(TQzFocusStyle(v)); });
    CBShadow = AddCheck(this, "CBShadow", {400, 88, 416, 104}, "Shadow", 90, false, [this](bool c) {
        for (TQzBitBtn* button : BitButtons()) button->SetShadow(c);
    });
}

// Scans the components at each call instead of keeping a list; the combos and the check box fail
// the cast and are skipped.
std::vector<TQzBitBtn*> TFrBitBtn2::BitButtons() const {
    std::vector<TQzBitBtn*> buttons;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = As<TQzBitBtn>(Components(i))) buttons.push_back(button);
    return buttons;
}
