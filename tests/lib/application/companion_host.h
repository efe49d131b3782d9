/*
 * Stands in for a form host in tests of the windows lists. The lists call it through TQzFormHost
 * to show or hide a form, and it reports their events as short texts in Log, such as "add FrInner"
 * or "list 1", which a test can compare in order. At most one form is hosted; showing another
 * hides the one before. Tests steer the answers given to the lists through Multi and Allow.
 */
#pragma once
// A form-hosting scroll box as the windows lists see it: it embeds one form
// at a time, owns its set of stacks and writes down the events it raises.
#include <memory>
#include <vector>

#include "lib/application/form_companion_partners.h"
#include "lib/application/windows_lists.h"
#include "platform/controls/stock/panel.h"

class TTestHost : public TPanel, public TQzFormHost {
public:
    explicit TTestHost(TComponent* owner) : TPanel(owner), FLists(std::make_unique<TQzWindowsLists>(this)) {}
    // Deleted in the destructor's body, while the object is still a TTestHost, so calls the lists
    // make back still reach these overrides. WindowsLists() already returns null by then.
    ~TTestHost() override { delete FLists.release(); }

    TWinControl* HostControl() override { return this; }
    TQzWindowsLists* WindowsLists() override { return FLists.get(); }
    TCustomForm* HostedForm() const override { return FHosted; }
    void HideForm() override {
        if (FHosted) FHosted->Hide();
        FHosted = nullptr;
    }
    void ShowForm(TCustomForm* form, TClass, bool) override {
        // Showing the hosted form again must not hide it first.
        if (FHosted && FHosted != form) FHosted->Hide();
        FHosted = form;
        // Asks to be told when the form is destroyed; Notification() then clears FHosted, which
        // would otherwise point to a freed form.
        form->FreeNotification(this);
        form->SetParent(this);
        form->SetBounds(0, 0, Width(), Height());
        form->Show();
    }
    void SetUniqueForm(bool value) override { UniqueForm = value; }
    bool MultiList() const override { return Multi; }
    void ScrollInView(TControl*) override {}
    void ActiveListChanging(TQzWindowsList*, TQzWindowsList*, bool& allowChange) override { allowChange = Allow; }
    void ActiveListChange() override { Log.push_back("active " + std::to_string(FLists->ActiveKey())); }
    void AddForm(TQzCForm* companion) override { Log.push_back("add " + companion->Form()->Name()); }
    void CloseForm(TQzCForm* companion) override {
        // The companion may have no form left when it is closed; the log then says "?".
        Log.push_back("close " + (companion->Form() ? companion->Form()->Name() : String("?")));
    }
    void AddList(TQzWindowsList* list) override { Log.push_back("list " + std::to_string(list->Key())); }
    void DeleteList(TQzWindowsList* list) override { Log.push_back("unlist " + std::to_string(list->Key())); }
    TNotifyEvent WindowMenuClick() override { return TNotifyEvent(this, &TTestHost::MenuClick); }
    TNotifyEvent FloatingMenuClick() override { return TNotifyEvent(this, &TTestHost::MenuClick); }
    void MenuClick(TObject*) {}

    bool UniqueForm = true;
    bool Multi = true;
    bool Allow = true;
    std::vector<String> Log;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TPanel::Notification(component, operation);
        if (operation == opRemove && component == FHosted) FHosted = nullptr;
    }

private:
    std::unique_ptr<TQzWindowsLists> FLists;
    TCustomForm* FHosted = nullptr;
};
