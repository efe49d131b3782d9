#pragma once
// Captions as laid out for drawing, kept per thread by font and text. Labels
// and buttons paint the same captions in the same fonts again and again;
// breaking a caption into lines and measuring its words cost more than
// drawing it. Text measures by its font alone, whatever the context it is
// drawn into; a changed font or text is a different key, so nothing goes
// stale.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/types.h"

// A run of a line drawn in one call: the text (an accelerator alone) and
// where it starts from the line's start.
struct TQzCaptionRun {
    String Text;
    int X = 0;
    bool Accel = false;
};
struct TQzCaptionLine {
    std::vector<TQzCaptionRun> Runs;
    int Width = 0;
};

// A caption's lines in the font it is drawn with, with the font's measures.
struct TQzCaptionLayout {
    std::vector<TQzCaptionLine> Lines;
    int Widest = 0;
    int WrapWidth = -1;  // the width it was wrapped at; -1: not wrapped
    int LineHeight = 0;
    int AveCharWidth = 0;
    int ItalicOverhang = 0;  // what an italic block needs past its widest line

    // Lines wrapped at one width wrap the same at any width from their widest
    // line up to that one: each break came from a word that passed the larger
    // width, and no line passes the smaller.
    bool WrapsAlikeAt(int wrapWidth) const {
        if (WrapWidth < 0 || wrapWidth < 0) return WrapWidth == wrapWidth;
        return wrapWidth >= Widest && wrapWidth <= WrapWidth;
    }
};

// How a caption is asked for: the font as given and how it is turned and
// weighted, the text and whether it shows accelerators.
struct TQzCaptionKey {
    const LOGFONT& Font;
    int Angle = 0;
    bool Bold = false;
    bool ShowAccelChar = true;
    std::string_view Text;
};

class TQzKeptCaptions {
public:
    static TQzKeptCaptions& ForThisThread();

    // The layout kept for the caption when it wraps alike at `wrapWidth`, or
    // null. Valid until the next Keep on this thread.
    const TQzCaptionLayout* Find(const TQzCaptionKey& key, int wrapWidth);
    // Keeps the layout of the caption last asked for by Find, in place of
    // the one kept before.
    const TQzCaptionLayout& Keep(TQzCaptionLayout layout);

private:
    struct TKeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    TQzKeptCaptions() = default;

    // The key last asked for, written into a buffer the thread keeps.
    std::string FKey;
    std::unordered_map<std::string, TQzCaptionLayout, TKeyHash, std::equal_to<>> FLayouts;
    size_t FKeyBytes = 0;
};
