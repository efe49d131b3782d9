// The messages the geometry answers: the resize cursors over edges, the
// pointer remembered for them, the designer's questions, and the drop-down
// grid that never takes activation.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// Decides for CM_DESIGNHITTEST which areas answer the mouse at design time. Cells and anything
// else not listed fall to the default and leave the click to the designer, as does an area added
// later until it is named here.
bool TQzCustomGrid::HitWantsDesignMouse(TQzGridHitArea area) const {
    switch (area) {
        case ghaBandRightEdge:
        case ghaBandLeftEdge:
        case ghaColumnRightEdge:
        case ghaRowBottomEdge:
        case ghaTitle:
        case ghaBand:
        case ghaGroupBox:
        case ghaExpandButton:
        case ghaIndicator:
        case ghaFilterButton:
        case ghaOrderImage:
        case ghaFilterClose:
        case ghaCellButton: return true;
        default: return false;
    }
}

bool TQzCustomGrid::HandleGeometryMessage(TMessage& message) {
    Integer dx = 0, dy = 0, row = -1, col = -1;
    switch (message.Msg) {
        case WM_NCHITTEST: {
            // The base goes first, so its hit code stays in Result and the remembered point is
            // only a side effect.
            TQzCustomScrollbox::WndProc(message);
            // Screen coordinates are signed: left of the primary monitor a low word of 0xFFF6
            // means -10, and without the cast it would read as 65526.
            const TPoint screen{static_cast<SmallInt>(LOWORD(message.LParam)),
                                static_cast<SmallInt>(HIWORD(message.LParam))};
            FHitPoint = ScreenToClient(screen);
            return true;
        }
        case WM_SETCURSOR: {
            if (LOWORD(message.LParam) != HTCLIENT) return false;
            // WM_SETCURSOR carries no position, so the test relies on the point kept by the last
            // WM_NCHITTEST.
            const TQzGridHitArea area = HitTest(FHitPoint.X, FHitPoint.Y, dy, dx, row, col);
            // The range check relies on the edge areas standing together in the enumeration, from
            // ghaBandRightEdge to ghaRowBottomEdge.
            if (area < ghaBandRightEdge || area > ghaRowBottomEdge) return false;
            ::SetCursor(Screen->Cursors(area == ghaRowBottomEdge ? crVSplit : crHSplit));
            // A nonzero result stops Windows from going on to set another cursor.
            message.Result = 1;
            return true;
        }
        case CM_DESIGNHITTEST: {
            const TPoint point{static_cast<SmallInt>(LOWORD(message.LParam)),
                               static_cast<SmallInt>(HIWORD(message.LParam))};
            // While the mouse is captured every point is claimed, so a drag begun on an edge goes
            // on when the pointer leaves it.
            message.Result =
                FDropDown || MouseCapture() || HitWantsDesignMouse(HitTest(point.X, point.Y, dy, dx, row, col));
            return true;
        }
        case WM_MOUSEACTIVATE:
            if (!FDropDown) return false;
            // The click still reaches the grid, but its window is not activated.
            message.Result = MA_NOACTIVATE;
            return true;
        default: return false;
    }
}

void TQzCustomGrid::ClearFilters() {
    if (GetDisplayFilter().empty()) return;
    {
        // The columns let go of their conditions without filtering one by one.
        BeginUpdate();
        // The update ends when this block is left, even by an exception, and before ApplyFilter
        // below runs once for all the columns.
        const TScopeExit done([this] { EndUpdate(); });
        for (Integer i = 0; i < FColumns->Count(); ++i) FColumns->Items(i)->SetFilterAct(false);
    }
    if (!FilterLoading()) ApplyFilter();
}
