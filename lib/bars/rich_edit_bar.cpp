/*
 * Ties a text bar to one rich edit control. It gives the inherited bar the order and looks of its
 * elements, and answers the bar's questions about state, content and location by passing them on
 * to the rich edit. SetRichEdit and the destructor keep both sides of the link in step, so neither
 * is left pointing at the other after a change.
 */
#include "lib/bars/rich_edit_bar.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzRichEditBar, TQzCustomTextBar) {
    prop("RichEdit", &T::RichEdit, &T::SetRichEdit);
    prop("ElementsShow", &T::ElementsShow, &T::SetElementsShow)
        .def(TQzRichEditBarElementsShow{resLocation, resLoadText, resSaveText, resEdit, resClearText});
    prop("HintEdit", &T::HintEdit, &T::SetHintEdit).def("");
    prop("HintEditId", &T::HintEditId, &T::SetHintEditId);
}

namespace {

// The constant exists for its initializer, which registers the class during static initialization.
const bool richEditBarRegistered = [] {
    RegisterClass(TQzRichEditBar::StaticClass());
    return true;
}();

}  // namespace

TQzRichEditBar::TQzRichEditBar(TComponent* owner) : TQzCustomTextBar(owner) { CreateElements(); }

TQzRichEditBar::~TQzRichEditBar() {
    // The rich edit must forget the bar and stop notifying it, or it would later call into a
    // destroyed object.
    if (FRichEdit) {
        FRichEdit->DetachBar();
        FRichEdit->RemoveFreeNotification(this);
    }
    FRichEdit = nullptr;
}

void TQzRichEditBar::SetRichEdit(TQzCustomRichEdit* value) {
    if (value == FRichEdit) return;
    // FRichEdit still names the previous control while the new one attaches; Rebind runs last,
    // when the link is complete, and gets both. Null just detaches.
    TQzCustomRichEdit* previous = FRichEdit;
    if (previous) previous->DetachBar();
    // The rich edit makes the bar it had let go before it takes this one.
    if (value) value->AttachBar(this);
    FRichEdit = value;
    Rebind(previous, value);
}

void TQzRichEditBar::SetElementsShow(TQzRichEditBarElementsShow value) {
    if (value == FElementsShow) return;
    FElementsShow = value;
    Changed();
}

void TQzRichEditBar::SetHintEditId(TQzMemoryLabel* value) { HintIdOf(tekEdit)->Assign(value); }

// Fixes the order of the elements. The index is not checked and must be 0 to 4.
TQzTextBarElementKind TQzRichEditBar::KindAt(int index) const {
    static const TQzTextBarElementKind kinds[] = {tekLocation, tekLoad, tekSave, tekEdit, tekClear};
    return kinds[index];
}

const TQzTextBarButtonLook& TQzRichEditBar::LookOf(TQzTextBarElementKind kind) const {
    static const TQzTextBarButtonLook looks[] = {
        {tekLoad, 37, 30}, {tekSave, 38, 31}, {tekEdit, 68, 39}, {tekClear, 39, 32}};
    // A kind without a row, such as tekLocation, gets the first row, that of tekLoad. The table is
    // static, so the returned reference stays valid.
    for (const TQzTextBarButtonLook& look : looks)
        if (look.Kind == kind) return look;
    return looks[0];
}

// Null while no rich edit is set. The methods below that go through FRichEdit do not test it, so
// they may be called only when this is not null.
TComponent* TQzRichEditBar::Control() const { return FRichEdit; }
// The loaded state is part of what the rich edit calls editable.
bool TQzRichEditBar::ControlMayChange() { return FRichEdit->CanEdit(); }
bool TQzRichEditBar::ControlLoaded() const { return FRichEdit->IsLoadedText(); }
bool TQzRichEditBar::ControlHasLines() const { return FRichEdit->Lines()->Count() > 0; }
String TQzRichEditBar::ControlLocation() const { return FRichEdit->GetLocationText(); }
TObject* TQzRichEditBar::ControlField() { return FRichEdit->GetField(); }

TQzBlob* TQzRichEditBar::ControlBlob() const { return FRichEdit->Blob(); }
const String& TQzRichEditBar::ControlRegistryDirectory() const { return FRichEdit->RegistryDirectory(); }
// The rich edit's own clear empties it without starting an edit.
void TQzRichEditBar::ClearControl() { FRichEdit->Clear(); }
void TQzRichEditBar::EditControl() { FRichEdit->ExecuteEditor(SyncState()); }

const TQzTextFiles& TQzRichEditBar::Files() const { return RichTextFiles(); }
