#pragma once
// Text measures the grid's layout takes its heights from.
#include <optional>
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/types.h"

class TQzSetFont;

// What a face's measures depend on.
struct TQzGridFaceKey {
    String Name;
    int Height = 0;
    TFontStyles Style;
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    int Orientation = 0;
    int PixelsPerInch = 0;
};

// The height of one line of "Hg" in the font.
Integer GridLineHeight(TQzSetFont* font);
// The height a caption needs in `width`, wrapped when asked, turned by
// `angle` degrees when that is not 0.
Integer GridCaptionHeight(const String& text, TQzSetFont* font, Integer width, bool wordWrap, Integer angle = 0);

// One caption's heights, kept while its text, face, wrapping and angle
// stay: a layout that only moves or stretches columns measures no title
// again. Greedy wrapping breaks a caption alike at every width from its
// widest line up to the width it was measured in, and leaves it whole in
// any width its widest unwrapped line fits.
class TQzGridKeptCaptionHeight {
public:
    Integer Height(const String& text, TQzSetFont* font, Integer width, bool wordWrap, Integer angle);

private:
    struct TKey {
        String Text;
        TQzGridFaceKey Face;
        bool WordWrap = false;
        Integer Angle = 0;
    };
    // The widths from Low to High give the caption Height.
    struct TSpan {
        Integer Low = 0;
        Integer High = 0;
        Integer Height = 0;
    };
    std::optional<TKey> FKey;
    std::vector<TSpan> FSpans;
    size_t FNextSpan = 0;
};
