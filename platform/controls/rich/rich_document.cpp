/*
 * Holds the text as tables that each edit must keep in step: one format index per character, one
 * paragraph format more than there are line breaks, and the objects sorted by position. Appending
 * only extends the tables, while Replace cuts and splices them, then finds the breaks again and
 * drops unused formats. InsertObject builds on both ways. Indexes and references into the format
 * table last only until an edit rebuilds it.
 */
#include "platform/controls/rich/rich_document.h"

#include <algorithm>

#include "platform/controls/rich/rich_objects.h"

TRichDocument::TRichDocument() : FFormats(1), FParagraphs(1) {}
TRichDocument::TRichDocument(const TRichDocument& other) = default;
// A moved-from document has lost its default format and its one paragraph, so it must be assigned
// again before use.
TRichDocument::TRichDocument(TRichDocument&& other) noexcept = default;
TRichDocument& TRichDocument::operator=(const TRichDocument& other) = default;
TRichDocument& TRichDocument::operator=(TRichDocument&& other) noexcept = default;
TRichDocument::~TRichDocument() = default;

// Counts the LFs before the position. In "ab\r\ncd" the LF is at 3, so 3 is in paragraph 0 and 4
// in paragraph 1.
int TRichDocument::ParagraphOf(int position) const {
    position = std::clamp(position, 0, Length());
    return static_cast<int>(std::lower_bound(FBreaks.begin(), FBreaks.end(), position) - FBreaks.begin());
}

void TRichDocument::ParagraphRange(int paragraph, int& start, int& end) const {
    // Past the last paragraph: the last one.
    const int breaks = std::clamp(paragraph, 0, static_cast<int>(FBreaks.size()));
    // The text starts one past the LF that ends the paragraph before.
    start = breaks == 0 ? 0 : FBreaks[breaks - 1] + 1;
    end = start;
    while (end < Length() && FText[end] != U'\r' && FText[end] != U'\n') ++end;
}

// Outside the text, its end included, this gives the last character's format, or the default when
// there is no text.
const TRichCharFormat& TRichDocument::CharFormatAt(int position) const {
    if (position < 0 || position >= Length()) return FFormats[FFormatOf.empty() ? 0 : FFormatOf.back()];
    return FFormats[FFormatOf[position]];
}

const TRichObject* TRichDocument::ObjectAt(int position) const {
    auto placed = std::lower_bound(FObjects.begin(), FObjects.end(), position,
                                   [](const TPlacedObject& object, int at) { return object.Position < at; });
    return placed != FObjects.end() && placed->Position == position ? placed->Object.get() : nullptr;
}

void TRichDocument::IndexBreaks() {
    FBreaks.clear();
    for (int i = 0; i < Length(); ++i)
        if (FText[i] == U'\n') FBreaks.push_back(i);
}

// The index holds only until CompactFormats next renumbers the table.
int TRichDocument::FormatIndex(const TRichCharFormat& format) {
    auto found = std::find(FFormats.begin(), FFormats.end(), format);
    if (found != FFormats.end()) return static_cast<int>(found - FFormats.begin());
    FFormats.push_back(format);
    return static_cast<int>(FFormats.size()) - 1;
}

// Formats no character uses any more are dropped, so the table stays as
// small as the variety of the text.
void TRichDocument::CompactFormats() {
    std::vector<int> remap(FFormats.size(), -1);
    // Entry 0 is kept even when unused, because it is the default format. With characters at {2,
    // 2, 0}, format 2 moves to 1 and they become {1, 1, 0}.
    std::vector<TRichCharFormat> kept{FFormats[0]};
    remap[0] = 0;
    for (int& index : FFormatOf) {
        if (remap[index] < 0) {
            remap[index] = static_cast<int>(kept.size());
            kept.push_back(FFormats[index]);
        }
        index = remap[index];
    }
    FFormats = std::move(kept);
}

void TRichDocument::Append(std::u32string_view text, const TRichCharFormat& format) {
    std::u32string normal;
    normal.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            // Skips the LF of a CR LF pair, which would otherwise count as a second break.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            normal += U"\r\n";
        } else if (c != ObjectChar) {
            normal += c;
        }
    }
    if (!normal.empty()) AppendNormal(normal, FormatIndex(format));
}

// Appending changes no character already there, so no format falls out of
// use and the new paragraphs copy the last one.
void TRichDocument::AppendNormal(std::u32string_view text, int formatIndex) {
    const int start = Length();
    FText += text;
    FFormatOf.insert(FFormatOf.end(), text.size(), formatIndex);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == U'\n') {
            FBreaks.push_back(start + static_cast<int>(i));
            FParagraphs.push_back(FParagraphs.back());
        }
}

void TRichDocument::AppendObject(std::shared_ptr<const TRichObject> object, const TRichCharFormat& format) {
    InsertObject(Length(), std::move(object), format);
}

void TRichDocument::Replace(int start, int end, std::u32string_view text, const TRichCharFormat& format) {
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, start, Length());
    // A break cut in half would leave a lone CR or LF.
    if (start > 0 && start < Length() && FText[start] == U'\n' && FText[start - 1] == U'\r') --start;
    if (end > 0 && end < Length() && FText[end] == U'\n' && FText[end - 1] == U'\r') ++end;

    // Taken before the text changes, since FBreaks still holds the old positions.
    const int firstParagraph = ParagraphOf(start);
    int removedBreaks = 0;
    for (int i = start; i < end; ++i)
        if (FText[i] == U'\n') ++removedBreaks;
    int addedBreaks = 0;
    for (char32_t c : text)
        if (c == U'\n') ++addedBreaks;

    const int index = FormatIndex(format);
    FText.replace(start, end - start, text);
    FFormatOf.erase(FFormatOf.begin() + start, FFormatOf.begin() + end);
    FFormatOf.insert(FFormatOf.begin() + start, text.size(), index);
    // Objects inside the range go; those behind it shift by the change in length. Replacing [5, 8)
    // by one character moves an object from 10 to 8.
    std::erase_if(FObjects,
                  [&](const TPlacedObject& object) { return object.Position >= start && object.Position < end; });
    for (TPlacedObject& object : FObjects)
        if (object.Position >= end) object.Position += static_cast<int>(text.size()) - (end - start);

    // Each removed break joins the next paragraph to the first, whose format wins; each added one
    // gets a copy of that format.
    FParagraphs.erase(FParagraphs.begin() + firstParagraph + 1,
                      FParagraphs.begin() + firstParagraph + 1 + removedBreaks);
    FParagraphs.insert(FParagraphs.begin() + firstParagraph + 1, addedBreaks, FParagraphs[firstParagraph]);
    IndexBreaks();
    CompactFormats();
}

void TRichDocument::InsertObject(int position, std::shared_ptr<const TRichObject> object,
                                 const TRichCharFormat& format) {
    position = std::clamp(position, 0, Length());
    // At the end the cheaper append will do, as nothing behind has to move.
    if (position == Length()) AppendNormal(std::u32string(1, ObjectChar), FormatIndex(format));
    else Replace(position, position, std::u32string(1, ObjectChar), format);
    // The text went in first, so the objects behind the new character already have their shifted
    // positions here.
    auto after = std::upper_bound(FObjects.begin(), FObjects.end(), position,
                                  [](int at, const TPlacedObject& placed) { return at < placed.Position; });
    FObjects.insert(after, TPlacedObject{position, std::move(object)});
}

void TRichDocument::SetCharFormat(int start, int end, const TRichCharFormat& format) {
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, start, Length());
    const int index = FormatIndex(format);
    std::fill(FFormatOf.begin() + start, FFormatOf.begin() + end, index);
    CompactFormats();
}

void TRichDocument::SetParaFormat(int start, int end, const TRichParaFormat& format) {
    const int first = ParagraphOf(start);
    // Should end lie before start, the paragraph at start is still set.
    const int last = std::max(first, ParagraphOf(end));
    for (int p = first; p <= last; ++p) FParagraphs[p] = format;
}

bool TRichDocument::operator==(const TRichDocument& other) const {
    if (FText != other.FText || FParagraphs != other.FParagraphs || FObjects.size() != other.FObjects.size())
        return false;
    for (size_t i = 0; i < FObjects.size(); ++i) {
        const TPlacedObject& mine = FObjects[i];
        const TPlacedObject& theirs = other.FObjects[i];
        if (mine.Position != theirs.Position || (mine.Object == nullptr) != (theirs.Object == nullptr) ||
            (mine.Object && !(*mine.Object == *theirs.Object)))
            return false;
    }
    // Formats are compared by value: equal documents may number them differently in their tables.
    for (int i = 0; i < Length(); ++i)
        if (CharFormatAt(i) != other.CharFormatAt(i)) return false;
    return true;
}
