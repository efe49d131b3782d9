#pragma once
// The drop-down pickers under the main form's tools: TFrTool1 chooses the
// display scheme, TFrTool2 the language. A choice is stored in the setup
// package, which loads the chosen package at once and keeps it for the next
// start; closing without a choice stores nothing.
#include "programs/gridtour/forms/gt_form.h"

class TQzListBox;
class TQzPkgSetup;

class TGtPicker : public TGtForm {
    QZ_OBJECT(TGtPicker, TGtForm)
public:
    explicit TGtPicker(TComponent* owner);

    TQzListBox* List() const { return FList; }

protected:
    struct TItem {
        const char* Value;
        const char* Description;
        Integer Label;
        // Of the "FixImages" package.
        Integer Image;
    };
    // Texts of the "User" labels, in the language loaded.
    struct TTexts {
        const char* Title;
        Integer TitleLabel;
        const char* Bottom;
        Integer BottomLabel;
    };
    // The list of a picker, its title, its items and the text under them.
    void Build(const String& listName, const TTexts& texts, std::initializer_list<TItem> items);
    // The package file name the picker reads and writes.
    virtual String StoredFileName(const TQzPkgSetup& setup) const = 0;
    virtual void StoreFileName(TQzPkgSetup& setup, const String& fileName) const = 0;
    void DoCreate() override;

private:
    void CheckClose(bool& canClose);

    TQzListBox* FList = nullptr;
};

class TFrTool1 : public TGtPicker {
    QZ_OBJECT(TFrTool1, TGtPicker)
public:
    explicit TFrTool1(TComponent* owner);

protected:
    String StoredFileName(const TQzPkgSetup& setup) const override;
    void StoreFileName(TQzPkgSetup& setup, const String& fileName) const override;
};

class TFrTool2 : public TGtPicker {
    QZ_OBJECT(TFrTool2, TGtPicker)
public:
    explicit TFrTool2(TComponent* owner);

protected:
    String StoredFileName(const TQzPkgSetup& setup) const override;
    void StoreFileName(TQzPkgSetup& setup, const String& fileName) const override;
};
