#pragma once
// The keyboard settings of the setup package: the editing mode and the
// shortcuts that edits, the form companion and the grid act on.
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TQzPkgSetup;

class TQzPkgSetupKeys : public TObject {
    QZ_OBJECT(TQzPkgSetupKeys, TObject)
public:
    explicit TQzPkgSetupKeys(TQzPkgSetup* setup);

    TQzPkgSetup* Setup() const { return FSetup; }

    // Typing inserts rather than overwrites. A change made outside loading
    // tells every form that the setup changed and marks the setup modified.
    bool InsertMode() const { return FInsertMode; }
    void SetInsertMode(bool value);
    // The Enter key moves the focus to the next control.
    bool EnterAsTab() const { return FEnterAsTab; }
    void SetEnterAsTab(bool value) { FEnterAsTab = value; }

    // The shortcuts, read by the controls that act on them. Setting one only
    // stores it; reading a setup file sets them all.
    TShortCut KeyRelation() const { return FKeyRelation; }
    void SetKeyRelation(TShortCut value) { FKeyRelation = value; }
    TShortCut KeyMaint() const { return FKeyMaint; }
    void SetKeyMaint(TShortCut value) { FKeyMaint = value; }
    TShortCut KeyCalculator() const { return FKeyCalculator; }
    void SetKeyCalculator(TShortCut value) { FKeyCalculator = value; }
    TShortCut KeyCalendar() const { return FKeyCalendar; }
    void SetKeyCalendar(TShortCut value) { FKeyCalendar = value; }
    TShortCut KeyCustom1() const { return FKeyCustom1; }
    void SetKeyCustom1(TShortCut value) { FKeyCustom1 = value; }
    TShortCut KeyCustom2() const { return FKeyCustom2; }
    void SetKeyCustom2(TShortCut value) { FKeyCustom2 = value; }
    TShortCut KeyInsert() const { return FKeyInsert; }
    void SetKeyInsert(TShortCut value) { FKeyInsert = value; }
    TShortCut KeyAppend() const { return FKeyAppend; }
    void SetKeyAppend(TShortCut value) { FKeyAppend = value; }
    TShortCut KeyPost() const { return FKeyPost; }
    void SetKeyPost(TShortCut value) { FKeyPost = value; }
    TShortCut KeyEdit() const { return FKeyEdit; }
    void SetKeyEdit(TShortCut value) { FKeyEdit = value; }
    TShortCut KeyDelete() const { return FKeyDelete; }
    void SetKeyDelete(TShortCut value) { FKeyDelete = value; }
    TShortCut KeyRefresh() const { return FKeyRefresh; }
    void SetKeyRefresh(TShortCut value) { FKeyRefresh = value; }
    TShortCut KeyFirst() const { return FKeyFirst; }
    void SetKeyFirst(TShortCut value) { FKeyFirst = value; }
    TShortCut KeyLast() const { return FKeyLast; }
    void SetKeyLast(TShortCut value) { FKeyLast = value; }
    TShortCut KeyNext() const { return FKeyNext; }
    void SetKeyNext(TShortCut value) { FKeyNext = value; }
    TShortCut KeyPrior() const { return FKeyPrior; }
    void SetKeyPrior(TShortCut value) { FKeyPrior = value; }

private:
    TQzPkgSetup* FSetup;
    bool FInsertMode = true;
    bool FEnterAsTab = false;
    TShortCut FKeyRelation;
    TShortCut FKeyMaint;
    TShortCut FKeyCalculator;
    TShortCut FKeyCalendar;
    TShortCut FKeyCustom1;
    TShortCut FKeyCustom2;
    TShortCut FKeyInsert;
    TShortCut FKeyAppend;
    TShortCut FKeyPost;
    TShortCut FKeyEdit;
    TShortCut FKeyDelete;
    TShortCut FKeyRefresh;
    TShortCut FKeyFirst;
    TShortCut FKeyLast;
    TShortCut FKeyNext;
    TShortCut FKeyPrior;
};
