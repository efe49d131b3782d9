// The live values of a label: which kind forces which data type, the clock's
// timer, and the key texts that refresh lock-key labels when the language
// changes.
#include "lib/controls/label.h"
#include "lib/controls/lock_key_watch.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/timers.h"
#include "platform/rtl/exceptions.h"

void TQzCustomLabel::ApplyTypeInfo() {
    const TQzTypeInfo kind = TypeInfo();
    if (kind != timDateTime) FreeTimer();
    switch (kind) {
        case timNumLock: KeepKeyTexts(73, 0, false); break;
        case timCapsLock: KeepKeyTexts(74, 0, false); break;
        case timScrollLock: KeepKeyTexts(77, 0, false); break;
        case timInsertMode: KeepKeyTexts(75, 76, true); break;
        default: KeepKeyTexts(0, 0, false); break;
    }
    const bool watchesKeys = kind == timNumLock || kind == timCapsLock || kind == timScrollLock;
    if (!watchesKeys) FLockKeyWatcher.reset();
    else if (!FLockKeyWatcher) FLockKeyWatcher = std::make_unique<TQzLockKeyWatcher>();
    const bool listens = kind == timAutoHint;
    if (listens != FHintListener) {
        if (listens) RegisterHintListener(this);
        else UnregisterHintListener(this);
        FHintListener = listens;
    }
    if (kind == timDefault || kind == timAutoHint) {
        if (!ValueId()->IsDefined() && !MessageId()->IsDefined() && !TextId()->IsDefined()) return;
        try {
            SetValue(String());
        } catch (const Exception&) {
            // A package text that the type cannot take is shown as text.
            SetDataType(dtyString);
            SetValue(String());
        }
        return;
    }
    if (kind == timDateTime) StartClock();
    // The live kind forces the type; the value is read live at once.
    SetDataType(DataType());
    SetValue(String());
}

void TQzCustomLabel::KeepKeyTexts(Integer firstId, Integer secondId, bool both) {
    const TNotifyEvent changed = [this](TObject* sender) { SubObjectChanged(sender); };
    if (firstId == 0) FKeyText1.reset();
    else if (!FKeyText1) {
        FKeyText1 = std::make_unique<TQzMemoryLabel>("System", true, firstId);
        FKeyText1->OnChange = changed;
    }
    if (!both) FKeyText2.reset();
    else if (!FKeyText2) {
        FKeyText2 = std::make_unique<TQzMemoryLabel>("System", true, secondId);
        FKeyText2->OnChange = changed;
    }
}

void TQzCustomLabel::StartClock() {
    if (!FTimer) {
        FTimer = std::make_unique<TQzTimer>(nullptr);
        FTimer->OnTimer = [this](TObject*) { ClockTick(); };
    }
    FTimer->SetInterval(ClockTickInterval(MaskInfo().Second));
    FTimer->SetEnabled(true);
}

void TQzCustomLabel::ClockTick() {
    if (!MaskInfo().Second) FTimer->SetInterval(ClockTickInterval(false));
    SetValue(String());
}

void TQzCustomLabel::FreeTimer() { FTimer.reset(); }
