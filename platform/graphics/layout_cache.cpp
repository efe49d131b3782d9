#include "platform/graphics/layout_cache.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>

namespace gdi {

namespace {

// Enough for every caption of a crowded form and the texts a long grid brings
// back every few dozen pages (a few thousand dates and amounts, which at half
// this bound were let go of just before they came again); past either bound the cache lets go of layouts rather than
// growing with every text ever drawn. The bytes bound the long texts (a layout holds about as much again as its text, a
// few times over).
constexpr size_t MaxKeptLayouts = 8192;
constexpr size_t MaxKeptTextBytes = size_t(1) << 20;
// A power of two, a few times the texts kept, small enough to stay in the
// processor's cache; each set holds two hashes, the later one first.
constexpr size_t SeenSets = 8192;

// Whether an attribute of a run only chose its glyphs, which the copy keeps,
// where others change how the run is drawn (lines, colours, shapes, shifts).
bool ShapingOnly(PangoAttrType type) {
    switch (type) {
        case PANGO_ATTR_LANGUAGE:
        case PANGO_ATTR_FALLBACK:
        case PANGO_ATTR_FONT_FEATURES:
        case PANGO_ATTR_ALLOW_BREAKS:
        case PANGO_ATTR_SHOW:
        case PANGO_ATTR_INSERT_HYPHENS: return true;
        default: return false;
    }
}

}  // namespace

// The glyph string's arrays follow it in the same block.
struct TGlyphRun {
    PangoFont* Font;
    PangoGlyphString Glyphs;
};

void TGlyphRunFree::operator()(TGlyphRun* run) const {
    g_object_unref(run->Font);
    std::free(run);
}

TGlyphRunCopy CopyGlyphRun(PangoLayout* layout) {
    if (pango_layout_get_attributes(layout) || pango_layout_get_line_count(layout) != 1) return nullptr;
    const GSList* runs = pango_layout_get_line_readonly(layout, 0)->runs;
    if (!runs || runs->next) return nullptr;
    const auto* item = static_cast<const PangoGlyphItem*>(runs->data);
    if (item->y_offset || item->start_x_offset || item->end_x_offset) return nullptr;
    for (const GSList* a = item->item->analysis.extra_attrs; a; a = a->next)
        if (!ShapingOnly(static_cast<const PangoAttribute*>(a->data)->klass->type)) return nullptr;
    const PangoGlyphString& glyphs = *item->glyphs;
    const auto count = static_cast<size_t>(glyphs.num_glyphs);
    void* block = std::malloc(sizeof(TGlyphRun) + count * (sizeof(PangoGlyphInfo) + sizeof(gint)));
    if (!block) throw std::bad_alloc();
    TGlyphRunCopy run(static_cast<TGlyphRun*>(block));
    run->Font = PANGO_FONT(g_object_ref(item->item->analysis.font));
    auto* infos = reinterpret_cast<PangoGlyphInfo*>(run.get() + 1);
    auto* clusters = reinterpret_cast<gint*>(infos + count);
    std::copy_n(glyphs.glyphs, count, infos);
    std::copy_n(glyphs.log_clusters, count, clusters);
    run->Glyphs = PangoGlyphString{glyphs.num_glyphs, infos, clusters, 0};
    return run;
}

void ShowGlyphRun(cairo_t* cr, const TGlyphRun& run) {
    pango_cairo_show_glyph_string(cr, run.Font, const_cast<PangoGlyphString*>(&run.Glyphs));
}

TLayoutCache& TLayoutCache::ForThisThread() {
    thread_local TLayoutCache cache;
    return cache;
}

TKeptLayout* TLayoutCache::Find(std::string_view key) {
    const auto it = FLayouts.find(key);
    if (it == FLayouts.end()) return nullptr;
    it->second.Used = true;
    return &it->second.Kept;
}

TKeptLayout& TLayoutCache::Keep(std::string_view key, PangoLayout* layout) {
    if (FLayouts.empty()) {
        FLayouts.reserve(MaxKeptLayouts);
        FHand = FLayouts.end();
    }
    if (const auto it = FLayouts.find(key); it != FLayouts.end()) {
        LetGo(it->second.Kept.Layout);
        ++FGeneration;
        it->second = TEntry{};
        it->second.Kept.Layout = layout;
        return it->second.Kept;
    }
    while (!FLayouts.empty() && (FLayouts.size() >= MaxKeptLayouts || FKeyBytes + key.size() > MaxKeptTextBytes))
        Evict();
    TEntry& entry = FLayouts.try_emplace(std::string(key)).first->second;
    FKeyBytes += key.size();
    entry.Kept.Layout = layout;
    return entry.Kept;
}

void TLayoutCache::Evict() {
    for (;;) {
        if (FHand == FLayouts.end()) FHand = FLayouts.begin();
        if (!FHand->second.Used) break;
        FHand->second.Used = false;
        ++FHand;
    }
    LetGo(FHand->second.Kept.Layout);
    // A text let go of that comes again is kept at once, laid out once more
    // rather than twice.
    SeenBefore(FHand->first);
    FKeyBytes -= FHand->first.size();
    FHand = FLayouts.erase(FHand);
    ++FGeneration;
}

PangoLayout* TLayoutCache::TakeSpare(PangoContext* context) {
    for (auto it = FSpares.rbegin(); it != FSpares.rend(); ++it) {
        if (pango_layout_get_context(*it) != context) continue;
        PangoLayout* layout = *it;
        FSpares.erase(std::next(it).base());
        return layout;
    }
    return nullptr;
}

bool TLayoutCache::SeenBefore(std::string_view key) {
    if (FSeen.empty()) FSeen.assign(2 * SeenSets, 0);
    // A set holds the upper halves of the hashes its lower bits chose; zero
    // marks a free way, so none holds zero.
    const size_t full = TKeyHash{}(key);
    const auto hash = static_cast<uint32_t>(static_cast<uint64_t>(full) >> 32) | 1u;
    uint32_t* set = &FSeen[2 * (full & (SeenSets - 1))];
    if (set[0] == hash || set[1] == hash) return true;
    set[1] = set[0];
    set[0] = hash;
    return false;
}

TKeptLayout& TLayoutCache::Scratch(PangoContext* context) {
    ++FGeneration;
    TKeptLayout& kept = FScratch[context];
    PangoLayout* layout = kept.Layout;
    kept = TKeptLayout{};
    kept.Layout = layout;
    kept.Passing = true;
    return kept;
}

TLayoutCache::~TLayoutCache() {
    for (auto& [key, entry] : FLayouts) g_object_unref(entry.Kept.Layout);
    for (PangoLayout* layout : FSpares) g_object_unref(layout);
    for (auto& [owner, kept] : FScratch)
        if (kept.Layout) g_object_unref(kept.Layout);
}

void TLayoutCache::LetGo(PangoLayout* layout) {
    if (FSpares.size() < MaxKeptLayouts) FSpares.push_back(layout);
    else g_object_unref(layout);
}

}  // namespace gdi
