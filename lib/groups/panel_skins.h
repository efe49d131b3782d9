#pragma once
// A window shaped and painted by a package image: the skin image of the
// active and of the inactive window, whether the window takes the region
// stored with the image, and the skin's shadow. Each owner publishes the
// part it uses.
#include <memory>

#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzMemoryImage;

class TQzCustomPanelSkin : public TPersistent {
    QZ_OBJECT(TQzCustomPanelSkin, TPersistent)
public:
    TQzCustomPanelSkin();
    ~TQzCustomPanelSkin() override;

    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    // The same image as Image, under the name of the skinned frames.
    TQzMemoryImage* ImageActivate() const { return FImage.get(); }
    void SetImageActivate(TQzMemoryImage* value) { SetImage(value); }
    TQzMemoryImage* ImageDeactivate() const { return FImageDeactivate.get(); }
    void SetImageDeactivate(TQzMemoryImage* value);
    bool WinRgn() const { return FWinRgn; }
    void SetWinRgn(bool value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    // 0 to 100.
    Integer SmoothSh() const { return FSmoothSh; }
    void SetSmoothSh(Integer value);
    // 0 and above.
    Integer MarginSh() const { return FMarginSh; }
    void SetMarginSh(Integer value);

    // Copies all six values without a report: the caller refreshes.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    std::unique_ptr<TQzMemoryImage> FImage;
    std::unique_ptr<TQzMemoryImage> FImageDeactivate;
    bool FWinRgn = true;
    bool FShadow = false;
    Integer FSmoothSh = 70;
    Integer FMarginSh = 5;
};

// The skin of panels and element bars.
class TQzPanelSkin : public TQzCustomPanelSkin {
    QZ_OBJECT(TQzPanelSkin, TQzCustomPanelSkin)
public:
    TQzPanelSkin() = default;
};

// The skin of a skinned form frame.
class TQzImageFormSkin : public TQzCustomPanelSkin {
    QZ_OBJECT(TQzImageFormSkin, TQzCustomPanelSkin)
public:
    TQzImageFormSkin() = default;
};

// The skin the library's own dialogs take from the configuration.
class TQzImageFormCommonSkin : public TQzCustomPanelSkin {
    QZ_OBJECT(TQzImageFormCommonSkin, TQzCustomPanelSkin)
public:
    TQzImageFormCommonSkin() = default;
};

// The skin of hint windows.
class TQzCfgHintsSkin : public TQzCustomPanelSkin {
    QZ_OBJECT(TQzCfgHintsSkin, TQzCustomPanelSkin)
public:
    TQzCfgHintsSkin() = default;
};
