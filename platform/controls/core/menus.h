#pragma once
// TMenu, the holder of the root of an item tree, and TPopupMenu, the menu
// shown at a point or by a right click on a control that names it (its
// shortcuts work while the focus is in that control).
#include <memory>

#include "platform/classes/type_names.h"
#include "platform/controls/core/menu_item.h"
#include "platform/windows/window_types.h"

class TControl;

enum TFindItemKind { fkCommand, fkShortCut };

class TMenu : public TComponent {
    QZ_OBJECT(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems.get(); }
    // The first item, at any depth, with this Command or ShortCut; null when none.
    TMenuItem* FindItem(int value, TFindItemKind kind) const;
    // Runs the enabled item whose ShortCut is the key of this WM_KEYDOWN or
    // WM_SYSKEYDOWN (with the shift keys now held); true when one ran.
    bool IsShortCut(const TMessage& message);

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

protected:
    void SetChildOrder(TComponent* child, int order) override;

private:
    std::unique_ptr<TMenuItem> FItems;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
QZ_ENUM_NAMES(TPopupAlignment, paLeft, paRight, paCenter)

class TPopupMenu : public TMenu {
    QZ_OBJECT(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

    // Fires OnPopup, lets the items' actions update, and shows the menu at
    // the screen point (placed by Alignment) until an item is chosen, Esc is
    // pressed or the mouse goes down elsewhere; the chosen item is clicked
    // once the menu is gone.
    virtual void Popup(int x, int y);
    // The control the menu was last popped up for by a right click.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value);
    // Where the point is: at the left edge, the right edge or the middle of the menu.
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }
    // Whether a right click on a control that names the menu shows it.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* sender);
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponent* FPopupComponent = nullptr;
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
};
