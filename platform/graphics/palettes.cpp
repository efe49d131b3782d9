/*
 * Creates palette objects, selects them into device contexts and answers queries about them, for a
 * display that is either true colour or, when the process-wide flag is set, an 8-bit palette one.
 * Handles are resolved through the shared object table, and a failed lookup ends in null or 0. The
 * flag decides only what RealizePalette and GetSystemPaletteEntries answer; creating, selecting
 * and reading logical palettes works the same in both modes.
 */
#include "platform/graphics/palettes.h"

#include <algorithm>
#include <atomic>

#include "platform/graphics/codecs/halftone_colours.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/device_context.h"

using namespace gdi;

namespace {

std::atomic<bool> paletteDisplay{false};

constexpr int MaxPaletteEntries = 1024;

// Takes a colour as 0xRRGGBB, not as a COLORREF: 0x336699 gives red 0x33, green 0x66, blue 0x99.
PALETTEENTRY PaletteEntryOf(uint32_t rgb, Byte flags) { return {Byte(rgb >> 16), Byte(rgb >> 8), Byte(rgb), flags}; }

// The 256 entries a palette display shows: the static colours at both ends,
// the halftone colours between them, which the display may not collapse.
std::vector<PALETTEENTRY> HalftoneEntries() {
    const std::vector<uint32_t> colours = HalftoneColours();
    std::vector<PALETTEENTRY> entries;
    for (size_t i = 0; i < colours.size(); ++i) {
        // With 256 colours, entries 0 to 9 and 246 to 255 are the static ones and carry no flag.
        const bool fixed = i < 10 || i >= colours.size() - 10;
        entries.push_back(PaletteEntryOf(colours[i], fixed ? 0 : PC_NOCOLLAPSE));
    }
    return entries;
}

}  // namespace

namespace gdi {

std::vector<PALETTEENTRY> StaticPaletteColors() {
    std::vector<PALETTEENTRY> entries;
    for (const uint32_t rgb : StaticColours()) entries.push_back(PaletteEntryOf(rgb, 0));
    return entries;
}

// Compares by squared distance in RGB, at most 3 * 255 * 255 = 195075, so an int holds it. On a
// tie the lowest index wins. An empty list also answers 0, so a caller must check for entries
// before using the index.
size_t NearestPaletteEntry(const std::vector<PALETTEENTRY>& entries, COLORREF color) {
    size_t best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int dr = entries[i].peRed - GetRValue(color);
        const int dg = entries[i].peGreen - GetGValue(color);
        const int db = entries[i].peBlue - GetBValue(color);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace gdi

TLogPaletteBuffer::TLogPaletteBuffer(int count) {
    // LOGPALETTE already contains one entry, so this leaves one to spare. The size is rounded up
    // to whole 8-byte words, which also align the header: 256 entries need 8 + 1024 = 1032 bytes,
    // or 129 words. The array starts zeroed, so entries not yet filled in are black with no flags.
    const size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * std::max(count, 1);
    FBytes = std::make_unique<uint64_t[]>((bytes + 7) / 8);
    Palette().palVersion = 0x300;
    Palette().palNumEntries = static_cast<uint16_t>(std::clamp(count, 0, 0xFFFF));
}

HPALETTE CreatePalette(const LOGPALETTE& palette) {
    if (palette.palNumEntries == 0 || palette.palNumEntries > MaxPaletteEntries) return nullptr;
    auto object = std::make_shared<TPaletteObject>();
    const PALETTEENTRY* entries = palette.palPalEntry;
    // Reads on past the one declared entry, so the caller must have laid palNumEntries entries in
    // a row behind the header. They are copied; the buffer may go afterwards.
    object->Entries.assign(entries, entries + palette.palNumEntries);
    return static_cast<HPALETTE>(Register(std::move(object)));
}

HPALETTE CreateHalftonePalette(HDC) {
    auto object = std::make_shared<TPaletteObject>();
    object->Entries = HalftoneEntries();
    return static_cast<HPALETTE>(Register(std::move(object)));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, bool) {
    TDcObject* dc = FindDC(handle);
    auto object = Find<TPaletteObject>(palette);
    // Leaving before the state is touched keeps the old palette selected on failure, and keeps a
    // null one out of the context, where RealizePalette would dereference it.
    if (!dc || !object) return nullptr;
    // Taken before the assignment below, which drops the context's own reference to the old
    // palette.
    HPALETTE previous = dc->State().Palette.get();
    dc->State().Palette = std::move(object);
    return previous;
}

unsigned RealizePalette(HDC handle) {
    TDcObject* dc = FindDC(handle);
    if (!dc || !PaletteDisplay()) return 0;
    // An 8-bit display has 256 slots, so a palette of 1024 entries answers 256.
    return static_cast<unsigned>(std::min<size_t>(dc->State().Palette->Entries.size(), 256));
}

unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* entries) {
    auto object = Find<TPaletteObject>(palette);
    if (!object || start >= object->Entries.size()) return 0;
    // The check above keeps start below the size, so the subtraction cannot wrap: of 256 entries,
    // start 250 and count 10 give 6. Null `entries` copies nothing but still returns that number.
    const unsigned n = std::min<unsigned>(count, static_cast<unsigned>(object->Entries.size()) - start);
    if (entries) std::copy_n(object->Entries.begin() + start, n, entries);
    return n;
}

unsigned GetSystemPaletteEntries(HDC handle, unsigned start, unsigned count, PALETTEENTRY* entries) {
    if (!FindDC(handle) || !PaletteDisplay()) return 0;
    // Built once and shared by later calls. The no-collapse flags are cleared, so these entries
    // differ from CreateHalftonePalette's in peFlags alone.
    static const std::vector<PALETTEENTRY> system = [] {
        std::vector<PALETTEENTRY> e = HalftoneEntries();
        for (PALETTEENTRY& p : e) p.peFlags = 0;
        return e;
    }();
    if (start >= system.size()) return 0;
    const unsigned n = std::min<unsigned>(count, static_cast<unsigned>(system.size()) - start);
    if (entries) std::copy_n(system.begin() + start, n, entries);
    return n;
}

void SetPaletteDisplay(bool on) { paletteDisplay = on; }
bool PaletteDisplay() { return paletteDisplay; }
