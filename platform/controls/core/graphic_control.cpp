/*
 * Gives controls a canvas that fetches a window context when drawing needs one, and paints
 * windowless controls on the context their parent lends them. Contexts a canvas fetched itself are
 * recorded in one list under a mutex, so that FreeDeviceContexts can give them back in one sweep.
 * Lent contexts never enter that list.
 */
#include "platform/controls/core/graphic_control.h"

#include <mutex>
#include <vector>

#include "platform/controls/core/win_control.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TControlCanvas)

namespace {

// The canvases holding a context of their own.
std::mutex canvasesLock;
std::vector<TControlCanvas*>& CanvasesWithContexts() {
    static std::vector<TControlCanvas*> canvases;
    return canvases;
}

}  // namespace

void FreeDeviceContexts() {
    std::vector<TControlCanvas*> canvases;
    {
        std::lock_guard guard(canvasesLock);
        // FreeHandle takes the same mutex and erases from the list, so the sweep works on a copy
        // with the mutex released.
        canvases = CanvasesWithContexts();
    }
    for (TControlCanvas* canvas : canvases) {
        // A canvas another thread has locked is passed over and keeps its context.
        if (!canvas->TryLock()) continue;
        // Locked already by this thread: it is drawing with it.
        if (canvas->LockCount() == 1) canvas->FreeHandle();
        canvas->Unlock();
    }
}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* value) {
    if (value == FControl) return;
    // The context belongs to the old control's window, so it goes before the control changes.
    FreeHandle();
    FControl = value;
}

void TControlCanvas::CreateHandle() {
    if (!FControl) return;
    FreeHandle();
    if (auto* window = As<TWinControl>(FControl)) {
        FWindowHandle = window->Handle();
        FDeviceContext = GetDC(FWindowHandle);
    } else {
        TWinControl* parent = FControl->Parent();
        if (!parent) return;
        FWindowHandle = parent->Handle();
        FDeviceContext = GetDC(FWindowHandle);
        // The origin moves first, because the clip rectangle is given in the moved coordinates.
        // For a control at (40, 10) sized 100 by 20, drawing at (0, 0) lands on the parent's (40,
        // 10) and is cut at 100 by 20.
        SetViewportOrgEx(FDeviceContext, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(FDeviceContext, 0, 0, FControl->Width(), FControl->Height());
    }
    SetHandle(FDeviceContext);
    std::lock_guard guard(canvasesLock);
    CanvasesWithContexts().push_back(this);
}

void TControlCanvas::FreeHandle() {
    // FDeviceContext is set only by CreateHandle, so a context lent for painting is not released
    // here.
    if (!FDeviceContext) return;
    SetHandle(nullptr);
    ReleaseDC(FWindowHandle, FDeviceContext);
    FDeviceContext = nullptr;
    FWindowHandle = nullptr;
    std::lock_guard guard(canvasesLock);
    std::erase(CanvasesWithContexts(), this);
}

QZ_DEFINE_CLASS(TGraphicControl)

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TControlCanvas>()) {
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& message) {
    if (message.Msg != WM_PAINT) {
        inherited::Dispatch(message);
        return;
    }
    // The parent paints its windowless children with a context already
    // moved and clipped to each of them.
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    if (!dc) return;
    TCanvasOnPaintDC onDC(*FCanvas, dc);
    // Assigned at each paint, so font changes made by an earlier Paint do not carry over.
    FCanvas->Font()->Assign(Font());
    Paint();
}

int DrawTextInFont(HDC dc, const String& text, TRect& rect, unsigned format, const TFont* font, TColor color) {
    const int saved = SaveDC(dc);
    SelectObject(dc, font->Handle());
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
    SetBkMode(dc, TRANSPARENT);
    const int height = DrawText(dc, text, rect, format);
    RestoreDC(dc, saved);
    return height;
}
