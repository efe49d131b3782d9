#pragma once
// TQzImageForm: turns the form it is placed on into a skinned window. It
// takes the form's border away, gives the form the shape of a package image,
// paints that image as the whole background, draws its own title bar with an
// icon, the form's caption and up to five caption buttons, offers a system
// menu from the icon and keeps the form's size limits. Every other control of
// the form lives on it.
#include <functional>
#include <memory>

#include "lib/application/form_companion_partners.h"
#include "lib/panels/header_layout.h"
#include "lib/panels/image_form_header.h"
#include "lib/panels/single_panel.h"

class TQzImageForm;
class TQzImageFormSkin;
class TQzMemoryImage;
class TPopupMenu;

enum TQzCaptionButtonKind { cbkClose, cbkMaximize, cbkRestore, cbkMinimize, cbkHelp };

// The caption buttons are the library's speed buttons; they come with the
// labels and buttons, which fill these slots. Until then a frame shows no
// caption buttons.
struct TQzImageFormPartners {
    // A caption button with the default action of `kind`, owned by the frame
    // and sharing its link.
    std::function<TControl*(TQzImageForm* frame, TQzCaptionButtonKind kind)> CreateCaptionButton;
    // The button takes the look of `source` and the bounds `rect`, then refreshes.
    std::function<void(TControl* button, TQzCommonWndsButton* source, const TRect& rect)> ApplyButtonSettings;
    // The button's own Visible.
    std::function<void(TControl* button, bool visible)> SetButtonVisible;
    // Paints the button onto `canvas` at its bounds (the title in the designer).
    std::function<void(TControl* button, TCanvas& canvas)> PaintButton;
};
void SetImageFormPartners(TQzImageFormPartners partners);
// Makes the frame's default system menu, owned by the frame. The library's
// menus set it when the library starts.
using TQzSystemMenuMaker = std::function<TPopupMenu*(TQzImageForm* frame)>;
void SetSystemMenuMaker(TQzSystemMenuMaker maker);
const TQzImageFormPartners& ImageFormPartners();

class TQzImageForm : public TQzSinglePanel, public TQzFormFrame {
    QZ_OBJECT(TQzImageForm, TQzSinglePanel)
public:
    explicit TQzImageForm(TComponent* owner);
    ~TQzImageForm() override;

    TQzImageFormSkin* Skin() const { return FSkin.get(); }
    void SetSkin(TQzImageFormSkin* value);
    TQzImageFormHeader* Header() const { return FHeader.get(); }
    void SetHeader(TQzImageFormHeader* value);
    bool Active() const { return FActive; }
    // The form companion calls it when the form is activated or deactivated.
    void SetActive(bool value);
    void SetAutoMax(bool value) { FAutoMax = value; }
    bool SyncCommonWnds() const { return FSyncCommonWnds; }
    void SetSyncCommonWnds(bool value);
    // The owner form's; empty when the owner is no form.
    TBorderIcons BorderIcons() const;
    void SetBorderIcons(TBorderIcons value);
    TForm* OwnerForm() const;
    TControl* CaptionButton(TQzCaptionButtonKind kind) const { return FButtons[kind]; }
    // The rectangle left to the children after the last alignment, less the
    // application's MDI margin.
    const TRect& ContentRect() const { return FContentRect; }

    bool HasWindowRegion() const;
    bool TitleVisible() const;
    bool ShowsIcon() const;
    TQzMemoryImage* GetIcon() const;
    bool IsSizeable() const;
    // The frame's client rectangle in the owner form's window coordinates.
    void GetImageFormClientRect(TRect& rect) const;
    // The place of a part of the title bar (hrkIcon ... hrkTitle); empty
    // when the part is not shown.
    void GetHeaderRect(int kind, TRect& rect);
    void InvalidateTitle();
    // 0 restored, 1 minimized, 2 maximized.
    void UpdateImageFormRegion(Integer state);
    // Header.SystemMenu when set, else the default one, made on first use;
    // nil when there is no maker of the default one.
    TPopupMenu* GetSystemMenu();
    // Header, skin and margins from the application's configuration.
    void ApplyCommonWnds();

    void UpdateState() override;
    // Only a form may hold the frame.
    void SetParent(TWinControl* value) override;

    // ---- TQzFormFrame ----
    TWinControl* FrameControl() override { return this; }
    bool UsesWindowRegion() const override { return HasWindowRegion(); }
    TRect FrameClientRect() const override;
    bool Sizeable() const override { return IsSizeable(); }
    bool AutoMax() const override { return FAutoMax; }
    bool LimitsReady() const override { return FLimitsReady; }
    TQzMoveDirection BorderDirectionAt(TPoint screenPoint) const override;
    void ShowActive(bool active) override { SetActive(active); }
    void RefreshCaptionButtons() override { LayoutCaptionButtons(); }
    void UpdateRegion(Integer windowState) override { UpdateImageFormRegion(windowState); }

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Dispatch(TMessage& message) override;
    void WMNCHitTest(TMessage& message) override;
    void LinkNotify(Integer code, void* data) override;
    void PaintBackground(TCanvas& canvas) override;
    bool NeedsFullRepaint() override;
    void UpdateRegion() override;
    void SizeChanged(int width, int height) override;

private:
    TQzHeaderGeometry HeaderGeometry();
    bool WantsRegion() const;
    bool UseSkinBackground() const;
    bool IsMDIChild() const;
    bool OwnerZoomed() const;
    bool OwnerIconic() const;
    bool RestoreHoldsMaximizePlace() const;
    void CreateCaptionButtons();
    void LayoutCaptionButtons();
    void ApplyButtonSettings(TControl* button, TQzCommonWndsButton* source, const TRect& rect);
    void SetButtonVisible(TControl* button, bool visible);
    void AdoptFormControls();
    void PaintTitle();
    bool PointOnIcon(TPoint clientPoint);

    TRect FContentRect;
    std::unique_ptr<TQzImageFormSkin> FSkin;
    bool FActive = true;
    TPoint FLastHitPoint;
    bool FAutoMax = true;
    bool FLimitsReady = false;
    std::unique_ptr<TQzImageFormHeader> FHeader;
    bool FSyncCommonWnds = false;
    TControl* FButtons[5] = {};
    bool FIconPressed = false;
    TPopupMenu* FDefaultSystemMenu = nullptr;
    TFormBorderStyle FSavedBorderStyle = bsNone;
    TQzMemoryImage* FLaidOutIcon = nullptr;
    bool FRegionSet = false;
};

// The first image form whose owner is `form`; nil when none.
TQzImageForm* FindImageForm(const TCustomForm* form);
