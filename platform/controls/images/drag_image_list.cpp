// TDragImageList: the drag image's picture and its place on the screen.
#include "platform/controls/images/image_list.h"

#include "platform/controls/images/drag_image_window.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TDragImageList)

namespace {

void FillBitmap(TBitmap& bitmap, int width, int height, TColor color) {
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect({0, 0, width, height});
}

// Image `index` as the list draws it: a pixel the list leaves alone over
// black and over white is not shown. Nothing shows for a bad index.
TMaskedPicture DrawnImage(TCustomImageList& list, int index) {
    TMaskedPicture picture(list.Width(), list.Height());
    if (index < 0 || index >= list.Count()) return picture;
    TBitmap onBlack, onWhite;
    FillBitmap(onBlack, picture.Width, picture.Height, clBlack);
    FillBitmap(onWhite, picture.Width, picture.Height, clWhite);
    list.Draw(onBlack.Canvas(), 0, 0, index);
    list.Draw(onWhite.Canvas(), 0, 0, index);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const size_t at = size_t(y) * size_t(picture.Width) + size_t(x);
            const TColor pixel = onBlack.Canvas()->Pixels(x, y);
            picture.Pixels[at] = pixel;
            picture.Shown[at] = pixel == onWhite.Canvas()->Pixels(x, y);
        }
    return picture;
}

}  // namespace

TDragImageList::TDragImageList(TComponent* owner) : TCustomImageList(owner) {}

TDragImageList::~TDragImageList() = default;

bool TDragImageList::SetDragImage(int index, int hotSpotX, int hotSpotY) {
    if (index < 0 || index >= Count()) return false;
    FDragIndex = index;
    FDragHotspot = {hotSpotX, hotSpotY};
    UpdateDragPicture();
    return true;
}

void TDragImageList::SetDragHotspot(TPoint value) {
    FDragHotspot = value;
    UpdateDragPicture();
}

void TDragImageList::SetDragCursorImage(TCustomImageList* images, int index, int hotSpotX, int hotSpotY) {
    // A copy: the cursor list may go before the drag ends.
    if (images && index >= 0 && index < images->Count())
        FCursorPicture = std::make_unique<TMaskedPicture>(DrawnImage(*images, index));
    else FCursorPicture.reset();
    FCursorHotspot = {hotSpotX, hotSpotY};
    UpdateDragPicture();
}

bool TDragImageList::BeginDrag(HWND window, int x, int y) {
    if (!IsWindow(window) || FDragIndex < 0 || FDragIndex >= Count()) return false;
    EndDrag();
    FDragWindow = std::make_unique<TDragImageWindow>();
    FDragOrigin = window;
    FDragPosition = {x, y};
    UpdateDragPicture();
    FDragWindow->SetVisible(true);
    return true;
}

bool TDragImageList::DragMove(int x, int y) {
    if (!Dragging()) return false;
    FDragPosition = {x, y};
    return PlaceDragWindow();
}

bool TDragImageList::ShowDragImage() {
    if (!Dragging()) return false;
    FDragWindow->SetVisible(true);
    return true;
}

bool TDragImageList::HideDragImage() {
    if (!Dragging()) return false;
    FDragWindow->SetVisible(false);
    return true;
}

bool TDragImageList::EndDrag() {
    if (!Dragging()) return false;
    FDragWindow.reset();
    FDragOrigin = nullptr;
    return true;
}

void TDragImageList::Change() {
    inherited::Change();
    UpdateDragPicture();
}

// The drag image with the cursor picture over it, its hotspot on the drag
// image's; the picture grows where the cursor reaches beyond the image.
void TDragImageList::UpdateDragPicture() {
    if (!Dragging()) return;
    const TMaskedPicture image = DrawnImage(*this, FDragIndex);
    TRect bounds{0, 0, image.Width, image.Height};
    TRect cursorBounds;
    bool withCursor = FCursorPicture != nullptr;
    if (withCursor) {
        cursorBounds = {FDragHotspot.X - FCursorHotspot.X, FDragHotspot.Y - FCursorHotspot.Y, 0, 0};
        cursorBounds.Right = cursorBounds.Left + FCursorPicture->Width;
        cursorBounds.Bottom = cursorBounds.Top + FCursorPicture->Height;
        TRect both;
        UnionRect(both, bounds, cursorBounds);
        // A hotspot far off the image would make a picture larger than the
        // screen, mostly empty: the cursor is left out rather than that.
        withCursor = both.Width() <= GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
                     both.Height() <= GetSystemMetrics(SM_CYVIRTUALSCREEN);
        if (withCursor) bounds = both;
    }
    TMaskedPicture picture(bounds.Width(), bounds.Height());
    picture.Paste(image, -bounds.Left, -bounds.Top);
    if (withCursor) picture.Paste(*FCursorPicture, cursorBounds.Left - bounds.Left, cursorBounds.Top - bounds.Top);
    FPictureOffset = {bounds.Left - FDragHotspot.X, bounds.Top - FDragHotspot.Y};
    FDragWindow->SetPicture(picture);
    PlaceDragWindow();
}

bool TDragImageList::PlaceDragWindow() {
    TRect origin;
    if (!GetWindowRect(FDragOrigin, &origin)) return false;
    FDragWindow->MoveTo(
        {origin.Left + FDragPosition.X + FPictureOffset.X, origin.Top + FDragPosition.Y + FPictureOffset.Y});
    return true;
}
