#pragma once
// The window a drag image shows in: above every window of the program, never
// activated, in no task list, shaped to the picture's shown pixels, and
// transparent to the pointer, so that the window below still gets the mouse
// and is what WindowFromPoint finds.
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"
#include "platform/windows/window_types.h"

// A picture of which only the pixels marked Shown are drawn.
struct TMaskedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;  // row by row
    std::vector<bool> Shown;

    TMaskedPicture() = default;
    TMaskedPicture(int width, int height)
        : Width(width),
          Height(height),
          Pixels(size_t(width) * size_t(height), clBlack),
          Shown(size_t(width) * size_t(height), false) {}
    // Copies the shown pixels of `over` with its top-left corner at (x, y).
    void Paste(const TMaskedPicture& over, int x, int y);
};

class TDragImageWindow {
public:
    // Made hidden, with an empty picture.
    TDragImageWindow();
    ~TDragImageWindow();
    TDragImageWindow(const TDragImageWindow&) = delete;
    TDragImageWindow& operator=(const TDragImageWindow&) = delete;

    HWND Handle() const { return FHandle; }
    void SetPicture(const TMaskedPicture& picture);
    // The window's top-left corner in screen coordinates; the window stays
    // above the program's other top-most windows.
    void MoveTo(TPoint topLeft);
    void SetVisible(bool visible);
    bool Visible() const { return FVisible; }

private:
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void StayOnTop(UINT flags, TPoint topLeft);

    HWND FHandle = nullptr;
    HBITMAP FPicture = nullptr;
    bool FVisible = false;
};
