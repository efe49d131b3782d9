#pragma once
// Shaped lines of text kept between paints. Captions are drawn with the same
// font and words on every paint, and shaping them again is most of the cost
// of drawing text. Layouts belong to the Pango context of the thread that made
// them, so each thread keeps its own: no thread ever waits on another's cache.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace gdi {

// A kept layout and its advance width once measured.
struct TKeptLayout {
    PangoLayout* Layout = nullptr;
    int Width = -1;  // pixels; -1 until measured
};

// The calling thread's layouts, by a key naming the font, the text and how it
// is drawn. A changed font or text is a different key, so nothing goes stale.
class TLayoutCache {
public:
    static TLayoutCache& ForThisThread();

    // The entry kept for `key` (borrowed, valid until the next Keep), or null.
    TKeptLayout* Find(std::string_view key);
    // Keeps `layout` (the cache takes the reference) and returns its entry.
    TKeptLayout& Keep(std::string_view key, PangoLayout* layout);
    // A layout of `context` the cache let go of, for the caller to set up
    // afresh and keep again, or null. Texts seen once, such as the cells of
    // a long scroll, then reuse their layouts instead of making new ones.
    PangoLayout* TakeSpare(PangoContext* context);

    ~TLayoutCache();

private:
    struct TKeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    TLayoutCache() = default;
    void Clear();

    void LetGo(PangoLayout* layout);

    std::unordered_map<std::string, TKeptLayout, TKeyHash, std::equal_to<>> FLayouts;
    size_t FKeyBytes = 0;
    std::vector<PangoLayout*> FSpares;
};

}  // namespace gdi
