// The lookup combo box's drop-down: the checks before anything opens, the
// record an empty data set gets, the fixed keys that filter the list, and
// closing it again.
#include "lib/data_aware/lookup_combo_box.h"

#include "lib/application/application_services.h"
#include "lib/data_aware/bookmark_list.h"
#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/field_types.h"
#include "lib/foundation/values/sql_literal.h"
#include "platform/controls/core/application.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

TQzLookupListMaker& LookupListMaker() {
    static TQzLookupListMaker maker = MakeLookupListGrid;
    return maker;
}

}  // namespace

void SetLookupListMaker(TQzLookupListMaker maker) {
    LookupListMaker() = maker ? std::move(maker) : TQzLookupListMaker(MakeLookupListGrid);
}

String TQzDbLookupComboBox::FixedKeysFilter() const {
    String filter;
    for (Integer i = 0; i < DataFixed() && i < Integer(FListKeys.size()); ++i) {
        const TField& field = *FListKeys[size_t(i)];
        if (!filter.empty()) filter += " AND ";
        filter += field.FieldName() + " = " + VarToSqlLiteral(FKeys->Items(i)->GetValue(), FieldDataType(field));
    }
    return filter;
}

void TQzDbLookupComboBox::DropDown() {
    Application->CancelHint();
    TDataSet* list = ListDataSet();
    if (!list || (!Designing() && FShownCount == 0) || DropDownWindow()) return;
    list->Open();
    if (!FDisplayField) RaiseError(Name(), "DisplayField is not Defined");
    if (!KeysMatchList()) RaiseError(Name(), "DataFields Count and ListKeyFields Count are not equal");
    TDataSet* data = FDataLink->DataSet();
    if (data && data->Bof() && data->Eof() && !FDataLink->Editing()) data->Append();
    if (DataFixed() > 0) {
        list->SetFilter(FixedKeysFilter());
        list->SetFiltered(true);
    }
    if (FOptions.Contains(looRefreshQuery)) {
        list->Close();
        list->Open();
    } else if (FOptions.Contains(looRefresh)) {
        list->Refresh();
    }
    TWinControl* window = LookupListMaker()(*this);
    if (!window) return;
    SetDropDownWindow(window);
    BeginDropDown();
    if (OnDownList) {
        // A list left open by a failed handler would keep the program's
        // drop-down count raised and swallow the next clicks.
        const TScopeFail closeList([this] {
            CloseUp(false);
            DropDownChanged();
        });
        OnDownList(this);
        if (DropDownWindow() != window) return;
    }
    // Shown only now: a handler that fails or closes the list leaves nothing
    // on the screen, and one that moves the list data set is shown moved.
    // The grid keeps its own wish to be shown, which its refreshes apply.
    if (auto* grid = dynamic_cast<TQzDbGrid*>(window)) grid->SetVisible(true);
    else window->SetVisible(true);
}

void TQzDbLookupComboBox::ReselectListRecord() {
    auto* grid = dynamic_cast<TQzDbGrid*>(DropDownWindow());
    if (!grid || !grid->GetDataSet() || grid->GetDataSet()->IsEmpty()) return;
    grid->SelectedBookmarks()->Clear();
    grid->SelectedBookmarks()->SetCurrentRowSelected(true);
}

void TQzDbLookupComboBox::CloseUp(bool accept) {
    TWinControl* window = DropDownWindow();
    if (!window) return;
    SetDropDownWindow(nullptr);
    // However the list closes, the next click goes where it is made.
    const HWND captured = GetCapture();
    if (captured && (captured == Handle() || (window->HandleAllocated() && captured == window->Handle())))
        ReleaseCapture();
    EndDropDown();
    if (OnHideList) {
        try {
            OnHideList(this);
        } catch (const Exception&) {
            Application->HandleException(this);
        }
    }
    delete window;
    if (accept && CanModify()) {
        AssignKeysFromList();
        SelectAll();
    }
    if (DataFixed() > 0 && ListDataSet()) ListDataSet()->SetFiltered(false);
}

void TQzDbLookupComboBox::TakeClickedListRecord() {
    if (!DropDownWindow()) return;
    if (GetCapture() == Handle()) ReleaseCapture();
    CloseUp(!Designing());
    DropDownChanged();
    if (!OnSelectItemList) return;
    try {
        OnSelectItemList(this);
    } catch (const Exception&) {
        Application->HandleException(this);
    }
}

void TQzDbLookupComboBox::DropDownChanged() {
    if (!FEdition) inherited::DropDownChanged();
}
