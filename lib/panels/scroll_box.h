#pragma once
// TQzScrollBox: the published scroll box. Besides ordinary child controls it
// hosts whole forms: a form is embedded borderless in its client area, one
// at a time, and its windows lists keep stacks of such forms and switch
// between them.
#include <memory>

#include "lib/application/form_companion_partners.h"
#include "lib/panels/custom_scrollbox.h"

class TQzCForm;
class TQzWindowsList;
class TQzWindowsLists;

// The bars of a scroll box publish their whole scrolling state and look.
class TQzScrollBoxVertScrollBar : public TQzVertScrollBar {
    QZ_OBJECT(TQzScrollBoxVertScrollBar, TQzVertScrollBar)
public:
    explicit TQzScrollBoxVertScrollBar(TQzScrollBars* engine) : TQzVertScrollBar(engine) {}
};

class TQzScrollBoxHorzScrollBar : public TQzHorzScrollBar {
    QZ_OBJECT(TQzScrollBoxHorzScrollBar, TQzHorzScrollBar)
public:
    explicit TQzScrollBoxHorzScrollBar(TQzScrollBars* engine) : TQzHorzScrollBar(engine) {}
};

using TQzActiveListChangingEvent =
    TEvent<void(TObject* Sender, TQzWindowsList* AOldList, TQzWindowsList* ANewList, bool& AllowChange)>;
using TQzScrollBoxFormEvent = TEvent<void(TObject* Sender, TQzCForm* ACForm)>;
using TQzWindowsListEvent = TEvent<void(TObject* Sender, TQzWindowsList* AWindowsList)>;

class TQzScrollBox : public TQzCustomScrollbox, public TQzFormHost {
    QZ_OBJECT(TQzScrollBox, TQzCustomScrollbox)
public:
    explicit TQzScrollBox(TComponent* owner);
    ~TQzScrollBox() override;

    TQzScrollBoxVertScrollBar* VertScrollBar() const;
    void SetVertScrollBar(TQzScrollBoxVertScrollBar*) {}
    TQzScrollBoxHorzScrollBar* HorzScrollBar() const;
    void SetHorzScrollBar(TQzScrollBoxHorzScrollBar*) {}
    // The panel's buffered painting.
    bool PaintBuffer() const { return BufferedPaint(); }
    void SetPaintBuffer(bool value) { SetBufferedPaint(value); }

    // A form replaced by another is closed (True) or only hidden (False).
    bool UniqueForm() const { return FUniqueForm; }
    void SetUniqueForm(bool value) override { FUniqueForm = value; }
    TCustomForm* HostedForm() const override { return FHostedForm; }
    // The size the hosted form has outside the scroll box.
    Integer SavedWidth() const { return FSavedWidth; }
    Integer SavedHeight() const { return FSavedHeight; }
    // The hosted form keeps its saved size and is centred; otherwise it
    // fills at least the client area.
    bool KeepFormSize() const { return FKeepFormSize; }
    bool Placing() const { return FPlacing; }
    TQzWindowsLists* WindowsLists() override { return FWindowsLists.get(); }
    bool MultiList() const override { return FMultiList; }
    void SetMultiList(bool value);

    // Embeds `form`, or a new form of formClass owned by the scroll box when
    // `form` is nil; HostedForm() tells which. A hosted form that may not
    // close keeps its place, and nothing is embedded then.
    void ShowForm(TCustomForm* form, TClass formClass, bool keepFormSize) override;
    // Closes the hosted form as its OnClose decides; True when no form is
    // hosted any more.
    bool CloseForm();
    // Hides the hosted form, gives it back its saved size and forgets it.
    void HideForm() override;
    void PlaceForm();
    void ScrollInView(TControl* control) override { TQzCustomScrollbox::ScrollInView(control); }

    // The handlers of window-menu entries (library menu items).
    void WindowMenuClick(TObject* sender);
    void FloatingMenuClick(TObject* sender);

    void AdjustChildExtent(TControl* control, TRect& extent) override;

    TQzActiveListChangingEvent OnActiveListChanging;
    TNotifyEvent OnActiveListChange;
    TQzScrollBoxFormEvent OnAddForm;
    TQzScrollBoxFormEvent OnCloseForm;
    TQzWindowsListEvent OnAddList;
    TQzWindowsListEvent OnDeleteList;

    // ---- what the windows lists raise through the scroll box ----
    TWinControl* HostControl() override { return this; }
    void ActiveListChanging(TQzWindowsList* oldList, TQzWindowsList* newList, bool& allowChange) override;
    void ActiveListChange() override;
    void AddForm(TQzCForm* companion) override;
    void CloseForm(TQzCForm* companion) override;
    void AddList(TQzWindowsList* list) override;
    void DeleteList(TQzWindowsList* list) override;
    TNotifyEvent WindowMenuClick() override;
    TNotifyEvent FloatingMenuClick() override;

protected:
    void WndProc(TMessage& message) override;
    void AdjustLayout() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Parents the form in the scroll box borderless and notes its size.
    void EmbedForm(TCustomForm* form, bool keepFormSize);
    void ForwardKey(const TMessage& message);

    bool FUniqueForm = true;
    TCustomForm* FHostedForm = nullptr;
    Integer FSavedWidth = 0;
    Integer FSavedHeight = 0;
    bool FKeepFormSize = false;
    bool FPlacing = false;
    std::unique_ptr<TQzWindowsLists> FWindowsLists;
    bool FMultiList = true;
};

// From `index` on, the first component owned by `form` that is a scroll box
// whose parent form is `form`; `index` becomes its position. Nil, with
// `index` unchanged, when none is left.
TQzScrollBox* FindNextScrollBox(TCustomForm* form, Integer& index);
