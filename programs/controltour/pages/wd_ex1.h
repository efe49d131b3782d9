#pragma once
// TFrEx1: the mini-notebook, a small address book filed under the letter
// tabs "A" to "Z" and "+" (any other first letter of the surname), kept in a
// variables package file of its own. The records of the chosen letter are
// edited in memory and written back to the package when the letter changes,
// when a record moves to another letter, and when the form saves or closes.
#include <utility>
#include <vector>

#include "platform/controls/core/form.h"

class TQzCForm;
class TQzEdit;
class TQzImageForm;
class TQzLabel;
class TQzMoveForm;
class TQzPageControl;
class TQzPkgVars;
class TQzSpeedButton;

struct TRecList {
    String LastName;
    String FirstName;
    String Address;
    String Telephones;
};

class TFrEx1 : public TForm {
    QZ_OBJECT(TFrEx1, TForm)
public:
    explicit TFrEx1(TComponent* owner);
    void AfterConstruction() override;
    ~TFrEx1() override;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void PCValidate(TObject* sender);
    void SBAddClick(TObject* sender);
    void SBDeleteClick(TObject* sender);
    void SBPriorClick(TObject* sender);
    void SBNextClick(TObject* sender);
    void SBOkClick(TObject* sender);
    void SBCancelClick(TObject* sender);
    void EdLastNameChange(TObject* sender);
    void CFormSaveRegistry(TObject* sender);
    void CFormActivate(TObject* sender);

    void SetTabImage(Integer tab, bool hasRecords);
    void UpdateTabImages();
    void PostRecord();
    // Whether the user agreed to drop the changes.
    bool CancelChanges();
    void UpdateButtons();
    void ShowRecord();
    void WriteRecord(const String& prefix, const TRecList& record);
    void SaveLetter();
    void ClearRecords();
    void BeginInsert();
    void RemoveRecord();

    TQzCForm* CForm = nullptr;
    TQzImageForm* ImF = nullptr;
    TQzLabel* Title = nullptr;
    TQzMoveForm* MoveTop = nullptr;
    TQzSpeedButton* SBClose = nullptr;
    TQzPageControl* PC = nullptr;
    TQzEdit* EdLastName = nullptr;
    TQzEdit* EdFirstName = nullptr;
    TQzEdit* EdAddress = nullptr;
    TQzEdit* EdTelephones = nullptr;
    TQzSpeedButton* SBAdd = nullptr;
    TQzSpeedButton* SBDelete = nullptr;
    TQzSpeedButton* SBPrior = nullptr;
    TQzSpeedButton* SBNext = nullptr;
    TQzSpeedButton* SBOk = nullptr;
    TQzSpeedButton* SBCancel = nullptr;
    TQzLabel* QzLabel2 = nullptr;
    TQzPkgVars* QzPkgVars = nullptr;

    std::vector<TRecList> Records;
    Integer RecordIndex = -1;
    char ActiveLetter = 'A';
    // 0 browsing, 1 inserting, 2 editing.
    Integer EditState = 0;
    // The records of the loaded letter differ from the package.
    bool LetterModified = false;

private:
    bool ValidRecord() const { return RecordIndex >= 0 && RecordIndex < Integer(Records.size()); }
    // The tab of the letter shown.
    Integer ActiveTab() const;
    // Places what follows the frame's size.
    void LayOut();

    // The caption's buttons, each with its distance from the right edge.
    std::vector<std::pair<TQzSpeedButton*, Integer>> FFromRight;
};

// The letter a surname is filed under: "A" to "Z", "+" for any other first
// character, '\0' for a blank surname.
char NotebookLetter(const String& lastName);
// Where the notebook keeps the letter shown last, in the application's variables.
inline constexpr const char* ActiveLetterPath = "xData/ActiveLetter";
