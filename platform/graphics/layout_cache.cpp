#include "platform/graphics/layout_cache.h"

#include <pango/pango.h>

namespace gdi {

namespace {

// Enough for every caption of a crowded form; past it the cache starts over
// rather than growing with every text ever drawn.
constexpr size_t MaxKeptLayouts = 4096;

}  // namespace

TLayoutCache& TLayoutCache::ForThisThread() {
    thread_local TLayoutCache cache;
    return cache;
}

PangoLayout* TLayoutCache::Find(std::string_view key) {
    const auto it = FLayouts.find(key);
    return it == FLayouts.end() ? nullptr : it->second;
}

PangoLayout* TLayoutCache::Keep(std::string key, PangoLayout* layout) {
    if (FLayouts.size() >= MaxKeptLayouts) Clear();
    const auto [it, added] = FLayouts.emplace(std::move(key), layout);
    if (!added) {
        g_object_unref(it->second);
        it->second = layout;
    }
    return layout;
}

TLayoutCache::~TLayoutCache() { Clear(); }

void TLayoutCache::Clear() {
    for (auto& [key, layout] : FLayouts) g_object_unref(layout);
    FLayouts.clear();
}

}  // namespace gdi
