/*
 * Paints one animation frame from a worker thread, taking first the package lock and then the
 * canvas lock, and giving up at the first that is not free. Both are held by scoped objects, so an
 * early return or an exception releases what was taken, in reverse order.
 */
#include "lib/bars/progress_bar_tick.h"

#include "lib/foundation/packages/package_lock.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/windows.h"

namespace {

// The package lock when it was free; nothing otherwise.
class TTriedPackageLock {
public:
    TTriedPackageLock() : FHeld(TryLockPackages()) {}
    ~TTriedPackageLock() {
        if (FHeld) UnlockPackages();
    }
    // A copy would release the same lock a second time.
    TTriedPackageLock(const TTriedPackageLock&) = delete;
    TTriedPackageLock& operator=(const TTriedPackageLock&) = delete;
    explicit operator bool() const { return FHeld; }

private:
    bool FHeld;
};

// A canvas's lock when it was free; nothing otherwise.
class TTriedCanvasLock {
public:
    explicit TTriedCanvasLock(TCanvas& canvas) : FCanvas(canvas), FHeld(canvas.TryLock()) {}
    ~TTriedCanvasLock() {
        if (FHeld) FCanvas.Unlock();
    }
    TTriedCanvasLock(const TTriedCanvasLock&) = delete;
    TTriedCanvasLock& operator=(const TTriedCanvasLock&) = delete;
    explicit operator bool() const { return FHeld; }

private:
    TCanvas& FCanvas;
    bool FHeld;
};

}  // namespace

bool PaintAnimationFrame(TCanvas& controlCanvas, const std::function<HWND()>& ready,
                         const std::function<void(TCanvas& canvas)>& paint) {
    const TTriedPackageLock packages;
    if (!packages) return false;
    const TTriedCanvasLock canvasLock(controlCanvas);
    if (!canvasLock) return false;
    // Asked before the locks, the answer could be out of date by the time of painting.
    const HWND window = ready();
    if (!window) return false;
    const TWorkerWindowDC dc(window);
    if (!dc) return false;
    // Declared after the DC, so it is destroyed before the DC is.
    TCanvas canvas;
    canvas.SetHandle(dc.Handle());
    paint(canvas);
    return true;
}
