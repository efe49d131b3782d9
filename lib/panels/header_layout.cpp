/*
 * Finds the rectangle of one title bar part by walking inwards from both ends: each part shown
 * moves the left or right edge past itself, and the caption gets what remains between them.
 */
#include "lib/panels/header_layout.h"

TRect HeaderRect(const TQzHeaderGeometry& h, int kind) {
    if (!h.TitleVisible) return TRect{};
    int x = h.MarginLeft + h.ButtonsMargin;
    int right = h.Width - h.MarginRight - h.ButtonsMargin;
    if (h.ShowsIcon && h.HasIcon) {
        TRect icon{x, h.MarginTop, x + h.IconWidth, h.MarginTop + h.TitleHeight};
        // An icon taller than the title is not centred.
        if (h.IconHeight < h.TitleHeight) {
            icon.Bottom = h.MarginTop + h.IconHeight;
            OffsetRect(icon, 0, (h.TitleHeight - h.IconHeight) / 2);
        }
        if (kind == hrkIcon) return icon;
        x += h.IconWidth + h.ButtonsMargin;
    }
    if (kind == hrkIcon) return TRect{};
    struct TButton {
        int Kind;
        TBorderIcon Icon;
    };
    const TButton buttons[] = {
        {hrkClose, biSystemMenu}, {hrkMaximize, biMaximize}, {hrkMinimize, biMinimize}, {hrkHelp, biHelp}};
    for (const TButton& button : buttons) {
        if (!h.BorderIcons.Contains(button.Icon)) continue;
        if (button.Kind == kind) {
            TRect r{right - h.ButtonsWidth, h.MarginTop, right, h.MarginTop + h.ButtonsHeight};
            OffsetRect(r, 0, (h.TitleHeight - h.ButtonsHeight) / 2);
            return r;
        }
        // With Width 200, MarginRight 2, ButtonsMargin 4, ButtonsWidth 20 and ButtonsSpacing 2,
        // close spans 174 to 194 and right becomes 172, so maximize spans 152 to 172. A button
        // that is off takes no step, so the next one moves into its place.
        right -= h.ButtonsWidth + h.ButtonsSpacing;
    }
    if (kind == hrkTitle) return TRect{x, h.MarginTop, right, h.MarginTop + h.TitleHeight};
    // A button whose border icon is off has no place.
    return TRect{};
}
