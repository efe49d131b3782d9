#pragma once
// Metafile files: what their headers say, and playing their records.
//   WMF: an optional 22-byte placeable header (key 0x9AC6CDD7, bounding box,
//        units per inch), an 18-byte header, then records of 16-bit words.
//   EMF: a header record (" EMF" at offset 40: bounds, frame in 0.01 mm,
//        the reference device), then records of 32-bit values.
#include <cstddef>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/metafile_player.h"
#include "platform/rtl/exceptions.h"

inline constexpr char InvalidMetafile[] = "Metafile is not valid";

struct TMetafileInfo {
    bool Enhanced = false;
    // WMF: the placeable bounding box, else the first window origin and
    // extent the records set (empty when they set none). Logical units.
    TRect Bounds;
    int Inch = 96;       // WMF: logical units per inch
    size_t Objects = 0;  // the size of the object table
    size_t RecordsStart = 0;
    // EMF: the frame (0.01 mm) and the reference device.
    TRect Frame;
    TSize DevicePixels;
    TSize DeviceMM;
    // The picture's size at 96 pixels per inch and in 0.01 mm.
    int Width = 0;
    int Height = 0;
    int MMWidth = 0;
    int MMHeight = 0;
};

// Checks the headers and that every record lies within the file up to the
// end-of-file record. Raises EInvalidGraphic "Metafile is not valid: ...".
TMetafileInfo ReadMetafileInfo(const TByteView& file);

// Plays every record onto `target` with the picture fitted to `rect`
// (target coordinates). A record that cannot be played is skipped: one bad
// record must not cost the rest of the picture.
void PlayMetafile(const TByteView& file, const TMetafileInfo& info, TMetaTarget& target, const TRect& rect);

// The readers behind PlayMetafile.
void PlayWmfRecords(const TByteView& file, const TMetafileInfo& info, TMetaPlayer& player);
void PlayEmfRecords(const TByteView& file, TMetaPlayer& player);

// Runs `play`, which plays one record; a damaged record (EInvalidGraphic)
// is left out.
template <class F>
void PlayOrSkip(F&& play) {
    try {
        play();
    } catch (const EInvalidGraphic&) {}
}
