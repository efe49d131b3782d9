#include "lib/controls/label_panel.h"

#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"

namespace {

class TPanelCaption : public TQzPanelCaptionLabel {
public:
    TPanelCaption(TQzCustomPanel* panel, Integer labelKind) : FLabel(new TQzSingleLabel(panel)) {
        FLabel->OnClick = [panel](TObject*) {
            if (panel->OnLabelClick) panel->OnLabelClick(panel);
        };
        FLabel->OnDblClick = [panel](TObject*) {
            if (panel->OnLabelDblClick) panel->OnLabelDblClick(panel);
        };
        switch (labelKind) {
            case 1: FILabel = std::make_unique<TQzRightILabel>(panel, FLabel); break;
            case 2: FILabel = std::make_unique<TQzTopILabel>(panel, FLabel); break;
            default: FILabel = std::make_unique<TQzPanelILabel>(panel, FLabel); break;
        }
    }

    TPersistent* Settings() override { return FILabel.get(); }
    TControl* Control() override { return FLabel; }
    bool Visible() const override { return FILabel->Visible(); }
    TQzExternalControlLayout ExtLayout() const override { return FILabel->ExtLayout(); }
    Integer ExtSpacing() const override { return FILabel->ExtSpacing(); }
    void SetCaption(const String& value) override { FILabel->SetCaption(value); }
    Variant Value() const override { return FLabel->Value(); }
    void SetValueText(const String& text) override { FLabel->SetValue(text); }
    void SetHint(const String& hint) override { FLabel->SetHint(hint); }
    void UpdateState() override { FLabel->UpdateState(); }
    void SetEnabled(bool value) override { FLabel->SetEnabled(value); }
    void SetReadOnly(bool value) override { FLabel->SetReadOnly(value); }
    void SetOnChange(TNotifyEvent event) override { FILabel->OnChange = std::move(event); }

private:
    // Owned by the panel as one of its components.
    TQzSingleLabel* FLabel;
    std::unique_ptr<TQzILabel> FILabel;
};

}  // namespace

std::unique_ptr<TQzPanelCaptionLabel> NewPanelCaptionLabel(TQzCustomPanel* panel, Integer labelKind) {
    return std::make_unique<TPanelCaption>(panel, labelKind);
}
