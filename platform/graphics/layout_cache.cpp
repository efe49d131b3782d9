#include "platform/graphics/layout_cache.h"

#include <pango/pango.h>

#include <iterator>

namespace gdi {

namespace {

// Enough for every caption of a crowded form and the cells of a few pages of
// a grid; past either bound the cache lets go of layouts rather than growing
// with every text ever drawn. The bytes bound the long texts (a layout holds
// about as much again as its text, a few times over).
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
    auto [slot, hash] = SeenSlot(FHand->first);
    slot = hash;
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
    auto [slot, hash] = SeenSlot(key);
    if (slot == hash) return true;
    slot = hash;
    return false;
}

std::pair<uint32_t&, uint32_t> TLayoutCache::SeenSlot(std::string_view key) {
    if (FSeen.empty()) FSeen.assign(SeenSlots, 0);
    // A slot holds the upper half of the hash its lower bits chose; zero
    // marks a free slot, so none holds zero.
    const size_t full = TKeyHash{}(key);
    const auto hash = static_cast<uint32_t>(static_cast<uint64_t>(full) >> 32) | 1u;
    return {FSeen[full & (SeenSlots - 1)], hash};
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
