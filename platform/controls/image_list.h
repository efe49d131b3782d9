#pragma once
// TImageList: a numbered row of small images of one size, each with a mask
// that says which of its pixels are drawn.
#include <cstdint>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/classes/type_names.h"
#include "platform/graphics/colors.h"

class TBitmap;
class TCanvas;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
QZ_ENUM_NAMES(TDrawingStyle, dsFocus, dsSelected, dsNormal, dsTransparent)

class TCustomImageList : public TComponent {
    QZ_OBJECT(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* owner);
    ~TCustomImageList() override;

    // Changing the size drops every image.
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Count() const { return int(FImages.size()); }

    // Cuts `image` into as many images of Width as it holds side by side
    // (at least one) and adds them; `mask` (white = not drawn) may be null.
    // Returns the index of the first.
    int Add(TBitmap* image, TBitmap* mask);
    // The same, with the pixels of `maskColor` left out.
    int AddMasked(TBitmap* image, TColor maskColor);
    // Insert and Replace take the first Width of `image`. A bad index raises
    // EInvalidOperation "Invalid ImageList Index".
    void Insert(int index, TBitmap* image, TBitmap* mask);
    void Replace(int index, TBitmap* image, TBitmap* mask);
    void Delete(int index);
    void Clear();

    // Draws image `index` with its top-left corner at (x, y), greyed when
    // not enabled. An index out of range draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
    // Gives `image` the size of the list and the pixels of image `index`.
    void GetBitmap(int index, TBitmap* image) const;

    // Painted where the mask leaves an image out, unless clNone.
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor value);
    // Mixed into images drawn dsFocus (a quarter) or dsSelected (a half).
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor value);
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle value);

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    struct TImage {
        std::vector<TColor> Pixels;  // Width x Height, row by row
        std::vector<bool> Hidden;    // true where the mask leaves the pixel out
    };
    std::vector<TImage> Cut(TBitmap* image, TBitmap* mask, TColor maskColor) const;
    void CheckIndex(int index, bool allowEnd) const;

    int FWidth = 16;
    int FHeight = 16;
    std::vector<TImage> FImages;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    TDrawingStyle FDrawingStyle = dsNormal;
};

class TImageList : public TCustomImageList {
    QZ_OBJECT(TImageList, TCustomImageList)
public:
    explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
};
