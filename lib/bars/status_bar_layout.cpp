// Where the panels of a status bar go: fixed panels keep their width, the
// others share what the bar gained or lost since its load in proportion to
// their widths, and the last shown panel reaches the right margin.
#include <cmath>

#include "lib/bars/status_bar.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"

TRect TQzCustomStatusBar::ContentRect() const {
    return TRect{GetInsetX() + FBarMarginLeft, GetInsetY() + FBarMarginTop, Width() - GetInsetX() - FBarMarginRight,
                 Height() - GetInsetY() - FBarMarginBottom};
}

void TQzCustomStatusBar::Relayout() {
    for (Integer i = 0; i < FPanels->Count(); ++i) FPanels->Items(i)->FreeProgressCache();
    {
        TCanvasLock lock(*Canvas());
        FBordered = false;
        Integer total = 0, fixed = 0;
        for (Integer i = 0; i < FPanels->Count(); ++i) {
            const TQzStatusBarPanel& panel = *FPanels->Items(i);
            if (panel.BorderStyle() != bosNone) FBordered = true;
            total += panel.Width();
            if (panel.Fixed()) fixed += panel.Width();
        }
        const Integer shared = total - fixed;
        // What the sharing panels have between them now.
        const double sharedNow = double(Width()) - FDesignWidth + shared;
        const TRect content = ContentRect();
        Integer x = content.Left;
        TQzStatusBarPanel* last = nullptr;
        for (Integer i = 0; i < FPanels->Count(); ++i) {
            TQzStatusBarPanel& panel = *FPanels->Items(i);
            if (!panel.IsShown()) continue;
            Integer w = panel.Width();
            if (!panel.Fixed() && !Designing() && shared != 0)
                w = static_cast<Integer>(std::nearbyint(sharedNow * panel.Width() / shared));
            panel.SetPanelRect(TRect{x, content.Top, x + w, content.Bottom});
            x += w + FSpacing;
            last = &panel;
        }
        if (last && last->PanelRect().Left < content.Right) {
            TRect rect = last->PanelRect();
            rect.Right = content.Right;
            last->SetPanelRect(rect);
        }
        Invalidate();
    }
    for (Integer i = 0; i < FPanels->Count(); ++i) FPanels->Items(i)->RestartLiveValue();
}

TQzStatusBarPanel* TQzCustomStatusBar::PanelAt(const TPoint& point) const {
    for (Integer i = 0; i < FPanels->Count(); ++i) {
        TQzStatusBarPanel* panel = FPanels->Items(i);
        if (panel->IsShown() && PtInRect(panel->PanelRect(), point)) return panel;
    }
    return nullptr;
}
