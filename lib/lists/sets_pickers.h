/*
 * Declares pickers that offer the sets of a display package by name, in two families. The swatch
 * bases hold the switches and the row logic, and the colour and background classes add only which
 * list to show and how to fill a swatch. The font pickers stand apart: they own a sample box and a
 * style box, and DrawFontSetPreview draws both for list and combo. The boxes report their changes
 * through a handler given at construction, which leads back to the owning picker. The display in
 * use is the picker's own or else the active one.
 */
#pragma once
// The named-set pickers: list and combo boxes of the colour, background or
// font sets of a display package, chosen by name. A row shows the set's
// name and caption beside a preview: a colour swatch, a background swatch,
// or a text sample with the font's size and style at the row's right.
#include <memory>

#include "lib/lists/picker_bases.h"

// Names are enough here because the header uses these types only through pointers and references.
// The boxes that hold them in unique_ptr therefore define their destructors in the source file.
class TQzMemoryImage;
class TQzPkgDisplay;
class TQzPkgDisplaySetFont;
class TQzPkgDisplaySets;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

// The display package the set pickers list: their own when given, else the
// active application's; nil for none.
TQzPkgDisplay* ListedDisplay(TQzPkgDisplay* own);
// The description of a set's row: its name, and its caption on a second line.
String SetPickerDescription(const String& name, const String& caption, bool visibleNames, bool visibleDescriptions);
// One item per set of the list, in the list's order, its Value the set's name.
void AddSetItems(TQzStateItems& items, TQzPkgDisplaySets& sets, bool visibleNames, bool visibleDescriptions);

// ---------------------------------------------------------------- colour and background

// What the colour and background list pickers share: the sets of one list
// of the package, each row with a swatch of its set.
class TQzLBSetsSwatches : public TQzCustomListPicker {
    QZ_OBJECT(TQzLBSetsSwatches, TQzCustomListPicker)
public:
    explicit TQzLBSetsSwatches(TComponent* owner) : TQzCustomListPicker(owner) {}

    // Answers only the package set on this picker and may be null while the rows come from the
    // active display.
    TQzPkgDisplay* PkgDisplay() const;
    void SetPkgDisplay(TQzPkgDisplay* value);
    bool VisibleColors() const { return FVisibleColors; }
    void SetVisibleColors(bool value);
    bool VisibleNames() const { return FVisibleNames; }
    void SetVisibleNames(bool value);
    bool VisibleDescriptions() const { return FVisibleDescriptions; }
    void SetVisibleDescriptions(bool value);
    Integer ColorWidth() const { return FColorWidth; }
    void SetColorWidth(Integer value);

protected:
    // The list a derived class shows. FillSwatch has to look names up in this same list.
    virtual TQzPkgDisplaySets& SetList(TQzPkgDisplay& display) const = 0;
    // Fills the swatch with the set of that name; nothing when there is none.
    virtual void FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) = 0;

    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    // How far the text moves to the right to make room for the swatch, 0 when swatches are off.
    Integer PreviewShift(Integer rowHeight) override;
    // Draws the swatch and cuts `rect` to the text part. The answer says whether the text is to
    // follow.
    bool DrawPreview(TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;

private:
    // The initial values are repeated as defaults where the properties are published, so both
    // places change together.
    bool FVisibleColors = true;
    bool FVisibleNames = true;
    bool FVisibleDescriptions = true;
    // Swatch width in pixels; 0 makes PreviewShift use the row height instead.
    Integer FColorWidth = 0;
};

// Adds no state of its own: it points the shared swatch rows at the colour sets and fills with a
// plain colour.
class TQzLBSetsColor : public TQzLBSetsSwatches {
    QZ_OBJECT(TQzLBSetsColor, TQzLBSetsSwatches)
public:
    explicit TQzLBSetsColor(TComponent* owner) : TQzLBSetsSwatches(owner) {}

protected:
    TQzPkgDisplaySets& SetList(TQzPkgDisplay& display) const override;
    void FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) override;
};

// The counterpart for background sets, whose swatches go through FillBackGround and not through a
// single brush colour.
class TQzLBSetsBackGround : public TQzLBSetsSwatches {
    QZ_OBJECT(TQzLBSetsBackGround, TQzLBSetsSwatches)
public:
    explicit TQzLBSetsBackGround(TComponent* owner) : TQzLBSetsSwatches(owner) {}

protected:
    TQzPkgDisplaySets& SetList(TQzPkgDisplay& display) const override;
    void FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) override;
};

// The drop-down look of the colour and background combo pickers: the
// swatches of the drop-down rows.
class TQzCBSetsSwatchesDownList : public TQzComboBoxDownList {
    QZ_OBJECT(TQzCBSetsSwatchesDownList, TQzComboBoxDownList)
public:
    explicit TQzCBSetsSwatchesDownList(TQzCustomComboBox* owner) : TQzComboBoxDownList(owner) {}
    bool VisibleColors() const { return FVisibleColors; }
    // A plain store that tells the picker nothing; the value is read when the rows are next
    // measured or drawn.
    void SetVisibleColors(bool value) { FVisibleColors = value; }
    Integer ColorWidth() const { return FColorWidth; }
    void SetColorWidth(Integer value) { FColorWidth = value; }

private:
    bool FVisibleColors = true;
    // Width of the row swatches, independent of the picker's own ColorWidth; 0 stands for the row
    // height.
    Integer FColorWidth = 0;
};

// Adds nothing to its base but a class of its own, under which the swatch properties are
// published.
class TQzCBSetsColorDownList : public TQzCBSetsSwatchesDownList {
    QZ_OBJECT(TQzCBSetsColorDownList, TQzCBSetsSwatchesDownList)
public:
    explicit TQzCBSetsColorDownList(TQzCustomComboBox* owner) : TQzCBSetsSwatchesDownList(owner) {}
};

class TQzCBSetsBackGroundDownList : public TQzCBSetsSwatchesDownList {
    QZ_OBJECT(TQzCBSetsBackGroundDownList, TQzCBSetsSwatchesDownList)
public:
    explicit TQzCBSetsBackGroundDownList(TQzCustomComboBox* owner) : TQzCBSetsSwatchesDownList(owner) {}
};

// The combo form of the swatch pickers, with two separate looks: its own VisibleColors and
// ColorWidth are for the edit part, those of the down list for the drop-down rows. Names and
// captions are switched here for both.
class TQzCBSetsSwatches : public TQzCustomComboPicker {
    QZ_OBJECT(TQzCBSetsSwatches, TQzCustomComboPicker)
public:
    explicit TQzCBSetsSwatches(TComponent* owner) : TQzCustomComboPicker(owner) {}

    TQzPkgDisplay* PkgDisplay() const;
    void SetPkgDisplay(TQzPkgDisplay* value);
    bool VisibleColors() const { return FVisibleColors; }
    void SetVisibleColors(bool value);
    bool VisibleNames() const { return FVisibleNames; }
    void SetVisibleNames(bool value);
    bool VisibleDescriptions() const { return FVisibleDescriptions; }
    void SetVisibleDescriptions(bool value);
    Integer ColorWidth() const { return FColorWidth; }
    void SetColorWidth(Integer value);
    // Never null once a derived constructor has run, which the row methods rely on.
    TQzCBSetsSwatchesDownList* SwatchesDownList() const;

protected:
    // The same pair of hooks as in the list picker, with the same rule that both use one list.
    virtual TQzPkgDisplaySets& SetList(TQzPkgDisplay& display) const = 0;
    virtual void FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) = 0;

    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    // Width that the swatch adds to a drop-down row, read from the down list.
    Integer DropDownPreviewWidth(Integer rowHeight) override;
    bool DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;
    // The edit part asks the picker's own fields, so its swatch can be hidden while the rows keep
    // theirs, and the other way round.
    bool ShowsEditPreview() const override { return FVisibleColors; }
    Integer EditPreviewWidth() const override { return FColorWidth; }

private:
    bool FVisibleColors = true;
    bool FVisibleNames = true;
    bool FVisibleDescriptions = true;
    // Serves the edit part alone; the row swatches take their width from the down list.
    Integer FColorWidth = 0;
};

class TQzCBSetsColor : public TQzCBSetsSwatches {
    QZ_OBJECT(TQzCBSetsColor, TQzCBSetsSwatches)
public:
    explicit TQzCBSetsColor(TComponent* owner);
    // Hides the base's method to give the exact type, so that the published property shows the
    // colour down list.
    TQzCBSetsColorDownList* DownList() const;
    // Ignores its argument: the picker keeps the down list its constructor installed. Its
    // properties are changed through DownList().
    void SetDownList(TQzCBSetsColorDownList*) {}

protected:
    TQzPkgDisplaySets& SetList(TQzPkgDisplay& display) const override;
    void FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) override;
    // Left to the derived classes because the base knows no fill for the edit part.
    bool DrawEditPreview(TCanvas& canvas, const TRect& rect) override;
};

class TQzCBSetsBackGround : public TQzCBSetsSwatches {
    QZ_OBJECT(TQzCBSetsBackGround, TQzCBSetsSwatches)
public:
    explicit TQzCBSetsBackGround(TComponent* owner);
    TQzCBSetsBackGroundDownList* DownList() const;
    // Does nothing, as in the colour picker, for the same reason.
    void SetDownList(TQzCBSetsBackGroundDownList*) {}

protected:
    TQzPkgDisplaySets& SetList(TQzPkgDisplay& display) const override;
    void FillSwatch(TCanvas& canvas, const TRect& rect, TQzPkgDisplay& display, const String& name) override;
    bool DrawEditPreview(TCanvas& canvas, const TRect& rect) override;
};

// ---------------------------------------------------------------- fonts

// The area at the right of a font row: the size in points and the bold,
// italic and underline marks of the set's font.
class TQzLBSetsFontStyleBox : public TPersistent {
    QZ_OBJECT(TQzLBSetsFontStyleBox, TPersistent)
public:
    // `changed` is called with the box as sender after a change of a property or of something
    // inside an image or reference.
    explicit TQzLBSetsFontStyleBox(const TNotifyEvent& changed);
    ~TQzLBSetsFontStyleBox() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    // The part stays owned by the box; callers may change it in place, and the box hears of it
    // through the part's handler.
    TQzMemoryImage* ImageBold() const { return FImageBold.get(); }
    void SetImageBold(TQzMemoryImage* value);
    TQzMemoryImage* ImageItalic() const { return FImageItalic.get(); }
    void SetImageItalic(TQzMemoryImage* value);
    TQzMemoryImage* ImageUnderline() const { return FImageUnderline.get(); }
    void SetImageUnderline(TQzMemoryImage* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    // The font in which the size text is written, not the font of the listed set.
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    bool VisibleSize() const { return FVisibleSize; }
    void SetVisibleSize(bool value);
    bool VisibleStyle() const { return FVisibleStyle; }
    void SetVisibleStyle(bool value);

    // Takes over the look but not the handler, so the box keeps reporting to its own picker.
    void Assign(const TPersistent* source) override;

private:
    void Changed();

    // May be empty; Changed() tests it before the call.
    TNotifyEvent FChanged;
    bool FVisible = true;
    // Width of the area in pixels. DrawFontSetPreview narrows the area when the row has less room
    // left.
    Integer FWidth = 30;
    std::unique_ptr<TQzMemoryImage> FImageBold;
    std::unique_ptr<TQzMemoryImage> FImageItalic;
    std::unique_ptr<TQzMemoryImage> FImageUnderline;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    // These two switch the size text and the marks separately; with one of them off the other is
    // centred in the height.
    bool FVisibleSize = true;
    bool FVisibleStyle = true;
};

// The sample at the left of a font row: "Abc" in the set's font.
class TQzLBSetsFontSampleBox : public TPersistent {
    QZ_OBJECT(TQzLBSetsFontSampleBox, TPersistent)
public:
    // Same contract for `changed` as in the style box.
    explicit TQzLBSetsFontSampleBox(const TNotifyEvent& changed);
    ~TQzLBSetsFontSampleBox() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    // Replaces the set font's own colour in the sample, so the letters do not show the colour
    // stored with the font.
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);

    void Assign(const TPersistent* source) override;

private:
    void Changed();

    TNotifyEvent FChanged;
    bool FVisible = true;
    // Sample width in pixels; at 0 or less the pickers reckon with the row height in its place.
    Integer FWidth = 40;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
};

// Draws a font row's sample and style areas and leaves the text part in `rect`.
void DrawFontSetPreview(TCanvas& canvas, TQzPkgDisplaySetFont& set, TRect& rect, TQzLBSetsFontSampleBox& sample,
                        TQzLBSetsFontStyleBox& style);

// The list form: a row shows the sample at the left, then name and caption, then the style area at
// the right.
class TQzLBSetsFont : public TQzCustomListPicker {
    QZ_OBJECT(TQzLBSetsFont, TQzCustomListPicker)
public:
    // Creates both boxes with a handler that calls the picker's Changed(), so a change in a box
    // counts as a change of the picker.
    explicit TQzLBSetsFont(TComponent* owner);

    TQzPkgDisplay* PkgDisplay() const;
    void SetPkgDisplay(TQzPkgDisplay* value);
    bool VisibleNames() const { return FVisibleNames; }
    void SetVisibleNames(bool value);
    bool VisibleDescriptions() const { return FVisibleDescriptions; }
    void SetVisibleDescriptions(bool value);
    TQzLBSetsFontStyleBox* FontStyleBox() const { return FFontStyleBox.get(); }
    // Copies the settings into the picker's own box; the box handed in stays the caller's.
    void SetFontStyleBox(TQzLBSetsFontStyleBox* value);
    TQzLBSetsFontSampleBox* FontSampleBox() const { return FFontSampleBox.get(); }
    void SetFontSampleBox(TQzLBSetsFontSampleBox* value);

protected:
    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    Integer PreviewShift(Integer rowHeight) override;
    bool DrawPreview(TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;

private:
    bool FVisibleNames = true;
    bool FVisibleDescriptions = true;
    // The boxes call back into the picker through its address. As members they are destroyed
    // before the base class they call into.
    std::unique_ptr<TQzLBSetsFontStyleBox> FFontStyleBox;
    std::unique_ptr<TQzLBSetsFontSampleBox> FFontSampleBox;
};

// Has no switches of its own: the font combo's rows take their look from the picker's two boxes.
class TQzCBSetsFontDownList : public TQzComboBoxDownList {
    QZ_OBJECT(TQzCBSetsFontDownList, TQzComboBoxDownList)
public:
    explicit TQzCBSetsFontDownList(TQzCustomComboBox* owner) : TQzComboBoxDownList(owner) {}
};

// The combo form. One pair of boxes serves the rows and the edit part, so unlike the swatch combos
// a change of the sample shows in both places.
class TQzCBSetsFont : public TQzCustomComboPicker {
    QZ_OBJECT(TQzCBSetsFont, TQzCustomComboPicker)
public:
    explicit TQzCBSetsFont(TComponent* owner);

    TQzPkgDisplay* PkgDisplay() const;
    void SetPkgDisplay(TQzPkgDisplay* value);
    bool VisibleNames() const { return FVisibleNames; }
    void SetVisibleNames(bool value);
    bool VisibleDescriptions() const { return FVisibleDescriptions; }
    void SetVisibleDescriptions(bool value);
    TQzLBSetsFontStyleBox* FontStyleBox() const { return FFontStyleBox.get(); }
    void SetFontStyleBox(TQzLBSetsFontStyleBox* value);
    TQzLBSetsFontSampleBox* FontSampleBox() const { return FFontSampleBox.get(); }
    void SetFontSampleBox(TQzLBSetsFontSampleBox* value);

protected:
    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    // Adds up the visible areas of a row, while the list's PreviewShift counts the sample only.
    Integer DropDownPreviewWidth(Integer rowHeight) override;
    bool DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;
    bool ShowsEditPreview() const override;
    Integer EditPreviewWidth() const override;
    // Tied to the visible sample; the swatch combos above keep the base's answer.
    bool MeasuresEditPreview() const override { return ShowsEditPreview(); }
    // Draws just the letters, without the background and frame that a row's sample gets.
    bool DrawEditPreview(TCanvas& canvas, const TRect& rect) override;

private:
    bool FVisibleNames = true;
    bool FVisibleDescriptions = true;
    // Their handlers call PropertyChanged() of the combo, where the list picker's boxes call
    // Changed().
    std::unique_ptr<TQzLBSetsFontStyleBox> FFontStyleBox;
    std::unique_ptr<TQzLBSetsFontSampleBox> FFontSampleBox;
};
