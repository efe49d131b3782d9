#pragma once
// TQzLBPrivileges: the access levels of a privileges package as a check
// list, one row per visible privilege definition: unchecked none, grayed
// read, checked read and write. A changed check is written into the package
// at once; the package's own changes come back as viewer notifications.
#include "lib/lists/list_box.h"

class TQzPkgPrivileges;
class TQzPkgPrivilegesItem;

// The check state that shows a privilege level; other levels leave `state`.
TQzCheckState PrivilegeLevelState(Integer level, TQzCheckState state);

class TQzLBPrivileges : public TQzCustomListBox {
    QZ_OBJECT(TQzLBPrivileges, TQzCustomListBox)
public:
    explicit TQzLBPrivileges(TComponent* owner);
    ~TQzLBPrivileges() override;

    TQzPkgPrivileges* PkgPrivileges() const { return FPkgPrivileges; }
    void SetPkgPrivileges(TQzPkgPrivileges* value);
    // Follows one change of the package (master code 51).
    void UpdateItem(TQzPkgPrivilegesItem* item, Integer operation);

protected:
    void ValidateState(TQzStateItem* item) override;
    void LinkLoaded() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    // The list box's value is not this control's to keep.
    void DefineProperties(TFiler& filer) override;

private:
    void Rebuild();
    void FillRow(TQzStateItem* row, TQzPkgPrivilegesItem* definition);
    void InsertRow(TQzPkgPrivilegesItem* definition);
    TQzStateItem* RowOfId(Integer id) const;

    TQzPkgPrivileges* FPkgPrivileges = nullptr;
    bool FWriting = false;
};
