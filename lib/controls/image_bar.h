#pragma once
// TQzImageBar: a small tool bar bound to one image control. A type label says
// what the image holds; three buttons load a picture from a file, save it to
// a file and clear it, enabled from the state of the image. The image tells
// the bar whenever its picture, state or settings change.
#include <memory>

#include "lib/panels/navigator.h"
#include "platform/rtl/set.h"

class TQzBasicLabel;
class TQzImageHost;
class TQzMemoryLabel;
class TQzNavigatorButtons;
class TQzNavigatorLabels;
class TQzSetColor;

enum TQzImageBarElement { iesType, iesLoadImage, iesSaveImage, iesClearImage };
QZ_ENUM_NAMES(TQzImageBarElement, iesType, iesLoadImage, iesSaveImage, iesClearImage)
using TQzImageBarElementsShow = TSet<TQzImageBarElement>;

using TQzLoadEvent = TEvent<void(TObject* Sender, String& AFileName)>;

class TQzImageBar : public TQzNavigator {
    QZ_OBJECT(TQzImageBar, TQzNavigator)
public:
    explicit TQzImageBar(TComponent* owner);
    ~TQzImageBar() override;

    // An image control (TQzCustomImage or TQzCustomFocusImage), or nil.
    TComponent* Image() const { return FImage; }
    void SetImage(TComponent* value);
    // The image went away or was taken by another bar.
    void ForgetImage();

    TQzImageBarElementsShow ElementsShow() const { return FElementsShow; }
    void SetElementsShow(TQzImageBarElementsShow value);
    TQzNavigatorButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzNavigatorButtons* value);
    TQzNavigatorLabels* Labels() const { return FLabels.get(); }
    void SetLabels(TQzNavigatorLabels* value);
    Integer TypeWidth() const { return FTypeWidth; }
    void SetTypeWidth(Integer value);
    bool SyncState() const { return FSyncState; }
    void SetSyncState(bool value);
    bool AlwaysSave() const { return FAlwaysSave; }
    void SetAlwaysSave(bool value);
    const String& HintLoad() const { return FHintLoad; }
    void SetHintLoad(const String& value);
    const String& HintSave() const { return FHintSave; }
    void SetHintSave(const String& value);
    const String& HintClear() const { return FHintClear; }
    void SetHintClear(const String& value);
    TQzMemoryLabel* HintLoadId() const { return FHintLoadId.get(); }
    void SetHintLoadId(TQzMemoryLabel* value);
    TQzMemoryLabel* HintSaveId() const { return FHintSaveId.get(); }
    void SetHintSaveId(TQzMemoryLabel* value);
    TQzMemoryLabel* HintClearId() const { return FHintClearId.get(); }
    void SetHintClearId(TQzMemoryLabel* value);

    void UpdateState() override;

    TQzLoadEvent BeforeLoad;
    TQzLoadEvent AfterLoad;
    TQzLoadEvent BeforeSave;
    TQzLoadEvent AfterSave;
    TNotifyEvent BeforeClear;
    TNotifyEvent AfterClear;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    int GetElementCount() override { return 4; }
    TControl* CreateElement(int index) override;
    void UpdateElement(int index, TControl* element) override;
    void ElementClick(int index, TObject* sender) override;
    void LinkNotify(Integer code, void* data) override;

private:
    TQzImageHost* Host() const;
    // The image has no field, or a BLOB field.
    bool FieldOK() const;
    void UpdateButton(int index, TControl* element);
    void UpdateTypeLabel(TControl* element);
    String TypeText() const;
    void LoadClick(TQzImageHost& host);
    void SaveClick(TQzImageHost& host);
    void ClearClick(TQzImageHost& host);

    TComponent* FImage = nullptr;
    TQzImageBarElementsShow FElementsShow{iesType, iesLoadImage, iesSaveImage, iesClearImage};
    std::unique_ptr<TQzNavigatorButtons> FButtons;
    std::unique_ptr<TQzNavigatorLabels> FLabels;
    Integer FTypeWidth = 60;
    bool FSyncState = true;
    bool FAlwaysSave = false;
    String FHintLoad;
    String FHintSave;
    String FHintClear;
    std::unique_ptr<TQzMemoryLabel> FHintLoadId;
    std::unique_ptr<TQzMemoryLabel> FHintSaveId;
    std::unique_ptr<TQzMemoryLabel> FHintClearId;
};

// An element bar's label as its Labels group dresses it: a sunken frame
// around `value`, `width` wide and as high as `sample` measures, at most
// `maxHeight`.
void DressElementBarLabel(TQzBasicLabel& label, const TQzNavigatorLabels& looks, const String& value, bool enabled,
                          Integer width, Integer maxHeight, const String& sample);
