#pragma once
// The colour pickers: list and combo boxes of the standard colour
// identifiers ("clBlack", "clBtnFace"...) with a swatch and a description
// from the "System" strings. The list box ends with "[Custom]", whose value
// a double click sets from the colour dialog; the combo box takes any typed
// colour and shows it beside the text.
#include <memory>

#include "lib/lists/picker_bases.h"
#include "platform/controls/dialogs/color_dialog.h"

class TStrings;

// The "System" label describing the colour list's item at `position`
// (counted from 1); -1 for a position without one.
Integer ColourLabelAt(Integer position);
// The colour a list item's value shows: the part between "[Custom] (" and
// ")" of a custom value, else the value; white when it names no colour.
TColor ListItemColor(const String& value);
// The colour a list item's value names; false for one that names none, such
// as "[Custom]" before the colour dialog gave it a colour.
bool TryListItemColor(const String& value, TColor& color);
// The value of a custom item of that colour: "[Custom] ($BBGGRR)".
String CustomColourValue(TColor color);

// The settings the list box gives its colour dialog.
class TQzLBColorsColorDialog : public TPersistent {
    QZ_OBJECT(TQzLBColorsColorDialog, TPersistent)
public:
    explicit TQzLBColorsColorDialog(const TNotifyEvent& changed);
    ~TQzLBColorsColorDialog() override;

    TStrings* CustomColors() const;
    void SetCustomColors(TStrings* value);
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions value);

    void Assign(const TPersistent* source) override;

private:
    TNotifyEvent FChanged;
    std::unique_ptr<TStringList> FCustomColors;
    TColorDialogOptions FOptions;
};

class TQzLBColors : public TQzCustomListPicker {
    QZ_OBJECT(TQzLBColors, TQzCustomListPicker)
public:
    explicit TQzLBColors(TComponent* owner);
    ~TQzLBColors() override;

    bool VisibleColors() const { return FVisibleColors; }
    void SetVisibleColors(bool value);
    bool VisibleNames() const { return FVisibleNames; }
    void SetVisibleNames(bool value);
    Integer ColorWidth() const { return FColorWidth; }
    void SetColorWidth(Integer value);
    TQzLBColorsColorDialog* ColorDialog() const { return FColorDialog.get(); }
    void SetColorDialog(TQzLBColorsColorDialog* value);
    // The dialog a double click on "[Custom]" opens; nil before the first.
    TColorDialog* Dialog() const { return FDialog; }

protected:
    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    Integer PreviewShift(Integer rowHeight) override;
    bool DrawPreview(TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void ChooseCustomColour(TQzStateItem* item);

    bool FVisibleColors = true;
    bool FVisibleNames = true;
    Integer FColorWidth = 40;
    std::unique_ptr<TQzLBColorsColorDialog> FColorDialog;
    TColorDialog* FDialog = nullptr;  // owned as a component
};

class TQzCBColorsDownList : public TQzComboBoxDownList {
    QZ_OBJECT(TQzCBColorsDownList, TQzComboBoxDownList)
public:
    explicit TQzCBColorsDownList(TQzCustomComboBox* owner) : TQzComboBoxDownList(owner) {}
    bool VisibleColors() const { return FVisibleColors; }
    void SetVisibleColors(bool value) { FVisibleColors = value; }
    Integer ColorWidth() const { return FColorWidth; }
    void SetColorWidth(Integer value) { FColorWidth = value; }

private:
    bool FVisibleColors = true;
    Integer FColorWidth = 40;
};

class TQzCBColors : public TQzCustomComboPicker {
    QZ_OBJECT(TQzCBColors, TQzCustomComboPicker)
public:
    explicit TQzCBColors(TComponent* owner);

    bool VisibleColors() const { return FVisibleColors; }
    void SetVisibleColors(bool value);
    bool VisibleNames() const { return FVisibleNames; }
    void SetVisibleNames(bool value);
    Integer ColorWidth() const { return FColorWidth; }
    void SetColorWidth(Integer value);
    TQzCBColorsDownList* DownList() const;
    void SetDownList(TQzCBColorsDownList*) {}
    // The colour of the text being typed: an item description lends its
    // value while the values are not shown; white for no colour.
    TColor EditColor() const;

protected:
    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    Integer DropDownPreviewWidth(Integer rowHeight) override;
    bool DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;
    bool ShowsEditPreview() const override { return FVisibleColors; }
    Integer EditPreviewWidth() const override { return FColorWidth; }
    bool DrawEditPreview(TCanvas& canvas, const TRect& rect) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;

private:
    bool FVisibleColors = true;
    bool FVisibleNames = true;
    Integer FColorWidth = 40;
};
