#pragma once
// TImageList: a numbered row of small images of one size, each with a mask
// that says which of its pixels are drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/type_names.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/events.h"
#include "platform/rtl/geometry.h"
#include "platform/windows/window_types.h"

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

class TDragImageWindow;
struct TMaskedPicture;

// An image list one of whose images can follow the pointer during a drag. The
// image shows in a window of its own above every window of the program, which
// the pointer passes through: the windows below still get the mouse and are
// found as drop targets. A cursor picture may be drawn over it at the hotspot.
class TDragImageList : public TCustomImageList {
    QZ_OBJECT(TDragImageList, TCustomImageList)
public:
    explicit TDragImageList(TComponent* owner);
    ~TDragImageList() override;

    // The image a drag shows and the point of it that sits at the pointer.
    // False (and nothing changes) for an index out of range.
    bool SetDragImage(int index, int hotSpotX, int hotSpotY);
    int DragIndex() const { return FDragIndex; }
    TPoint DragHotspot() const { return FDragHotspot; }
    void SetDragHotspot(TPoint value);
    // Copies image `index` of `images` to be drawn over the drag image with
    // its point (hotSpotX, hotSpotY) at the pointer; null or a bad index
    // removes the cursor picture.
    void SetDragCursorImage(TCustomImageList* images, int index, int hotSpotX, int hotSpotY);

    // Shows the drag image with its hotspot at (x, y), counted from the
    // top-left corner of `window` (the desktop window: screen coordinates).
    // A drag under way ends first. False when the window does not exist or
    // the list has no image at DragIndex.
    bool BeginDrag(HWND window, int x, int y);
    // Moves the hotspot to (x, y) of the window the drag began on.
    bool DragMove(int x, int y);
    bool ShowDragImage();
    bool HideDragImage();
    // Removes the drag image; false when no drag was under way.
    bool EndDrag();
    bool Dragging() const { return FDragWindow != nullptr; }

protected:
    // The drag image follows changes of the list while it shows.
    void Change() override;

private:
    void UpdateDragPicture();
    bool PlaceDragWindow();

    int FDragIndex = 0;
    TPoint FDragHotspot;
    std::unique_ptr<TMaskedPicture> FCursorPicture;
    TPoint FCursorHotspot;
    std::unique_ptr<TDragImageWindow> FDragWindow;
    HWND FDragOrigin = nullptr;
    TPoint FDragPosition;
    TPoint FPictureOffset;  // the picture's top-left corner from the hotspot
};

class TImageList : public TDragImageList {
    QZ_OBJECT(TImageList, TDragImageList)
public:
    explicit TImageList(TComponent* owner) : TDragImageList(owner) {}
};
