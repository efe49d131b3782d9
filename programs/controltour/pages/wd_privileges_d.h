#pragma once
// TFrPrivilegesD: a small record editor over the access files of the data
// folder, one record per user: its name is the file name, its content the
// level of each of the eight privileges. Saving and deleting change the
// files at once.
#include <vector>

#include "platform/controls/core/form.h"

class TQzBitBtn;
class TQzCForm;
class TQzEdit;
class TQzLabel;
class TQzLBPrivileges;
class TQzPkgPrivileges;
class TQzSpeedButton;
class TQzStateItem;

class TFrPrivilegesD : public TForm {
    QZ_OBJECT(TFrPrivilegesD, TForm)
public:
    explicit TFrPrivilegesD(TComponent* owner);
    void AfterConstruction() override;
    ~TFrPrivilegesD() override;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void SBPriorClick(TObject* sender);
    void SBNextClick(TObject* sender);
    void SBAddClick(TObject* sender);
    void SBDeleteClick(TObject* sender);
    void SBOkClick(TObject* sender);
    void SBCancelClick(TObject* sender);
    void EdUserChange(TObject* sender);
    void QzLBPrivileges1ValidateState(TObject* sender, TQzStateItem* item);

    void UpdateButtons();
    void ShowRecord();
    void BeginInsert();
    // False when the name was refused with a message; the record keeps its state.
    bool PostRecord();
    void DeleteRecord();
    // Whether the user agreed to drop the changes.
    bool CancelChanges();

    TQzCForm* CForm = nullptr;
    TQzLabel* LabTitle = nullptr;
    TQzEdit* EdUser = nullptr;
    TQzPkgPrivileges* PkgPrivi = nullptr;
    TQzLBPrivileges* QzLBPrivileges1 = nullptr;
    TQzSpeedButton* SBPrior = nullptr;
    TQzSpeedButton* SBNext = nullptr;
    TQzSpeedButton* SBAdd = nullptr;
    TQzSpeedButton* SBDelete = nullptr;
    TQzSpeedButton* SBOk = nullptr;
    TQzSpeedButton* SBCancel = nullptr;
    TQzSpeedButton* SBClose = nullptr;
    TQzBitBtn* BtnOk = nullptr;
    TQzLabel* QzLabel2 = nullptr;

    std::vector<String> Users;
    Integer RecordIndex = 0;
    // 0 browsing, 1 inserting a new record, 2 editing the shown record.
    Integer EditState = 0;

private:
    bool ValidRecord() const { return RecordIndex >= 0 && RecordIndex < Integer(Users.size()); }
    String UserFile(const String& name) const;
    void RemoveUserFile(const String& name) const;
};
