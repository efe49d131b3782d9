// Metafile text: the advances of ExtTextOut place every character, and text
// in the Symbol font is recoded to the characters it shows.
#include <gtest/gtest.h>

#include <functional>

#include "metafile_fixture.h"
#include "platform/rtl/streams.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// EMR_EXTCREATEFONTINDIRECTW, handle 1, `height` pixels, and its selection.
void SelectFont(TEmfBytes& emf, const std::string& face, int charset, int height) {
    // The eight bytes after the five LONGs of a LOGFONTW, with the character set fourth; it
    // decides whether the Symbol tests below get their text recoded.
    std::vector<Byte> tail{0, 0, 0, Byte(charset), 0, 0, 0, 0};
    // The face name fills a fixed field of 32 UTF-16 units. Each char is widened with a zero high
    // byte, so only ASCII names come out right, and a name needs fewer than 32 characters to keep
    // a terminating zero.
    for (size_t i = 0; i < 32; ++i) {
        tail.push_back(i < face.size() ? Byte(face[i]) : 0);
        tail.push_back(0);
    }
    // A negative height asks for the height of the characters rather than of the line cell. Handle
    // 1 is the first one free, since index 0 of an EMF handle table stands for the metafile
    // itself.
    emf.Record(82, {1, -height, 0, 0, 0, 400}, tail).Record(EmrSelectObject, {1});
    emf.Record(EmrSetBkMode, {1});  // transparent
}

// EMR_EXTTEXTOUTW (or A) of `units` at (x, y) with `advances` (none when empty).
void Text(TEmfBytes& emf, int x, int y, const std::vector<uint16_t>& units, bool wide,
          const std::vector<int>& advances) {
    std::vector<Byte> tail;
    for (uint16_t u : units) {
        tail.push_back(Byte(u));
        if (wide) tail.push_back(Byte(u >> 8));
    }
    // The string is padded to a multiple of four bytes so that the advances after it start
    // aligned: three wide units take 6 bytes and become 8, three narrow ones become 4.
    tail.resize((tail.size() + 3) / 4 * 4, 0);
    // Offsets count from the start of the record: 8 bytes of type and size plus 17 fields of 4
    // bytes give 76, where the string begins. For three wide units the advances start at 76 + 8 =
    // 84. This must be worked out before the loop below lengthens the tail.
    const int offDx = advances.empty() ? 0 : int(76 + tail.size());
    for (int a : advances)
        for (int k = 0; k < 4; ++k) tail.push_back(Byte(uint32_t(a) >> (8 * k)));
    // The length is in characters, not bytes, so it is the same for the wide and the narrow
    // record.
    emf.Record(wide ? 84 : 83, {0, 0, -1, -1, 1, 0, 0, x, y, int(units.size()), 76, 0, 0, 0, 0, 0, offDx}, tail);
}

// Where runs of inked columns start, left to right.
std::vector<int> InkColumns(const TPlayedMetafile& played, int width, int height) {
    std::vector<int> starts;
    bool previous = false;
    for (int x = 0; x < width; ++x) {
        bool ink = false;
        for (int y = 0; y < height && !ink; ++y) ink = played.Pixel(x, y) != White;
        // Only a step from a blank column to an inked one counts, so ink in columns 12 to 14 gives
        // the single start 12. Letters that touch merge into one run, which is why the tests space
        // theirs widely or compare whole lists.
        if (ink && !previous) starts.push_back(x);
        previous = ink;
    }
    return starts;
}

TEST(MetafileText, EveryCharacterStandsWhereTheAdvancesOfAnEmfPutIt) {
    TEmfBytes emf(120, 40);
    SelectFont(emf, "DejaVu Sans", 0, 20);
    Text(emf, 10, 5, {'I', 'I', 'I'}, true, {30, 40, 10});
    const TPlayedMetafile played(emf.File(), 120, 40, White, "metafile_text_advances");
    const std::vector<int> starts = InkColumns(played, 120, 40);
    // Stops the test here when letters merged or went missing, since the lines below index all
    // three starts.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 12, 3);
    EXPECT_EQ(starts[1] - starts[0], 30);
    EXPECT_EQ(starts[2] - starts[1], 40);
}

TEST(MetafileText, EveryCharacterStandsWhereTheAdvancesOfAWmfPutIt) {
    const TRect box{0, 0, 120, 40};
    std::vector<Byte> face{'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'};
    face.resize(32, 0);
    const std::vector<Byte> text{'I', 'I', 'I'};
    // WMF parameters are 16-bit and run in reverse order, so {5, 10, 3, 0} is y 5, x 10, three
    // characters, no options. The face name is in single bytes here, and objects are numbered from
    // 0, so the font is selected as 0.
    const std::vector<Byte> wmf = TWmfBytes(&box)
                                      .Record(0x02FB, {-20, 0, 0, 0, 400, 0, 0, 0, 0}, face)
                                      .Record(0x012D, {0})
                                      .Record(0x0102, {1})
                                      .Record(0x0A32, {5, 10, 3, 0}, text, {25, 35, 10})  // ExtTextOut with advances
                                      .File();
    const TPlayedMetafile played(wmf, 120, 40, White, "metafile_wmf_text_advances");
    const std::vector<int> starts = InkColumns(played, 120, 40);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1] - starts[0], 25);
    EXPECT_EQ(starts[2] - starts[1], 35);
}

TEST(MetafileText, RightAlignedTextWithAdvancesEndsAtItsReferencePoint) {
    TEmfBytes emf(120, 40);
    SelectFont(emf, "DejaVu Sans", 0, 20);
    emf.Record(22, {2});  // TA_RIGHT
    Text(emf, 110, 5, {'I', 'I'}, true, {30, 30});
    const TPlayedMetafile played(emf.File(), 120, 40, White, "metafile_text_right_aligned");
    const std::vector<int> starts = InkColumns(played, 120, 40);
    // The sum of the advances, 30 + 30, sets the width of the run, not the ink: it starts at 110 -
    // 60 = 50, and the blank space left of the letter brings the ink to about 52.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], 52, 3);  // the run of 60 ends at 110
    EXPECT_EQ(starts[1] - starts[0], 30);
}

// A WMF of DejaVu Sans text, with `records` written after the font is selected.
std::vector<Byte> WmfText(const std::function<void(TWmfBytes&)>& records) {
    const TRect box{0, 0, 160, 40};
    std::vector<Byte> face{'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'};
    face.resize(32, 0);
    TWmfBytes wmf(&box);
    // The font must be created before it is selected, and both must come before the caller's
    // records, which draw with it.
    wmf.Record(0x02FB, {-20, 0, 0, 0, 400, 0, 0, 0, 0}, face).Record(0x012D, {0}).Record(0x0102, {1});
    records(wmf);
    return wmf.File();
}

// With TA_UPDATECP each string starts where the one before ended, whatever
// point its record gives: strings drawn one after another stand as one, also
// once the picture is translated into an EMF.
TEST(MetafileText, UpdatingTheCurrentPositionPutsWmfStringsOneAfterAnother) {
    const std::vector<Byte> text{'H', 'I', 'H'};
    // The reference is all nine letters in one string. Alignment 0x18 is TA_BASELINE alone, so the
    // point in the record, y 30 and x 10, is used; 0x19 below adds the TA_UPDATECP bit.
    const TPlayedMetafile whole(WmfText([&](TWmfBytes& wmf) {
                                    const std::vector<Byte> all{'H', 'I', 'H', 'H', 'I', 'H', 'H', 'I', 'H'};
                                    wmf.Record(0x012E, {0x18}).Record(0x0521, {9}, all, {30, 10});
                                }),
                                160, 40, White, "metafile_wmf_text_whole");
    const TPlayedMetafile textOut(WmfText([&](TWmfBytes& wmf) {
                                      // The move sets the current position to the reference's
                                      // starting point, which the strings then take instead of
                                      // their own (0, 0).
                                      wmf.Record(0x012E, {0x19}).Record(0x0214, {30, 10});
                                      for (int i = 0; i < 3; ++i) wmf.Record(0x0521, {3}, text, {0, 0});
                                  }),
                                  160, 40, White, "metafile_wmf_text_update_cp");
    const TPlayedMetafile extTextOut(WmfText([&](TWmfBytes& wmf) {
                                         wmf.Record(0x012E, {0x19}).Record(0x0214, {30, 10});
                                         // Without advances the position has to move on by the
                                         // font's own character widths.
                                         for (int i = 0; i < 3; ++i) wmf.Record(0x0A32, {0, 0, 3, 0}, text);
                                     }),
                                     160, 40, White, "metafile_wmf_ext_text_update_cp");
    std::vector<Byte> converted;
    {
        TMetafile metafile;
        LoadBytes(metafile, WmfText([&](TWmfBytes& wmf) {
                      wmf.Record(0x012E, {0x19}).Record(0x0214, {30, 10});
                      for (int i = 0; i < 3; ++i) wmf.Record(0x0521, {3}, text, {0, 0});
                  }));
        metafile.SetEnhanced(true);
        TMemoryStream out;
        metafile.SaveToStream(out);
        // The bytes are copied out because the stream and its memory end with this block.
        converted.assign(static_cast<const Byte*>(out.Memory()), static_cast<const Byte*>(out.Memory()) + out.Size());
    }
    const TPlayedMetafile translated(converted, 160, 40, White, "metafile_wmf_as_emf_update_cp");
    const std::vector<int> expected = InkColumns(whole, 160, 40);
    // Nine letters must leave at least nine runs of ink; without this, blank pictures would give
    // equal empty lists and pass.
    ASSERT_GE(expected.size(), 9u);
    EXPECT_EQ(InkColumns(textOut, 160, 40), expected);
    EXPECT_EQ(InkColumns(extTextOut, 160, 40), expected);
    EXPECT_EQ(InkColumns(translated, 160, 40), expected);
    // Column starts say nothing about how much of each letter is drawn, so the amount of black is
    // compared too.
    EXPECT_EQ(textOut.Count(Black), whole.Count(Black));
}

std::vector<Byte> SymbolPicture(int charset, const std::vector<uint16_t>& units, bool wide) {
    TEmfBytes emf(80, 40);
    SelectFont(emf, "Symbol", charset, 24);
    Text(emf, 5, 5, units, wide, {});
    return emf.File();
}

// Reads row by row over 80 x 40 pixels, the size SymbolPicture gives its pictures; the two must
// change together.
std::vector<uint32_t> PixelsOf(const TPlayedMetafile& played) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) pixels.push_back(played.Pixel(x, y));
    return pixels;
}

TEST(MetafileText, SymbolFontTextShowsTheGreekLettersAndSignsItEncodes) {
    // "Dp\xB3" in the Symbol encoding is Δπ≥: drawn as if written so.
    const TPlayedMetafile expected(SymbolPicture(0, {0x0394, 0x03C0, 0x2265}, true), 80, 40, White,
                                   "metafile_symbol_expected");
    // Charset 2 is SYMBOL_CHARSET, which turns the recoding on: 0x44 becomes U+0394, 0x70 U+03C0
    // and 0xB3 U+2265.
    const TPlayedMetafile ansi(SymbolPicture(2, {'D', 'p', 0xB3}, false), 80, 40, White, "metafile_symbol_ansi");
    const TPlayedMetafile wide(SymbolPicture(2, {'D', 'p', 0xB3}, true), 80, 40, White, "metafile_symbol_wide");
    // Symbol characters may also come as 0xF000 plus their code, so 0xF044 has to show the same
    // letter as 0x44.
    const TPlayedMetafile privateUse(SymbolPicture(2, {0xF044, 0xF070, 0xF0B3}, true), 80, 40, White,
                                     "metafile_symbol_private_use");
    const TPlayedMetafile latin(SymbolPicture(0, {'D', 'p', 0xB3}, false), 80, 40, White,
                                "metafile_symbol_not_recoded");
    // Keeps the comparisons below from passing on blank pictures.
    EXPECT_GT(expected.Count(Black), 50);
    EXPECT_EQ(PixelsOf(ansi), PixelsOf(expected));
    EXPECT_EQ(PixelsOf(wide), PixelsOf(expected));
    EXPECT_EQ(PixelsOf(privateUse), PixelsOf(expected));
    EXPECT_NE(PixelsOf(latin), PixelsOf(expected));  // charset 0 is not the Symbol encoding
}

}  // namespace
