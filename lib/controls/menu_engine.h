#pragma once
// TQzCustomMenu: the engine behind each library menu component. It holds the
// root item, the menu-wide settings and the panel buttons, keeps the list of
// items with shortcuts and registers with the menus' hooks while it lives.
#include <functional>
#include <memory>
#include <vector>

#include "lib/drawing/draw_shape_types.h"
#include "platform/classes/component.h"
#include "platform/classes/type_names.h"
#include "platform/controls/core/control.h"

class TCustomForm;
class TQzLinkEvt;
class TQzMenuItem;
class TQzMenuPanelButtons;
class TQzSetColor;
class TWinControl;

enum TQzAlignMenu { almTop, almBottom, almLeft, almRight };
QZ_ENUM_NAMES(TQzAlignMenu, almTop, almBottom, almLeft, almRight)

// Which component the engine serves.
enum TQzMenuKind { mkiMain, mkiPanel, mkiPopup };

class TQzCustomMenu : public TComponent {
    QZ_OBJECT(TQzCustomMenu, TComponent)
public:
    TQzCustomMenu(TComponent* owner, TQzMenuKind kind);
    ~TQzCustomMenu() override;

    TQzMenuKind Kind() const { return FKind; }
    bool IsBar() const { return FKind != mkiPopup; }
    TQzMenuItem* Root() const { return FRoot.get(); }
    TQzLinkEvt& Link() const { return *FLink; }
    // The owner's owner when that is a form, else the screen's active form.
    TCustomForm* MenuForm() const;
    // The window of the root's grid: the bar control of a main or panel menu.
    TWinControl* BarWindow() const { return FBarWindow; }
    void SetBarWindow(TWinControl* value) { FBarWindow = value; }

    // Items with a shortcut, in registration order.
    const std::vector<TQzMenuItem*>& ShortCuts() const { return FShortCuts; }
    void RegisterShortCut(TQzMenuItem* item);
    void UnregisterShortCut(TQzMenuItem* item);
    const String& SavedBarHint() const { return FSavedBarHint; }
    void SetSavedBarHint(const String& value) { FSavedBarHint = value; }

    TQzAlignMenu AlignMenu() const { return FAlignMenu; }
    void SetAlignMenu(TQzAlignMenu value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value) { StoreAndRebuild(FBorderStyle, value); }
    TQzBorderStyle PopupStyle() const { return FPopupStyle; }
    void SetPopupStyle(TQzBorderStyle value) { StoreAndRebuild(FPopupStyle, value); }
    TQzMenuPanelButtons* PanelButtons() const { return FPanelButtons.get(); }
    bool AltFocus() const { return FAltFocus; }
    void SetAltFocus(bool value) { StoreAndRebuild(FAltFocus, value); }
    bool ButtonsMdi() const { return FButtonsMdi; }
    void SetButtonsMdi(bool value) { StoreAndRebuild(FButtonsMdi, value); }
    TQzMenuItem* WindowsList() const { return FWindowsList; }
    void SetWindowsList(TQzMenuItem* value);
    bool Animated() const { return FAnimated; }
    void SetAnimated(bool value) { FAnimated = value; }
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value) { StoreAndRebuild(FShadow, value); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value) { FFlat = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { StoreAndRebuild(FTransparent, value); }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    bool VisibleEmptyImages() const { return FVisibleEmptyImages; }
    void SetVisibleEmptyImages(bool value) { StoreAndRebuild(FVisibleEmptyImages, value); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { StoreAndRebuild(FEnabled, value); }
    // Enabled, and for a panel menu a parent that does not say it is disabled.
    bool IsEnabled() const;

    // Enters menu mode on a bar with child `index` selected (moved to the
    // next shown child when needed).
    void OpenBar(int index);

    // Runs before a notification rebuilds a bar (the panel menu records its
    // alignment anchors).
    std::function<void()> OnBeforeNotify;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    template <class V>
    void StoreAndRebuild(V& field, const V& value) {
        if (field == value) return;
        field = value;
        RebuildUnlessLoading();
    }
    void RebuildUnlessLoading();
    void LinkChanged(TObject*);
    void LinkNotify(Integer code, void* param);

    TQzMenuKind FKind;
    std::unique_ptr<TQzLinkEvt> FLink;
    std::unique_ptr<TQzMenuItem> FRoot;
    std::unique_ptr<TQzMenuPanelButtons> FPanelButtons;
    std::unique_ptr<TQzSetColor> FSetColBox;
    std::vector<TQzMenuItem*> FShortCuts;
    String FSavedBarHint;
    TWinControl* FBarWindow = nullptr;
    TQzAlignMenu FAlignMenu = almTop;
    TQzBorderStyle FBorderStyle = bosNone;
    TQzBorderStyle FPopupStyle = bos3D;
    bool FAltFocus = true;
    bool FButtonsMdi = true;
    TQzMenuItem* FWindowsList = nullptr;
    bool FAnimated = true;
    bool FShadow = false;
    bool FFlat = true;
    bool FTransparent = false;
    bool FShowHint = false;
    bool FVisibleEmptyImages = true;
    bool FEnabled = true;
};
