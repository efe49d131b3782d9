#pragma once
// TMenuItem: one node of a menu tree. Items are components (usually owned by
// the form) linked into the tree of a main or popup menu, whose root item the
// menu holds. A parent item does not own its children, but freeing it frees
// them.
#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/controls/core/actions.h"
#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"

class TMenu;
class TMenuActionLink;

struct TMenuActionLinkDeleter {
    void operator()(TMenuActionLink* link) const;
};

class TMenuItem : public TComponent {
    QZ_OBJECT(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // "-" exactly makes the item a separator line.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool IsLine() const { return FCaption == "-"; }
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the other radio items of its group.
    void SetChecked(bool value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value);
    // Never lower than a previous sibling's; raising it raises the later
    // siblings that are lower.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value) { FShortCut = value; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext value) { FHelpContext = value; }
    // Clicking toggles Checked.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    // A number no other item has, for finding the item (TMenu::FindItem).
    Word Command() const { return FCommand; }

    // ---- the tree ----
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EMenuError "Menu index out of range" for a bad index.
    TMenuItem* Items(int index) const;
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* item);
    // Raises EMenuError "Menu inserted twice" for an item that has a parent,
    // "Menu index out of range" for a bad index, and "GroupIndex cannot be
    // less than a previous menu item's GroupIndex" when the item's group is
    // lower than an earlier sibling's.
    void Insert(int index, TMenuItem* item);
    void Delete(int index);
    // Raises EMenuError "Sub-menu is not in menu" for an item that is not a child.
    void Remove(TMenuItem* item);
    // Frees the children.
    void Clear();
    int MenuIndex() const;
    void SetMenuIndex(int value);
    // The first child with this caption (accelerator marks and letter case
    // ignored), or null.
    TMenuItem* Find(const String& caption) const;

    // A disabled item does nothing. AutoCheck toggles Checked; then OnClick,
    // or the linked action when OnClick is not the item's own.
    virtual void Click();
    // Lets the linked action update itself.
    virtual void InitiateAction();

    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);
    TMenuActionLink* ActionLink() const { return FActionLink.get(); }

    TNotifyEvent OnClick;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* value) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

protected:
    void SetChildOrder(TComponent* child, int order) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    virtual TClass GetActionLinkClass() const;

    bool IsCaptionStored() const;
    bool IsCheckedStored() const;
    bool IsEnabledStored() const;
    bool IsHelpContextStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsShortCutStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;
    bool IsAutoCheckStored() const;
    bool IsGroupIndexStored() const;

private:
    friend class TMenu;
    void TurnSiblingsOff();
    void VerifyGroupIndex(int position, int value) const;

    String FCaption;
    bool FChecked = false;
    bool FRadioItem = false;
    int FGroupIndex = 0;
    bool FEnabled = true;
    bool FVisible = true;
    TShortCut FShortCut = 0;
    String FHint;
    int FImageIndex = -1;
    THelpContext FHelpContext = 0;
    bool FAutoCheck = false;
    Word FCommand = 0;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on a menu's root item only
    std::unique_ptr<TMenuActionLink, TMenuActionLinkDeleter> FActionLink;
};

QZ_DECLARE_EXCEPTION(EMenuError, Exception);
