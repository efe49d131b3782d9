/*
 * Keeps the history settings and moves the combo box's items to and from the application's user
 * variables. WndProc calls LoadHistory when settings are restored and SaveHistory when they are
 * saved; FHistoryLoaded links the two, so only a history that was read is written back.
 * FillPackageTypes is separate and fills a list with the names of image packages.
 */
#include "lib/lists/combo_box_history.h"

#include <set>

#include "lib/application/application.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/lists/combo_box.h"
#include "platform/classes/properties.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text.h"
#include "platform/rtl/scope_exit.h"

// The defaults repeat the initializers of the class, such as 10 for FMaxItems, so a change has to
// be made in both places.
QZ_PUBLISHED(TQzComboBoxHistoryList, TPersistent) {
    prop("Active", &T::Active, &T::SetActive).def(false);
    prop("MaxItems", &T::MaxItems, &T::SetMaxItems).def(10);
    prop("RegistryPath", &T::RegistryPath, &T::SetRegistryPath).def("");
    prop("IncSearch", &T::IncSearch, &T::SetIncSearch).def(false);
}

void TQzComboBoxHistoryList::SetActive(bool value) {
    FActive = value;
    if (!FCombo->IsUpdating()) FCombo->ActivateEdition();
}

// "Forms\City" becomes "Forms\City\", so that the count is found under "Forms\City\HCount". An
// empty path stays empty.
String TQzComboBoxHistoryList::VariablesPath() const {
    if (FRegistryPath.empty() || FRegistryPath.back() == '\\' || FRegistryPath.back() == '/') return FRegistryPath;
    return FRegistryPath + "\\";
}

// FCombo is not copied: the target goes on serving its own combo box.
void TQzComboBoxHistoryList::Assign(const TPersistent* source) {
    const auto* other = As<TQzComboBoxHistoryList>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FActive = other->FActive;
    FMaxItems = other->FMaxItems;
    FRegistryPath = other->FRegistryPath;
    FIncSearch = other->FIncSearch;
}

// ---------------------------------------------------------------- the combo box's side

bool TQzCustomComboBox::HistorySearching() const { return FHistoryList->Active() && FHistoryList->IncSearch(); }

void TQzCustomComboBox::LoadHistory() {
    TQzCApplication* application = GetCApplication();
    if (FHistoryLoaded || !application || !FHistoryList->Active() || FHistoryList->RegistryPath().empty()) return;
    const String path = FHistoryList->VariablesPath();
    const Integer count = application->ReadUserInteger(path + "HCount", 0);
    FItems->BeginUpdate();
    {
        const TScopeExit restore([&] { FItems->EndUpdate(); });
        FItems->Clear();
        for (Integer i = 0; i < count; ++i)
            FItems->Add()->SetValue(application->ReadUserString(path + "H" + IntToStr(i), ""));
    }
    FHistoryLoaded = true;
}

void TQzCustomComboBox::SaveHistory() {
    TQzCApplication* application = GetCApplication();
    if (!FHistoryLoaded || !application || !FHistoryList->Active() || FHistoryList->RegistryPath().empty()) return;
    const String path = FHistoryList->VariablesPath();
    const Integer oldCount = application->ReadUserInteger(path + "HCount", 0);
    // Entries are deleted by the old count, because after a shrink from 5 items to 3 the new ones
    // would not overwrite H3 and H4.
    for (Integer i = 0; i < oldCount; ++i) application->DeleteUserVar(path + "H" + IntToStr(i));
    application->WriteUserInteger(path + "HCount", FItems->Count());
    for (Integer i = 0; i < FItems->Count(); ++i)
        application->WriteUserString(path + "H" + IntToStr(i), FItems->Items(i)->Value());
    // A second save does nothing until the history is loaded again, and the next restore reads it
    // afresh.
    FHistoryLoaded = false;
}

// The bits of flags choose the names: 1 admits "System", 2 "User" and 4 all others, so 5 leaves
// out only "User".
void FillPackageTypes(TQzStateItems& items, Integer flags) {
    std::vector<String> names;
    std::set<String> seen;
    for (const TQzPkgImages* package : ListedImagePackages()) {
        const String name = Trim(package->PkgName());
        // Names that differ only in case count as one, and the first spelling met is kept.
        if (name.empty() || !seen.insert(UpperCase(name)).second) continue;
        names.push_back(name);
    }
    items.BeginUpdate();
    {
        const TScopeExit restore([&] { items.EndUpdate(); });
        items.Clear();
        for (const String& name : names) {
            const bool system = CompareText(name, "System") == 0, user = CompareText(name, "User") == 0;
            if ((system && (flags & 1)) || (user && (flags & 2)) || (!system && !user && (flags & 4)))
                items.Add()->SetValue(name);
        }
    }
}
