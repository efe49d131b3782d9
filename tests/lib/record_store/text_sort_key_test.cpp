/*
 * Compares the sort keys made for texts with the keys the collator gives for the same texts.
 * WriteCollatedTextSortKey serves as the reference, WriteAsciiTextSortKey is the short way that
 * declines texts it does not cover, and WriteTextSortKey must give the reference key for either
 * sort of text. Fixed texts, random texts and buffers that are too small are tried. Keys are
 * compared byte by byte, and for the fixed texts also by the order they give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lib/record_store/text_sort_key.h"

using namespace qz_memory_detail;

namespace {

using TSortKey = std::vector<Byte>;

// Gives the collator four bytes per character plus 16, so 24 for "ab", then cuts the key to the
// length returned. The room has to be enough: if the returned length were greater, resize would
// pad the key with zeros.
TSortKey CollatedKey(std::string_view text) {
    TSortKey key(text.size() * 4 + 16);
    key.resize(WriteCollatedTextSortKey(text, key.data(), key.size()));
    return key;
}

// The first call has no buffer and only measures; the second fills a buffer of exactly that size.
// Both must report the same length.
TSortKey KeyOf(std::string_view text) {
    TSortKey key(WriteTextSortKey(text, nullptr, 0));
    EXPECT_EQ(WriteTextSortKey(text, key.data(), key.size()), key.size());
    return key;
}

// memcmp promises only the sign of its result, so two orders can be compared for equality only
// after reduction to -1, 0 or 1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Where one key is the beginning of the other, the shorter sorts first: {1, 2} against {1, 2, 3}
// ties over two bytes and then gives 2 - 3, so -1. The sizes are cast to int because an unsigned
// difference would wrap round instead of going negative.
int KeyOrder(const TSortKey& a, const TSortKey& b) {
    const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return Sign(order != 0 ? order : static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

TEST(TextSortKey, AsciiKeysAreTheCollatorsOwnAndOtherTextsGoToIt) {
    // Mixes texts that differ only in case, accent or punctuation with control characters, a
    // combining accent and a byte that is not valid UTF-8. The literal with \x01 is split because
    // the escape would otherwise take the b as another hex digit.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "A",
                                            "ab",
                                            "Ab",
                                            "aB",
                                            "abc",
                                            "ab c",
                                            "ab-c",
                                            "ab_c",
                                            "abc.",
                                            "a,b",
                                            "a'b",
                                            "a\"b",
                                            "(a)",
                                            "[a]",
                                            "{a}",
                                            "@home",
                                            "*",
                                            "/",
                                            "\\",
                                            "&",
                                            "#1",
                                            "%",
                                            "`",
                                            "^",
                                            "+",
                                            "<",
                                            "=",
                                            ">",
                                            "|",
                                            "~",
                                            "$5",
                                            "0",
                                            "1",
                                            "9",
                                            "10",
                                            "09",
                                            "1a",
                                            "a1",
                                            "Z",
                                            "zz",
                                            "Zebra",
                                            "zebra!",
                                            "?",
                                            "!",
                                            "a;b",
                                            "a:b",
                                            " ",
                                            "  a",
                                            "a\tb",
                                            "a\nb",
                                            "Hello, World",
                                            "hello world",
                                            "abcdefghijklmnopqrstuvwxyz",
                                            "ABCDEFGHIJ0123456789",
                                            "a\x01"
                                            "b",
                                            "\x7f",
                                            "é",
                                            "e",
                                            "E",
                                            "côte",
                                            "cote",
                                            "Côte",
                                            "ß",
                                            "ss",
                                            "Ö",
                                            "o",
                                            "l·a",
                                            "la",
                                            "\xff",
                                            "日本",
                                            "a\xcc\x81",
                                            "naïve",
                                            "naive",
                                            "Zoë",
                                            "zoe"};
    std::vector<TSortKey> collated, made;
    for (const std::string& text : texts) {
        collated.push_back(CollatedKey(text));
        made.push_back(KeyOf(text));
        TSortKey fast(64);
        const std::optional<size_t> length = WriteAsciiTextSortKey(text, fast.data(), fast.size());
        // Besides the visible characters and the space, this admits tab to carriage return, 0x09
        // to 0x0D. 0x01, 0x7F and all bytes of non-ASCII characters fall outside. The empty text
        // passes, as all_of is true for no characters, so it must get a key the short way too.
        const bool printable = std::all_of(text.begin(), text.end(),
                                           [](char c) { return (c >= 0x20 && c < 0x7f) || (c >= '\t' && c <= '\r'); });
        ASSERT_EQ(length.has_value(), printable) << text;
        if (length) {
            // Vectors compare by size as well, so the unused rest of the 64 bytes has to go first.
            fast.resize(*length);
            EXPECT_EQ(fast, collated.back()) << text;
        }
        EXPECT_EQ(made.back(), collated.back()) << text;
    }
    // Tries each pair in both directions, and each text with itself, so ties are checked too.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = 0; j < texts.size(); ++j)
            ASSERT_EQ(KeyOrder(made[i], made[j]), KeyOrder(collated[i], collated[j])) << texts[i] << " / " << texts[j];
}

TEST(TextSortKey, RandomAsciiTextsGetTheCollatorsKeys) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i) {
        // The first 1900 texts have 0 to 13 characters, the last 100 up to 139.
        std::string text(random() % (i < 1900 ? 14 : 140), ' ');
        // The remainder runs from 0 to 94, so the characters go from 0x20 to 0x7E, all within what
        // the ASCII way accepts.
        for (char& c : text) c = static_cast<char>(0x20 + random() % 0x5f);
        ASSERT_EQ(KeyOf(text), CollatedKey(text)) << text;
    }
}

TEST(TextSortKey, AKeyTooLongForTheRoomIsMeasuredButNotWritten) {
    // One text for the ASCII way and one with accents for the collator; both must treat the room
    // alike.
    for (const std::string text : {"Short", "Crème brûlée"}) {
        const size_t length = WriteTextSortKey(text, nullptr, 0);
        // The filler shows which bytes were touched, and four spare bytes lie behind the key.
        TSortKey key(length + 4, 0xEE);
        EXPECT_EQ(WriteTextSortKey(text, key.data(), length - 1), length) << text;
        // With room for length - 1 bytes, this index is the first one outside it and must keep its
        // filler.
        EXPECT_EQ(key[length - 1], 0xEE) << text;
        EXPECT_EQ(WriteTextSortKey(text, key.data(), key.size()), length) << text;
        // The key ends in a zero byte that its length includes.
        EXPECT_EQ(key[length - 1], 0) << text;
        EXPECT_EQ(key[length], 0xEE) << text;
    }
}

}  // namespace
