#pragma once
// Logical palettes. The display is true colour unless a test switches on the
// 8-bit palette display: then GetDeviceCaps reports 8 bits per pixel and a
// palette, and palette-relative colours (0x02BBGGRR) draw as the nearest entry
// of the palette selected into the device context.
#include <cstdint>
#include <memory>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/types.h"

struct PALETTEENTRY {
    Byte peRed = 0;
    Byte peGreen = 0;
    Byte peBlue = 0;
    Byte peFlags = 0;
    friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};

enum : Byte {
    PC_RESERVED = 0x01,
    PC_EXPLICIT = 0x02,
    PC_NOCOLLAPSE = 0x04,
};

// The header and the first of `palNumEntries` entries; callers allocate room
// for the rest behind it (LogPaletteBuffer does that).
struct LOGPALETTE {
    uint16_t palVersion = 0x300;
    uint16_t palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

// Storage for a LOGPALETTE of `count` entries.
class TLogPaletteBuffer {
public:
    explicit TLogPaletteBuffer(int count);
    LOGPALETTE& Palette() { return *reinterpret_cast<LOGPALETTE*>(FBytes.get()); }
    PALETTEENTRY* Entries() { return Palette().palPalEntry; }

private:
    std::unique_ptr<uint64_t[]> FBytes;
};

// Null for 0 or more than 1024 entries.
HPALETTE CreatePalette(const LOGPALETTE& palette);
// 256 entries: the first and last ten system colours, between them a 6x6x6
// colour cube (red fastest, steps of 51) and twenty greys 0, 13, ... 247.
HPALETTE CreateHalftonePalette(HDC dc);
// Returns the palette selected before, or null on failure.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground);
// The number of entries mapped into the system palette: 0 on a true-colour display.
unsigned RealizePalette(HDC dc);
unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* entries);
// The device's palette: 0 (nothing copied) on a true-colour display.
unsigned GetSystemPaletteEntries(HDC dc, unsigned start, unsigned count, PALETTEENTRY* entries);

// For tests: makes the display report 8 bits per pixel with a palette.
void SetPaletteDisplay(bool on);
bool PaletteDisplay();
