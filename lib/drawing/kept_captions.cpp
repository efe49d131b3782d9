#include "lib/drawing/kept_captions.h"

#include <cstring>

namespace {

// Enough for every caption of a crowded form; past either bound the captions
// are laid out afresh rather than kept for every text ever drawn.
constexpr size_t MaxKeptCaptions = 4096;
constexpr size_t MaxKeptCaptionBytes = size_t(1) << 20;

template <typename T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The font's fields one by one: the face name's bytes past its end are no
// part of it.
void WriteCaptionKey(std::string& key, const TQzCaptionKey& caption) {
    const LOGFONT& f = caption.Font;
    key.clear();
    for (int32_t value : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight, int32_t(caption.Angle)})
        AppendBytes(key, value);
    for (Byte value : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                       f.lfQuality, f.lfPitchAndFamily, Byte(caption.Bold), Byte(caption.ShowAccelChar)})
        key += static_cast<char>(value);
    key.append(f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE));
    key += '\0';
    key += caption.Text;
}

}  // namespace

TQzKeptCaptions& TQzKeptCaptions::ForThisThread() {
    thread_local TQzKeptCaptions captions;
    return captions;
}

const TQzCaptionLayout* TQzKeptCaptions::Find(const TQzCaptionKey& key, int wrapWidth) {
    WriteCaptionKey(FKey, key);
    const auto it = FLayouts.find(FKey);
    return it != FLayouts.end() && it->second.WrapsAlikeAt(wrapWidth) ? &it->second : nullptr;
}

const TQzCaptionLayout& TQzKeptCaptions::Keep(TQzCaptionLayout layout) {
    auto it = FLayouts.find(FKey);
    if (it == FLayouts.end()) {
        if (FLayouts.size() >= MaxKeptCaptions || FKeyBytes + FKey.size() > MaxKeptCaptionBytes) {
            FLayouts.clear();
            FKeyBytes = 0;
        }
        it = FLayouts.try_emplace(FKey).first;
        FKeyBytes += FKey.size();
    }
    it->second = std::move(layout);
    return it->second;
}
