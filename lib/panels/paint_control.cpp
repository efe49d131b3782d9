/*
 * Keeps the bounds and hot state of a control that has no window of its own: it registers with a
 * parent panel and repaints by invalidating its rectangle in that panel's window.
 */
#include "lib/panels/single_panel.h"

#include "platform/controls/core/graphic_control.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzPaintControl)

TQzPaintControl::TQzPaintControl(TComponent* owner) : TComponent(owner), FCanvas(std::make_unique<TControlCanvas>()) {}

TQzPaintControl::~TQzPaintControl() { SetParentPanel(nullptr); }

void TQzPaintControl::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TQzPaintControl::SetParentPanel(TQzSinglePanel* panel) {
    if (panel == FParentPanel) return;
    TQzSinglePanel* old = FParentPanel;
    // Set before the panels are told, so a call back with the same panel returns at once.
    FParentPanel = panel;
    if (old) old->RemovePaintControl(this);
    if (panel) panel->AddPaintControl(this);
}

void TQzPaintControl::SetHot(bool value) {
    if (value == FHot) return;
    FHot = value;
    // Becoming hot cools the panel's other controls; those nested calls pass false and so do not
    // loop again.
    if (value && FParentPanel)
        for (int i = 0; i < FParentPanel->PaintControlCount(); ++i) {
            TQzPaintControl* other = FParentPanel->GetPaintControl(i);
            if (other != this) other->SetHot(false);
        }
    Invalidate(true);
}

void TQzPaintControl::Invalidate(bool erase) {
    if (!FParentPanel || !FParentPanel->HandleAllocated()) return;
    const TRect r = BoundsRect();
    InvalidateRect(FParentPanel->Handle(), &r, erase);
}

void TQzPaintControl::GetClientRect(TRect& rect) const { rect = TRect{0, 0, FWidth, FHeight}; }
