// The collator gives every printable ASCII character one primary weight of
// one or two bytes, and every one of them the common secondary weight. A
// key of such a text is therefore its characters' primary weights one after
// another, the level separator, the secondary weights of as many characters
// (which depend on the count only) and the closing zero. The weights are
// asked of the collator once; if its keys ever stop being put together this
// way, a check at the start turns this path off and every text is collated.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lib/record_store/text_collator.h"
#include "lib/record_store/text_sort_key.h"

namespace qz_memory_detail {

namespace {

// Longer texts are rare as sort keys and go to the collator.
constexpr size_t MaxAsciiKeyChars = 128;
constexpr Byte LevelSeparator = 1;

using TCollationKeyBytes = std::vector<Byte>;

class TAsciiWeights {
public:
    TAsciiWeights() {
        for (int c = 0; c < 128; ++c) TakePrimary(static_cast<char>(c));
        FCommonSecondaries.resize(MaxAsciiKeyChars + 1);
        for (size_t count = 0; count <= MaxAsciiKeyChars && FUsable; ++count) TakeCommonSecondaries(count);
        if (FUsable) CheckEveryCharacterInARow();
    }

    bool Usable() const { return FUsable; }
    // Zero for a character the collator must see.
    size_t PrimaryLength(unsigned char c) const { return c < 128 ? FPrimaryLengths[c] : 0; }
    const Byte* Primary(unsigned char c) const { return FPrimaries[c].data(); }

    size_t KeyLength(std::string_view text) const {
        size_t length = 0;
        for (unsigned char c : text) length += FPrimaryLengths[c];
        return length + 1 + FCommonSecondaries[text.size()].size() + 1;
    }
    void WriteKey(std::string_view text, Byte* out) const {
        for (unsigned char c : text) {
            std::memcpy(out, FPrimaries[c].data(), FPrimaryLengths[c]);
            out += FPrimaryLengths[c];
        }
        *out++ = LevelSeparator;
        const TCollationKeyBytes& secondaries = FCommonSecondaries[text.size()];
        std::memcpy(out, secondaries.data(), secondaries.size());
        out[secondaries.size()] = 0;
    }

private:
    static TCollationKeyBytes CollatedKey(std::string_view text) {
        TCollationKeyBytes key(text.size() * 4 + 16, 0);
        key.resize(WriteCollatedTextSortKey(text, key.data(), key.size()));
        return key;
    }
    static TCollationKeyBytes Tail(const TCollationKeyBytes& key, size_t from) {
        return TCollationKeyBytes(key.begin() + static_cast<std::ptrdiff_t>(from), key.end());
    }

    // Kept when the character's key is one or two primary bytes followed by
    // the secondary weight every such character shares.
    void TakePrimary(char c) {
        const TCollationKeyBytes key = CollatedKey(std::string_view(&c, 1));
        const size_t separator = static_cast<size_t>(std::find(key.begin(), key.end(), LevelSeparator) - key.begin());
        if (separator == 0 || separator > 2 || separator == key.size()) return;
        if (FSingleSecondary.empty()) FSingleSecondary = Tail(key, separator);
        if (Tail(key, separator) != FSingleSecondary) return;
        std::memcpy(FPrimaries[static_cast<unsigned char>(c)].data(), key.data(), separator);
        FPrimaryLengths[static_cast<unsigned char>(c)] = static_cast<Byte>(separator);
    }

    void TakeCommonSecondaries(size_t count) {
        const TCollationKeyBytes key = CollatedKey(std::string(count, 'a'));
        const size_t separator = count * PrimaryLength('a');
        if (PrimaryLength('a') == 0 || key.size() < separator + 2 || key[separator] != LevelSeparator ||
            key.back() != 0) {
            FUsable = false;
            return;
        }
        FCommonSecondaries[count] = Tail(key, separator + 1);
        FCommonSecondaries[count].pop_back();
    }

    void CheckEveryCharacterInARow() {
        std::string text;
        for (int c = 0; c < 128 && text.size() < MaxAsciiKeyChars; ++c)
            if (FPrimaryLengths[c] != 0) text += static_cast<char>(c);
        TCollationKeyBytes key(KeyLength(text), 0);
        WriteKey(text, key.data());
        FUsable = key == CollatedKey(text);
    }

    std::array<std::array<Byte, 2>, 128> FPrimaries{};
    std::array<Byte, 256> FPrimaryLengths{};
    TCollationKeyBytes FSingleSecondary;
    std::vector<TCollationKeyBytes> FCommonSecondaries;
    bool FUsable = true;
};

const TAsciiWeights& AsciiWeights() {
    static const TAsciiWeights weights;
    return weights;
}

}  // namespace

std::optional<size_t> WriteAsciiTextSortKey(std::string_view text, Byte* out, size_t room) {
    if (text.size() > MaxAsciiKeyChars) return std::nullopt;
    const TAsciiWeights& weights = AsciiWeights();
    if (!weights.Usable()) return std::nullopt;
    for (unsigned char c : text)
        if (weights.PrimaryLength(c) == 0) return std::nullopt;
    const size_t length = weights.KeyLength(text);
    if (length <= room) weights.WriteKey(text, out);
    return length;
}

}  // namespace qz_memory_detail
