#pragma once
// The streams of the tests as bytes: what a memory stream holds, what a
// writer writes, and form text turned into the binary form and back.
#include <functional>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/streams.h"

using TBytes = std::vector<Byte>;

inline TBytes BytesOf(const TMemoryStream& s) {
    const auto* p = static_cast<const Byte*>(s.Memory());
    return TBytes(p, p + s.Size());
}

inline TBytes Written(const std::function<void(TWriter&)>& write) {
    TMemoryStream s;
    {
        TWriter w(s);
        write(w);
    }
    return BytesOf(s);
}

inline TBytes ToBinary(const String& text) {
    TStringStream input(text);
    TMemoryStream output;
    ObjectTextToBinary(input, output);
    return BytesOf(output);
}

// Lines end in CR LF; the expected texts are easier to read without the CR.
inline String ToText(const TBytes& bytes) {
    TMemoryStream input;
    input.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    input.SetPosition(0);
    TStringStream output;
    ObjectBinaryToText(input, output);
    String text;
    for (char c : output.DataString())
        if (c != '\r') text += c;
    return text;
}
