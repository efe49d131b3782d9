#pragma once
// The history of a combo box: every newly applied value becomes its first
// item, at most MaxItems are kept, and they are stored in the application's
// "User" variables package under RegistryPath ("HCount", "H0", "H1", ...).
// With IncSearch typing filters the drop-down list by the typed text.
#include "platform/classes/persistent.h"

class TQzCustomComboBox;

class TQzComboBoxHistoryList : public TPersistent {
    QZ_OBJECT(TQzComboBoxHistoryList, TPersistent)
public:
    explicit TQzComboBoxHistoryList(TQzCustomComboBox* combo) : FCombo(combo) {}

    bool Active() const { return FActive; }
    // Also lets the combo box take any typed text (Edition).
    void SetActive(bool value);
    Integer MaxItems() const { return FMaxItems; }
    void SetMaxItems(Integer value) { FMaxItems = value; }
    const String& RegistryPath() const { return FRegistryPath; }
    void SetRegistryPath(const String& value) { FRegistryPath = value; }
    bool IncSearch() const { return FIncSearch; }
    void SetIncSearch(bool value) { FIncSearch = value; }

    // RegistryPath with "\" appended unless it ends with "\" or "/".
    String VariablesPath() const;

    void Assign(const TPersistent* source) override;

private:
    friend class TQzCustomComboBox;

    TQzCustomComboBox* FCombo;
    bool FActive = false;
    Integer FMaxItems = 10;
    String FRegistryPath;
    bool FIncSearch = false;
};
