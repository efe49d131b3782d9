#pragma once
// TQzBasePanelSkin lets a package image paint the whole panel and cut its
// window to the image's shape; TQzCustomPanel keeps the caption label that
// the library places beside a data control in step with the panel; TQzPanel
// is the published panel.
#include <functional>
#include <memory>

#include "lib/foundation/runtime/placement.h"
#include "lib/panels/single_panel.h"

class TQzPanelSkin;
class TQzCustomPanel;
class Variant;

class TQzBasePanelSkin : public TQzSinglePanel {
    QZ_OBJECT(TQzBasePanelSkin, TQzSinglePanel)
public:
    explicit TQzBasePanelSkin(TComponent* owner);
    TQzBasePanelSkin(TComponent* owner, bool ncBorders, bool editBackground, bool focusFrame);
    ~TQzBasePanelSkin() override;

    TQzPanelSkin* Skin() const { return FSkin.get(); }
    void SetSkin(TQzPanelSkin* value);
    // A window region of this panel is set.
    bool HasRegion() const { return FRegionSet; }

protected:
    void PaintBackground(TCanvas& canvas) override;
    void AdjustLayout() override;
    bool IsFixedWidth() override;
    bool IsFixedHeight() override;
    bool NeedsFullRepaint() override;
    void SizeChanged(int width, int height) override;

private:
    void CreateSkin();

    std::unique_ptr<TQzPanelSkin> FSkin;
    bool FRegionSet = false;
};

// What a custom panel needs of its caption label and of the ILabel settings
// around it. The labels of the library provide them.
class TQzPanelCaptionLabel {
public:
    virtual ~TQzPanelCaptionLabel() = default;
    // The ILabel settings, published by the panel as "ILabel".
    virtual TPersistent* Settings() = 0;
    // The caption label control, owned by the panel.
    virtual TControl* Control() = 0;
    virtual bool Visible() const = 0;
    virtual TQzExternalControlLayout ExtLayout() const = 0;
    virtual Integer ExtSpacing() const = 0;
    // ILabel.Caption.
    virtual void SetCaption(const String& value) = 0;
    // The caption label's Value, and setting it to a text.
    virtual Variant Value() const = 0;
    virtual void SetValueText(const String& text) = 0;
    virtual void SetHint(const String& hint) = 0;
    virtual void UpdateState() = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual void SetReadOnly(bool value) = 0;
    // ILabel's change callback.
    virtual void SetOnChange(TNotifyEvent event) = 0;
};
// Makes the caption label of a panel: kind 0 the panel's own (hidden, above
// on the left), 1 to the right, 2 above. Its clicks fire the panel's
// OnLabelClick and OnLabelDblClick. The library's labels set it when the
// library starts; a panel made without it has no caption label.
using TQzCaptionLabelFactory =
    std::function<std::unique_ptr<TQzPanelCaptionLabel>(TQzCustomPanel* panel, Integer labelKind)>;
void SetCaptionLabelFactory(TQzCaptionLabelFactory factory);

class TQzCustomPanel : public TQzBasePanelSkin {
    QZ_OBJECT(TQzCustomPanel, TQzBasePanelSkin)
public:
    explicit TQzCustomPanel(TComponent* owner);
    TQzCustomPanel(TComponent* owner, Integer labelKind, bool ncBorders, bool editBackground, bool focusFrame);
    ~TQzCustomPanel() override;

    // The ILabel settings; nil until the labels come.
    TPersistent* ILabel() const { return FLabel ? FLabel->Settings() : nullptr; }
    void SetILabel(TPersistent* value);
    TQzPanelCaptionLabel* CaptionLabel() const { return FLabel.get(); }
    Integer LabelKind() const { return FLabelKind; }

    bool LabelShown() const;
    void PlaceLabel();
    void HideLabel();
    void UpdateState() override;
    void SetName(const String& value) override;

    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    void WMWindowPosChanged(TMessage& message) override;

private:
    void CreateLabel();
    void LabelChanged(TObject* sender);

    Integer FLabelKind = 0;
    std::unique_ptr<TQzPanelCaptionLabel> FLabel;
};

class TQzPanel : public TQzCustomPanel {
    QZ_OBJECT(TQzPanel, TQzCustomPanel)
public:
    explicit TQzPanel(TComponent* owner) : TQzCustomPanel(owner) {}
};
