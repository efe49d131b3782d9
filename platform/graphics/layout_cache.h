#pragma once
// Shaped lines of text kept between paints. Captions are drawn with the same
// font and words on every paint, and shaping them again is most of the cost
// of drawing text. Layouts belong to the Pango context of the thread that made
// them, so each thread keeps its own: no thread ever waits on another's cache.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _PangoLayout PangoLayout;

namespace gdi {

// The calling thread's layouts, by a key naming the font, the text and how it
// is drawn. A changed font or text is a different key, so nothing goes stale.
class TLayoutCache {
public:
    static TLayoutCache& ForThisThread();

    // The layout kept for `key` (borrowed), or null.
    PangoLayout* Find(std::string_view key);
    // Keeps `layout` (the cache takes the reference) and returns it borrowed.
    PangoLayout* Keep(std::string key, PangoLayout* layout);

    ~TLayoutCache();

private:
    struct TKeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    TLayoutCache() = default;
    void Clear();

    std::unordered_map<std::string, PangoLayout*, TKeyHash, std::equal_to<>> FLayouts;
};

}  // namespace gdi
