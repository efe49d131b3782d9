/*
 * Breaks captions into lines, places them at an angle and draws or measures them in several font
 * styles. BreakTextLines feeds characters to a line breaker, LayOutCaption turns the lines into
 * positioned runs, and KeptCaptionLayout keeps the result per thread for DrawRotatedText.
 * DrawCaption builds on that with a scaled font, fallback colours and extra passes for shadows and
 * disabled text. DrawCaptionText is a separate, unturned path that leaves line breaking to the
 * system's DrawText. In both, measuring uses a per-thread canvas instead of the caller's, and
 * changed context state is put back on leaving.
 */
#include "lib/drawing/draw_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_rects.h"
#include "lib/drawing/kept_captions.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/unicode.h"

namespace {

// A tab is a fixed run of spaces and not a jump to a tab stop: it adds eight wherever it stands in
// the line.
constexpr int TabSpaces = 8;

// The lines DrawText makes of a text it does not wrap: one more for each
// line break (CR, LF or both), none for no text.
int UnwrappedLineCount(const String& text) {
    if (text.empty()) return 0;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        ++lines;
        // Skips the LF of a CR LF pair, so "a\r\nb" counts two lines while "a\n\nb" counts three.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

int ExtentOf(HDC dc, const String& text) {
    TSize size;
    GetTextExtentPoint32(dc, text, &size);
    return size.cx;
}

// Builds lines word by word.
class TLineBreaker {
public:
    // A negative wrapWidth turns wrapping off. The space width is measured once, in the font
    // selected at this moment, so the font must be in the context before construction.
    TLineBreaker(HDC dc, int wrapWidth) : FDC(dc), FWrapWidth(wrapWidth), FSpaceWidth(ExtentOf(dc, " ")) {}

    // Spaces stay pending until the next word arrives, because only then is it known whether they
    // separate two words or vanish at a wrap.
    void Space(int count) {
        EndWord();
        FPendingSpaces += count;
    }
    void Char(const String& ch) { FText += ch; }
    // The accelerator becomes a piece of its own inside the current word. "&Save" gives the pieces
    // "S" and "ave", and a wrap cannot fall between them.
    void Accel(const String& ch) {
        FlushText();
        FWord.push_back({0, ch, true, Measure(ch)});
    }
    void LineBreak() {
        EndWord();
        // Spaces right before a line break are dropped and add nothing to the line's width.
        FPendingSpaces = 0;
        FLines.push_back(std::move(FLine));
        // Moving from the line empties its pieces but leaves the old Width, so it has to be reset.
        FLine = {};
    }
    // Adds the last line even when it has no pieces, so an empty text still gives one line and a
    // caption's height is at least one line high. The breaker is used up afterwards.
    std::vector<TQzTextLine> Finish() {
        EndWord();
        // Trailing spaces count only when nothing wraps. They become a piece without text so that
        // the width includes them.
        if (FPendingSpaces > 0 && FWrapWidth < 0) {
            FLine.Pieces.push_back({FPendingSpaces, String(), false, 0});
            FLine.Width += FPendingSpaces * FSpaceWidth;
        }
        FLines.push_back(std::move(FLine));
        return std::move(FLines);
    }

private:
    // A piece's width: the piece followed by a space, less the space.
    int Measure(const String& text) const { return ExtentOf(FDC, text + " ") - FSpaceWidth; }

    // Measures the gathered characters as one string rather than adding up single character
    // widths.
    void FlushText() {
        if (FText.empty()) return;
        FWord.push_back({0, FText, false, Measure(FText)});
        FText.clear();
    }

    // Puts the finished word on the current line, or on a new one if it does not fit. With a wrap
    // width of 100, a line of 70, a space of 4 and a word of 30, the sum of 104 starts a new line
    // whose width is 30.
    void EndWord() {
        FlushText();
        if (FWord.empty()) return;
        int width = 0;
        for (const TQzTextPiece& piece : FWord) width += piece.Width;
        const int spaces = FPendingSpaces * FSpaceWidth;
        // A line without pieces takes any word, so a word wider than the limit stands alone and
        // leaves no empty line before it.
        if (FWrapWidth >= 0 && !FLine.Pieces.empty() && FLine.Width + spaces + width > FWrapWidth) {
            FLines.push_back(std::move(FLine));
            FLine = {};
            FPendingSpaces = 0;
        }
        // The gap is stored on the word's first piece. At the start of a text it is kept as an
        // indent; after a wrap it is already zero.
        FWord.front().Spaces = FPendingSpaces;
        FLine.Width += FPendingSpaces * FSpaceWidth + width;
        for (TQzTextPiece& piece : FWord) FLine.Pieces.push_back(std::move(piece));
        FWord.clear();
        FPendingSpaces = 0;
    }

    HDC FDC;
    int FWrapWidth;
    int FSpaceWidth;
    int FPendingSpaces = 0;
    String FText;
    std::vector<TQzTextPiece> FWord;
    TQzTextLine FLine;
    std::vector<TQzTextLine> FLines;
};

// The length in bytes of the character starting at byte `at`.
size_t CharLengthAt(const String& text, size_t at) {
    // Callers pass an index below text.size(). The length can exceed one, so characters of several
    // bytes stay whole.
    return static_cast<size_t>(NextCharIndex(text, static_cast<Integer>(at))) - at;
}

// Fonts a call creates, selected into the context and deleted on every path;
// the context's colours, modes and alignment come back too.
class TTextContext {
public:
    // Reads the context's state before changing it. A new font is made only for a turned or bold
    // text; otherwise the caller's font is used as it is.
    TTextContext(HDC dc, HFONT font, const LOGFONT& logFont, int angle, bool bold)
        : FDC(dc), FBaseFont(font), FLogFont(logFont) {
        FOldBkMode = GetBkMode(dc);
        FOldTextColor = GetTextColor(dc);
        FOldAlign = GetTextAlign(dc);
        FOldFont = SelectObject(dc, font);
        if (angle != 0 || bold) {
            // Only fonts that can be turned are of use at an angle, so others give way to a
            // TrueType face. The test reads the metrics of the selected font, which is why the
            // base font is selected first.
            if (angle != 0 && !TrueType(dc)) std::strncpy(FLogFont.lfFaceName, "Courier New", LF_FACESIZE - 1);
            // LOGFONT counts in tenths of a degree, so 90 becomes 900.
            FLogFont.lfEscapement = angle * 10;
            FLogFont.lfOrientation = angle * 10;
            // Raises lighter weights to 700 and leaves heavier ones, such as 900, alone.
            if (bold) FLogFont.lfWeight = std::max<int32_t>(FLogFont.lfWeight, 700);
            FFont = CreateFontIndirect(FLogFont);
            SelectObject(dc, FFont);
        }
        SetBkMode(dc, TRANSPARENT);
    }
    ~TTextContext() {
        // The old font goes back first, because a font should not be deleted while it is selected
        // in a context.
        SelectObject(FDC, FOldFont);
        if (FFont) DeleteObject(FFont);
        if (FAccelFont) DeleteObject(FAccelFont);
        SetBkMode(FDC, FOldBkMode);
        SetTextColor(FDC, FOldTextColor);
        SetTextAlign(FDC, FOldAlign);
    }
    TTextContext(const TTextContext&) = delete;
    TTextContext& operator=(const TTextContext&) = delete;

    // The font to select again after an accelerator has been drawn.
    HGDIOBJ Font() const { return FFont ? FFont : FBaseFont; }
    // The underlined copy, made once per call.
    HGDIOBJ AccelFont() {
        if (!FAccelFont) {
            // FLogFont already carries the angle and the weight, so the underlined font matches
            // the rest of the caption.
            LOGFONT underlined = FLogFont;
            underlined.lfUnderline = 1;
            FAccelFont = CreateFontIndirect(underlined);
        }
        return FAccelFont;
    }
    bool Italic() const { return FLogFont.lfItalic != 0; }

private:
    static bool TrueType(HDC dc) {
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        return (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    }

    HDC FDC;
    HGDIOBJ FBaseFont;
    LOGFONT FLogFont;
    HGDIOBJ FOldFont = nullptr;
    HFONT FFont = nullptr;
    HFONT FAccelFont = nullptr;
    int FOldBkMode;
    COLORREF FOldTextColor;
    unsigned FOldAlign;
};

// The caption's lines as drawn: each line's runs of text and accelerators,
// placed from the line's start, so that drawing it joins no text.
TQzCaptionLayout LayOutCaption(HDC dc, const String& text, bool showAccelChar, int wrapWidth, bool italic) {
    // Expects the font the caption is drawn in to be selected in `dc`, since every width and
    // height here is read from it.
    TQzCaptionLayout layout;
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    layout.LineHeight = tm.tmHeight + tm.tmExternalLeading;
    layout.AveCharWidth = tm.tmAveCharWidth;
    layout.WrapWidth = wrapWidth;
    const int spaceWidth = ExtentOf(dc, " ");
    // An overhang is counted once per measured string, so two single spaces hold it twice and a
    // double space once. With widths of 6 and 10 the overhang is 2.
    if (italic) layout.ItalicOverhang = 2 * spaceWidth - ExtentOf(dc, "  ");
    for (const TQzTextLine& line : BreakTextLines(dc, text, showAccelChar, wrapWidth)) {
        layout.Widest = std::max(layout.Widest, line.Width);
        TQzCaptionLine& placed = layout.Lines.emplace_back();
        placed.Width = line.Width;
        TQzCaptionRun run;
        int x = 0;
        // Ends the current run if it has text. The reset matters because a moved-from run keeps
        // its old X.
        auto flush = [&]() {
            if (!run.Text.empty()) placed.Runs.push_back(std::move(run));
            run = {};
        };
        // Joins neighbouring pieces into one run until an accelerator splits them. For "Sa&ve as",
        // with "Sa" 14 wide and "v" 7, the runs are "Sa" at 0, "v" at 14 and "e as" at 21.
        for (const TQzTextPiece& piece : line.Pieces) {
            if (piece.Spaces > 0) {
                // A run starts at its spaces when they come first, so X is set before they are
                // added to x.
                if (run.Text.empty()) run.X = x;
                run.Text.append(static_cast<size_t>(piece.Spaces), ' ');
                x += piece.Spaces * spaceWidth;
            }
            if (piece.Accel) {
                flush();
                placed.Runs.push_back({piece.Text, x, true});
                x += piece.Width;
                continue;
            }
            if (run.Text.empty()) run.X = x;
            run.Text += piece.Text;
            x += piece.Width;
        }
        flush();
    }
    return layout;
}

// The caption's layout kept on this thread, laid out in the font as drawn
// when none is kept.
const TQzCaptionLayout& KeptCaptionLayout(HDC dc, HFONT font, const LOGFONT& logFont, const String& text,
                                          const TQzTextOptions& options, int wrapWidth) {
    TQzKeptCaptions& kept = TQzKeptCaptions::ForThisThread();
    // The key holds what the widths depend on apart from the wrap width, which Find takes
    // separately.
    const TQzCaptionKey key{logFont, options.Angle, options.Bold, options.ShowAccelChar, text};
    if (const TQzCaptionLayout* layout = kept.Find(key, wrapWidth)) return *layout;
    // Fonts are created only on a miss. The turned or bold font has to be selected while laying
    // out, or the kept widths would not match the drawn text.
    TTextContext context(dc, font, logFont, options.Angle, options.Bold);
    return kept.Keep(LayOutCaption(dc, text, options.ShowAccelChar, wrapWidth, context.Italic()));
}

// Positions in a W x H block turned by the angle, per quadrant.
class TTurn {
public:
    // Precomputes how far the block's width and height reach along each axis. The signs are
    // dropped here, and the quadrant chosen in operator() puts them back.
    TTurn(int w, int h, int angle) : FW(w), FH(h), FA(angle) {
        const double r = angle * std::numbers::pi / 180.0;
        const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        FWc = static_cast<int>(std::nearbyint(w * c));
        FWs = static_cast<int>(std::nearbyint(w * s));
        FHc = static_cast<int>(std::nearbyint(h * c));
        FHs = static_cast<int>(std::nearbyint(h * s));
    }
    TPoint operator()(int x, int y) const {
        // Scales the point's share of each side to that side's projections. A 100 x 20 block at 90
        // degrees has projections FWs 100 and FHs 20, so (10, 5) lands at (5, 90): the text runs
        // upwards from the lower left.
        const int xc = Div(x * FWc, FW), xs = Div(x * FWs, FW), yc = Div(y * FHc, FH), ys = Div(y * FHs, FH);
        if (FA < 90) return {xc + ys, FWs - xs + yc};
        if (FA < 180) return {FWc - xc + ys, FWs - xs + FHc - yc};
        if (FA < 270) return {FWc - xc + FHs - ys, xs + FHc - yc};
        return {xc + FHs - ys, xs + yc};
    }

private:
    // A block side of zero has no projection to share out, so the result is zero instead of a
    // division by zero.
    static int Div(int a, int b) { return b == 0 ? 0 : a / b; }
    int FW, FH, FA, FWc, FWs, FHc, FHs;
};

// Takes the given set first, then the default of that name, then the system's window text colour.
TColor SetColorOr(TQzSetColor* set, const char* defaultName) {
    if (set) return set->GetColor();
    if (TQzDefaultSetColor* fallback = FindDefaultSetColor(defaultName)) return fallback->GetColor();
    return clWindowText;
}

// Draws the font at the set's scale while it lives, without change events.
class TScaledFont {
public:
    // Resizes the set's own font object in place, so it must be undone by the destructor. The
    // global default font is used unscaled, as the scale comes only from a given set.
    explicit TScaledFont(TQzSetFont* setFont) {
        TQzSetFont* source = setFont ? setFont : GlobalDefaultSetFont();
        FFont = source ? source->GetFont() : nullptr;
        if (!FFont || !setFont || setFont->ScaleDen() == 0 || setFont->ScaleNum() == setFont->ScaleDen()) return;
        FSize = FFont->Size();
        FEvent = FFont->OnChange;
        // The handler is detached before the size changes. Scaling 10 by 3/2 then draws at 15
        // without telling anyone.
        FFont->OnChange = nullptr;
        FFont->SetSize(MulDiv(FSize, setFont->ScaleNum(), setFont->ScaleDen()));
        FScaled = true;
    }
    ~TScaledFont() {
        if (!FScaled) return;
        // The size goes back before the handler does, so restoring raises no event either.
        FFont->SetSize(FSize);
        FFont->OnChange = FEvent;
    }
    TScaledFont(const TScaledFont&) = delete;
    TScaledFont& operator=(const TScaledFont&) = delete;
    TFont* Font() const { return FFont; }

private:
    TFont* FFont = nullptr;
    TNotifyEvent FEvent;
    int FSize = 0;
    bool FScaled = false;
};

// A canvas over a context that measures text and draws nothing.
class TMeasureCanvas {
public:
    TMeasureCanvas() : FDC(CreateCompatibleDC(nullptr)) { FCanvas.SetHandle(FDC); }
    ~TMeasureCanvas() {
        // The canvas lets go of the context before it is deleted, since the canvas itself is
        // destroyed later, as a member.
        FCanvas.SetHandle(nullptr);
        DeleteDC(FDC);
    }
    TMeasureCanvas(const TMeasureCanvas&) = delete;
    TMeasureCanvas& operator=(const TMeasureCanvas&) = delete;
    TCanvas& Canvas() { return FCanvas; }

private:
    HDC FDC;
    TCanvas FCanvas;
};

// Making the context cost more than most measures: each thread keeps one.
TCanvas& MeasureCanvas() {
    thread_local TMeasureCanvas measure;
    return measure.Canvas();
}

// Whether two fonts draw alike, their colours aside.
bool SameFace(const TFont& a, const TFont& b) {
    // Colour is left out because DrawCaptionText sets it on the context directly; a colour
    // difference alone then does not force a font change.
    return a.Name() == b.Name() && a.Height() == b.Height() && a.Style() == b.Style() && a.Charset() == b.Charset() &&
           a.Pitch() == b.Pitch() && a.Orientation() == b.Orientation() && a.PixelsPerInch() == b.PixelsPerInch();
}

// A negative `d` shrinks the rectangle.
TRect Inflated(TRect r, int d) { return Rect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

}  // namespace

std::vector<TQzTextLine> BreakTextLines(HDC dc, const String& text, bool showAccelChar, int wrapWidth) {
    TLineBreaker lines(dc, wrapWidth);
    for (size_t i = 0; i < text.size();) {
        // Unsigned, so that bytes from 0x80 up do not compare as below a space and get dropped as
        // control characters.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            lines.LineBreak();
            i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else if (c == '\n') {
            lines.LineBreak();
            ++i;
        } else if (c == ' ' || c == '\t') {
            lines.Space(c == '\t' ? TabSpaces : 1);
            ++i;
        } else if (c < ' ' || c == 0x7F) {
            // Other control characters vanish without ending the word around them.
            ++i;
        } else if (c == '&' && showAccelChar) {
            // "&&" stands for one plain ampersand. One before a visible character marks that
            // character, and one before a space or at the end is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                lines.Char("&");
                i += 2;
            } else if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) > ' ') {
                const size_t n = CharLengthAt(text, i + 1);
                lines.Accel(text.substr(i + 1, n));
                i += 1 + n;
            } else {
                ++i;
            }
        } else {
            const size_t n = CharLengthAt(text, i);
            lines.Char(text.substr(i, n));
            i += n;
        }
    }
    return lines.Finish();
}

// Draws or measures a text at any angle. The work is done in the block's own unturned coordinates,
// W along the text and H across it, and each run's start is turned last.
void DrawRotatedText(TCanvas& canvas, const TRect& rect, const String& text, TRect& textRect, TFont* font,
                     TColor colText, TColor colAccel, bool measure, const TQzTextOptions& options) {
    textRect = rect;
    // An empty rectangle stops drawing but not measuring, where the size is still to be found.
    if (!font || (!measure && (rect.Width() <= 0 || rect.Height() <= 0))) return;
    const int angle = NormalizeAngle(options.Angle);
    const bool quarter = angle == 90 || angle == 270;
    HDC dc = canvas.Handle();
    HFONT fontHandle = font->Handle();
    LOGFONT logFont;
    GetObject(fontHandle, sizeof logFont, &logFont);
    // At a slanted angle the rectangle's sides give no line length, so wrapping there needs an
    // explicit width.
    const bool wrap = options.WordWrap && (options.Width > 0 || angle % 90 == 0);
    // At a quarter turn the lines run along the rectangle's height.
    const int available = options.Width > 0 ? options.Width : (quarter ? rect.Height() : rect.Width());
    const TQzCaptionLayout& layout = KeptCaptionLayout(dc, fontHandle, logFont, text, options, wrap ? available : -1);
    const std::vector<TQzCaptionLine>& lines = layout.Lines;
    const int lineHeight = layout.LineHeight;

    int w0 = layout.Widest + layout.ItalicOverhang;
    if (options.Width > 0) w0 = options.Width;
    const int h0 = static_cast<int>(lines.size()) * lineHeight;
    const TSize turned = CalcRotatedExtent(w0, h0, angle);
    if (measure) {
        // AtOrigin reports the unturned block; otherwise the turned extent is placed at the
        // rectangle's corner.
        textRect = options.AtOrigin ? Rect(0, 0, w0, h0)
                                    : Rect(rect.Left, rect.Top, rect.Left + turned.cx, rect.Top + turned.cy);
        return;
    }
    if (text.empty()) return;

    // From here W and H become the block's own sides. At 90 degrees in a 40 x 200 rectangle they
    // are 200 and 40 without a set width, or 120 and 40 with a width of 120.
    int W = rect.Width(), H = rect.Height();
    TPoint origin{rect.Left, rect.Top};
    if (angle % 90 != 0) {
        origin.X += (W - turned.cx) / 2;
        origin.Y += (H - turned.cy) / 2;
        W = w0;
        H = h0;
    } else if (quarter) {
        if (options.Width <= 0) {
            std::swap(W, H);
        } else {
            origin.Y += (H - turned.cy) / 2;
            // H takes the old W, so this must come before W is overwritten, and after H has served
            // for centring.
            H = W;
            W = options.Width;
        }
    } else if (options.Width > 0) {
        origin.X += (W - turned.cx) / 2;
        W = options.Width;
    }
    if (W <= 0) return;

    TTextContext context(dc, fontHandle, logFont, options.Angle, options.Bold);
    TQzAlignment alignment = options.Alignment;
    if (options.RightToLeft) {
        SetTextAlign(dc, TA_RTLREADING);
        // Left and right trade places for right-to-left reading, so aliLeft means the side where
        // reading starts.
        if (alignment == aliLeft) alignment = aliRight;
        else if (alignment == aliRight) alignment = aliLeft;
    } else {
        SetTextAlign(dc, TA_LEFT | TA_TOP);
    }
    if (options.BoxMarks) DrawTextBoxCorners(canvas, rect, W, options.Angle, 4, H);
    // Unturned, each point of the block stays where it is.
    std::optional<TTurn> turn;
    if (angle != 0) turn.emplace(W, H, angle);
    const COLORREF textColor = ColorRgb(colText), accelColor = ColorRgb(colAccel);
    SetTextColor(dc, textColor);
    int y = options.Layout == layCenter ? (H - h0) / 2 : options.Layout == layBottom ? H - h0 : 0;
    // A block higher than its space starts at the top instead of above it. With H 40 and h0 26,
    // centred text starts at 7 and bottom text at 14.
    y = std::max(y, 0);
    for (size_t n = 0; n < lines.size(); ++n, y += lineHeight) {
        // Draws the first line even if it is too high, and later ones only if they fit whole. With
        // a line height of 13 and H 30, two lines are drawn.
        if (n > 0 && y + lineHeight > H) break;
        const TQzCaptionLine& line = lines[n];
        // Each line is aligned by its own width, and a line too wide for W starts at its left
        // edge.
        int x = alignment == aliCenter ? (W - line.Width) / 2 : alignment == aliRight ? W - line.Width : 0;
        x = std::max(x, 0);
        for (const TQzCaptionRun& run : line.Runs) {
            // Only the start of the run is turned here; the font's escapement turns the characters
            // that follow from it.
            const TPoint p = turn ? (*turn)(x + run.X, y) : TPoint{x + run.X, y};
            if (!run.Accel) {
                TextOut(dc, origin.X + p.X, origin.Y + p.Y, run.Text);
                continue;
            }
            SelectObject(dc, context.AccelFont());
            SetTextColor(dc, accelColor);
            TextOut(dc, origin.X + p.X, origin.Y + p.Y, run.Text);
            SelectObject(dc, context.Font());
            SetTextColor(dc, textColor);
        }
    }
    if (options.WidthMarkChars > 0)
        DrawTextWidthMarks(canvas, rect, W, options.Angle, alignment, 4, options.WidthMarkChars * layout.AveCharWidth,
                           H);
}

// Chooses the colour sets for a style and may change the style itself. The results can be nil when
// the sets passed in are nil; SetColorOr then finds a default.
void SelectFontStyleColors(TQzFontStyle& fontStyle, TQzSetColor*& textSet, TQzSetColor*& shadowSet,
                           TQzSetColor*& accelSet, bool selected, TQzSetColor* colShadow, TQzSetColor* colSelected,
                           TQzSetColor* colLight, TQzSetColor* colAccel, TQzSetColor* colText) {
    textSet = colText;
    accelSet = colAccel;
    shadowSet = colShadow;
    switch (fontStyle) {
        case fosNormal:
            if (selected) textSet = accelSet = colSelected;
            break;
        case fosLight:
            if (selected) textSet = accelSet = colLight;
            break;
        case fos3DLight:
            if (selected) shadowSet = colLight;
            break;
        case fos3D:
            if (selected) {
                textSet = accelSet = colSelected;
                // A selected fos3D caption becomes a normal one, so DrawCaption, given this style,
                // draws it without a shadow.
                fontStyle = fosNormal;
            }
            break;
        case fos3DLight1:
            if (selected) textSet = accelSet = colLight;
            break;
    }
}

// Draws the caption in one to three passes, back to front, so the text itself lies on top. Only
// the last pass reports through textRect; the others write to a scratch rectangle.
void DrawCaption(TCanvas& canvas, const TRect& rect, TQzFontStyle fontStyle, TRect& textRect, const String& text,
                 TQzSetFont* setFont, TQzSetColor* colText, TQzSetColor* colShadow, TQzSetColor* colAccel, bool measure,
                 int spacing3D, bool enabled, bool selected, const TQzTextOptions& options) {
    textRect = rect;
    spacing3D = std::max(spacing3D, 1);
    // Must live through all the drawing below, because the font returns to its own size when it
    // goes.
    const TScaledFont scaled(setFont);
    TFont* font = scaled.Font();
    if (!font) return;
    const bool dropShadow = fontStyle == fos3D || fontStyle == fos3DLight1;
    const int margin = 1 + (dropShadow ? spacing3D / 2 : 0);
    if (measure) {
        // Measures inside the same margin that drawing leaves free, then grows the result by it. A
        // drop shadow with a spacing of 4 gives a margin of 3.
        DrawRotatedText(MeasureCanvas(), Inflated(rect, -margin), text, textRect, font, clBlack, clBlack, true,
                        options);
        if (!options.AtOrigin) textRect = Inflated(textRect, margin);
        return;
    }
    TRect inner = Inflated(rect, -1);
    const TColor text1 = SetColorOr(colText, "Dft_ColText");
    const TColor accel = SetColorOr(colAccel, "Dft_EdAccelChar");
    const TColor shadow = SetColorOr(colShadow, "Dft_ColShadow");
    TQzTextOptions plain = options;
    // Marks belong to the final pass; the copies beneath would draw them again at shifted places.
    plain.BoxMarks = false;
    plain.WidthMarkChars = 0;
    TRect scratch;
    if (!enabled) {
        const TColor light = SetColorOr(nullptr, "Dft_TextDisLight");
        const TColor dark = SetColorOr(nullptr, "Dft_TextDisShadow");
        // Disabled text looks engraved through a light copy one pixel down and right, which is
        // left out on a selected item.
        if (!selected) DrawRotatedText(canvas, Moved(inner, 1, 1), text, scratch, font, light, light, false, plain);
        DrawRotatedText(canvas, inner, text, textRect, font, dark, dark, false, options);
        return;
    }
    if (dropShadow) {
        const int half = spacing3D / 2;
        // Makes room for text and shadow together. With an inner span of 0 to 100 and a spacing of
        // 4, the text gets 0 to 96 and the shadow 4 to 100.
        inner = Moved(Inflated(inner, -half), -half, -half);
        DrawRotatedText(canvas, Moved(inner, spacing3D, spacing3D), text, scratch, font, shadow, shadow, false, plain);
    } else if (fontStyle == fos3DLight) {
        DrawRotatedText(canvas, Moved(inner, -1, -1), text, scratch, font, shadow, shadow, false, plain);
        DrawRotatedText(canvas, Moved(inner, 1, 1), text, scratch, font, shadow, shadow, false, plain);
    }
    DrawRotatedText(canvas, inner, text, textRect, font, text1, accel, false, options);
}

void DrawCaptionText(TCanvas& canvas, const TRect& rect, const String& text, TRect& textRect, TFont* font, TColor color,
                     bool measure, TQzAlignment alignment, TQzLayout layout, bool wordWrap, bool endEllipsis,
                     bool noPrefix, bool boxMarks, int widthMarkChars) {
    textRect = rect;
    if (!font) return;
    // Measuring and drawing share these flags, so both break the lines alike.
    const unsigned common = DT_EXPANDTABS | (wordWrap ? DT_WORDBREAK : 0u) | (noPrefix ? DT_NOPREFIX : 0u);
    if (measure) {
        HDC dc = MeasureCanvas().Handle();
        HGDIOBJ old = SelectObject(dc, font->Handle());
        textRect.Bottom = textRect.Top + 1;
        DrawText(dc, text, textRect, common | DT_CALCRECT);
        // The context is shared by all measures on this thread, so the caller's font must not stay
        // selected in it.
        SelectObject(dc, old);
        return;
    }
    // Marks draw with the pen and the brush, so they keep the canvas whole.
    // Text alone goes straight to the context in the cell's colour, and the
    // canvas keeps its font, pen and brush selected: every cell of a grid
    // comes here, and each change would make and select them all again.
    const bool marks = boxMarks || widthMarkChars > 0;
    // Declared before the scope exits, so it is destroyed after them and has the last word on the
    // canvas.
    std::optional<TCanvasGuard> guard;
    if (marks) guard.emplace(canvas);
    const TScopeExit restoreBrushStyle([&canvas, style = canvas.Brush()->Style()] { canvas.Brush()->SetStyle(style); });
    if (marks) canvas.Brush()->SetStyle(bsClear);
    if (!SameFace(*canvas.Font(), *font)) {
        // The canvas font takes over the face but keeps its own colour, as the text colour is set
        // on the context below.
        const TColor oldFontColor = canvas.Font()->Color();
        canvas.Font()->Assign(font);
        canvas.Font()->SetColor(oldFontColor);
    }
    HDC dc = canvas.Handle();
    canvas.TextHeight("X");  // the canvas selects its font, if it has not
    // The context may still hold a font selected past the canvas.
    SelectObject(dc, canvas.Font()->Handle());
    const COLORREF oldTextColor = SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
    const TScopeExit restoreTextColor([dc, oldTextColor] { SetTextColor(dc, oldTextColor); });
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The text goes straight to the context, which would still paint behind
    // it as the brush last used there did.
    const int oldBkMode = SetBkMode(dc, TRANSPARENT);
    const TScopeExit restoreBkMode([dc, oldBkMode] { SetBkMode(dc, oldBkMode); });
    TRect area = rect;
    const int h = rect.Height();
    // DrawText aligns vertically only for single-line text, so the top is moved by hand. A height
    // of 40 with 26 of text gives a shift of 7 when centred and 14 at the bottom.
    if (layout != layTop) {
        // Unwrapped text is as high as its lines, which needs no shaping.
        int textHeight = tm.tmHeight * UnwrappedLineCount(text);
        if (wordWrap) {
            TRect need = rect;
            DrawText(dc, text, need, common | DT_CALCRECT);
            textHeight = need.Height();
        }
        const int shift = layout == layCenter ? (h - textHeight) / 2 : h - textHeight;
        // Text higher than the rectangle has a negative shift and stays at the top, so its first
        // line remains visible.
        if (shift >= 0) area.Top += shift;
        area.Bottom = std::min(area.Bottom, rect.Bottom);
    }
    const unsigned align = alignment == aliCenter ? DT_CENTER : alignment == aliRight ? DT_RIGHT : 0u;
    const unsigned vertical = layout == layCenter ? DT_VCENTER : layout == layBottom ? DT_BOTTOM : 0u;
    DrawText(dc, text, area, common | align | vertical | (endEllipsis ? DT_END_ELLIPSIS : 0u));
    if (boxMarks) DrawTextBoxCorners(canvas, rect, rect.Width(), 0, 4, rect.Height());
    if (widthMarkChars > 0)
        DrawTextWidthMarks(canvas, rect, rect.Width(), 0, alignment, 4, widthMarkChars * tm.tmAveCharWidth,
                           rect.Height());
}
