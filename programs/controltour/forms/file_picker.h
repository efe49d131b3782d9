#pragma once
// TCtFilePicker: a modal list of package files, the theme picker's and the
// language picker's. It opens on the file the setup package names, and OK
// (or a double click) hands the chosen name to the setup package, which loads
// that package at once and keeps the choice in its file for the next start.
#include "programs/controltour/forms/ct_form.h"

class TQzBitBtn;
class TQzLabel;
class TQzListBox;
class TQzPkgSetup;

class TCtFilePicker : public TCtForm {
    QZ_OBJECT(TCtFilePicker, TCtForm)
public:
    explicit TCtFilePicker(TComponent* owner);

    TQzLabel* Title;
    TQzBitBtn* BtnOk;
    TQzBitBtn* BtnCancel;

    // The list of the offered files; its value is the offset from the
    // first offered name.
    TQzListBox* List() const { return FList; }

    void FormCloseQuery(TObject* sender, bool& canClose);
    void CFormActivate(TObject* sender);

protected:
    struct TItem {
        Integer Label;
        Integer Image;
    };
    // The list, its items, and where the list's names start among the theme
    // and language names.
    void Build(const String& listName, std::initializer_list<TItem> items, int firstName);
    virtual String StoredFileName(const TQzPkgSetup& setup) const = 0;
    virtual void StoreFileName(TQzPkgSetup& setup, const String& fileName) const = 0;
    void DoCreate() override;

private:
    TQzListBox* FList = nullptr;
    int FFirstName = 0;
};
