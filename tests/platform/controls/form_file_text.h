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

// `root` and what it owns, as text.
inline String WriteFormText(TComponent* root) {
    TMemoryStream binary;
    {
        TWriter writer(binary);
        writer.WriteRootComponent(root);
    }
    binary.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(binary, text);
    return text.DataString();
}
