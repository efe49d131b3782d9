#include "platform/graphics/fonts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/graphics/layout_cache.h"

namespace gdi {

namespace {

String FontConfigFile() {
    if (const char* path = std::getenv("QZ_FONTS_CONF"); path && *path) return path;
#ifdef QZ_FONTS_CONF_DEFAULT
    if (std::filesystem::exists(QZ_FONTS_CONF_DEFAULT)) return QZ_FONTS_CONF_DEFAULT;
#endif
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = exe.parent_path() / "fonts" / "fonts.conf";
        if (std::filesystem::exists(beside)) return beside.string();
    }
    return {};
}

FcConfig* LoadConfig() {
    const String file = FontConfigFile();
    FcConfig* config = FcConfigCreate();
    if (!file.empty() && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
        // Ours is the process's configuration too: a font map starts by
        // initialising the current one and waits for it, which would else
        // read the whole system configuration and scan every font folder
        // for a configuration nothing here uses.
        FcConfigSetCurrent(config);
        return config;
    }
    // Without our file text still shows, in whatever the system configures.
    FcConfigDestroy(config);
    return FcInitLoadConfigAndFonts();
}

struct TThreadFonts {
    PangoFontMap* Map = nullptr;
    PangoContext* Smooth = nullptr;
    PangoContext* Sharp = nullptr;

    TThreadFonts() {
        // The configuration first: the new map initialises the current one.
        FcConfig* config = FontConfig();
        Map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(Map), config);
        Smooth = MakeContext(CAIRO_ANTIALIAS_GRAY);
        Sharp = MakeContext(CAIRO_ANTIALIAS_NONE);
    }
    ~TThreadFonts() {
        g_object_unref(Smooth);
        g_object_unref(Sharp);
        g_object_unref(Map);
    }

    PangoContext* MakeContext(cairo_antialias_t antialias) {
        PangoContext* context = pango_font_map_create_context(Map);
        // Unhinted metrics: the same widths at every position and on every machine.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, antialias);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, TRUE);
        return context;
    }
};

// Big-endian fields of a font table; 0 when the table is too short.
struct TFontTable {
    hb_blob_t* Blob;
    const unsigned char* Data;
    unsigned Length;

    TFontTable(hb_face_t* face, const char tag[4])
        : Blob(hb_face_reference_table(face, HB_TAG(tag[0], tag[1], tag[2], tag[3]))) {
        Data = reinterpret_cast<const unsigned char*>(hb_blob_get_data(Blob, &Length));
    }
    ~TFontTable() { hb_blob_destroy(Blob); }
    bool Has(unsigned end) const { return Data && Length >= end; }
    int U16(unsigned at) const { return Has(at + 2) ? (Data[at] << 8) | Data[at + 1] : 0; }
    int S16(unsigned at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(unsigned at) const { return Has(at + 4) ? (uint32_t(U16(at)) << 16) | U16(at + 2) : 0; }
};

PangoFontDescription* Describe(const LOGFONT& lf, double emPixels) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, lf.lfFaceName[0] ? lf.lfFaceName : "MS Sans Serif");
    pango_font_description_set_weight(d,
                                      static_cast<PangoWeight>(std::clamp(lf.lfWeight ? lf.lfWeight : 400, 100, 1000)));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, emPixels * PANGO_SCALE);
    return d;
}

// Pango, HarfBuzz and Cairo share what they load between font maps (faces,
// languages, glyph caches) and set it up lazily, some of it without locks a
// second thread would wait on: text is realised, laid out and drawn by one
// thread at a time. Recursive, as realising a face measures with it.
std::recursive_mutex& TextLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The largest em height accepted: beyond it a font is a rendering hazard, not text.
constexpr double MaxEmPixels = 4096;

}  // namespace

TFontFace::~TFontFace() {
    if (Description) pango_font_description_free(Description);
}

FcConfig* FontConfig() {
    static FcConfig* config = LoadConfig();
    return config;
}

PangoContext* ThreadPangoContext(bool antialias) {
    thread_local TThreadFonts fonts;
    return antialias ? fonts.Smooth : fonts.Sharp;
}

namespace {

// The description of a font as a key: every field, the face name up to its end.
std::string FaceKey(const LOGFONT& lf) {
    const int32_t numbers[5] = {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    const Byte bytes[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                           lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    key.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return key;
}

std::shared_ptr<const TFontFace> RealiseUncached(const LOGFONT& lf) {
    auto face = std::make_shared<TFontFace>();
    face->Logical = lf;
    static std::atomic<uint64_t> serials{0};
    face->Serial = ++serials;
    face->Escapement = lf.lfEscapement / 10.0;
    face->Antialias = lf.lfQuality != NONANTIALIASED_QUALITY;

    // The font's design units first, from a probe at an arbitrary size.
    PangoContext* context = ThreadPangoContext(true);
    PangoFontDescription* probe = Describe(lf, 100);
    PangoFont* font = pango_context_load_font(context, probe);
    pango_font_description_free(probe);
    int upem = 2048, winAscent = 1854, winDescent = 434, hheaAscent = 1854, hheaDescent = -434, lineGap = 0,
        maxAdvance = 0;
    if (font) {
        hb_face_t* hb = hb_font_get_face(pango_font_get_hb_font(font));
        upem = std::max<int>(1, hb_face_get_upem(hb));
        const TFontTable os2(hb, "OS/2"), hhea(hb, "hhea"), post(hb, "post"), glyf(hb, "glyf"), cff(hb, "CFF ");
        hheaAscent = hhea.S16(4);
        hheaDescent = hhea.S16(6);
        lineGap = hhea.S16(8);
        maxAdvance = hhea.U16(10);
        if (os2.Has(78)) {
            winAscent = os2.U16(74);
            winDescent = os2.U16(76);
        } else {
            winAscent = hheaAscent;
            winDescent = -hheaDescent;
        }
        face->Symbol = os2.Has(82) && (os2.U32(78) & 0x80000000u) && !(os2.U32(78) & 1u);
        face->FixedPitch = post.U32(12) != 0;
        // The high byte of the IBM family class says serif, sans serif, script or symbol.
        const int familyClass = os2.U16(30) >> 8;
        if (face->FixedPitch) face->Family = FF_MODERN;
        else if (familyClass >= 1 && familyClass <= 7) face->Family = FF_ROMAN;
        else if (familyClass == 10) face->Family = FF_SCRIPT;
        else if (familyClass == 12) face->Family = FF_DECORATIVE;
        face->Outline = glyf.Data || cff.Data;
        g_object_unref(font);
    }
    const int cellUnits = std::max(1, winAscent + winDescent);
    double em;
    if (lf.lfHeight < 0) em = -double(lf.lfHeight);
    else if (lf.lfHeight > 0) em = double(lf.lfHeight) * upem / cellUnits;
    else em = 11;  // the default size: 8 points at 96 pixels per inch
    em = std::min(em, MaxEmPixels);
    face->EmPixels = em;
    const int height = static_cast<int>(std::lround(em * cellUnits / upem));
    face->Ascent = static_cast<int>(std::lround(em * winAscent / upem));
    face->Descent = height - face->Ascent;
    face->InternalLeading = std::max(0, height - static_cast<int>(std::lround(em)));
    const int extra = lineGap - (cellUnits - (hheaAscent - hheaDescent));
    face->ExternalLeading = static_cast<int>(std::lround(std::max(0, extra) * em / upem));
    face->MaxCharWidth = static_cast<int>(std::lround(maxAdvance * em / upem));
    face->Description = Describe(lf, em);
    face->AveCharWidth = MeasureRun(TTextRun{face.get(), "x", {}});
    return face;
}

}  // namespace

// Realising a font loads it and reads its tables: fonts made again and again
// (a turned caption makes one per call) share the faces already realised.
// Faces never change once made.
std::shared_ptr<const TFontFace> RealiseFont(const LOGFONT& lf) {
    constexpr size_t MaxFaces = 256;
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<const TFontFace>> faces;
    const std::string key = FaceKey(lf);
    {
        std::lock_guard guard(lock);
        if (auto it = faces.find(key); it != faces.end()) return it->second;
    }
    std::shared_ptr<const TFontFace> face;
    {
        std::lock_guard text(TextLock());
        face = RealiseUncached(lf);
    }
    std::lock_guard guard(lock);
    if (faces.size() >= MaxFaces) faces.clear();
    faces.emplace(key, face);
    return face;
}

namespace {

String ValidUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return String(text);
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    String result(fixed);
    g_free(fixed);
    return result;
}

// `layout` (null: a new one of `context`) set up to show the run.
PangoLayout* SetUpLayout(PangoLayout* layout, PangoContext* context, const TTextRun& run) {
    if (!layout) {
        layout = pango_layout_new(context);
        pango_layout_set_single_paragraph_mode(layout, TRUE);
    }
    pango_layout_set_font_description(layout, run.Face->Description);
    const String text = ValidUtf8(run.Text);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // Plain text, as most is, takes no attribute list to make and walk.
    if (!run.Face->Logical.lfUnderline && !run.Face->Logical.lfStrikeOut && run.Underlined.empty()) {
        pango_layout_set_attributes(layout, nullptr);
        return layout;
    }
    PangoAttrList* attributes = pango_attr_list_new();
    if (run.Face->Logical.lfUnderline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (run.Face->Logical.lfStrikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    for (size_t at : run.Underlined) {
        if (at >= text.size()) continue;
        const char* start = text.data() + at;
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = static_cast<guint>(at);
        a->end_index = static_cast<guint>(g_utf8_next_char(start) - text.data());
        pango_attr_list_insert(attributes, a);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

// The run last looked up on this thread and its entry. A text is mostly
// drawn right after it was measured, and comparing it with the last one
// costs less than writing and hashing its key again.
struct TLastRun {
    TKeptLayout* Kept = nullptr;
    uint64_t Generation = 0;
    uint64_t Face = 0;
    bool Antialias = false;
    std::string Text;
    std::vector<size_t> Underlined;

    bool Is(const TTextRun& run, bool antialias, const TLayoutCache& cache) const {
        return Kept && Generation == cache.Generation() && Face == run.Face->Serial && Antialias == antialias &&
               Text == run.Text && std::ranges::equal(Underlined, run.Underlined);
    }
    void Remember(const TTextRun& run, bool antialias, TKeptLayout& kept, const TLayoutCache& cache) {
        Kept = &kept;
        Generation = cache.Generation();
        Face = run.Face->Serial;
        Antialias = antialias;
        Text = run.Text;
        Underlined.assign(run.Underlined.begin(), run.Underlined.end());
    }
};

// `value` seven bits a byte, low bits first, the high bit of every byte but
// the last set: a number of one byte or more is known by where it ends.
void AppendKeyNumber(std::string& key, uint64_t value) {
    for (; value >= 0x80; value >>= 7) key += static_cast<char>(0x80 | (value & 0x7F));
    key += static_cast<char>(value);
}

// The layout of the run as drawn, per thread for each font, text and
// accelerator marks, kept with its width from the second time the text is
// asked for. The key is written into a buffer the thread keeps, so a text
// found again costs no allocation, nor a lock.
TKeptLayout& KeptLayout(const TTextRun& run, bool antialias) {
    thread_local TLastRun last;
    TLayoutCache& cache = TLayoutCache::ForThisThread();
    if (last.Is(run, antialias, cache)) return *last.Kept;
    thread_local std::string key;
    key.clear();
    // The face and smoothing, then each mark after the first byte, in as few
    // bytes as they need: the key of a short text then fits in the kept
    // string itself, where a look-up finds it without reading another block.
    // A mark's number is never zero, so the zero after them ends them.
    AppendKeyNumber(key, run.Face->Serial * 2 + (antialias ? 1 : 0));
    for (size_t at : run.Underlined) AppendKeyNumber(key, at + 1);
    key += '\0';
    key += run.Text;
    TKeptLayout* kept = cache.Find(key);
    if (!kept) {
        std::lock_guard text(TextLock());
        PangoContext* context = ThreadPangoContext(antialias);
        if (cache.SeenBefore(key)) {
            kept = &cache.Keep(key, SetUpLayout(cache.TakeSpare(context), context, run));
        } else {
            kept = &cache.Scratch(context);
            kept->Layout = SetUpLayout(kept->Layout, context, run);
        }
    }
    last.Remember(run, antialias, *kept, cache);
    return *kept;
}

// The width and glyph box of a kept layout; the caller holds the text lock.
// The font engine works out ink and logical extents together, so both are
// kept from the one call. The box is taken from the line's baseline, where
// the run is drawn from.
void MeasureKept(TKeptLayout& kept) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(kept.Layout, &ink, &logical);
    kept.Width = logical.width;
    const double baseline = pango_layout_get_baseline(kept.Layout) / double(PANGO_SCALE);
    kept.Glyphs = {std::min(ink.x, logical.x) - 2.0, std::min(ink.y, logical.y) - 2.0 - baseline,
                   std::max(ink.x + ink.width, logical.x + logical.width) + 2.0,
                   std::max(ink.y + ink.height, logical.y + logical.height) + 2.0 - baseline};
    kept.Boxed = true;
}

}  // namespace

// A face measures alike in both contexts, so a run is measured in the one
// its face is drawn with on colour surfaces: text is mostly measured to be
// drawn next, in that layout, and is then shaped once.
int MeasureRun(const TTextRun& run) {
    if (run.Text.empty()) return 0;
    TKeptLayout& kept = KeptLayout(run, run.Face->Antialias);
    if (!kept.Boxed) {
        std::lock_guard text(TextLock());
        MeasureKept(kept);
    }
    return kept.Width;
}

namespace {

// Where and how a run lands: device coordinates, surface = device + Offset.
struct TRunPlace {
    TPointF Origin;
    TPoint Offset;
    uint32_t Pixel = 0;
    double Escapement = 0;
    int Ascent = 0;
};

// The clip and the colour of the run.
void SetUpRun(cairo_t* cr, const TRunPlace& place, const TRegion* clip) {
    if (clip) {
        for (const TRect& r : clip->Rects())
            cairo_rectangle(cr, r.Left + place.Offset.X, r.Top + place.Offset.Y, r.Width(), r.Height());
        cairo_clip(cr);
    }
    const uint32_t pixel = place.Pixel;
    cairo_set_source_rgb(cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
}

// The run's glyphs clipped to `clip`, or unclipped when `clip` is null.
void ShowRun(cairo_t* cr, PangoLayout* layout, const TRunPlace& place, const TRegion* clip) {
    SetUpRun(cr, place, clip);
    cairo_translate(cr, place.Origin.X + place.Offset.X, place.Origin.Y + place.Offset.Y);
    cairo_rotate(cr, -place.Escapement * M_PI / 180.0);
    cairo_move_to(cr, 0, place.Ascent);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
}

// The run drawn with the surface's kept context, which it leaves as it found
// it but for the font: the next run, mostly in the same font, finds it
// installed. An unturned run is placed by its starting point rather than by
// a move of the context, which would put the font aside.
void ShowRunOnSurface(cairo_t* cr, const TKeptLayout& kept, const TRunPlace& place, const TRegion* clip) {
    if (place.Escapement != 0) {
        cairo_save(cr);
        ShowRun(cr, kept.Layout, place, clip);
        cairo_restore(cr);
        return;
    }
    SetUpRun(cr, place, clip);
    cairo_move_to(cr, place.Origin.X + place.Offset.X, place.Origin.Y + place.Offset.Y + place.Ascent);
    if (kept.Run) ShowGlyphRun(cr, *kept.Run);
    else pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(kept.Layout, 0));
    cairo_new_path(cr);
    if (clip) cairo_reset_clip(cr);
}

// The surface pixels the run's glyphs may touch, turned as ShowRun turns them.
TRect GlyphPixels(const TKeptLayout& kept, const TRunPlace& place) {
    cairo_matrix_t turn;
    cairo_matrix_init_translate(&turn, place.Origin.X + place.Offset.X, place.Origin.Y + place.Offset.Y);
    cairo_matrix_rotate(&turn, -place.Escapement * M_PI / 180.0);
    const auto [left, top, right, bottom] = kept.Glyphs;
    const double ascent = place.Ascent;
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (auto [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
        y += ascent;
        cairo_matrix_transform_point(&turn, &x, &y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const double limit = MaxCoordinate;
    auto pixel = [limit](double v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    return TRect{pixel(std::floor(minX)), pixel(std::floor(minY)), pixel(std::ceil(maxX)), pixel(std::ceil(maxY))};
}

// The run's glyphs on the surface's pixels; the caller holds the text lock.
// A run whose glyphs lie wholly inside the clip, as a cell's text mostly
// does, is drawn without one: clipping it would change no pixel.
void RasterRun(TBitmapObject& surface, TKeptLayout& kept, const TRunPlace& place, const TRegion& clip) {
    if (!kept.Boxed) MeasureKept(kept);
    if (!kept.Passing && !kept.Copied) {
        kept.Run = CopyGlyphRun(kept.Layout);
        kept.Copied = true;
    }
    const TRect glyphs = GlyphPixels(kept, place);
    TRect glyphsOnDevice = glyphs;
    OffsetRect(glyphsOnDevice, -place.Offset.X, -place.Offset.Y);
    const bool inside = clip.Overlap(glyphsOnDevice) == 2;
    cairo_surface_t* target = surface.CairoSurface();
    cairo_surface_mark_dirty(target);
    ShowRunOnSurface(surface.TextContext(), kept, place, inside ? nullptr : &clip);
    cairo_surface_flush(target);

    // Cairo fills the padding byte of RGB pixels; ours stays zero. Only the
    // pixels the glyphs may have touched need it.
    if (surface.Format() != sfRGB) return;
    TRect area = clip.Bounds();
    OffsetRect(area, place.Offset.X, place.Offset.Y);
    TRect touched;
    IntersectRect(touched, area, glyphs);
    IntersectRect(touched, touched, surface.Bounds());
    for (int y = touched.Top; y < touched.Bottom; ++y) {
        uint32_t* row = surface.Row(y);
        for (int x = touched.Left; x < touched.Right; ++x) row[x] &= 0xFFFFFF;
    }
}

}  // namespace

void DrawRun(const TDcObject& dc, const TTextRun& run, TPointF origin, COLORREF color, const TRegion& clip) {
    TBitmapObject* surface = dc.Surface();
    if (run.Text.empty() || !surface || clip.Empty()) return;
    const bool deferred = surface->PixelsDeferred();
    if (!deferred && !surface->CairoSurface()) return;
    const bool mono = surface->Mono();
    const bool antialias = run.Face->Antialias && !mono;
    TKeptLayout& kept = KeptLayout(run, antialias);
    std::lock_guard text(TextLock());
    const TRunPlace place{origin, dc.Target().Offset, mono ? MonoPixel(ToPixel(color)) : ToPixel(color),
                          run.Face->Escapement, run.Face->Ascent};
    // A printed page gets the glyphs themselves, so that its text can be
    // selected and searched.
    if (cairo_t* page = surface->VectorPage) {
        cairo_save(page);
        ShowRun(page, kept.Layout, place, &clip);
        cairo_restore(page);
    }
    if (!deferred) {
        RasterRun(*surface, kept, place, clip);
        return;
    }
    // The kept layout may be reused for other text before the pixels are
    // made: the run is laid out again then, from a face kept alive.
    surface->Defer([face = run.Face->shared_from_this(), text = String(run.Text),
                    underlined = std::vector<size_t>(run.Underlined.begin(), run.Underlined.end()), antialias, place,
                    clip](TBitmapObject& s) {
        TKeptLayout& relaid = KeptLayout(TTextRun{face.get(), text, underlined}, antialias);
        std::lock_guard lock(TextLock());
        RasterRun(s, relaid, place, clip);
    });
}

}  // namespace gdi
