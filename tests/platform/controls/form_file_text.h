#pragma once
// Text form files in and out of a root component, the way a program's form
// files are read and written.
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/streams.h"

// Reads `text` (one "object ... end") into `root`.
inline void ReadFormText(TComponent* root, const String& text) {
    TStringStream input(text);
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadRootComponent(root);
}

// What a writer left in `binary`, as text.
inline String BinaryFormText(TMemoryStream& binary) {
    binary.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

// `root` and what it owns, as text.
inline String WriteFormText(TComponent* root) {
    TMemoryStream binary;
    {
        TWriter writer(binary);
        writer.WriteRootComponent(root);
    }
    return BinaryFormText(binary);
}

// `root` written against the component it descends from: only what differs.
inline String WriteDescendentFormText(TComponent* root, TComponent* ancestor) {
    TMemoryStream binary;
    {
        TWriter writer(binary);
        writer.WriteDescendent(root, ancestor);
    }
    return BinaryFormText(binary);
}
