/*
 * Shows four bit buttons on the left and, on the right, options that change them while the page is
 * open. The buttons are made first because each enum list and the shadow check box open with a
 * value read from one of them. A choice arrives as a plain integer, is cast back to its enum where
 * there is one, and goes straight to the button. Layout, text and shadow options act on QzBitBtn2,
 * and the kind acts on QzBitBtn4 through CBKindValidate.
 */
#include "programs/controltour/pages/wd_bit_btn1.h"

#include "lib/controls/button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/controls/check_box.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/lists/combo_box.h"

QZ_DEFINE_CLASS(TFrBitBtn1)

TFrBitBtn1::TFrBitBtn1(TComponent* owner) : TContPage(owner, "FrBitBtn1", "TQzBitBtn (1)", 560, 330) {
    QzBitBtn1 = Add<TQzBitBtn>(this, "QzBitBtn1", {16, 16, 176, 52});
    QzBitBtn1->SetCaption("BitBtn");
    QzBitBtn2 = Add<TQzBitBtn>(this, "QzBitBtn2", {16, 64, 176, 164});
    QzBitBtn2->SetCaption("MultiLine Image BitBtn");
    // Its picture is what the image layout option moves about.
    QzBitBtn2->Image()->Image()->SetImage("FixImages", 60);
    QzBitBtn3 = Add<TQzBitBtn>(this, "QzBitBtn3", {16, 176, 176, 212});
    QzBitBtn3->SetCaption("Gradient BitBtn");
    QzBitBtn3->SetBackGround()->SetName("sb0017");
    QzBitBtn4 = Add<TQzBitBtn>(this, "QzBitBtn4", {16, 224, 176, 260});
    // The kind comes before the modal result, because setting a kind would overwrite a result set
    // earlier. CBKindValidate keeps the same order.
    QzBitBtn4->SetKind(bkiIgnore);
    QzBitBtn4->SetModalResult(mrNone);

    // The class and property name tell the list which enum values to offer, and the button's
    // present kind is the one shown at first.
    CBKind = AddEnumCombo(this, "CBKind", {400, 16, 552, 40}, "Kind", TQzBitBtn::StaticClass(), "Kind",
                          QzBitBtn4->Kind(), [this](Integer v) { CBKindValidate(v); });
    CBImageLayout = AddEnumCombo(this, "CBImageLayout", {400, 48, 552, 72}, "Image layout",
                                 TQzButtonImage::StaticClass(), "Layout", QzBitBtn2->Image()->Layout(),
                                 [this](Integer v) { QzBitBtn2->Image()->SetLayout(TQzInternalControlLayout(v)); });
    CBTextAlignment = AddEnumCombo(this, "CBTextAlignment", {400, 80, 552, 104}, "Text alignment",
                                   TQzButtonText::StaticClass(), "Alignment", QzBitBtn2->Text()->Alignment(),
                                   [this](Integer v) { QzBitBtn2->Text()->SetAlignment(TQzAlignment(v)); });
    CBBorderStyle = AddEnumCombo(this, "CBBorderStyle", {400, 112, 552, 136}, "BorderStyle", TQzBitBtn::StaticClass(),
                                 "BorderStyle", QzBitBtn2->BorderStyle(), [this](Integer v) {
                                     // The list opens with the style of QzBitBtn2, but a choice
                                     // goes to the first three buttons alike. QzBitBtn4 keeps its
                                     // own border, so it shows the effect of the kind only.
                                     for (TQzBitBtn* button : {QzBitBtn1, QzBitBtn2, QzBitBtn3})
                                         button->SetBorderStyle(TQzBorderStyle(v));
                                 });
    CBTextAngle = AddNumberCombo(this, "CBTextAngle", {400, 144, 552, 168}, "Text angle", -1, {0, 45, 90, 180, 270}, 0,
                                 [this](Integer v) { QzBitBtn2->Text()->SetAngle(v); });
    CBTextWidth = AddNumberCombo(this, "CBTextWidth", {400, 176, 552, 200}, "Text width", -1, {0, 50, 100, 150}, 0,
                                 [this](Integer v) { QzBitBtn2->Text()->SetWidth(v); });
    CBShadow = AddCheck(this, "CBShadow", {300, 216, 316, 232}, "Shadow", 90, QzBitBtn2->Shadow(),
                        [this](bool c) { QzBitBtn2->SetShadow(c); });
}

// A kind brings its own modal result, which would close the page it stands on.
void TFrBitBtn1::CBKindValidate(Integer kind) {
    // The cast relies on the list handing over an ordinal of TQzButtonKind, as the enum list made
    // in the constructor does.
    QzBitBtn4->SetKind(TQzButtonKind(kind));
    QzBitBtn4->SetModalResult(mrNone);
}
