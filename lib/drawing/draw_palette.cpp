/*
 * Keeps a single 256-colour palette in a static slot and lends it to device contexts.
 * SelectHalftonePalette returns the palette it replaced, to be handed to RestorePalette
 * afterwards; when the display is not 8-bit it returns nil, which makes the restoring call do
 * nothing. The slot keeps ownership, so borrowers must not delete the handle.
 */
#include "lib/drawing/draw_palette.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/palettes.h"

namespace {

// Deletes the palette when the library unloads.
struct TPaletteSlot {
    HPALETTE Handle = nullptr;
    ~TPaletteSlot() { Drop(); }
    void Drop() {
        if (Handle) DeleteObject(Handle);
        // Cleared so that a second Drop does nothing and EnsurePalette makes a new palette.
        Handle = nullptr;
    }
};

TPaletteSlot& Slot() {
    static TPaletteSlot slot;
    return slot;
}

HPALETTE EnsurePalette() {
    TPaletteSlot& slot = Slot();
    if (slot.Handle) return slot.Handle;
    HDC screen = CreateCompatibleDC(nullptr);
    PALETTEENTRY system[20];
    GetSystemPaletteEntries(screen, 0, 10, system);
    GetSystemPaletteEntries(screen, 246, 10, system + 10);
    DeleteDC(screen);
    const std::array<PALETTEENTRY, 256> entries = HalftonePaletteEntries(system);
    TLogPaletteBuffer buffer(256);
    buffer.Palette().palVersion = 0x300;
    buffer.Palette().palNumEntries = 256;
    for (int i = 0; i < 256; ++i) buffer.Entries()[i] = entries[i];
    slot.Handle = CreatePalette(buffer.Palette());
    return slot.Handle;
}

}  // namespace

std::array<PALETTEENTRY, 256> HalftonePaletteEntries(const PALETTEENTRY* system) {
    std::array<PALETTEENTRY, 256> entries{};
    for (int i = 0; i < 10; ++i) {
        entries[i] = system[i];
        entries[246 + i] = system[10 + i];
    }
    // Red changes fastest, then green, then blue, in steps of 51. For i = 100 red and green are
    // 204 and blue is 51 * 2 = 102, stored at index 110.
    for (int i = 0; i < 216; ++i)
        entries[10 + i] = {static_cast<Byte>(51 * (i % 6)), static_cast<Byte>(51 * ((i / 6) % 6)),
                           static_cast<Byte>(51 * (i / 36)), PC_NOCOLLAPSE};
    // The greys run from 0 to 247 and fill 226 to 245, right up to the upper system colours at
    // 246.
    for (int k = 0; k < 20; ++k) {
        const auto grey = static_cast<Byte>(13 * k);
        entries[226 + k] = {grey, grey, grey, PC_NOCOLLAPSE};
    }
    return entries;
}

// Every paint asks, so the window system is asked without a context made
// for it.
bool IsPaletteDisplay() { return PaletteDisplay(); }

HPALETTE GetHalftonePalette() { return Slot().Handle; }

HPALETTE SelectHalftonePalette(HDC dc) {
    if (!IsPaletteDisplay()) {
        Slot().Drop();
        return nullptr;
    }
    HPALETTE old = SelectPalette(dc, EnsurePalette(), false);
    RealizePalette(dc);
    return old;
}

void RestorePalette(HDC dc, HPALETTE oldPalette) {
    if (!oldPalette) return;
    SelectPalette(dc, oldPalette, false);
    RealizePalette(dc);
}

void SelectBitmapPalette(TBitmap& bitmap) {
    if (!IsPaletteDisplay()) return;
    HDC dc = bitmap.Canvas()->Handle();
    SelectPalette(dc, EnsurePalette(), false);
    RealizePalette(dc);
}
