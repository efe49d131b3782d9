#pragma once
// What the list and combo pickers share: items generated from a package
// (colour, background and font sets, images, the standard colours), made
// again whenever the window is created, after the deferred load and when the
// package listed is another one; a preview drawn at the left of every row
// before the list box's own row drawing; and, in the combo pickers, the
// preview of the chosen value in the edit field.
#include "lib/groups/group_support.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"

class TCanvas;

// The preview's place at the row's left: `width` pixels, or a square as
// high as the row when `width` is 0 or less, one pixel in from the row's edges.
TRect PickerPreviewRect(const TRect& row, Integer width);
// The sunken two-pixel frame of a swatch, drawn inside `rect`.
void FramePickerSwatch(TCanvas& canvas, TRect rect);
// A one-pixel button-shadow frame inside `rect`.
void FramePickerPreview(TCanvas& canvas, const TRect& rect);
// The text part of a row whose preview takes `preview`: one pixel column
// stays free after the preview.
TRect PickerTextRect(const TRect& row, const TRect& preview, Integer gap = 1);

class TQzCustomListPicker : public TQzCustomListBox {
    QZ_OBJECT(TQzCustomListPicker, TQzCustomListBox)
public:
    explicit TQzCustomListPicker(TComponent* owner);

    // Replaces the items with one per entry of the package listed; without a
    // package the items stay as they are.
    void FillItems();

protected:
    // The package (or other source) the items come from; nil for none.
    virtual TObject* ListedSource() const = 0;
    virtual void AddItems(TQzStateItems& items, TObject* source) = 0;
    // How far the check mark moves right for the preview of a row that high.
    virtual Integer PreviewShift(Integer rowHeight) { return 0; }
    // Paints the preview of the row and leaves in `rect` the part the list
    // box's own row drawing takes; False when the row shows nothing more.
    virtual bool DrawPreview(TQzStateItem* item, TRect& rect) { return true; }
    // Refills unless the control is updating or going.
    void Refill();
    // The least height of a row with two lines of text at the texts' angle.
    Integer TwoLineHeight();
    // The package component the picker was given; nil for none. Setting it
    // watches it and refills; when it goes the picker forgets it and refills.
    TComponent* OwnPackage() const { return FOwnPackage; }
    void SetOwnPackage(TComponent* value);
    // A switch of what rows show: stores a changed value, tells the change
    // and refills.
    template <class V>
    void SetRowSwitch(V& field, const V& value) {
        if (!StoreChanged(field, value)) return;
        Changed();
        Refill();
    }
    // A setting of how rows look: stores a changed value and tells the change.
    template <class V>
    void SetRowLook(V& field, const V& value) {
        if (StoreChanged(field, value)) Changed();
    }

    void DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) override;
    void GetCheckRect(Integer row, TRect& rect) override;
    void CreateWnd() override;
    void LinkLoaded() override;
    void LinkNotify(Integer code, void* data) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponent* FOwnPackage = nullptr;
    TObject* FFilledFrom = nullptr;
};

class TQzCustomComboPicker : public TQzCustomComboBox {
    QZ_OBJECT(TQzCustomComboPicker, TQzCustomComboBox)
public:
    explicit TQzCustomComboPicker(TComponent* owner);

    void FillItems();

protected:
    virtual TObject* ListedSource() const = 0;
    virtual void AddItems(TQzStateItems& items, TObject* source) = 0;
    // The width the preview adds to a drop-down row that high.
    virtual Integer DropDownPreviewWidth(Integer rowHeight) { return 0; }
    // As the list picker's, on the drop-down list's canvas.
    virtual bool DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) { return true; }
    // The edit field's preview: whether it is shown, its width (0 or less: as
    // wide as high), whether its width counts when the image is measured, and
    // its drawing, which answers whether the preview was drawn (framed, with
    // the edit's own image after it).
    virtual bool ShowsEditPreview() const = 0;
    virtual Integer EditPreviewWidth() const = 0;
    virtual bool MeasuresEditPreview() const { return true; }
    virtual bool DrawEditPreview(TCanvas& canvas, const TRect& rect) = 0;
    void Refill();
    // A drop-down look of the picker's own class, with the pickers' defaults.
    void UsePickerDownList(std::unique_ptr<TQzComboBoxDownList> downList);
    // The least height of a drop-down row with two lines of text.
    Integer TwoLineHeight() const;
    // As the list picker's.
    TComponent* OwnPackage() const { return FOwnPackage; }
    void SetOwnPackage(TComponent* value);
    template <class V>
    void SetRowSwitch(V& field, const V& value) {
        if (!StoreChanged(field, value)) return;
        PropertyChanged();
        Refill();
    }
    template <class V>
    void SetRowLook(V& field, const V& value) {
        if (StoreChanged(field, value)) PropertyChanged();
    }

    void DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) override;
    void MeasureItemWidth(TQzStateItem* item, Integer height, Integer& width) override;
    bool HasImage() const override;
    void DrawImage(TCanvas& canvas, const TRect& rect) override;
    void MeasureImage(Integer& width, Integer& height) override;
    void CreateWnd() override;
    void AfterLoaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ApplyDownListDefaults();

    TComponent* FOwnPackage = nullptr;
    TObject* FFilledFrom = nullptr;
};
