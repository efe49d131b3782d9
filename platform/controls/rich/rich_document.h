#pragma once
// The content of a rich edit: its characters (a paragraph ends in CR LF, as
// in the edit window), the character format of every character, the
// paragraph format of every paragraph, and the embedded objects, each of
// which stands in the text as one U+FFFC character.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/alignment.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/types.h"

class TRichObject;

// Characters that stand for an embedded object.
constexpr char32_t ObjectChar = 0xFFFC;

struct TRichCharFormat {
    String Name = "Arial";
    int Size = 10;  // points
    TFontStyles Style;
    TColor Color = 0;       // clBlack; clWindowText follows the window
    TColor BackColor = -1;  // none
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    bool Protected = false;
    bool operator==(const TRichCharFormat&) const = default;
};

enum TNumberingStyle { nsNone, nsBullet };
QZ_ENUM_NAMES(TNumberingStyle, nsNone, nsBullet)

struct TRichParaFormat {
    TAlignment Alignment = taLeftJustify;
    bool Justify = false;  // kept through load and save; shown left-aligned
    int FirstIndent = 0;   // points, relative to LeftIndent
    int LeftIndent = 0;
    int RightIndent = 0;
    TNumberingStyle Numbering = nsNone;
    std::vector<int> Tabs;  // points
    bool operator==(const TRichParaFormat&) const = default;
};

class TRichDocument {
public:
    TRichDocument();
    TRichDocument(const TRichDocument& other);
    TRichDocument(TRichDocument&& other) noexcept;
    TRichDocument& operator=(const TRichDocument& other);
    TRichDocument& operator=(TRichDocument&& other) noexcept;
    ~TRichDocument();

    const std::u32string& Text() const { return FText; }
    int Length() const { return static_cast<int>(FText.size()); }
    int ParagraphCount() const { return static_cast<int>(FParagraphs.size()); }
    // The paragraph holding a position; a position on a CR or LF belongs to
    // the paragraph that break ends.
    int ParagraphOf(int position) const;
    // The first character of a paragraph and the end of its text (before its break).
    void ParagraphRange(int paragraph, int& start, int& end) const;

    const TRichCharFormat& CharFormatAt(int position) const;
    const TRichParaFormat& ParaFormat(int paragraph) const { return FParagraphs[paragraph]; }
    // Objects in the order they stand in the text.
    const TRichObject* ObjectAt(int position) const;

    // Appends text in a format; CR LF, lone CR and lone LF all end a paragraph.
    // A U+FFFC in the text is dropped: objects go in through AppendObject.
    void Append(std::u32string_view text, const TRichCharFormat& format);
    void AppendObject(std::shared_ptr<const TRichObject> object, const TRichCharFormat& format);
    // The format of the paragraph being appended (the last one).
    void SetLastParaFormat(const TRichParaFormat& format) { FParagraphs.back() = format; }

    // Replaces [start, end) by `text` (already with CR LF breaks) in `format`;
    // new paragraphs take the format of the paragraph they split.
    void Replace(int start, int end, std::u32string_view text, const TRichCharFormat& format);
    void InsertObject(int position, std::shared_ptr<const TRichObject> object, const TRichCharFormat& format);
    void SetCharFormat(int start, int end, const TRichCharFormat& format);
    // Every paragraph touching [start, end] (at least the one at start).
    void SetParaFormat(int start, int end, const TRichParaFormat& format);
    // The number of distinct formats (for runs: the index of the format of each character).
    int FormatIndexAt(int position) const { return FFormatOf[position]; }
    const TRichCharFormat& Format(int index) const { return FFormats[index]; }

    // The default character format: of an empty document and of typing at its start.
    const TRichCharFormat& DefaultFormat() const { return FFormats[0]; }
    void SetDefaultFormat(const TRichCharFormat& format) { FFormats[0] = format; }

    // Same text, formats and objects (the default format is not compared).
    bool operator==(const TRichDocument& other) const;

private:
    int FormatIndex(const TRichCharFormat& format);
    void CompactFormats();
    // What Replace at the end does, in time for the appended text only.
    void AppendNormal(std::u32string_view text, int formatIndex);
    void IndexBreaks();

    std::u32string FText;
    std::vector<int> FFormatOf;                // one per character, an index into FFormats
    std::vector<TRichCharFormat> FFormats;     // [0] is the default
    std::vector<TRichParaFormat> FParagraphs;  // at least one
    // Where each LF stands, in order: paragraph look-ups take a search, not a
    // walk through the text.
    std::vector<int> FBreaks;
    // The objects by the position of the U+FFFC each stands for, in the
    // order of the text: few against the characters.
    struct TPlacedObject {
        int Position;
        std::shared_ptr<const TRichObject> Object;
    };
    std::vector<TPlacedObject> FObjects;
};
