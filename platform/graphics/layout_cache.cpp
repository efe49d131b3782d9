#include "platform/graphics/layout_cache.h"

#include <pango/pango.h>

#include <iterator>

namespace gdi {

namespace {

// Enough for every caption of a crowded form and the cells of a few pages of
// a grid; past either bound the cache starts over rather than growing with
// every text ever drawn. The bytes bound the long texts (a layout holds about
// as much again as its text, a few times over).
constexpr size_t MaxKeptLayouts = 4096;
constexpr size_t MaxKeptTextBytes = size_t(1) << 20;
// A power of two, a few times the texts kept, small enough to stay in the
// processor's cache.
constexpr size_t SeenSlots = 16384;

}  // namespace

TLayoutCache& TLayoutCache::ForThisThread() {
    thread_local TLayoutCache cache;
    return cache;
}

TKeptLayout* TLayoutCache::Find(std::string_view key) {
    const auto it = FLayouts.find(key);
    return it == FLayouts.end() ? nullptr : &it->second;
}

TKeptLayout& TLayoutCache::Keep(std::string_view key, PangoLayout* layout) {
    if (FLayouts.size() >= MaxKeptLayouts || FKeyBytes + key.size() > MaxKeptTextBytes) Clear();
    const auto [it, added] = FLayouts.try_emplace(std::string(key));
    if (added) {
        FKeyBytes += key.size();
    } else {
        LetGo(it->second.Layout);
        ++FGeneration;
    }
    it->second = TKeptLayout{};
    it->second.Layout = layout;
    return it->second;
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
    if (FSeen.empty()) FSeen.assign(SeenSlots, 0);
    // A slot holds the upper half of the hash its lower bits chose; zero
    // marks a free slot, so none holds zero.
    const size_t full = TKeyHash{}(key);
    const auto hash = static_cast<uint32_t>(static_cast<uint64_t>(full) >> 32) | 1u;
    uint32_t& slot = FSeen[full & (SeenSlots - 1)];
    if (slot == hash) return true;
    slot = hash;
    return false;
}

TKeptLayout& TLayoutCache::Scratch(PangoContext* context) {
    ++FGeneration;
    TKeptLayout& kept = FScratch[context];
    PangoLayout* layout = kept.Layout;
    kept = TKeptLayout{};
    kept.Layout = layout;
    return kept;
}

TLayoutCache::~TLayoutCache() {
    Clear();
    for (PangoLayout* layout : FSpares) g_object_unref(layout);
    for (auto& [owner, kept] : FScratch)
        if (kept.Layout) g_object_unref(kept.Layout);
}

void TLayoutCache::LetGo(PangoLayout* layout) {
    if (FSpares.size() < MaxKeptLayouts) FSpares.push_back(layout);
    else g_object_unref(layout);
}

void TLayoutCache::Clear() {
    for (auto& [key, kept] : FLayouts) LetGo(kept.Layout);
    FLayouts.clear();
    FKeyBytes = 0;
    ++FGeneration;
}

}  // namespace gdi
