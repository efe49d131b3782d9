/*
 * Passes a code between two stacked forms through the return value of a form's companion.
 * OfferValue sets it on the lower form and PositionOnValue moves a table to it; after an OK,
 * TakeReturnedValue applies the closed form's value to a data set. CanCloseForm stands apart and
 * holds a form open over pending changes.
 */
#include "programs/gridtour/forms/record_exchange.h"

#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "programs/gridtour/forms/gt_form.h"

namespace {

constexpr Integer PendingChangesMessage = 0;

}  // namespace

// Code 12 is offered as 12 alone, or as (12, 50) with label 50; a null field offers -1, which
// PositionOnValue skips.
void OfferValue(TGtForm& form, TField* field, Integer labelId) {
    const Integer code = field->IsNull() ? -1 : field->AsInteger();
    form.CForm()->SetReturnValue(labelId < 0 ? Variant(code) : VarArrayOf({Variant(code), Variant(labelId)}));
}

void PositionOnValue(const TGtForm* offering, TTable* table) {
    if (!offering || !table) return;
    const Variant& offered = offering->CForm()->ReturnValue();
    const Variant code = VarIsArray(offered) ? OfferedElement(offered, 0) : offered;
    if (VarIsNull(code) || VarIsEmpty(code) || code.AsInteger() < 0) return;
    table->FindNearest({code});
}

void TakeReturnedValue(const TQzCForm* closed, TDataSet* dataSet) {
    const TGtForm* form = GtFormOf(closed);
    if (!form || form->ModalResult() != mrOk || !dataSet) return;
    const Integer returnField = closed->ReturnField();
    if (returnField < 0) {
        PositionOnValue(form, dynamic_cast<TTable*>(dataSet));
        return;
    }
    // A field takes a value only while its data set is in edit state; the change is not posted
    // here.
    dataSet->Edit();
    dataSet->Fields(returnField)->SetValue(form->CForm()->ReturnValue());
}

bool CanCloseForm(TQzCForm* companion, TWinControl* focus) {
    if (!companion->HasPendingChanges()) return true;
    MessageBoxId(2, "User", PendingChangesMessage, {bkiOK}, bkiOK);
    if (focus && focus->CanFocus()) focus->SetFocus();
    return false;
}
