#pragma once
// Windows lists: the forms a form-hosting scroll box hosts, organised into
// stacks. Each stack (TQzWindowsList) is a chain of forms opened one from
// another, the top one shown; closing the top form brings back the one
// below it, closing one in the middle first closes every form above it. A
// scroll box owns one set of stacks (TQzWindowsLists) told apart by integer
// keys, one of them active; the set fills window menus and moves stacks
// into a form of their own and back.
#include <vector>

#include "lib/application/form_companion.h"
#include "lib/application/library_menus.h"

class TQzFormHost;
class TQzWindowsLists;

class TQzWindowsList : public TObject {
    QZ_OBJECT(TQzWindowsList, TObject)
public:
    TQzWindowsList(TQzWindowsLists* lists, Integer key);
    // Closes every stacked form from the top with mrCancel and leaves its set.
    ~TQzWindowsList() override;
    TQzWindowsList(const TQzWindowsList&) = delete;
    TQzWindowsList& operator=(const TQzWindowsList&) = delete;

    TQzWindowsLists* Lists() const { return FLists; }
    Integer Key() const { return FKey; }
    Integer Count() const { return static_cast<Integer>(FCompanions.size()); }
    // Bottom first; nil beyond the end.
    TQzCForm* Items(Integer index) const;

    // Stacks `form` (made of formClass when nil) on top; nil when the form
    // has no companion.
    TQzCForm* Push(TCustomForm* form, TClass formClass, bool keepFormSize, Integer listTag, bool floating,
                   TQzButtonsType stateButtons);
    // The companion at `index` leaves the stack; nothing beyond the top. A
    // stack left empty frees itself.
    void RemoveAt(Integer index);
    TQzCForm* FindForm(const TCustomForm* form) const;
    // The position of the companion, searching from the top; -1 when absent.
    Integer IndexFromTop(const TQzCForm* companion) const;
    String GetCaptions(const String& separator) const;
    TQzCForm* GetPrior(const TQzCForm* companion) const;
    // Closes the forms from the top down to `index`; False when one refused.
    bool CloseFrom(Integer index);
    bool CloseAll() { return CloseFrom(0); }
    void SkipPriorActivation() { FSkipPriorActivation = true; }
    // A companion freed while stacked goes without events.
    void Forget(TQzCForm* companion);

private:
    friend class TQzWindowsLists;

    // Brings the form of a companion where the user sees it.
    void MakeVisible(TQzCForm* companion);

    TQzWindowsLists* FLists;
    Integer FKey;
    std::vector<TQzCForm*> FCompanions;
    bool FDestroying = false;
    bool FClosing = false;
    bool FSkipPriorActivation = false;
};

class TQzWindowsLists : public TObject {
    QZ_OBJECT(TQzWindowsLists, TObject)
public:
    explicit TQzWindowsLists(TQzFormHost* scrollBox);
    ~TQzWindowsLists() override;
    TQzWindowsLists(const TQzWindowsLists&) = delete;
    TQzWindowsLists& operator=(const TQzWindowsLists&) = delete;

    TQzFormHost* ScrollBox() const { return FScrollBox; }
    Integer ActiveKey() const { return FActiveKey; }
    TQzCForm* ActiveCForm() const { return FActiveCForm; }
    void SetActiveCForm(TQzCForm* value) { FActiveCForm = value; }
    bool Closing() const { return FClosing; }
    bool ReleaseOnClose() const { return FReleaseOnClose; }
    // True forgets the closed-forms list.
    void SetReleaseOnClose(bool value);
    // Receives the forms a close pass closes while ReleaseOnClose is False.
    void SetClosedForms(std::vector<TCustomForm*>* forms) { FClosedForms = forms; }
    // Takes ReleaseOnClose and the closed-forms list of another set.
    void BorrowClosing(const TQzWindowsLists& other);
    const std::vector<TCustomForm*>& UndockedForms() const { return FUndockedForms; }

    Integer Count() const { return static_cast<Integer>(FStacks.size()); }
    TQzWindowsList* GetList(Integer index) const;
    TQzWindowsList* FindList(Integer key) const;
    TQzWindowsList* ActiveList() const { return FindList(FActiveKey); }
    TQzWindowsList* AddList(Integer key);
    void RemoveList(TQzWindowsList* list);

    void SetActiveList(Integer key);
    TQzCForm* ShowForm(Integer key, TCustomForm* form, TClass formClass, bool keepFormSize, Integer listTag,
                       TQzButtonsType stateButtons);
    TQzCForm* ShowFormModal(Integer key, TCustomForm* form, TClass formClass, Integer listTag,
                            TQzButtonsType stateButtons);
    bool CloseAll();
    bool CloseActiveList();
    void CollectForms(std::vector<TCustomForm*>& forms) const;
    TQzCForm* IndexOfForm(const TCustomForm* form) const;
    String GetCaptions(const String& separator) const;

    // Window menus of library menu items (TQzMenuItem); any other component
    // is left alone. The entry of a stack carries its key as Command;
    // the entry of a form of the stacks moved out carries its position in
    // UndockedForms() counted from 1, and the entry of the main form 0 (a
    // menu command cannot hold a form); the entry that closes them Tag -1.
    void FillWindowMenu(TComponent* menuItem, const String& trailingCaption, const String& separator);
    void FillWindowMenuEx(TComponent* menuItem, const String& trailingCaption, const String& undockedCaption,
                          const String& separator, TClass formClass, TCustomForm* mainForm);
    static Integer CountFormsOfClass(TClass formClass);

    // Moving stacks between scroll boxes.
    bool MoveListFrom(TQzFormHost* source, Integer key);
    TQzCForm* UndockActiveList(TCustomForm* form, TClass formClass);
    bool DockList(TCustomForm* form);

private:
    friend class TQzWindowsList;

    // The push and the events shared by ShowForm and ShowFormModal.
    TQzCForm* PushOnActive(TCustomForm* form, TClass formClass, bool keepFormSize, Integer listTag,
                           TQzButtonsType stateButtons, bool modal);
    TQzCForm* PushOnNew(Integer key, TCustomForm* form, TClass formClass, bool keepFormSize, Integer listTag,
                        TQzButtonsType stateButtons, bool modal);
    void ShowModally(TQzCForm* companion) const;
    // The entries of the stacks; the highest key (0 when none is higher).
    Integer ListEntries(const String& separator, std::vector<TQzWindowMenuEntry>& entries) const;
    // The stacks' entries and the trailing one, when there are stacks.
    std::vector<TQzWindowMenuEntry> WindowMenuEntries(const String& trailingCaption, const String& separator) const;
    // The key of the stack before the active one in the stack list; -1 for none.
    Integer KeyBeforeActive() const;

    TQzFormHost* FScrollBox;
    Integer FActiveKey = -1;
    TQzCForm* FActiveCForm = nullptr;
    std::vector<TQzWindowsList*> FStacks;
    std::vector<TCustomForm*>* FClosedForms = nullptr;
    bool FClosing = false;
    bool FDestroying = false;
    bool FReleaseOnClose = true;
    std::vector<TCustomForm*> FUndockedForms;
};

// The control that stands for the active control of the companion's form is
// remembered, and given the focus again when the form comes back.
void SaveFocus(TQzCForm* companion);
void RestoreFocus(TQzCForm* companion);
