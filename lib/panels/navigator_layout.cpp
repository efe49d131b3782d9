/*
 * Computes element bounds from plain numbers, without touching any control. FlowElements fills
 * rows from left to right and wraps them, while Stretch sets everything in one line and lets the
 * speed buttons share the free length. Both write Bounds into the caller's slots and return the
 * size the bar needs, which the caller must apply. Slots must arrive with Kind, Shown and size
 * filled in.
 */
#include "lib/panels/navigator_layout.h"

#include <algorithm>

namespace {

constexpr int SeparatorSize = 2;
// Below this length the buttons stop shrinking and the returned length exceeds the bar's.
constexpr int MinButtonLength = 15;

// The width the shown elements after `index` take up to the next separator.
int GroupWidth(const std::vector<TQzElementSlot>& slots, size_t index, int spacing) {
    int width = 0, count = 0;
    for (size_t i = index + 1; i < slots.size() && slots[i].Kind != ekSeparator; ++i) {
        if (!slots[i].Shown) continue;
        width += slots[i].Width;
        ++count;
    }
    // Spacing counts only between elements: widths 20 and 30 with spacing 2 make 52. A group with
    // nothing shown takes 0.
    return count ? width + spacing * (count - 1) : 0;
}

// One pass for rows and columns: `along` and `across` name the axes.
int Stretch(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar, bool row) {
    const int insetAlong = row ? bar.InsetX : bar.InsetY;
    const int insetAcross = row ? bar.InsetY : bar.InsetX;
    const int length = row ? bar.Width : bar.Height;
    const int thickness = (row ? bar.Height : bar.Width) - 2 * insetAcross;
    // Every separator and shown element counts with one spacing after it; the surplus one behind
    // the last is given back when the free length is computed.
    int taken = insetAlong, buttons = 0;
    for (TQzElementSlot& slot : slots) {
        if (slot.Kind == ekSeparator) {
            taken += bar.Spacing + SeparatorSize;
        } else if (!slot.Shown) {
            slot.Bounds = TRect{};
        } else if (slot.Kind == ekSpeedButton) {
            ++buttons;
            taken += bar.Spacing;
        } else {
            taken += bar.Spacing + (row ? slot.Width : slot.Height);
        }
    }
    int share = 0, remainder = 0;
    if (buttons > 0) {
        const int free = length + bar.Spacing - taken - insetAlong;
        // Three buttons in a row 100 long, inset and spacing 2: taken is 8, free is 92, so share
        // is 30 and remainder 2. A negative free length also ends at the minimum.
        share = free / buttons;
        if (share >= MinButtonLength) remainder = free % buttons;
        else share = MinButtonLength;
    }
    auto place = [row](int along, int acrossStart, int alongSize, int acrossSize) {
        // Columns swap the axes, so the code below can think in positions along the bar.
        return row ? TRect{along, acrossStart, along + alongSize, acrossStart + acrossSize}
                   : TRect{acrossStart, along, acrossStart + acrossSize, along + alongSize};
    };
    int pos = insetAlong, j = 0;
    for (TQzElementSlot& slot : slots) {
        if (slot.Kind == ekSeparator) {
            slot.Bounds = place(pos, insetAcross, SeparatorSize, thickness);
            pos += bar.Spacing + SeparatorSize;
        } else if (!slot.Shown) {
            continue;
        } else if (slot.Kind == ekSpeedButton) {
            // The first buttons get one extra pixel each until the remainder is used up: 31, 31
            // and 30 in the example above, which fills the 100 exactly.
            const int size = share + (j++ < remainder ? 1 : 0);
            slot.Bounds = place(pos, insetAcross, size, thickness);
            pos += size + bar.Spacing;
        } else if (row) {
            // In a row other elements keep their own size and are centred across the bar; in a
            // column they keep only their height and fill the width between the insets.
            slot.Bounds = TRect{pos, (bar.Height - slot.Height) / 2, pos + slot.Width,
                                (bar.Height - slot.Height) / 2 + slot.Height};
            pos += bar.Spacing + slot.Width;
        } else {
            slot.Bounds = TRect{bar.InsetX, pos, bar.Width - bar.InsetX, pos + slot.Height};
            pos += bar.Spacing + slot.Height;
        }
    }
    // Swaps the spacing after the last element for the closing inset.
    return pos + insetAlong - bar.Spacing;
}

}  // namespace

TSize FlowElements(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar) {
    int x = bar.InsetX, y = bar.InsetY;
    TSize extent{0, 0};
    // Starting as true drops leading separators. Hidden elements leave the flag alone, so
    // separators with only hidden elements between them collapse into one.
    bool afterSeparator = true;
    for (size_t i = 0; i < slots.size(); ++i) {
        TQzElementSlot& slot = slots[i];
        if (slot.Kind == ekSeparator && !afterSeparator) {
            const int group = GroupWidth(slots, i, bar.Spacing);
            // Looks ahead so that a group moves as a whole. With width 100, inset, spacing and
            // separator 2 and x at 54, a group of 40 just fits, since it needs 98; one of 41
            // starts a new row.
            if (bar.Width - bar.InsetX < group + x + bar.Spacing + SeparatorSize) {
                // The next group starts a row of its own below a line across the bar.
                slot.Bounds = TRect{bar.InsetX, y + bar.ElementsSize + bar.Spacing, bar.Width - bar.InsetX,
                                    y + bar.ElementsSize + bar.Spacing + SeparatorSize};
                x = bar.InsetX;
                // From y 2 with rows of 22 and spacing 2, the line covers 26 to 28 and the next
                // row starts at 30.
                y += bar.Spacing + bar.ElementsSize + bar.Spacing + SeparatorSize;
            } else {
                slot.Bounds = TRect{x, y, x + SeparatorSize, y + bar.ElementsSize};
                x += bar.Spacing + SeparatorSize;
            }
            afterSeparator = true;
            continue;
        }
        // A separator that gets this far follows another one or opens the bar, and receives an
        // empty rectangle.
        if (slot.Kind == ekSeparator || !slot.Shown) {
            slot.Bounds = TRect{};
            continue;
        }
        // The test on x keeps an element wider than the bar at the start of its row instead of
        // leaving an empty row above it.
        if (x > bar.InsetX && bar.Width - bar.InsetX < x + slot.Width) {
            x = bar.InsetX;
            y += bar.ElementsSize + bar.Spacing;
        }
        const int top = y + (bar.ElementsSize - slot.Height) / 2;
        slot.Bounds = TRect{x, top, x + slot.Width, top + slot.Height};
        // Only shown elements enlarge the extent, and the right inset is included, so a second
        // pass at this width breaks the rows in the same places.
        extent.cx = std::max(extent.cx, x + slot.Width + bar.InsetX);
        extent.cy = std::max(extent.cy, bar.InsetY + y + bar.ElementsSize);
        x += slot.Width + bar.Spacing;
        afterSeparator = false;
    }
    return extent;
}

int StretchElementsInRow(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar) {
    return Stretch(slots, bar, true);
}
int StretchElementsInColumn(std::vector<TQzElementSlot>& slots, const TQzBarMetrics& bar) {
    return Stretch(slots, bar, false);
}
