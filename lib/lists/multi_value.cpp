/*
 * Writes the chosen rows of a list as one string of equally wide pieces and reads such a string
 * back into a check state per row. BuildMultiValue pads and joins the values; StatesFromMultiValue
 * cuts the text with SplitMultiValue and finds each piece's row with FindShownValue. Both
 * directions must be given the same mode, width and allowGrayed, since the text itself does not
 * record them.
 */
#include "lib/lists/multi_value.h"

#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

// In check mode a disabled item counts too, and so does a grayed one; the other modes want an
// enabled item that is fully checked.
bool CountsInMultiValue(const TQzListBoxItem& item, TQzListModeSelection mode) {
    if (mode == lmsCheck) return item.State() != cksUnChecked;
    return item.Enabled() && item.State() == cksChecked;
}

// "Incorrect data.": cut to the piece, the value would read back as another.
constexpr Integer MultiValuePieceTooLongMessage = 81;

// The value right-aligned in `width` characters.
String PieceOfValue(const String& value, Integer width, const String& context) {
    const Integer length = Utf8CharCount(value);
    // The check also keeps the padding count below from going negative.
    if (length > width) RaiseErrorId(context, "System", MultiValuePieceTooLongMessage);
    return String(size_t(width - length), ' ') + value;
}

}  // namespace

String BuildMultiValue(const TQzShownItems& shown, TQzListModeSelection mode, Integer width, bool allowGrayed,
                       const String& context) {
    String result;
    if (width <= 0) return result;
    for (const TQzListBoxItem* item : shown) {
        if (!CountsInMultiValue(*item, mode)) continue;
        result += PieceOfValue(item->Value(), width, context);
        // With width 4, a checked 7 and a grayed 12 give "   71  120". Without allowGrayed no mark
        // is written, and a grayed item reads back as checked.
        if (mode == lmsCheck && allowGrayed) result += item->State() == cksGrayed ? "0" : "1";
    }
    return result;
}

std::vector<TQzValuePiece> SplitMultiValue(const String& text, TQzListModeSelection mode, Integer width,
                                           bool allowGrayed) {
    std::vector<TQzValuePiece> pieces;
    if (width <= 0) return pieces;
    const bool withState = mode == lmsCheck && allowGrayed;
    // The state character belongs to the piece, so the stride is one longer than the width when
    // marks are in use.
    const Integer step = withState ? width + 1 : width;
    const Integer length = Utf8CharCount(text);
    for (Integer at = 0; at < length; at += step) {
        const String piece = CopyChars(text, at, step);
        TQzValuePiece result;
        if (withState) {
            // A cut-off piece has lost its mark, the last character, and is dropped. Without marks
            // a short last piece is still taken as a value.
            if (Utf8CharCount(piece) < step) continue;
            const String mark = CopyChars(piece, width, 1);
            if (mark == "0") result.State = cksGrayed;
            else if (mark == "1") result.State = cksChecked;
            else continue;
            result.Value = Trim(CopyChars(piece, 0, width));
        } else {
            result.Value = Trim(piece);
        }
        pieces.push_back(result);
    }
    return pieces;
}

Integer FindShownValue(const TQzShownItems& shown, const String& text) {
    // With duplicate values the first row wins, so a later row of the same value gets no state
    // from a multi-value.
    for (size_t i = 0; i < shown.size(); ++i)
        if (TextEquals(shown[i]->Value(), text)) return Integer(i);
    return -1;
}

std::vector<TQzCheckState> StatesFromMultiValue(const TQzShownItems& shown, const String& text,
                                                TQzListModeSelection mode, Integer width, bool allowGrayed) {
    // Rows the text does not name stay unchecked, and values that match no row are passed over.
    std::vector<TQzCheckState> states(shown.size(), cksUnChecked);
    for (const TQzValuePiece& piece : SplitMultiValue(text, mode, width, allowGrayed)) {
        const Integer row = FindShownValue(shown, piece.Value);
        if (row < 0) continue;
        TQzCheckState& state = states[size_t(row)];
        // A grayed mark wins over a checked one of the same item.
        if (state != cksGrayed) state = piece.State;
    }
    return states;
}

Integer RowOfItem(const TQzShownItems& shown, const TQzCollectionItem* item) {
    // Compares addresses, not values, so items with equal values are told apart.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == item) return Integer(i);
    return -1;
}
