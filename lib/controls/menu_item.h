#pragma once
// TQzMenuItem: the one node type of every library menu (main menu bar, panel
// menu, popup menu). Items are components linked into a tree whose root
// belongs to a menu engine (TQzCustomMenu). Each item also carries the state
// of its own grid: the window its children are shown in once it opens.
#include <memory>
#include <vector>

#include "lib/controls/menu_grid_state.h"
#include "lib/controls/menu_groups.h"
#include "platform/classes/component.h"
#include "platform/classes/type_names.h"
#include "platform/controls/core/actions.h"
#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TCustomForm;
class TQzCustomMenu;
class TQzMenuActionLink;
class TQzPrivilege;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzSetBackGround;

enum TQzMenuBreak { mbrNone, mbrBreak, mbrBarBreak };
QZ_ENUM_NAMES(TQzMenuBreak, mbrNone, mbrBreak, mbrBarBreak)

// A system command run instead of OnClick.
enum TQzMenuItemDefaultAction { mdaClick, mdaRestore, mdaMove, mdaSize, mdaMinimize, mdaMaximize, mdaClose };
QZ_ENUM_NAMES(TQzMenuItemDefaultAction, mdaClick, mdaRestore, mdaMove, mdaSize, mdaMinimize, mdaMaximize, mdaClose)

class TQzMenuItem;
// (Sender: the ancestor with the handler, Item: the clicked item, Command:
// the ancestor's own Command.)
using TQzMenuNotifyCommand = TEvent<void(TObject* Sender, TQzMenuItem* Item, Integer Command)>;

class TQzMenuItem : public TComponent {
    QZ_OBJECT(TQzMenuItem, TComponent)
public:
    explicit TQzMenuItem(TComponent* owner);
    // The root item of a menu engine.
    TQzMenuItem(TComponent* owner, TQzCustomMenu* menu, bool barRoot);
    ~TQzMenuItem() override;

    // ---- published ----
    TBasicAction* Action() const;
    // The first action makes the link; nil frees it.
    void SetAction(TBasicAction* value);
    TQzMenuActionLink* ActionLink() const { return FActionLink.get(); }
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    TQzMemoryImage* ImageSelected() const { return FImageSelected.get(); }
    void SetImageSelected(TQzMemoryImage* value);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte value);
    TQzMenuBreak Break() const { return FBreak; }
    void SetBreak(TQzMenuBreak value);
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext value) { FHelpContext = value; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    int MenuIndex() const;
    void SetMenuIndex(int value);
    // Negative values are ignored.
    Integer Command() const { return FCommand; }
    void SetCommand(Integer value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);
    TQzMenuSubMenu* SubMenu() const { return FSubMenu.get(); }
    TQzMenuItemDefaultAction DefaultAction() const { return FDefaultAction; }
    void SetDefaultAction(TQzMenuItemDefaultAction value);
    bool CheckValuesPending() const { return FCheckValuesPending; }
    void SetCheckValuesPending(bool value) { FCheckValuesPending = value; }
    bool CheckRequireds() const { return FCheckRequireds; }
    void SetCheckRequireds(bool value) { FCheckRequireds = value; }

    TNotifyEvent OnClick;
    TNotifyEvent OnRightClick;
    TQzMenuNotifyCommand OnNotifyCommand;

    // ---- the tree ----
    int Count() const { return static_cast<int>(FChildList.size()); }
    TQzMenuItem* Items(int index) const { return FChildList[index]; }
    int IndexOf(const TQzMenuItem* item) const;
    TQzMenuItem* ParentItem() const { return FParentItem; }
    TQzCustomMenu* OwnerMenu() const { return FOwnerMenu; }
    TQzMenuItem* RootItem();
    // The menu of the tree the item is in, or nil for a detached tree.
    TQzCustomMenu* Menu();
    // The root of a main or panel menu: its grid is the bar.
    bool IsBarRoot();
    // The form of the item's menu (or the screen's active form).
    TCustomForm* MenuForm();

    void Add(TQzMenuItem* item) { Insert(Count(), item); }
    // "System" message 53 for an item that has a parent; 52 when the
    // groups would decrease along the siblings.
    void Insert(int index, TQzMenuItem* item);
    // "System" message 54 for an index outside the children.
    void Delete(int index);
    // "System" message 55 for an item that is not a child.
    void Remove(TQzMenuItem* item);
    void Clear();

    // "-" exactly.
    bool IsSeparator() const { return FCaption == "-"; }
    // Visible, privilege level 1 or 2.
    bool IsShown() const;
    // Enabled, privilege level 2 and the menu enabled.
    bool CanExecute();
    // Has children, can execute and shows a child that is no separator.
    bool HasSubMenu();
    bool WindowEntry() const { return FWindowEntry; }
    void SetWindowEntry(bool value) { FWindowEntry = value; }
    // The MDI child window of a windows-list entry; nil otherwise.
    HWND EntryWindow() const { return FEntryWindow; }
    void SetEntryWindow(HWND value) { FEntryWindow = value; }
    // The submenu of a windows list that takes the entries beyond its limit.
    bool IsWindowsOverflow() const { return FWindowsOverflow; }
    void SetWindowsOverflow(bool value) { FWindowsOverflow = value; }

    // Closes the open levels below and the item's own grid, then opens a bar
    // again or repaints the item's place.
    void Rebuild();
    // Caption and Hint from a defined CaptionId.
    void ReloadCaption();
    // The banner text from a defined TextId.
    void ReloadBannerText();
    // Enables the system-command children by the state of the menu's form.
    void UpdateDefaultActions();

    virtual void Click();
    // Lets the linked action update itself.
    virtual void InitiateAction();
    // Runs the command notification from `ancestor` up for `item`.
    void NotifyCommand(TQzMenuItem* ancestor, TQzMenuItem* item);

    // The grid of this item's children, and the per-child layout.
    TQzMenuGridState& Grid() { return FGrid; }
    TQzMenuChildState& Layout() { return FLayout; }
    // The item whose click is running; cleared when its handler frees it.
    static TQzMenuItem* BeingClicked() { return FBeingClicked; }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* value) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

protected:
    void SetChildOrder(TComponent* child, int order) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual TClass GetActionLinkClass() const;
    // Copies the action's properties; with `checkDefaults` only into those
    // still at their defaults.
    virtual void ActionChange(TObject* sender, bool checkDefaults);

    // Properties mirrored from a linked action are not written.
    bool IsCaptionStored() const;
    bool IsCheckedStored() const;
    bool IsEnabledStored() const;
    bool IsHelpContextStored() const;
    bool IsHintStored() const;
    bool IsShortCutStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;
    bool IsAutoCheckStored() const;

private:
    // The group order for `item` taking `value` at `position`; a refusal names `item`.
    void VerifyGroupIndex(int position, Byte value, const TQzMenuItem& item);
    void TurnSiblingsOff();
    // Repaints the item's place in its parent's grid, or marks the menu
    // changed while a global update is open.
    void Repaint();
    void ParentRebuild();
    void SubMenuChanged(TObject*);
    // Shortcuts of the item and all below it, into or out of the menu's list.
    void RegisterShortCuts(TQzCustomMenu* menu);
    void UnregisterShortCuts(TQzCustomMenu* menu);
    bool MenuLoadingOrDestroying();

    bool FAutoCheck = false;
    std::unique_ptr<TQzMemoryImage> FImage;
    std::unique_ptr<TQzMemoryImage> FImageSelected;
    String FCaption;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    bool FChecked = false;
    bool FEnabled = true;
    bool FRadioItem = false;
    bool FVisible = true;
    Byte FGroupIndex = 0;
    TQzMenuBreak FBreak = mbrNone;
    THelpContext FHelpContext = 0;
    String FHint;
    TShortCut FShortCut = 0;
    Integer FCommand = 0;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzMenuSubMenu> FSubMenu;
    TQzMenuItemDefaultAction FDefaultAction = mdaClick;
    bool FCheckValuesPending = true;
    bool FCheckRequireds = true;

    std::unique_ptr<TQzMenuActionLink> FActionLink;
    std::vector<TQzMenuItem*> FChildList;
    TQzMenuItem* FParentItem = nullptr;
    TQzCustomMenu* FOwnerMenu = nullptr;
    bool FWindowEntry = false;
    HWND FEntryWindow = nullptr;
    bool FWindowsOverflow = false;
    TQzMenuGridState FGrid;
    TQzMenuChildState FLayout;
    static TQzMenuItem* FBeingClicked;
};
