/*
 * Moves colours between a picker's list and the colour set behind the sample label: one function
 * writes a picked colour into the set, another finds the entry that matches it. The page classes
 * add only their bounds and, for the list box, an option for automatic columns.
 */
#include "programs/controltour/pages/wd_colour_pickers.h"

#include "lib/foundation/packages/set_lists.h"
#include "platform/graphics/colors.h"

QZ_DEFINE_CLASS(TFrCBColors1)
QZ_DEFINE_CLASS(TFrLBColors1)

void ApplyPickedColour(TQzLabel& label, Integer which, const Variant& colourIdent) {
    // The list's "[Custom]" names no colour until the colour dialog gave it one.
    TColor colour = clWhite;
    // A null value or an entry without a colour leaves the set as it was; the white above is never
    // applied.
    if (VarIsNull(colourIdent) || !TryListItemColor(colourIdent.AsString(), colour)) return;
    TQzSetColor* reference = which == 0 ? label.Text()->SetColText() : label.Text()->SetColShadow();
    TQzPkgDisplaySetColor* set = reference->GetSet();
    if (!set) return;
    set->SetColor(colour);
    label.Invalidate();
}

Integer ItemOfSetColour(const TQzStateItems& items, TQzSetColor& reference) {
    const TQzPkgDisplaySetColor* set = reference.GetSet();
    // Without a set the answer is 0, or -1 when the list is empty too.
    if (!set) return items.Count() > 0 ? 0 : -1;
    // Named colours only: the list's own entries (a custom colour) name none.
    for (Integer i = 0; i < items.Count(); ++i)
        if (TColor colour; IdentToColor(items.Items(i)->Value(), colour) && colour == set->Color()) return i;
    return -1;
}

void ShowColourIdents(TQzCBColors& picker, bool shown) {
    picker.DownList()->SetShowValues(shown);
    picker.SetShowValues(shown);
}

void ShowColourIdents(TQzLBColors& picker, bool shown) { picker.SetShowValues(shown); }

TFrCBColors1::TFrCBColors1(TComponent* owner)
    : TCtColourComboPage(owner, "TQzCBColors", "CBColors", {10, 30, 300, 54}) {}

TFrLBColors1::TFrLBColors1(TComponent* owner)
    : TCtColourListPage(owner, "TQzLBColors", "LBColors", {10, 30, 300, 420}) {
    CBAutoColumns = AddCheck("CBAutoColumns", "AutoColumns", -1, {320, 330, 340, 350});
}

void TFrLBColors1::DoCreate() {
    WireAutoColumns(*CBAutoColumns, *Picker, 200);
    TCtColourListPage::DoCreate();
}
