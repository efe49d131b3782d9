/*
 * Wraps one TQzCustomMenu engine in each of three components. The two macros paste the same
 * accessors into the classes: a value goes either to the engine or, through the root item, to that
 * item's submenu, so the component holds no copy. A main menu keeps its bar in a separate
 * TWindowMain, while a panel menu is its own bar. The accessors follow FEngine, the root and its
 * submenu without a null test, so they may be called only while all three exist.
 */
#pragma once
// The three menu components a form uses: TQzMainMenu (a bar at the top of
// the form, or inside its skinned frame), TQzPanelMenu (a bar that is a
// panel of its own) and TQzPopupMenu (a popup menu whose items, look and
// behaviour are the library's). Each owns one menu engine.
#include <memory>

#include "lib/controls/menu_engine.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/graphics/align_info.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/stock/panel.h"

// The settings every menu component forwards to its root grid and engine.
#define QZ_MENU_FORWARDS                                                                    \
    TQzMenuItem* Items() const { return FEngine->Root(); }                                  \
    TQzCustomMenu* Engine() const { return FEngine.get(); }                                 \
    TQzMenuBanner* Banner() const { return Items()->SubMenu()->Banner(); }                  \
    TQzMenuLines* Lines() const { return Items()->SubMenu()->Lines(); }                     \
    TQzMenuSeparators* Separators() const { return Items()->SubMenu()->Separators(); }      \
    TQzMenuImages* Images() const { return Items()->SubMenu()->Images(); }                  \
    TQzMenuTexts* Texts() const { return Items()->SubMenu()->Texts(); }                     \
    TQzMenuPanelButtons* PanelButtons() const { return FEngine->PanelButtons(); }           \
    int MarginTopBottom() const { return Items()->SubMenu()->MarginTopBottom(); }           \
    void SetMarginTopBottom(int v) { Items()->SubMenu()->SetMarginTopBottom(v); }           \
    int MarginLeftRight() const { return Items()->SubMenu()->MarginLeftRight(); }           \
    void SetMarginLeftRight(int v) { Items()->SubMenu()->SetMarginLeftRight(v); }           \
    bool Scroll() const { return Items()->SubMenu()->Scroll(); }                            \
    void SetScroll(bool v) { Items()->SubMenu()->SetScroll(v); }                            \
    TQzSetBackGround* SetBackGround() const { return Items()->SubMenu()->SetBackGround(); } \
    void SetSetBackGround(TQzSetBackGround* v) { Items()->SubMenu()->SetSetBackGround(v); } \
    bool IntegralSize() const { return Items()->SubMenu()->IntegralSize(); }                \
    void SetIntegralSize(bool v) { Items()->SubMenu()->SetIntegralSize(v); }                \
    int MarginItemTopBottom() const { return Items()->SubMenu()->MarginItemTopBottom(); }   \
    void SetMarginItemTopBottom(int v) { Items()->SubMenu()->SetMarginItemTopBottom(v); }   \
    int MarginItemLeftRight() const { return Items()->SubMenu()->MarginItemLeftRight(); }   \
    void SetMarginItemLeftRight(int v) { Items()->SubMenu()->SetMarginItemLeftRight(v); }   \
    bool ShowShortCuts() const { return Items()->SubMenu()->ShowShortCuts(); }              \
    void SetShowShortCuts(bool v) { Items()->SubMenu()->SetShowShortCuts(v); }              \
    bool ShowArrows() const { return Items()->SubMenu()->ShowArrows(); }                    \
    void SetShowArrows(bool v) { Items()->SubMenu()->SetShowArrows(v); }                    \
    int MarginArrows() const { return Items()->SubMenu()->MarginArrows(); }                 \
    void SetMarginArrows(int v) { Items()->SubMenu()->SetMarginArrows(v); }                 \
    bool Animated() const { return FEngine->Animated(); }                                   \
    void SetAnimated(bool v) { FEngine->SetAnimated(v); }                                   \
    bool Shadow() const { return FEngine->Shadow(); }                                       \
    void SetShadow(bool v) { FEngine->SetShadow(v); }                                       \
    bool ShowHint() const { return FEngine->ShowHint(); }                                   \
    void SetShowHint(bool v) { FEngine->SetShowHint(v); }                                   \
    TQzSetColor* SetColBox() const { return FEngine->SetColBox(); }                         \
    void SetSetColBox(TQzSetColor* v) { FEngine->SetSetColBox(v); }

// The settings of the two bars.
#define QZ_BAR_FORWARDS                                                       \
    TQzAlignMenu AlignMenu() const { return FEngine->AlignMenu(); }           \
    void SetAlignMenu(TQzAlignMenu v) { FEngine->SetAlignMenu(v); }           \
    TQzBorderStyle BorderStyle() const { return FEngine->BorderStyle(); }     \
    void SetBorderStyle(TQzBorderStyle v) { FEngine->SetBorderStyle(v); }     \
    TQzBorderStyle PopupStyle() const { return FEngine->PopupStyle(); }       \
    void SetPopupStyle(TQzBorderStyle v) { FEngine->SetPopupStyle(v); }       \
    bool AltFocus() const { return FEngine->AltFocus(); }                     \
    void SetAltFocus(bool v) { FEngine->SetAltFocus(v); }                     \
    bool ButtonsMdi() const { return FEngine->ButtonsMdi(); }                 \
    void SetButtonsMdi(bool v) { FEngine->SetButtonsMdi(v); }                 \
    TQzMenuItem* WindowsList() const { return FEngine->WindowsList(); }       \
    void SetWindowsList(TQzMenuItem* v) { FEngine->SetWindowsList(v); }       \
    bool Flat() const { return FEngine->Flat(); }                             \
    void SetFlat(bool v) { FEngine->SetFlat(v); }                             \
    bool Transparent() const { return FEngine->Transparent(); }               \
    void SetTransparent(bool v) { FEngine->SetTransparent(v); }               \
    bool VisibleEmptyImages() const { return FEngine->VisibleEmptyImages(); } \
    void SetVisibleEmptyImages(bool v) { FEngine->SetVisibleEmptyImages(v); } \
    bool MenuEnabled() const { return FEngine->Enabled(); }                   \
    void SetMenuEnabled(bool v) { FEngine->SetEnabled(v); }

class TQzMainMenu;

// The bar window of a main menu: never focused, never activated, painted
// by the root's grid.
class TWindowMain : public TCustomPanel {
    QZ_OBJECT(TWindowMain, TCustomPanel)
public:
    TWindowMain(TComponent* owner, TQzCustomMenu* engine);
    ~TWindowMain() override;
    void Dispatch(TMessage& message) override;

protected:
    // The platform calls this whenever it makes a window handle, and a control can get a new
    // handle more than once in its life, so the work done here must bear repeating.
    void CreateWnd() override;
    void Paint() override;

private:
    // A plain pointer, because the engine belongs to the TQzMainMenu. This window must not delete
    // it, nor use it after the component has let it go.
    TQzCustomMenu* FEngine;
};

// Derives from TComponent, so it has no window of its own; what shows on screen is FBar. Alignment
// reaches that window through the engine: SetAlignMenu(almLeft) stores the value and, once the
// engine knows its bar window, sets the window's Align to alLeft.
class TQzMainMenu : public TComponent {
    QZ_OBJECT(TQzMainMenu, TComponent)
public:
    explicit TQzMainMenu(TComponent* owner);
    ~TQzMainMenu() override;

    QZ_MENU_FORWARDS
    QZ_BAR_FORWARDS
    TWindowMain* BarWindow() const { return FBar; }
    bool Visible() const;
    void SetVisible(bool value);
    TCursor Cursor() const;
    void SetCursor(TCursor value);

    TNotifyEvent OnResize;

    void SetName(const String& newName) override;
    // Form streaming asks here for the child components to write. SetChildOrder works on the same
    // sequence, so the two must agree on what counts as a child.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

protected:
    void SetChildOrder(TComponent* child, int order) override;
    void Loaded() override;
    // Arrives with opRemove while another component is being destroyed. A plain pointer to that
    // component, such as FBar, has to be cleared by then or it would dangle.
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler& filer) override;

private:
    // The engine is itself a TComponent, and MenuForm counts on the menu component being its
    // owner. A member is destroyed before the base class destructor runs, so the engine is gone,
    // and off the owner's list, before TComponent frees whatever it still owns.
    std::unique_ptr<TQzCustomMenu> FEngine;
    TWindowMain* FBar = nullptr;
};

// Here the component and the bar window are one control. The engine's SetAlignMenu moves a window
// only for mkiMain, so on a panel it stores the value and leaves the panel's Align alone;
// SetMenuAlign is the call that deals with both.
class TQzPanelMenu : public TCustomPanel {
    QZ_OBJECT(TQzPanelMenu, TCustomPanel)
public:
    explicit TQzPanelMenu(TComponent* owner);
    ~TQzPanelMenu() override;

    QZ_MENU_FORWARDS
    QZ_BAR_FORWARDS
    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    // Aligning the panel to a side also turns its items that way.
    void SetMenuAlign(TAlign value);

    void Dispatch(TMessage& message) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

protected:
    void SetChildOrder(TComponent* child, int order) override;
    void CreateWnd() override;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler& filer) override;

private:
    // Its place is ahead of a rebuild: on a notification the engine calls OnBeforeNotify first and
    // rebuilds the root after, so the anchors describe the panel as it stood before the new
    // layout.
    void SaveAnchors();

    std::unique_ptr<TQzCustomMenu> FEngine;
    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    TQzAlignInfo FAlignInfo;
};

// Deriving from TPopupMenu lets it stand wherever the platform expects a popup menu, and because
// Popup is virtual a call through the base pointer still opens the library's menu. Only the first
// macro is used, so bar settings such as AltFocus have no accessor here except through Engine().
class TQzPopupMenu : public TPopupMenu {
    QZ_OBJECT(TQzPopupMenu, TPopupMenu)
public:
    explicit TQzPopupMenu(TComponent* owner);
    ~TQzPopupMenu() override;

    QZ_MENU_FORWARDS
    TQzBorderStyle BorderStyle() const { return FEngine->PopupStyle(); }
    // With no bar to frame, the border is the engine's PopupStyle, whose field starts as bos3D,
    // and not its BorderStyle, which starts as bosNone. A value that differs from the stored one
    // rebuilds the root, except while the engine is loading.
    void SetBorderStyle(TQzBorderStyle v) { FEngine->SetPopupStyle(v); }

    // Shows the menu at the screen point and returns once it has closed.
    void Popup(int x, int y) override;
    // Lays the menu out as it would pop up now: the size of its window.
    TSize LayOut();
    // The application's popup-menu look, copied into the root.
    void ApplySkin();

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

protected:
    void SetChildOrder(TComponent* child, int order) override;
    void DefineProperties(TFiler& filer) override;

private:
    std::unique_ptr<TQzCustomMenu> FEngine;
};
