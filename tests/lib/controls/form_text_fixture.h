#pragma once
// A component written as form text and read back from it, as a form file
// holds it.
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/streams.h"

inline String FormText(TComponent* component) {
    TMemoryStream binary;
    {
        TWriter writer(binary);
        writer.WriteSignature();
        writer.WriteComponent(component);
    }
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

inline void ReadFormText(const String& text, TComponent* component) {
    TStringStream input(text);
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadSignature();
    reader.ReadComponent(component);
}
