#pragma once
// The package-image pickers: list and combo boxes of the images of an image
// package, chosen by number. A row shows a sample of the image beside its
// Id, its size and its graphic format.
#include <memory>

#include "lib/lists/picker_bases.h"

class TQzPkgImages;
class TQzPkgImagesImage;
class TQzSetBackGround;

// The size a row's description tells: the stored file's bytes, the pixels, or none.
enum TQzImageSizeType { istKBytes, istPixels, istNone };
QZ_ENUM_NAMES(TQzImageSizeType, istKBytes, istPixels, istNone)

// Which image package of the display package is listed without an own one.
enum TQzPkgType { pktSystem, pktUser };
QZ_ENUM_NAMES(TQzPkgType, pktSystem, pktUser)

// The description of an image's row: its Id, then on a second line its size
// and its graphic format.
String PkgImageDescription(const TQzPkgImagesImage& image, bool visibleIds, bool visibleFormats,
                           TQzImageSizeType visibleSizes);

// The sample area of the rows and of the combo's edit field.
class TQzLBPkgImagesSampleBox : public TPersistent {
    QZ_OBJECT(TQzLBPkgImagesSampleBox, TPersistent)
public:
    explicit TQzLBPkgImagesSampleBox(const TNotifyEvent& changed);
    ~TQzLBPkgImagesSampleBox() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // 0 or less: a square as high as the row.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Box() const { return FBox; }
    void SetBox(bool value);

    void Assign(const TPersistent* source) override;
    // Draws the image into the sample rectangle, as the box says.
    void DrawImage(TCanvas& canvas, const TRect& rect, TQzPkgImagesImage* image) const;

private:
    void Changed();

    TNotifyEvent FChanged;
    bool FVisible = true;
    Integer FWidth = 0;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    bool FTransparent = false;
    bool FStretch = true;
    bool FBox = true;
};

// What both image pickers hold and how they fill and describe their rows.
class TQzPkgImagesSource {
public:
    virtual ~TQzPkgImagesSource() = default;

    // The package the picker was given; nil for none.
    virtual TQzPkgImages* PkgImages() const = 0;
    bool VisibleIds() const { return FVisibleIds; }
    bool VisibleFormats() const { return FVisibleFormats; }
    TQzImageSizeType VisibleSizes() const { return FVisibleSizes; }
    TQzPkgType PkgType() const { return FPkgType; }
    // The own package, else the System or User images of the active
    // application's display package; nil for none.
    TQzPkgImages* GetImagesPackage() const;
    void AddItems(TQzStateItems& items, TQzPkgImages& package) const;
    // The image of an item's or the control's value; nil for none.
    TQzPkgImagesImage* FindImage(const String& value) const;
    // Whether the description has two lines.
    bool TwoLines() const;

protected:
    bool FVisibleIds = true;
    bool FVisibleFormats = true;
    TQzImageSizeType FVisibleSizes = istPixels;
    TQzPkgType FPkgType = pktSystem;
};

class TQzLBPkgImages : public TQzCustomListPicker, public TQzPkgImagesSource {
    QZ_OBJECT(TQzLBPkgImages, TQzCustomListPicker)
public:
    explicit TQzLBPkgImages(TComponent* owner);

    TQzLBPkgImagesSampleBox* ImageSampleBox() const { return FImageSampleBox.get(); }
    void SetImageSampleBox(TQzLBPkgImagesSampleBox* value);
    TQzPkgImages* PkgImages() const override;
    void SetPkgImages(TQzPkgImages* value);
    void SetVisibleIds(bool value);
    void SetVisibleFormats(bool value);
    void SetVisibleSizes(TQzImageSizeType value);
    void SetPkgType(TQzPkgType value);

protected:
    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    Integer PreviewShift(Integer rowHeight) override;
    bool DrawPreview(TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;

private:
    std::unique_ptr<TQzLBPkgImagesSampleBox> FImageSampleBox;
};

class TQzCBPkgImagesDownList : public TQzComboBoxDownList {
    QZ_OBJECT(TQzCBPkgImagesDownList, TQzComboBoxDownList)
public:
    explicit TQzCBPkgImagesDownList(TQzCustomComboBox* owner) : TQzComboBoxDownList(owner) {}
};

class TQzCBPkgImages : public TQzCustomComboPicker, public TQzPkgImagesSource {
    QZ_OBJECT(TQzCBPkgImages, TQzCustomComboPicker)
public:
    explicit TQzCBPkgImages(TComponent* owner);

    TQzLBPkgImagesSampleBox* ImageSampleBox() const { return FImageSampleBox.get(); }
    void SetImageSampleBox(TQzLBPkgImagesSampleBox* value);
    TQzPkgImages* PkgImages() const override;
    void SetPkgImages(TQzPkgImages* value);
    void SetVisibleIds(bool value);
    void SetVisibleFormats(bool value);
    void SetVisibleSizes(TQzImageSizeType value);
    void SetPkgType(TQzPkgType value);

protected:
    TObject* ListedSource() const override;
    void AddItems(TQzStateItems& items, TObject* source) override;
    Integer DropDownPreviewWidth(Integer rowHeight) override;
    bool DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) override;
    void DefaultMeasureItem(Integer& height) override;
    bool ShowsEditPreview() const override;
    Integer EditPreviewWidth() const override;
    bool DrawEditPreview(TCanvas& canvas, const TRect& rect) override;

private:
    std::unique_ptr<TQzLBPkgImagesSampleBox> FImageSampleBox;
};
