// The feedback of a drag: the dragged title, band caption or group box
// follows the pointer as a picture under the drag or no-drop cursor, and a
// locator arrow marks the place the drop would take.
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/timers.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_locator.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/images/cursor_image.h"
#include "platform/controls/images/image_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

// Gives a running drag its picture, cursor and arrow, all held in FPointer from one move to the
// next. DrawDragBitmap has to run first, as a drag starts; each move then goes through TrackDrag,
// where one hit test decides both the cursor and the arrow's place. EndDragImage and HideLocator
// take everything down at the release. The pointer state's constructor and destructor stand here
// because its owning pointers need the complete types.
TQzGridPointerState::TQzGridPointerState() = default;
TQzGridPointerState::~TQzGridPointerState() = default;

namespace {

// Off every screen until the first move places it.
constexpr int DragImageParking = -30000;

TPoint RectCentre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }

}  // namespace

// True only while DrawDragBitmap paints, so drawing code can tell the picture from the screen.
bool TQzCustomGrid::PaintingDragImage() const { return FPointer.PaintingDragImage; }

// DragIndex counts columns, bands or groups according to the drag kind, so the kind has to be set
// before this call.
void TQzCustomGrid::DrawDragBitmap() {
    TRect source;
    if (FMouse.DragKind == gdkColumn) {
        source = FColumns->Items(FMouse.DragIndex)->GetTitleRect();
    } else if (FMouse.DragKind == gdkBand) {
        source = FBands->Items(FMouse.DragIndex)->HeaderRect();
    } else {
        source = Grouping()->Groups()->Items(FMouse.DragIndex)->GetBoxRect();
        // The box's picture leaves out its shadow.
        source.Right -= 4;
    }
    if (!FPointer.DragBitmap) FPointer.DragBitmap = std::make_unique<TBitmap>();
    TBitmap& bitmap = *FPointer.DragBitmap;
    // At least one pixel each way, so that an empty source still gives the image list a bitmap.
    bitmap.SetSize(std::max<int>(source.Width(), 1), std::max<int>(source.Height(), 1));
    // The item is drawn from 0, 0 in the bitmap, not from its place in the grid.
    const TRect rect{0, 0, source.Width(), source.Height()};
    FPointer.PaintingDragImage = true;
    TScopeExit drawn([this] { FPointer.PaintingDragImage = false; });
    TCanvas& canvas = *bitmap.Canvas();
    if (FMouse.DragKind == gdkColumn) FColumns->Items(FMouse.DragIndex)->DrawTitle(canvas, rect);
    else if (FMouse.DragKind == gdkBand) PaintBandHeader(FBands->Items(FMouse.DragIndex), canvas, rect);
    else Grouping()->Groups()->Items(FMouse.DragIndex)->DrawBox(canvas, rect);
}

void TQzCustomGrid::TrackDrag(int x, int y) {
    Integer dy = 0, dx = 0, row = -1, col = -1;
    const TQzGridHitArea target = HitTest(x, y, dy, dx, row, col);
    ShowDragImage(x, y, DropAllowed(target, col));
    PlaceLocator(target, col);
}

void TQzCustomGrid::ShowDragImage(Integer x, Integer y, bool allowed) {
    if (Application) Application->CancelHint();
    // The image list doubles as the sign that a drag picture is up: it is made on the first move
    // and dropped by EndDragImage.
    const bool first = !FPointer.DragImages;
    if (first) {
        TBitmap& bitmap = *FPointer.DragBitmap;
        FPointer.DragImages = std::make_unique<TDragImageList>(nullptr);
        FPointer.DragImages->SetWidth(bitmap.Width());
        FPointer.DragImages->SetHeight(bitmap.Height());
        FPointer.DragImages->Add(&bitmap, nullptr);
        // The picture is held by its middle: one of 80 by 20 hangs at 40, 10.
        FPointer.DragImages->SetDragImage(0, bitmap.Width() / 2, bitmap.Height() / 2);
        // Bound to the desktop, the picture can leave the grid's window. Its positions are
        // therefore screen points, which is why the pointer is converted below.
        FPointer.DragImages->BeginDrag(GetDesktopWindow(), DragImageParking, DragImageParking);
    }
    // The cursor is merged again only when the answer changes. The first move does it regardless,
    // as DragAllowed may still hold the last drag's answer.
    if (first || allowed != FPointer.DragAllowed) {
        FPointer.DragAllowed = allowed;
        TBitmap image, mask;
        TPoint hotSpot;
        if (Screen && GetCursorImage(Screen->Cursors(allowed ? crDrag : crNoDrop), &image, &mask, &hotSpot)) {
            TDragImageList cursor(nullptr);
            cursor.SetWidth(image.Width());
            cursor.SetHeight(image.Height());
            cursor.Add(&image, &mask);
            FPointer.DragImages->SetDragCursorImage(&cursor, 0, hotSpot.X, hotSpot.Y);
        }
    }
    const TPoint screen = ClientToScreen(TPoint{x, y});
    FPointer.DragImages->ShowDragImage();
    FPointer.DragImages->DragMove(screen.X, screen.Y);
}

void TQzCustomGrid::EndDragImage() {
    if (!FPointer.DragImages) return;
    FPointer.DragImages->EndDrag();
    FPointer.DragImages.reset();
}

bool TQzCustomGrid::DragImageShown() const { return FPointer.DragImages && FPointer.DragImages->Dragging(); }

TLocatorWindow* TQzCustomGrid::Locator() const { return FPointer.Locator.get(); }

// Takes the arrow's centre in the grid's client coordinates. The window is built anew for each new
// place, and a repeated place returns at once, so small moves do not make it flicker.
void TQzCustomGrid::ShowLocator(Integer x, Integer y, bool vertical) {
    const TPoint point{x, y};
    if (FPointer.Locator && point == FPointer.LocatorPoint && vertical == FPointer.LocatorVertical) return;
    // The drag picture keeps a copy of the screen beneath it. It is hidden while that screen
    // changes and shown again at the end, or it would put stale pixels back.
    if (FPointer.DragImages) FPointer.DragImages->HideDragImage();
    FPointer.Locator.reset();
    // What the old arrow covered is painted again before the new one saves
    // the screen under it.
    MSG pending;
    HWND last = nullptr;
    // The message is only looked at; UpdateWindow does the painting that removes it. Meeting the
    // same window twice running ends the loop, which would otherwise spin on a window that stays
    // unpainted.
    while (PeekMessage(&pending, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) && pending.hwnd != last) {
        last = pending.hwnd;
        UpdateWindow(pending.hwnd);
    }
    FPointer.LocatorPoint = point;
    FPointer.LocatorVertical = vertical;
    TQzMemoryImage* image = vertical ? FLocators->VertLoc() : FLocators->HorzLoc();
    const Integer width = image->GetWidth(), height = image->GetHeight();
    const TPoint centre = ClientToScreen(point);
    FPointer.Locator = std::make_unique<TLocatorWindow>(this);
    FPointer.Locator->SetHorizontal(!vertical);
    // Centred on the point: an 11 by 20 image at 300, 40 gets its left at 295 and its top at 30.
    FPointer.Locator->SetBounds(centre.X - width / 2, centre.Y - height / 2, width, height);
    FPointer.Locator->SetParent(this);
    FPointer.Locator->Show();
    if (FPointer.DragImages) FPointer.DragImages->ShowDragImage();
}

void TQzCustomGrid::HideLocator() {
    if (!FPointer.Locator) return;
    FPointer.Locator.reset();
    FPointer.LocatorPoint = TPoint{-1, -1};
}

// The index names a band, a column or a group, depending on the target.
void TQzCustomGrid::PlaceLocator(TQzGridHitArea target, Integer index) {
    // A non-fixed band's or column's part outside the scrolling area is not on screen.
    auto shown = [this](TRect rect, bool fixed) {
        if (!fixed) IntersectRect(rect, rect, FGeometry.ScrollRect);
        return rect;
    };
    const TQzGridGroupingGroups& groups = *Grouping()->Groups();
    switch (target) {
        case ghaDropBeforeBand:
        case ghaDropAfterBand: {
            TQzGridBand* band = FBands->Items(index);
            const TRect rect = shown(band->HeaderRect(), band->Fixed());
            ShowLocator(target == ghaDropBeforeBand ? rect.Left : rect.Right, RectCentre(rect).Y, true);
            return;
        }
        case ghaDropBefore:
        case ghaDropAfter: {
            TQzCustomGridColumn* column = FColumns->Items(index);
            const TRect rect = shown(column->GetTitleRect(), column->InFixedBand());
            ShowLocator(target == ghaDropBefore ? rect.Left : rect.Right, RectCentre(rect).Y, true);
            return;
        }
        case ghaDropAbove:
        case ghaDropBelow: {
            TQzCustomGridColumn* column = FColumns->Items(index);
            TQzGridBand* band = FBands->Items(column->BandIndex());
            TRect rect = column->GetTitleRect();
            const TRect bandRect = band->HeaderRect();
            // The arrow is centred over the whole band, because such a drop gives the column a row
            // of its own there instead of a place beside one title.
            rect.Left = bandRect.Left;
            rect.Right = bandRect.Right;
            rect = shown(rect, band->Fixed());
            ShowLocator(RectCentre(rect).X, target == ghaDropAbove ? rect.Top : rect.Bottom, false);
            return;
        }
        case ghaDropOnHeader: {
            TQzCustomGridColumn* column = DraggedColumn();
            TQzGridBand* band = FBands->Items(column->BandIndex());
            const TRect rect = shown(band->HeaderRect(), band->Fixed());
            ShowLocator(rect.Left, FGeometry.HeaderTop + FGeometry.HeaderHeight / 2, true);
            return;
        }
        case ghaDropBeforeGroup:
        case ghaDropAfterGroup: {
            const TRect box = groups.Items(index)->GetBoxRect();
            ShowLocator(target == ghaDropBeforeGroup ? box.Left : box.Right, RectCentre(box).Y, true);
            return;
        }
        case ghaDropGroupEnd: {
            const TRect panel = Grouping()->GetPanelRect();
            const Integer count = groups.Count();
            // With no groups yet the arrow stands at the panel's left edge, otherwise after the
            // last box.
            const TRect box = count > 0 ? groups.Items(count - 1)->GetBoxRect() : panel;
            ShowLocator(count > 0 ? box.Right : panel.Left, RectCentre(box).Y, true);
            return;
        }
        // A target that takes no drop also removes the arrow left by the previous move.
        default: HideLocator(); return;
    }
}
