#pragma once
// TQzCustomTextBar: what the memo bar and the rich-edit bar share. A location
// label shows the bound control's line count and caret; buttons load the
// text from a file, save it, clear it and (on the rich-edit bar) open the
// editor, enabled from the control's state. The control asks the bar to show
// its state again whenever its text, caret or state change.
#include <array>
#include <memory>

#include "lib/panels/navigator.h"
#include "lib/text_controls/text_bar.h"
#include "lib/text_controls/text_popup.h"

class TQzBlob;
class TQzMemoryLabel;
class TQzNavigatorButtons;
class TQzNavigatorLabels;

// The kinds of element a text bar is made of; a bar lists them in its order.
enum TQzTextBarElementKind { tekLocation, tekLoad, tekSave, tekEdit, tekClear };

// The "System" image and label of a button, and its hint slot.
struct TQzTextBarButtonLook {
    TQzTextBarElementKind Kind;
    Integer ImageId;
    Integer LabelId;
};

class TQzCustomTextBar : public TQzNavigator, public TQzTextBar {
    QZ_OBJECT(TQzCustomTextBar, TQzNavigator)
public:
    explicit TQzCustomTextBar(TComponent* owner);
    ~TQzCustomTextBar() override;

    TQzNavigatorButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzNavigatorButtons* value);
    TQzNavigatorLabels* Labels() const { return FLabels.get(); }
    void SetLabels(TQzNavigatorLabels* value);
    Integer LocationWidth() const { return FLocationWidth; }
    void SetLocationWidth(Integer value);
    bool SyncState() const { return FSyncState; }
    void SetSyncState(bool value);

    const String& HintLoad() const { return HintOf(tekLoad); }
    void SetHintLoad(const String& value) { SetHintOf(tekLoad, value); }
    const String& HintSave() const { return HintOf(tekSave); }
    void SetHintSave(const String& value) { SetHintOf(tekSave, value); }
    const String& HintClear() const { return HintOf(tekClear); }
    void SetHintClear(const String& value) { SetHintOf(tekClear, value); }
    TQzMemoryLabel* HintLoadId() const { return HintIdOf(tekLoad); }
    void SetHintLoadId(TQzMemoryLabel* value);
    TQzMemoryLabel* HintSaveId() const { return HintIdOf(tekSave); }
    void SetHintSaveId(TQzMemoryLabel* value);
    TQzMemoryLabel* HintClearId() const { return HintIdOf(tekClear); }
    void SetHintClearId(TQzMemoryLabel* value);

    void UpdateState() override;

    // ---- what the bound control asks of the bar ----
    void RefreshFromControl() override;
    void LetGoOfControl() override;

protected:
    // The bar's elements in order.
    virtual TQzTextBarElementKind KindAt(int index) const = 0;
    virtual const TQzTextBarButtonLook& LookOf(TQzTextBarElementKind kind) const = 0;
    virtual bool ShowsElement(int index) const = 0;

    // ---- the bound control, seen the same way on both bars ----
    virtual TComponent* Control() const = 0;
    // Forgets the control without telling it (it is going, or lets go).
    virtual void DropControl() = 0;
    virtual bool ControlMayChange() = 0;
    virtual bool ControlLoaded() const = 0;
    virtual bool ControlHasLines() const = 0;
    virtual String ControlLocation() const = 0;
    virtual TObject* ControlField() = 0;
    virtual TQzBlob* ControlBlob() const = 0;
    virtual const String& ControlRegistryDirectory() const = 0;
    virtual void ClearControl() = 0;
    virtual void EditControl() {}
    virtual const TQzTextFiles& Files() const = 0;

    // Binds `control` in the place of `current`: the free notifications
    // follow, and the bar lays out again.
    void Rebind(TComponent* current, TComponent* control);

    const String& HintOf(TQzTextBarElementKind kind) const { return FHints[kind]; }
    void SetHintOf(TQzTextBarElementKind kind, const String& value);
    TQzMemoryLabel* HintIdOf(TQzTextBarElementKind kind) const { return FHintIds[kind].get(); }

    void Notification(TComponent* component, TOperation operation) override;
    TControl* CreateElement(int index) override;
    void UpdateElement(int index, TControl* element) override;
    void ElementClick(int index, TObject* sender) override;

private:
    void UpdateButton(TQzTextBarElementKind kind, int index, TControl* element);
    bool ButtonEnabled(TQzTextBarElementKind kind);
    void UpdateLocation(TControl* element);
    String LocationText();
    void LoadClick();
    void SaveClick();
    void ClearClick();

    std::unique_ptr<TQzNavigatorButtons> FButtons;
    std::unique_ptr<TQzNavigatorLabels> FLabels;
    Integer FLocationWidth = 75;
    bool FSyncState = true;
    std::array<String, 5> FHints;
    std::array<std::unique_ptr<TQzMemoryLabel>, 5> FHintIds;
};
