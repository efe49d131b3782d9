#pragma once
// The Biolife forms: a record form over the fish table, and its search
// list. Stacked in a scroll box, the search form hands the chosen species
// back to the record form; opened on its own, it moves the record form at once.
#include "lib/data_aware/db_button_types.h"
#include "programs/controltour/pages/cont_page.h"

class TDataSource;
class TQzBitBtn;
class TQzDbBitBtn;
class TQzDbEdit;
class TQzDbFocusImage;
class TQzDbNavigator;
class TQzDbRichEdit;
class TQzEdit;
class TQzListBox;
class TQzSpeedButton;
class TQzPanel;
class TQzSplitter;
class TTable;

// A table of the Biolife fish on the database every Biolife form names.
TTable* MakeBiolifeTable(TComponent* owner);

class TFrScrollBoxSimple1da : public TContPage {
    QZ_OBJECT(TFrScrollBoxSimple1da, TContPage)
public:
    explicit TFrScrollBoxSimple1da(TComponent* owner);

    TTable* Table1;
    TDataSource* DataSource1;
    TQzPanel* PanelFields;
    TQzPanel* PanelButtons;
    TQzPanel* PanelGraphic;
    TQzDbEdit* EdSpeciesNo;
    TQzDbEdit* EdCategory;
    TQzDbEdit* EdCommonName;
    TQzDbEdit* EdSpeciesName;
    TQzDbEdit* EdLengthCm;
    TQzDbEdit* EdLengthIn;
    TQzDbRichEdit* RENotes;
    TQzSplitter* Splitter1;
    TQzDbFocusImage* ImGraphic;
    TQzDbNavigator* Navigator;
    TQzDbBitBtn* BtOk;
    TQzDbBitBtn* BtCancel;
    TQzBitBtn* BtClose;
    TQzSpeedButton* SBSearch;

    // The current fish's "Species No"; Null on an empty table.
    Variant CurrentSpecies() const;

    void SBSearchClick();

protected:
    void DoCreate() override;

private:
    TQzDbBitBtn* AddRecordButton(const String& name, const String& caption, TQzDbAction action, TRect bounds);
    void CFormNextCForm(TQzCForm* closed);
};

class TFrScrollBoxSimple2da : public TContPage {
    QZ_OBJECT(TFrScrollBoxSimple2da, TContPage)
public:
    explicit TFrScrollBoxSimple2da(TComponent* owner);

    TTable* Table1;
    TQzListBox* LB;
    TQzEdit* EdSpeciesNo;
    TQzBitBtn* BtOk;
    TQzBitBtn* BtCancel;

    void SelectSpecies(const Variant& value);
    void ApplyChoice();

protected:
    void DoCreate() override;

private:
    void FillList();
    void LBValidate();
    void EdSpeciesNoChange();
    void LBDblClick();
};
