/*
 * Acts as the device context that metafile records draw on: it keeps the mapping, the world
 * transform, the object table and the selected pen and font, and passes each drawing call on to a
 * TMetaTarget in target coordinates. State is held in logical units, and pens and fonts are scaled
 * only when sent, so a change of scale sends them again. Between BeginPath and EndPath shapes and
 * lines are collected as figures in target coordinates instead of being drawn. The finished path
 * is then filled, stroked, widened or made the clip. Saves and restores run in step on the player
 * and the target.
 */
#include "platform/graphics/codecs/metafile_player.h"

#include <algorithm>
#include <cmath>

#include <numbers>
#include <strings.h>

#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/symbol_encoding.h"
#include "platform/rtl/unicode.h"

namespace {

// Records may nest saves without end; deeper ones are not kept.
constexpr size_t MaxSavedStates = 1024;
// Object tables are sized by the file; larger claims are cut to this.
constexpr size_t MaxObjects = 65536;
// Points of one flattened Bézier segment, and of a whole ellipse in a path.
constexpr int BezierSteps = 16;
constexpr int CurveSteps = 64;
// Figures one path may hold: every record may add one, so the file's size
// bounds them already; this keeps a path of tiny records from growing past use.
constexpr size_t MaxFigures = 65536;

// The limits keep the conversion inside int, and even the difference of two results, at most
// 2000000000, still fits in 32 bits.
int RoundToInt(double v) {
    if (!(v > -1e9)) return -1000000000;  // also NaN
    if (v > 1e9) return 1000000000;
    return int(std::lround(v));
}

// Points are row vectors, x' = M11 * x + M21 * y + Dx, so the offset of a passes through b. If a
// shifts by 10 and b scales by 2, the result shifts by 20.
TXForm Multiply(const TXForm& a, const TXForm& b) {
    // a first, then b.
    TXForm r;
    r.M11 = a.M11 * b.M11 + a.M12 * b.M21;
    r.M12 = a.M11 * b.M12 + a.M12 * b.M22;
    r.M21 = a.M21 * b.M11 + a.M22 * b.M21;
    r.M22 = a.M21 * b.M12 + a.M22 * b.M22;
    r.Dx = a.Dx * b.M11 + a.Dy * b.M21 + b.Dx;
    r.Dy = a.Dx * b.M12 + a.Dy * b.M22 + b.Dy;
    return r;
}

// UTF-8 text split into its characters.
std::vector<String> CharactersOf(const String& text) {
    std::vector<String> characters;
    for (size_t i = 0; i < text.size();) {
        // The index counts bytes, so a character of several bytes stays whole in its slice.
        const auto next = static_cast<size_t>(NextCharIndex(text, static_cast<Integer>(i)));
        characters.push_back(text.substr(i, next - i));
        i = next;
    }
    return characters;
}

}  // namespace

// A density of zero or less falls back to 96 pixels per inch. The table gets its full size here
// and isn't resized afterwards; creating or selecting an index beyond it does nothing.
TMetaPlayer::TMetaPlayer(TMetaTarget& target, const TXForm& toTarget, double pixelsPerMM, size_t objects)
    : FTarget(target),
      FToTarget(toTarget),
      FPixelsPerMM(pixelsPerMM > 0 ? pixelsPerMM : 96 / 25.4),
      FObjects(std::min(objects, MaxObjects)) {}

// The scale of one logical unit in the picture's device space.
static void MappingScale(int mode, TSize windowExt, TSize viewportExt, double pixelsPerMM, double& sx, double& sy) {
    // Millimetres per logical unit, for the modes with a fixed physical size. MM_LOMETRIC at 4
    // pixels per millimetre gives sx = 0.4 and sy = -0.4.
    double unitMM = 0;
    switch (mode) {
        case MM_LOMETRIC: unitMM = 0.1; break;
        case MM_HIMETRIC: unitMM = 0.01; break;
        case MM_LOENGLISH: unitMM = 0.254; break;
        case MM_HIENGLISH: unitMM = 0.0254; break;
        case MM_TWIPS: unitMM = 25.4 / 1440; break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC: {
            // A window of 100 on a viewport of 200 gives 2. The signs of the extents are kept, so
            // a negative one mirrors its axis.
            sx = double(viewportExt.cx) / (windowExt.cx ? windowExt.cx : 1);
            sy = double(viewportExt.cy) / (windowExt.cy ? windowExt.cy : 1);
            if (mode == MM_ISOTROPIC) {
                // Both axes take the smaller magnitude and each keeps its own direction: 2 and -3
                // become 2 and -2.
                const double s = std::min(std::fabs(sx), std::fabs(sy));
                sx = sx < 0 ? -s : s;
                sy = sy < 0 ? -s : s;
            }
            return;
        }
        default: sx = sy = 1; return;
    }
    // The metric and English modes count y upwards.
    sx = unitMM * pixelsPerMM;
    sy = -sx;
}

// Runs a point through the world transform, then window to viewport, then device space to target.
// Everything stays in doubles until the last step, so rounding happens once.
TPoint TMetaPlayer::ToTarget(double x, double y) const {
    const TXForm& w = FState.World;
    const double wx = w.M11 * x + w.M21 * y + w.Dx, wy = w.M12 * x + w.M22 * y + w.Dy;
    double sx, sy;
    MappingScale(FState.MapMode, FState.WindowExt, FState.ViewportExt, FPixelsPerMM, sx, sy);
    // With a window origin of 100, a scale of 2 and a viewport origin of 10, wx = 150 gives (150 -
    // 100) * 2 + 10 = 110.
    const double dx = (wx - FState.WindowOrg.X) * sx + FState.ViewportOrg.X;
    const double dy = (wy - FState.WindowOrg.Y) * sy + FState.ViewportOrg.Y;
    const TXForm& t = FToTarget;
    return {RoundToInt(t.M11 * dx + t.M21 * dy + t.Dx), RoundToInt(t.M12 * dx + t.M22 * dy + t.Dy)};
}

TPoint TMetaPlayer::ToTarget(TPoint p) const { return ToTarget(double(p.X), double(p.Y)); }

// A mapping that mirrors an axis swaps the corners, so they are sorted again and the target gets
// left <= right and top <= bottom.
TRect TMetaPlayer::RectToTarget(const TRect& r) const {
    const TPoint a = ToTarget(r.TopLeft()), b = ToTarget(r.BottomRight());
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// The length on the target of one logical unit along x, without its direction. Taking the length
// of the matrix row keeps it right under rotation: a quarter turn has M11 = 0 and M12 = 1, which
// still gives 1.
double TMetaPlayer::ScaleX() const {
    double sx, sy;
    MappingScale(FState.MapMode, FState.WindowExt, FState.ViewportExt, FPixelsPerMM, sx, sy);
    return std::hypot(FState.World.M11, FState.World.M12) * std::fabs(sx) * std::hypot(FToTarget.M11, FToTarget.M12);
}

// The counterpart along y, from the second row of each matrix.
double TMetaPlayer::ScaleY() const {
    double sx, sy;
    MappingScale(FState.MapMode, FState.WindowExt, FState.ViewportExt, FPixelsPerMM, sx, sy);
    return std::hypot(FState.World.M21, FState.World.M22) * std::fabs(sy) * std::hypot(FToTarget.M21, FToTarget.M22);
}

// Scales a copy and leaves FState.Pen in logical units. Scaling the stored pen would multiply the
// factors each time the mapping changes.
void TMetaPlayer::SendPen() {
    // Until a record selects a pen, the target keeps the one it has.
    if (!FState.HasPen) return;
    LOGPEN pen = FState.Pen;
    // Width 0 stays the thinnest line at any scale.
    pen.lopnWidth.X = pen.lopnWidth.X > 0 ? std::max(1, RoundToInt(pen.lopnWidth.X * ScaleX())) : 0;
    pen.lopnWidth.Y = 0;
    std::vector<int> dashes;
    // The alternating style is sent as a dash pattern of one on, one off, which isn't scaled.
    if (pen.lopnStyle == PS_ALTERNATE) {
        pen.lopnStyle = PS_USERSTYLE;
        dashes = {1, 1};
    } else if (pen.lopnStyle == PS_USERSTYLE) {
        // Dashes of a geometric pen grow with the picture and others are already in target pixels.
        // At a scale of 2 a dash of 3 becomes 6 for the first kind and stays 3 for the second.
        const double scale = FState.PenGeometric ? ScaleX() : 1;
        for (int length : FState.PenDashes) dashes.push_back(std::max(0, RoundToInt(length * scale)));
    }
    FTarget.SetPen(pen, dashes);
}

void TMetaPlayer::SendFont() {
    if (!FState.HasFont) return;
    LOGFONT font = FState.Font;
    // A height or width of 0 asks for the default and is passed on as 0. For other heights the
    // sign is kept, since it tells character height from cell height: -12 at a scale of 1.5
    // becomes -18. The minimum of 1 keeps a tiny font from turning into the default size.
    if (font.lfHeight) {
        const int h = RoundToInt(std::fabs(double(font.lfHeight)) * ScaleY());
        font.lfHeight = font.lfHeight < 0 ? -std::max(1, h) : std::max(1, h);
    }
    if (font.lfWidth) font.lfWidth = std::max(1, RoundToInt(std::fabs(double(font.lfWidth)) * ScaleX()));
    FTarget.SetFont(font);
}

// Has to follow every change that can alter ScaleX or ScaleY, or the target would go on drawing
// with the old pen width and font size. Moving an origin changes neither scale, so the origin
// setters don't call it.
void TMetaPlayer::MappingChanged() {
    SendPen();
    SendFont();
}

void TMetaPlayer::SetMapMode(int mode) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
    FState.MapMode = mode;
    MappingChanged();
}

void TMetaPlayer::SetWindowOrg(TPoint origin) { FState.WindowOrg = origin; }

void TMetaPlayer::SetWindowExt(TSize extent) {
    // The window extent is a divisor in MappingScale, so a zero leaves the old extent in place.
    if (extent.cx == 0 || extent.cy == 0) return;
    FState.WindowExt = extent;
    MappingChanged();
}

void TMetaPlayer::SetViewportOrg(TPoint origin) { FState.ViewportOrg = origin; }

void TMetaPlayer::SetViewportExt(TSize extent) {
    // A zero here would scale the whole axis to nothing.
    if (extent.cx == 0 || extent.cy == 0) return;
    FState.ViewportExt = extent;
    MappingChanged();
}

void TMetaPlayer::OffsetWindowOrg(TPoint offset) {
    FState.WindowOrg.X += offset.X;
    FState.WindowOrg.Y += offset.Y;
}

void TMetaPlayer::OffsetViewportOrg(TPoint offset) {
    FState.ViewportOrg.X += offset.X;
    FState.ViewportOrg.Y += offset.Y;
}

// The product is taken in 64 bits before dividing: 1000 * 3 / 4 = 750. If a result is cut to 0, as
// 1 * 1 / 2 is, SetWindowExt ignores the call for both axes.
void TMetaPlayer::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    if (!xDenom || !yDenom) return;
    SetWindowExt(
        {int(int64_t(FState.WindowExt.cx) * xNum / xDenom), int(int64_t(FState.WindowExt.cy) * yNum / yDenom)});
}

// Follows the same rules through SetViewportExt.
void TMetaPlayer::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    if (!xDenom || !yDenom) return;
    SetViewportExt(
        {int(int64_t(FState.ViewportExt.cx) * xNum / xDenom), int(int64_t(FState.ViewportExt.cy) * yNum / yDenom)});
}

void TMetaPlayer::SetWorldTransform(const TXForm& form) {
    FState.World = form;
    MappingChanged();
}

void TMetaPlayer::ModifyWorldTransform(const TXForm& form, int mode) {
    // Mode 1 resets the transform, 2 applies the form before the current one and 3 after it. With
    // a current scale of 2 and a form that shifts by 10, mode 2 shifts the result by 20 and mode 3
    // by 10. Other modes change nothing.
    if (mode == 1) FState.World = TXForm();
    else if (mode == 2) FState.World = Multiply(form, FState.World);
    else if (mode == 3) FState.World = Multiply(FState.World, form);
    else return;
    MappingChanged();
}

// Only fills the slot; the pen takes effect through SelectObject. The slot is reset first so that
// nothing of an earlier object at this index is left behind.
void TMetaPlayer::CreatePen(size_t index, const LOGPEN& pen, const std::vector<int>& dashes, bool geometric) {
    if (index >= FObjects.size()) return;
    FObjects[index] = TSlot();
    FObjects[index].Kind = TSlot::okPen;
    FObjects[index].Pen = pen;
    FObjects[index].PenDashes = dashes;
    FObjects[index].PenGeometric = geometric;
}

void TMetaPlayer::CreateBrush(size_t index, const TMetaBrush& brush) {
    if (index >= FObjects.size()) return;
    FObjects[index] = TSlot();
    FObjects[index].Kind = TSlot::okBrush;
    FObjects[index].Brush = brush;
}

void TMetaPlayer::CreateFont(size_t index, const LOGFONT& font) {
    if (index >= FObjects.size()) return;
    FObjects[index] = TSlot();
    FObjects[index].Kind = TSlot::okFont;
    FObjects[index].Font = font;
}

// Takes up the index without keeping any content. FreeIndex then skips it, so the numbering of
// later objects stays right, and selecting it does nothing.
void TMetaPlayer::CreateOther(size_t index) {
    if (index >= FObjects.size()) return;
    FObjects[index] = TSlot();
    FObjects[index].Kind = TSlot::okOther;
}

// Returns the lowest unused index, so a deleted slot is used again first. A full table returns its
// size, an index that the Create methods ignore.
size_t TMetaPlayer::FreeIndex() const {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FObjects[i].Kind == TSlot::okNone) return i;
    return FObjects.size();
}

// Pen and font are copied into the state because they must be scaled again later and travel with
// SaveDC. A brush doesn't depend on the scale here and goes straight to the target.
void TMetaPlayer::SelectObject(size_t index) {
    if (index >= FObjects.size()) return;
    const TSlot& slot = FObjects[index];
    switch (slot.Kind) {
        case TSlot::okPen:
            FState.Pen = slot.Pen;
            FState.PenDashes = slot.PenDashes;
            FState.PenGeometric = slot.PenGeometric;
            FState.HasPen = true;
            SendPen();
            break;
        case TSlot::okBrush: FTarget.SetBrush(slot.Brush); break;
        case TSlot::okFont:
            FState.Font = slot.Font;
            FState.HasFont = true;
            SendFont();
            break;
        default: break;
    }
}

void TMetaPlayer::SelectStockObject(int stock) {
    switch (stock) {
        case WHITE_BRUSH:
        case LTGRAY_BRUSH:
        case GRAY_BRUSH:
        case DKGRAY_BRUSH:
        case BLACK_BRUSH: {
            // The five stock brushes are numbered 0 to 4 from white to black, so the number is the
            // index: GRAY_BRUSH is 2 and gives 128.
            static const Byte greys[] = {255, 192, 128, 64, 0};
            TMetaBrush brush;
            brush.Color = RGB(greys[stock], greys[stock], greys[stock]);
            FTarget.SetBrush(brush);
            break;
        }
        case NULL_BRUSH: {
            TMetaBrush brush;
            brush.Style = BS_NULL;
            FTarget.SetBrush(brush);
            break;
        }
        case WHITE_PEN:
        case BLACK_PEN:
        case NULL_PEN:
            // Starting from a fresh LOGPEN drops the width and dashes of the pen selected before.
            FState.Pen = LOGPEN();
            FState.PenDashes.clear();
            FState.Pen.lopnStyle = stock == NULL_PEN ? PS_NULL : PS_SOLID;
            FState.Pen.lopnColor = stock == WHITE_PEN ? RGB(255, 255, 255) : 0;
            FState.HasPen = true;
            SendPen();
            break;
        default: break;  // fonts and palettes keep what is selected
    }
}

// A selected pen or font survives this, since the state holds its own copy. The freed index is
// available to FreeIndex again.
void TMetaPlayer::DeleteObject(size_t index) {
    if (index < FObjects.size()) FObjects[index] = TSlot();
}

void TMetaPlayer::SaveDC() {
    // At the limit neither the player nor the target saves, so the two stacks keep the same depth.
    if (FSaved.size() >= MaxSavedStates) return;
    FSaved.push_back(FState);
    FTarget.SaveDC();
}

// A negative level counts back from the newest save and a positive one names a save from the
// oldest, starting at 1. With three saves, -1 takes back one, 3 also one, and 1 all three. Level 0
// or one above the depth restores nothing.
void TMetaPlayer::RestoreDC(int level) {
    size_t count = 0;
    // Widened before negating, because the smallest int has no positive counterpart.
    if (level < 0) count = size_t(-int64_t(level));
    else if (level > 0 && size_t(level) <= FSaved.size()) count = FSaved.size() - size_t(level) + 1;
    count = std::min(count, FSaved.size());
    for (size_t i = 0; i < count; ++i) {
        // The target restores its own state in the same step, so pen and font need not be sent
        // again.
        FState = FSaved.back();
        FSaved.pop_back();
        FTarget.RestoreDC();
    }
}

void TMetaPlayer::IntersectClipRect(const TRect& rect) { FTarget.IntersectClipRect(RectToTarget(rect)); }

void TMetaPlayer::ExcludeClipRect(const TRect& rect) { FTarget.ExcludeClipRect(RectToTarget(rect)); }

void TMetaPlayer::MoveTo(TPoint point) {
    // Kept in logical units, so a later mapping change also moves where the next line starts.
    // Inside a path a move only ends the current figure; the next line opens a new one here.
    FState.Position = point;
    if (FInPath) {
        FFigureOpen = false;
        return;
    }
    FTarget.MoveTo(ToTarget(point));
}

void TMetaPlayer::LineTo(TPoint point) {
    if (FInPath) ContinueFigure(ToTarget(point));
    else FTarget.LineTo(ToTarget(point));
    // Set after ContinueFigure, which may have to start a figure at the old position.
    FState.Position = point;
}

void TMetaPlayer::Rectangle(const TRect& rect) {
    if (!FInPath) return FTarget.Rectangle(RectToTarget(rect));
    const double l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // The corners are mapped one by one, so a rotated or sheared rectangle keeps its shape in a
    // path.
    AddLogicalFigure({{l, t}, {l, b}, {r, b}, {r, t}}, true);
}

void TMetaPlayer::RoundRect(const TRect& rect, TSize corner) {
    if (!FInPath) {
        FTarget.RoundRect(RectToTarget(rect),
                          {RoundToInt(std::fabs(corner.cx * ScaleX())), RoundToInt(std::fabs(corner.cy * ScaleY()))});
        return;
    }
    const double l = std::min(rect.Left, rect.Right), r = std::max(rect.Left, rect.Right);
    const double t = std::min(rect.Top, rect.Bottom), b = std::max(rect.Top, rect.Bottom);
    // The corner size is the full width and height of the corner ellipse, so the radii are half of
    // it and at most half the rectangle. A corner 300 wide on a rectangle 100 wide gives min(150,
    // 50) = 50.
    const double rx = std::min(std::fabs(corner.cx) / 2.0, (r - l) / 2),
                 ry = std::min(std::fabs(corner.cy) / 2.0, (b - t) / 2);
    // Top right, top left, bottom left, bottom right: the order in which the quarters starting at
    // 0, 90, 180 and 270 degrees follow each other. The straight sides come from joining one
    // quarter's end to the next one's start.
    const double centres[4][2] = {{r - rx, t + ry}, {l + rx, t + ry}, {l + rx, b - ry}, {r - rx, b - ry}};
    std::vector<TMetaPointF> points;
    for (int i = 0; i < 4; ++i) {
        const auto quarter =
            EllipsePoints(centres[i][0] - rx, centres[i][1] - ry, centres[i][0] + rx, centres[i][1] + ry,
                          i * std::numbers::pi / 2, std::numbers::pi / 2, CurveSteps / 4);
        points.insert(points.end(), quarter.begin(), quarter.end());
    }
    AddLogicalFigure(points, true);
}

void TMetaPlayer::Ellipse(const TRect& rect) {
    if (!FInPath) return FTarget.Ellipse(RectToTarget(rect));
    auto points = EllipsePoints(rect.Left, rect.Top, rect.Right, rect.Bottom, 0, 2 * std::numbers::pi, CurveSteps);
    // A full turn ends on its first point, and closing the figure already joins the two.
    points.pop_back();
    AddLogicalFigure(points, true);
}

void TMetaPlayer::Arc(TArcKind kind, const TRect& rect, TPoint start, TPoint end) {
    if (FInPath) {
        const double cx = (double(rect.Left) + rect.Right) / 2, cy = (double(rect.Top) + rect.Bottom) / 2;
        // Logical y is taken as growing downwards, so it is negated to make angles count
        // counter-clockwise.
        const double from = std::atan2(-(start.Y - cy), start.X - cx);
        // The loop below brings the sweep above 0 and up to a full turn. From 0 to -90 degrees
        // becomes 270, and equal start and end directions give the whole ellipse.
        double sweep = std::atan2(-(end.Y - cy), end.X - cx) - from;
        while (sweep <= 0) sweep += 2 * std::numbers::pi;
        auto points = EllipsePoints(rect.Left, rect.Top, rect.Right, rect.Bottom, from, sweep, CurveSteps);
        // A pie runs through the centre before closing, a chord closes straight from end to start,
        // and a plain arc stays open.
        if (kind == akPie) points.push_back({cx, cy});
        AddLogicalFigure(points, kind != akArc);
        return;
    }
    TPoint s = ToTarget(start), e = ToTarget(end);
    // Arcs run counter-clockwise in logical space; a mapping that mirrors
    // one axis turns that around on the target.
    const TPoint a = ToTarget(0, 0), bx = ToTarget(1000, 0), by = ToTarget(0, 1000);
    // The sign tells whether the mapped axes keep their orientation. Unmirrored they give 1000 *
    // 1000, which is positive; with y flipped the product is negative and start and end change
    // places. Steps of 1000 units keep rounding from hiding the direction at small scales.
    const int64_t cross = int64_t(bx.X - a.X) * (by.Y - a.Y) - int64_t(bx.Y - a.Y) * (by.X - a.X);
    if (cross < 0) std::swap(s, e);
    FTarget.Arc(kind, RectToTarget(rect), s, e);
}

void TMetaPlayer::Polygon(const std::vector<TPoint>& points) {
    std::vector<TPoint> mapped;
    mapped.reserve(points.size());
    for (TPoint p : points) mapped.push_back(ToTarget(p));
    // A polygon in a path is a closed figure of its own and doesn't join the one being drawn.
    if (FInPath) AddFigure(std::move(mapped), true);
    else FTarget.Polygon(mapped);
}

void TMetaPlayer::Polyline(const std::vector<TPoint>& points) {
    std::vector<TPoint> mapped;
    mapped.reserve(points.size());
    for (TPoint p : points) mapped.push_back(ToTarget(p));
    if (FInPath) AddFigure(std::move(mapped), false);
    else FTarget.Polyline(mapped);
}

void TMetaPlayer::PolylineTo(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    if (FInPath) {
        for (TPoint p : points) ContinueFigure(ToTarget(p));
        FState.Position = points.back();
        return;
    }
    // Polyline leaves the current position alone, so it is put in front as the first point and
    // MoveTo then carries both player and target to the last one.
    std::vector<TPoint> all{FState.Position};
    all.insert(all.end(), points.begin(), points.end());
    Polyline(all);
    MoveTo(points.back());
}

void TMetaPlayer::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    std::vector<std::vector<TPoint>> mapped;
    mapped.reserve(polygons.size());
    for (const auto& polygon : polygons) {
        mapped.emplace_back();
        for (TPoint p : polygon) mapped.back().push_back(ToTarget(p));
    }
    // Drawn in a single call so that the fill mode applies to all polygons together and inner ones
    // can form holes.
    if (!FInPath) return FTarget.PolyPolygon(mapped);
    for (auto& polygon : mapped) AddFigure(std::move(polygon), true);
}

void TMetaPlayer::PolyBezier(const std::vector<TPoint>& points, bool fromCurrent) {
    std::vector<TPoint> controls;
    if (fromCurrent) controls.push_back(FState.Position);
    controls.insert(controls.end(), points.begin(), points.end());
    // One curve needs four points: start, two controls and end.
    if (controls.size() < 4) return;
    std::vector<TPoint> line{ToTarget(controls[0])};
    // Each curve starts at the end of the one before, so the index moves by 3. Seven points make
    // two curves and 1 + 2 * 16 = 33 line points; leftover points that don't complete a curve are
    // dropped.
    for (size_t i = 0; i + 3 < controls.size(); i += 3) {
        const TPoint p0 = controls[i], p1 = controls[i + 1], p2 = controls[i + 2], p3 = controls[i + 3];
        for (int step = 1; step <= BezierSteps; ++step) {
            const double t = double(step) / BezierSteps, u = 1 - t;
            const double x = u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X;
            const double y = u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y;
            // Mapped from doubles, so the curve isn't rounded to whole logical units first, which
            // would show at large scales.
            line.push_back(ToTarget(x, y));
        }
    }
    // The end of the last complete curve: with 9 points, (9 - 1) / 3 * 3 = 6.
    const TPoint last = controls[(controls.size() - 1) / 3 * 3];
    if (FInPath && fromCurrent) {
        // Starts at 1 because line[0] is the current position, which the open figure already ends
        // on or ContinueFigure adds itself.
        for (size_t i = 1; i < line.size(); ++i) ContinueFigure(line[i]);
        FState.Position = last;
        return;
    }
    if (FInPath) AddFigure(std::move(line), false);
    else FTarget.Polyline(line);
    if (fromCurrent) MoveTo(last);
}

void TMetaPlayer::SetPixel(TPoint point, COLORREF color) {
    // Pixels, text and images add nothing to a path and are dropped while one is being built.
    if (!FInPath) FTarget.SetPixel(ToTarget(point), color);
}

bool TMetaPlayer::SymbolFont() const {
    return FState.HasFont && FState.Font.lfCharSet == SYMBOL_CHARSET &&
           strcasecmp(FState.Font.lfFaceName, "Symbol") == 0;
}

void TMetaPlayer::TextOut(TPoint point, unsigned options, const TRect* rect, const String& written,
                          const std::vector<int>& advances) {
    if (FInPath) return;
    // Text in the Symbol font is stored as that font's own codes and has to become Unicode before
    // it is split into characters.
    const String text = SymbolFont() ? SymbolTextToUnicode(written) : written;
    TRect mappedRect;
    if (rect) mappedRect = RectToTarget(*rect);
    const TRect* targetRect = rect ? &mappedRect : nullptr;
    const std::vector<String> characters = CharactersOf(text);
    // With a single character or fewer advances than characters, the run goes out whole and the
    // target does the spacing and alignment.
    if (characters.size() < 2 || advances.size() < characters.size()) {
        FTarget.TextOut(ToTarget(point), options, targetRect, text);
        return;
    }
    // Each character on its own, left-aligned where the advances put it; the
    // alignment decides where the whole run starts.
    int64_t total = 0;
    for (size_t i = 0; i < characters.size(); ++i) total += advances[i];
    // TA_CENTER contains the bit of TA_RIGHT, so this mask yields left (0), right or centre.
    const unsigned horizontal = FState.TextAlign & TA_CENTER;
    // For advances of 10, 20 and 30 at x = 100, the run starts at 70 when centred, at 40 when
    // right-aligned and at 100 when left-aligned.
    double x = point.X - (horizontal == TA_CENTER ? total / 2.0 : horizontal == TA_RIGHT ? double(total) : 0.0);
    // x is now the left edge of each character, so the target must not align again. The selected
    // alignment is put back after the loop.
    if (horizontal) FTarget.SetTextAlign(FState.TextAlign & ~TA_CENTER);
    for (size_t i = 0; i < characters.size(); ++i) {
        // Only the first character fills the rectangle; a later fill would cover the characters
        // already drawn.
        FTarget.TextOut(ToTarget(x, point.Y), i == 0 ? options : options & ~ETO_OPAQUE, targetRect, characters[i]);
        x += advances[i];
    }
    if (horizontal) FTarget.SetTextAlign(FState.TextAlign);
}

void TMetaPlayer::StretchImage(TPoint origin, TSize size, const TRect& source, uint32_t rop, const TRaster& image) {
    if (FInPath) return;
    const TPoint a = ToTarget(origin);
    const TPoint b = ToTarget(double(origin.X) + size.cx, double(origin.Y) + size.cy);
    // The corners are left unsorted, so a mirrored picture arrives with right < left or bottom <
    // top and the direction isn't lost. The sums above are in doubles because origin plus size may
    // not fit in an int.
    FTarget.StretchImage({a.X, a.Y, b.X, b.Y}, source, rop, image);
}

void TMetaPlayer::PatBlt(const TRect& rect, uint32_t rop) {
    if (!FInPath) FTarget.PatBlt(RectToTarget(rect), rop);
}

void TMetaPlayer::BlendImage(TPoint origin, TSize size, const TRaster& image) {
    if (FInPath) return;
    const TPoint a = ToTarget(origin);
    const TPoint b = ToTarget(double(origin.X) + size.cx, double(origin.Y) + size.cy);
    FTarget.BlendImage({a.X, a.Y, b.X, b.Y}, image);
}

// Follows SendPen's rule, so a widened path matches the pen the target draws with. 0 stands for no
// pen or the thinnest line.
int TMetaPlayer::TargetPenWidth() const {
    if (!FState.HasPen || FState.Pen.lopnWidth.X <= 0) return 0;
    return std::max(1, RoundToInt(FState.Pen.lopnWidth.X * ScaleX()));
}

// Points are already in target coordinates. FFigureOpen then tells whether the newest figure may
// still grow; an empty list or a full path leaves both untouched.
void TMetaPlayer::AddFigure(std::vector<TPoint> points, bool closed) {
    if (points.empty() || FPath.Figures.size() >= MaxFigures) return;
    FPath.Figures.push_back({std::move(points), closed});
    FFigureOpen = !closed;
}

void TMetaPlayer::AddLogicalFigure(const std::vector<TMetaPointF>& points, bool closed) {
    std::vector<TPoint> mapped;
    mapped.reserve(points.size());
    for (const TMetaPointF& p : points) mapped.push_back(ToTarget(p.X, p.Y));
    AddFigure(std::move(mapped), closed);
}

void TMetaPlayer::ContinueFigure(TPoint target) {
    // Without an open figure, the line begins at the current position, so that point goes in
    // first.
    if (!FFigureOpen || FPath.Figures.empty()) AddFigure({ToTarget(FState.Position)}, false);
    // Checked again because AddFigure refuses once MaxFigures is reached; the point is then
    // dropped instead of being added to a closed figure.
    if (FFigureOpen && !FPath.Figures.empty()) FPath.Figures.back().Points.push_back(target);
}

void TMetaPlayer::BeginPath() {
    // Starting a path throws away whatever an earlier one left.
    FPath = TMetaPath();
    FInPath = true;
    FFigureOpen = false;
}

// The figures stay until FinishPath, SelectClipPath, AbortPath or the next BeginPath; WidenPath
// may replace them in between.
void TMetaPlayer::EndPath() { FInPath = false; }

void TMetaPlayer::AbortPath() {
    FPath = TMetaPath();
    FInPath = false;
}

void TMetaPlayer::CloseFigure() {
    if (!FInPath || !FFigureOpen || FPath.Figures.empty()) return;
    FPath.Figures.back().Closed = true;
    // The current position isn't moved, so a following line opens a new figure there.
    FFigureOpen = false;
}

void TMetaPlayer::FinishPath(bool fill, bool stroke) {
    if (FInPath) return;  // a path still being built cannot be drawn
    if (!FPath.Figures.empty()) FTarget.DrawPath(FPath, fill, stroke);
    // Drawing uses the path up, so a second call without a new path draws nothing.
    FPath = TMetaPath();
}

void TMetaPlayer::SelectClipPath(int mode) {
    // Without a finished path there is nothing to clip to, and the clip stays.
    if (FInPath || FPath.Figures.empty() || mode < RGN_AND || mode > RGN_COPY) return;
    FTarget.SelectClipPath(FPath, mode);
    FPath = TMetaPath();
}

void TMetaPlayer::WidenPath() {
    // Works only on an ended path, which stays available afterwards for filling or clipping.
    if (FInPath) return;
    FPath = WidenedPath(FPath, TargetPenWidth());
}

void TMetaPlayer::SelectClipRegion(const std::vector<TRect>* rects, int mode) {
    // A missing region is valid only with RGN_COPY, where null is passed on in place of a list;
    // the other modes need rectangles to combine with.
    if (mode < RGN_AND || mode > RGN_COPY || (!rects && mode != RGN_COPY)) return;
    if (!rects) return FTarget.SelectClipRects(nullptr, mode);
    std::vector<TRect> mapped;
    mapped.reserve(rects->size());
    const TXForm& t = FToTarget;
    for (const TRect& r : *rects) {
        // Region rectangles are in device space, so the world transform and the window mapping are
        // skipped. Only scale and offset are used, the parts PlayMetafile sets: with M11 = 2 and
        // Dx = 5, a left edge of 10 lands on 25.
        const TPoint a{RoundToInt(t.M11 * r.Left + t.Dx), RoundToInt(t.M22 * r.Top + t.Dy)};
        const TPoint b{RoundToInt(t.M11 * r.Right + t.Dx), RoundToInt(t.M22 * r.Bottom + t.Dy)};
        mapped.push_back({std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
    }
    FTarget.SelectClipRects(&mapped, mode);
}
