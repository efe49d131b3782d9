#pragma once
// Fonts on Pango: the private fontconfig configuration, the Pango contexts of
// each thread, realised fonts with their metrics, and text runs measured and
// drawn on a surface.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/scan_convert.h"

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoContext PangoContext;
typedef struct _FcConfig FcConfig;

namespace gdi {

// A LOGFONT turned into a Pango font, with the text metrics of that font.
// Metrics come from the font's own tables, so they do not depend on hinting,
// the machine or the run.
struct TFontFace : std::enable_shared_from_this<TFontFace> {
    TFontFace() = default;
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;
    ~TFontFace();

    PangoFontDescription* Description = nullptr;
    LOGFONT Logical;
    // A number no other face realised in this process has: the kept layouts
    // name their face by it, where every field of Logical would make each
    // look-up hash and compare some forty bytes more.
    uint64_t Serial = 0;
    double EmPixels = 0;
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
    bool FixedPitch = false;
    Byte Family = FF_SWISS;  // FF_ROMAN, FF_SWISS, FF_MODERN, FF_SCRIPT or FF_DECORATIVE
    bool Outline = true;
    bool Symbol = false;
    double Escapement = 0;  // degrees, counter-clockwise
    bool Antialias = true;

    int Height() const { return Ascent + Descent; }
};

std::shared_ptr<const TFontFace> RealiseFont(const LOGFONT& font);

// The private fontconfig configuration (loaded on first use, never freed).
FcConfig* FontConfig();
// This thread's Pango context (its own font map on the private configuration).
PangoContext* ThreadPangoContext(bool antialias);

// A line of text in one font; `underlined` holds byte offsets of single
// characters to underline (keyboard accelerators). The run borrows its text
// and marks from the caller, who measures and draws it while they live.
struct TTextRun {
    const TFontFace* Face = nullptr;
    std::string_view Text;
    std::span<const size_t> Underlined;
};

// The advance width of the run in pixels.
int MeasureRun(const TTextRun& run);

// Draws the run with its cell's top-left corner at `origin` (device
// coordinates) turned by the font's escapement about that corner, in `color`
// (a COLORREF already resolved). `clip` (device coordinates) limits what is painted.
void DrawRun(const TDcObject& dc, const TTextRun& run, TPointF origin, COLORREF color, const TRegion& clip);

}  // namespace gdi
