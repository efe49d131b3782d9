#pragma once
// Shaped lines of text kept between paints. Captions are drawn with the same
// font and words on every paint, and shaping them again is most of the cost
// of drawing text. Layouts belong to the Pango context of the thread that made
// them, so each thread keeps its own: no thread ever waits on another's cache.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace gdi {

// Where a layout's glyphs may paint, relative to its top-left corner: its ink
// and logical extents together, a pixel wider on every side for antialiasing.
struct TGlyphBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The glyphs of a layout of one plain run, with their font, copied into one
// small block. Drawing them reads that block alone, where drawing the layout
// walks its line, runs and items, scattered through memory a page of fills
// has pushed out of the processor's cache since they were last drawn.
struct TGlyphRun;
struct TGlyphRunFree {
    void operator()(TGlyphRun* run) const;
};
using TGlyphRunCopy = std::unique_ptr<TGlyphRun, TGlyphRunFree>;

// The glyphs of `layout` when it is one line of one run without attributes,
// which they then draw alike; else null.
TGlyphRunCopy CopyGlyphRun(PangoLayout* layout);
// Shows the glyphs with the left end of their baseline at the current point
// of `cr`, in its source.
void ShowGlyphRun(cairo_t* cr, const TGlyphRun& run);

// A kept layout with its advance width and glyph box, each asked of the font
// engine once, when first needed.
struct TKeptLayout {
    PangoLayout* Layout = nullptr;
    int Width = -1;  // pixels; -1 until measured
    bool Boxed = false;
    TGlyphBox Glyphs;
    // The scratch entry, whose text is mostly drawn once: not worth a copy.
    bool Passing = false;
    // Whether the copy was tried: a layout it cannot stand for keeps Run null.
    bool Copied = false;
    TGlyphRunCopy Run;
};

// The calling thread's layouts, by a key naming the font, the text and how it
// is drawn. A changed font or text is a different key, so nothing goes stale.
class TLayoutCache {
public:
    static TLayoutCache& ForThisThread();

    // The entry kept for `key` (borrowed, valid until the next Keep), or null.
    TKeptLayout* Find(std::string_view key);
    // Keeps `layout` (the cache takes the reference) and returns its entry.
    // A full cache lets go of one layout not asked for lately, never of all
    // of them: texts that come back on every page stay kept however many
    // others pass through.
    TKeptLayout& Keep(std::string_view key, PangoLayout* layout);
    // A layout of `context` the cache let go of, for the caller to set up
    // afresh and keep again, or null.
    PangoLayout* TakeSpare(PangoContext* context);
    // Whether `key`, not kept, was asked for before, since two other keys
    // took its set of the texts seen: a text is kept only when it comes
    // again. Texts seen once, such as the cells of a long scroll, are laid
    // out in the scratch entry instead, whose memory the last text left
    // warm, where a kept layout would push others out.
    bool SeenBefore(std::string_view key);
    // The scratch entry of `context`, for a text not kept: the caller sets
    // its layout up afresh (null the first time; the cache takes it). It
    // stays valid until the next call of Scratch or Keep.
    TKeptLayout& Scratch(PangoContext* context);
    // Changes whenever entries are let go of, so that an entry borrowed
    // earlier is known to be still kept while it has not changed.
    uint64_t Generation() const { return FGeneration; }

    ~TLayoutCache();

private:
    struct TKeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // A kept layout, with whether it was asked for since the hand last
    // passed it.
    struct TEntry {
        TKeptLayout Kept;
        bool Used = true;
    };
    using TEntries = std::unordered_map<std::string, TEntry, TKeyHash, std::equal_to<>>;

    TLayoutCache() = default;
    // Lets go of the first entry the hand finds not asked for since it last
    // passed, giving every entry it passes over a second chance.
    void Evict();

    void LetGo(PangoLayout* layout);

    // Reserved for all the entries it may hold, so that it never rehashes
    // and the hand stays valid.
    TEntries FLayouts;
    TEntries::iterator FHand = FLayouts.end();
    size_t FKeyBytes = 0;
    uint64_t FGeneration = 0;
    std::vector<PangoLayout*> FSpares;
    // The hashes of texts seen once, two ways to a set: texts whose hashes
    // choose the same set are both remembered, and a third pushes out the
    // one seen longer ago. A text pushed out is only laid out once more
    // before it is kept.
    std::vector<uint32_t> FSeen;
    std::unordered_map<PangoContext*, TKeptLayout> FScratch;
};

}  // namespace gdi
