#pragma once
// TQzCustomLabel: the label as a component of the library. Its link puts it
// in the deferred load and lets it hear language, locale, setup and lock-key
// notifications; it can show a live value (lock keys, insert mode, the
// clock, the program file's date, size and version strings, the hint) kept
// fresh by a timer or by those notifications; a click can open a document
// or address with the desktop (Execute); its value is stored in form files
// as "xValue"; and it carries a caption label of its own, hidden at first.
// TQzLabel publishes it.
#include <memory>

#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/label_clock.h"
#include "lib/foundation/values/data_type_conversions.h"

class TQzLinkEvt;
class TQzLockKeyWatcher;
class TQzTimer;

class TQzCustomLabel : public TQzBasicLabel {
    QZ_OBJECT(TQzCustomLabel, TQzBasicLabel)
public:
    explicit TQzCustomLabel(TComponent* owner);
    ~TQzCustomLabel() override;

    TQzLinkEvt& Link() const { return *FLink; }
    void BeginLinkUpdate();
    void EndLinkUpdate();
    bool IsLinkUpdating() const;

    TQzILabel* ILabel() const { return FILabel.get(); }
    void SetILabel(TQzILabel* value);
    TQzSingleLabel* CaptionLabel() const { return FCaptionLabel; }
    const String& Execute() const { return FExecute; }
    void SetExecute(const String& value) { FExecute = value; }
    // The live-value timer; nil unless the label shows the clock.
    TQzTimer* LiveTimer() const { return FTimer.get(); }

    void SubObjectChanged(TObject* sender) override;
    void ApplyTypeInfo() override;
    void UpdateState() override;
    void SetName(const String& value) override;

    // Whether the caption is shown: asked for, and the label visible by its
    // privilege (or the form designed).
    bool CaptionShown() const;

    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    void Loaded() override;
    void DefineProperties(TFiler& filer) override;
    void Click() override;
    bool TakesMouse() override;
    void BoundsChanged() override;

private:
    void LinkNotify(Integer code, void* param);
    void CaptionChanged();
    void ShowCaption();
    void HideCaption();
    void ReadStoredValue(TReader& reader);
    void WriteStoredValue(TWriter& writer);
    bool StoredValueWritten(const TPersistent* ancestor) const;
    void StartClock();
    void ClockTick();
    void FreeTimer();
    void KeepKeyTexts(Integer firstId, Integer secondId, bool both);

    std::unique_ptr<TQzLinkEvt> FLink;
    TQzSingleLabel* FCaptionLabel;
    std::unique_ptr<TQzLabelILabel> FILabel;
    std::unique_ptr<TQzTimer> FTimer;
    std::unique_ptr<TQzMemoryLabel> FKeyText1;
    std::unique_ptr<TQzMemoryLabel> FKeyText2;
    // Held while the label shows a lock key: the watch runs without a status bar too.
    std::unique_ptr<TQzLockKeyWatcher> FLockKeyWatcher;
    String FExecute;
    bool FHintListener = false;
};

// Lets the element bars show, hide, enable and route the clicks of labels.
void InstallLabelElements();

class TQzLabel : public TQzCustomLabel {
    QZ_OBJECT(TQzLabel, TQzCustomLabel)
public:
    explicit TQzLabel(TComponent* owner) : TQzCustomLabel(owner) {}
};
