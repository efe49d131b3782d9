#pragma once
// TQzTabSheet: one page of a page control in page mode. A page and its tab
// item belong together through the page's Id and the item's PageId: freeing
// either frees the other, except while the page control itself goes.
#include "lib/panels/custom_panel.h"

class TQzCustomPageControl;
class TQzTabControl;

class TQzTabSheet : public TQzCustomPanel {
    QZ_OBJECT(TQzTabSheet, TQzCustomPanel)
public:
    explicit TQzTabSheet(TComponent* owner);
    ~TQzTabSheet() override;

    Integer Id() const { return FId; }
    // Outside an update a negative Id is stored as 0.
    void SetId(Integer value);
    TQzCustomPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TQzCustomPageControl* value);
    // The page control's item whose PageId is this page's Id.
    TQzTabControl* GetTabItem() const;

    // The panel's rule, and a tab item that is not read-only.
    bool IsAllowed() override;
    void UpdateState() override;
    // The window's own visibility, which the page control sets.
    void ShowPage(bool value) { SetControlVisible(value); }
    bool PageShown() const { return GetControlVisible(); }
    // The window's enabled state from IsAllowed.
    void ApplyPageState() { ApplyAllowed(); }

protected:
    void DefineProperties(TFiler& filer) override;
    void ReadState(TReader& reader) override;
    void WndProc(TMessage& message) override;

private:
    friend class TQzCustomPageControl;
    friend class TQzTabControl;

    Integer FId = -1;
    TQzCustomPageControl* FPageControl = nullptr;
};
