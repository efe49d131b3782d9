// The companion's say in closing: pending edits of the form's data sources,
// the stacks of its scroll boxes, the related forms of the main form, and the
// commit of the active control's typed value.
#include <algorithm>
#include <vector>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/application/windows_lists.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/classes/collection.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// Carries a form's close from the first question to the last step. WMClose commits the active
// control's typed text, closes the stacks in the form's scroll boxes, asks the related forms and
// only then passes the message on. DoFormCloseQuery cancels pending edits and closes nested and
// higher stacked forms before it asks the program's own handler, and DoFormClose takes the form
// out of its windows list. The flag below is process-wide and is read through FormClosing while a
// WM_CLOSE is being handled.
bool formClosing = false;

// Sets the process-wide flag for the length of one WM_CLOSE.
class TFormClosingScope {
public:
    TFormClosingScope() : FOld(formClosing) { formClosing = true; }
    // The earlier value comes back instead of false, so a WM_CLOSE handled inside another leaves
    // the flag set until the outer one ends.
    ~TFormClosingScope() { formClosing = FOld; }
    TFormClosingScope(const TFormClosingScope&) = delete;
    TFormClosingScope& operator=(const TFormClosingScope&) = delete;

private:
    bool FOld;
};

// The editing data source of the form: its own list's, else the one its
// data-aware Cancel button acts on.
struct TActiveDataSource {
    TDataLink* Link = nullptr;
    TQzDataSourceList* List = nullptr;
    // Meaningful only while List is set: a link can be found that neither list holds, and then
    // List stays nil.
    Integer Index = -1;
};

String SystemMessage(Integer id) {
    String text;
    return FindMessageText("System", id, text) ? text : MessageUnknownText("System", id);
}

bool IsEditing(const TDataSet* dataSet) {
    // An insert counts as editing too; nil does not.
    return dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
}

bool Contains(const std::vector<TCustomForm*>& forms, const TCustomForm* form) {
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

bool OnScreen(const TCustomForm* form) {
    // Compares addresses only and never looks into the form, so it can be asked about a pointer
    // whose form may have been freed.
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
        if (Screen->CustomForms(i) == form) return true;
    return false;
}

TActiveDataSource FindActiveDataSource(TCollection* dataSources, TControl* cancelButton) {
    const TQzCompanionPartners& partners = CompanionPartners();
    TActiveDataSource active;
    auto* own = dynamic_cast<TQzDataSourceList*>(dataSources);
    // The form's own list wins; the Cancel button is consulted only when that list has no editing
    // link. The dynamic_cast also turns a nil or foreign collection into "no list".
    active.Link = own ? own->GetEditingLink() : nullptr;
    TQzDataSourceList* buttonList = nullptr;
    if (!active.Link && cancelButton && partners.ButtonTargetLink) {
        active.Link = partners.ButtonTargetLink(cancelButton);
        if (partners.ButtonDataSources) buttonList = partners.ButtonDataSources(cancelButton);
    }
    if (!active.Link) return active;
    // The form's own list is searched first even for a link that came from the button, so an item
    // in both lists is described by the form's own entry.
    if (own && (active.Index = own->FindByLink(active.Link)) >= 0) {
        active.List = own;
    } else if (buttonList && (active.Index = buttonList->FindByLink(active.Link)) >= 0) {
        active.List = buttonList;
    }
    return active;
}

}  // namespace

bool FormClosing() { return formClosing; }

bool TQzCForm::HasPendingChanges() {
    const TActiveDataSource active = FindActiveDataSource(FDataSources, FBtnCancel);
    // A modified data set settles the answer; the program's event is asked only when there is
    // none, and without a handler the answer is false.
    if (const TDataSet* dataSet = active.Link ? active.Link->DataSet() : nullptr; dataSet && dataSet->Modified())
        return true;
    bool query = false;
    if (OnActiveQueryClose) OnActiveQueryClose(this, query);
    return query;
}

// Each round looks up the active data set afresh, as cancelling one can leave another as the
// editing one. With two modified sets, round one cancels the first, round two the second, and
// round three finds nothing modified and returns true. False comes back only when the user
// declines the question.
bool TQzCForm::CancelPendingEdits() {
    while (true) {
        const TActiveDataSource active = FindActiveDataSource(FDataSources, FBtnCancel);
        TDataSet* const dataSet = active.Link ? active.Link->DataSet() : nullptr;
        if (!dataSet || !dataSet->Modified()) return true;
        String text;
        // The item is named only when one source is at stake: a description of Orders puts
        // "[Orders] " before the message, while a cancel of all sources names none.
        if (!FCancelAllDSources && active.List) {
            const String name = Trim(active.List->ItemDescription(active.Index));
            if (!name.empty()) text = "[" + name + "] ";
        }
        text += SystemMessage(86);
        if (FConfirmCancel && StyledMessageBoxText(3, text, {bkiOK, bkiCancel}, bkiOK) != bkiOK) return false;
        if (FCancelAllDSources) {
            if (auto* own = dynamic_cast<TQzDataSourceList*>(FDataSources))
                for (Integer i = own->ItemCount() - 1; i >= 0; --i) {
                    // Walks from the last item down, so that an item removed during its cancel
                    // does not shift those still to be visited.
                    TDataSource* source = own->ItemDataSource(i);
                    TDataSet* itemSet = source ? source->DataSet() : nullptr;
                    if (!IsEditing(itemSet)) continue;
                    itemSet->Cancel();
                    // The rollback event is raised only for a set that really returned to
                    // browsing.
                    if (itemSet->State() == dsBrowse && OnRollBack) OnRollBack(this);
                }
            // Returns without another round, so one confirmation covers all the sources.
            return true;
        }
        if (!dataSet->Active()) return true;
        dataSet->Cancel();
        if (dataSet->State() == dsBrowse && OnRollBack) OnRollBack(this);
        // A data set that stays in edit after its cancel would be asked forever.
        if (IsEditing(dataSet)) return true;
    }
}

void TQzCForm::ActiveDataSourceChanged() {
    if (ComponentState().Contains(csDestroying) || !OnActiveDataSource) return;
    // Stays nil when no item of the form's own list is being edited; the handler is called all the
    // same and must accept nil.
    TDataSource* source = nullptr;
    if (auto* own = dynamic_cast<TQzDataSourceList*>(FDataSources))
        if (TDataLink* link = own->GetEditingLink(); link && own->FindByLink(link) >= 0)
            source = own->ItemDataSource(own->FindByLink(link));
    OnActiveDataSource(this, source);
}

void TQzCForm::DoFormCloseQuery(TObject* sender, bool& canClose) {
    // Set before anything is asked, so that code run by the steps below already sees the form as
    // closing.
    FClosing = true;
    if (FEscClosing) return;
    // Whatever way the query ends, the closing mark follows the answer: a refusal clears it again.
    TScopeExit undo([&] { FClosing = canClose; });
    canClose = CancelPendingEdits();
    // Starts with no host when the edits were not cancelled, which skips the loop; the first stack
    // that refuses also ends it.
    for (TQzFormHost* host = canClose ? FindNextScrollBox(FForm, nullptr) : nullptr; host;
         host = FindNextScrollBox(FForm, host)) {
        TQzWindowsLists* lists = host->WindowsLists();
        if (!lists) continue;
        TQzWindowsLists* own = GetWindowsLists();
        if (own) lists->BorrowClosing(*own);
        const bool closed = lists->CloseAll();
        if (own) lists->SetReleaseOnClose(true);
        if (!closed) {
            canClose = false;
            break;
        }
    }
    // The program's handler is reached only after the steps above have agreed, and it can still
    // refuse.
    if (canClose && FOldOnCloseQuery) FOldOnCloseQuery(sender, canClose);
    if (canClose && FWindowsList && Application && !Application->ComponentState().Contains(csDestroying)) {
        // With this form at index 1 of 4, CloseFrom(2) takes the forms at 2 and 3; at index 3
        // nothing lies above and the call is skipped.
        const Integer index = FWindowsList->IndexFromTop(this);
        // The forms above go first; this one leaves its stack once it has closed.
        if (index >= 0 && index + 1 < FWindowsList->Count() && !FWindowsList->CloseFrom(index + 1)) canClose = false;
    }
}

void TQzCForm::DoFormClose(TObject* sender, TCloseAction& action) {
    // Only a default: the program's OnClose runs next and may choose another action.
    if (FFormDestroy) action = caFree;
    if (FOldOnClose) FOldOnClose(sender, action);
    FFirstActivationPosted = false;
    if (action == caNone) {
        // The form stays open: it is no longer closing and keeps its place.
        FClosing = false;
        return;
    }
    // While the application is being destroyed the list is left untouched.
    if (FWindowsList && Application && !Application->ComponentState().Contains(csDestroying)) {
        const Integer index = FWindowsList->IndexFromTop(this);
        if (index >= 0) FWindowsList->RemoveAt(index);
    }
}

void TQzCForm::DoFormDestroy(TObject* sender) {
    if (!Designing()) FormDestroyed(FForm);
    if (FOldOnDestroy) FOldOnDestroy(sender);
}

void TQzCForm::WMClose(TMessage& message) {
    const TFormClosingScope closing;
    // Text typed but not yet given to its field is a pending change only
    // once it is there: the forms about to close are asked about it next.
    if (FCommitOnClose) CommitActiveControl();
    std::vector<TCustomForm*> askedForms;
    std::vector<TCustomForm*> closedForms;
    bool refused = false;
    for (TQzFormHost* host = FindNextScrollBox(FForm, nullptr); host; host = FindNextScrollBox(FForm, host)) {
        TQzWindowsLists* lists = host->WindowsLists();
        if (!lists) continue;
        // Collected before the stack closes, so that these forms are not asked a second time
        // further down.
        lists->CollectForms(askedForms);
        // The closed forms are not released one by one but gathered, and deleted once the walk
        // over the scroll boxes is done.
        lists->SetReleaseOnClose(false);
        lists->SetClosedForms(&closedForms);
        bool agreed = false;
        {
            // Restores the setting also when CloseAll throws.
            TScopeExit setReleaseOnClose([&] { lists->SetReleaseOnClose(true); });
            agreed = lists->CloseAll();
        }
        if (agreed) host->HideForm();
        else refused = true;
    }
    // unique drops only neighbouring duplicates, hence the sort: B, A, B becomes A, B, B and then
    // A, B. A form left in twice would be deleted twice.
    std::sort(closedForms.begin(), closedForms.end());
    closedForms.erase(std::unique(closedForms.begin(), closedForms.end()), closedForms.end());
    // Comes before the test for a refusal, so forms that did close are freed even when another
    // stack stayed open.
    for (TCustomForm* form : closedForms) delete form;
    if (refused) return;
    if (FCheckCloseQuerys) {
        auto askAndClose = [&](TCustomForm* form) {
            // Noted before the question, so the second loop below skips a form the first has
            // already asked.
            askedForms.push_back(form);
            if (TQzCForm* companion = FindCForm(form); companion && companion->FCommitOnClose)
                companion->CommitActiveControl();
            if (!form->CloseQuery()) return false;
            TCloseAction action = caFree;
            if (form->OnClose) form->OnClose(form, action);
            return true;
        };
        // A copy, because the handlers called below may open or free forms; OnScreen checks each
        // pointer against the live list before it is used.
        std::vector<TCustomForm*> forms;
        for (int i = 0; i < Screen->CustomFormCount(); ++i) forms.push_back(Screen->CustomForms(i));
        // The main form asks all the other parentless forms; every form asks those embedded in it.
        // One refusal abandons the close.
        if (FForm == GetMainForm())
            for (TCustomForm* form : forms)
                if (form != FForm && OnScreen(form) && !form->Parent() && !Contains(askedForms, form) &&
                    !askAndClose(form))
                    return;
        for (TCustomForm* form : forms)
            if (form != FForm && OnScreen(form) && FindParentForm(form) == FForm && !Contains(askedForms, form) &&
                !askAndClose(form))
                return;
    }
    // Leaves a result other than mrNone, which is what ends a palette run waiting in RunPalette.
    FForm->SetModalResult(mrCancel);
    PassOn(message);
}

void TQzCForm::CloseForm(TModalResult modalResult) {
    if (FCommitOnClose) CommitActiveControl();
    // With mrNone the call does no more than commit the active control.
    if (modalResult == mrNone || !FForm) return;
    FForm->SetModalResult(modalResult);
    // For a modal form the result alone is enough, as its modal loop ends on it.
    if (FModal) return;
    FForm->Close();
    // Set again in case closing changed it, so a caller who reads the result afterwards gets the
    // one asked for.
    FForm->SetModalResult(modalResult);
}

void TQzCForm::CommitActiveControl() {
    TCustomForm* form = FForm ? GetParentForm(FForm) : nullptr;
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    if (!active) return;
    // Runs only when an exception leaves the method: the focus returns to the control whose value
    // was not accepted, and the exception goes on to the caller.
    TScopeFail undoOnError([&] {
        if (active->CanFocus()) active->SetFocus();
    });
    SendMasterMessage(active, mmcCommitValue, reinterpret_cast<LPARAM>(active));
}
