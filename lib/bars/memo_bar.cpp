/*
 * Connects a text bar to a memo: it supplies the kinds and looks of the bar's elements and hands
 * questions and commands on to the memo. Both sides are told of the link, so SetMemo and the
 * destructor detach the bar from the memo it leaves. Control may return nil; the other Control
 * methods and ClearControl need a memo to be set.
 */
#include "lib/bars/memo_bar.h"

#include "lib/text_controls/memo.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

QZ_PUBLISHED(TQzMemoBar, TQzCustomTextBar) {
    prop("Memo", &T::Memo, &T::SetMemo);
    prop("ElementsShow", &T::ElementsShow, &T::SetElementsShow)
        .def(TQzMemoBarElementsShow{mesLocation, mesLoadText, mesSaveText, mesClearText});
}

namespace {

// The flag exists for its initialiser, which registers the class during static initialisation.
const bool memoBarRegistered = [] {
    RegisterClass(TQzMemoBar::StaticClass());
    return true;
}();

}  // namespace

TQzMemoBar::TQzMemoBar(TComponent* owner) : TQzCustomTextBar(owner) { CreateElements(); }

TQzMemoBar::~TQzMemoBar() {
    if (FMemo) {
        FMemo->DetachBar();
        FMemo->RemoveFreeNotification(this);
    }
    FMemo = nullptr;
}

void TQzMemoBar::SetMemo(TQzCustomMemo* value) {
    if (value == FMemo) return;
    TQzCustomMemo* previous = FMemo;
    if (previous) previous->DetachBar();
    // The memo makes the bar it had let go before it takes this one.
    if (value) value->AttachBar(this);
    // Set before Rebind, so Control already returns the new memo while the bar rebinds; nil leaves
    // the bar without one.
    FMemo = value;
    Rebind(previous, value);
}

void TQzMemoBar::SetElementsShow(TQzMemoBarElementsShow value) {
    if (value == FElementsShow) return;
    FElementsShow = value;
    Changed();
}

TQzTextBarElementKind TQzMemoBar::KindAt(int index) const {
    static const TQzTextBarElementKind kinds[] = {tekLocation, tekLoad, tekSave, tekClear};
    // The index must lie between 0 and 3.
    return kinds[index];
}

const TQzTextBarButtonLook& TQzMemoBar::LookOf(TQzTextBarElementKind kind) const {
    static const TQzTextBarButtonLook looks[] = {{tekLoad, 37, 30}, {tekSave, 38, 31}, {tekClear, 39, 32}};
    // Every kind other than tekLoad and tekSave gets the tekClear look, tekLocation included.
    return kind == tekLoad ? looks[0] : kind == tekSave ? looks[1] : looks[2];
}

TComponent* TQzMemoBar::Control() const { return FMemo; }
bool TQzMemoBar::ControlMayChange() { return FMemo->CanModify(); }
bool TQzMemoBar::ControlLoaded() const { return FMemo->IsLoadedText(); }
bool TQzMemoBar::ControlHasLines() const { return FMemo->Lines()->Count() > 0; }
String TQzMemoBar::ControlLocation() const { return FMemo->GetLocationText(); }
TObject* TQzMemoBar::ControlField() { return FMemo->GetField(); }

TQzBlob* TQzMemoBar::ControlBlob() const { return FMemo->Blob(); }
const String& TQzMemoBar::ControlRegistryDirectory() const { return FMemo->RegistryDirectory(); }
// The memo's content adapter starts an edit before it empties the memo.
void TQzMemoBar::ClearControl() { FMemo->Blob()->Clear(); }

const TQzTextFiles& TQzMemoBar::Files() const { return MemoTextFiles(); }
