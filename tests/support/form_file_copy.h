#pragma once
// A component copied the way a form file carries it: written by one, read
// back by another.
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"

// `copy` reads what `source` writes into a form file.
inline void CopyThroughFormFile(TComponent* source, TComponent* copy) {
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteComponent(source);
    }
    stream.SetPosition(0);
    TReader(stream).ReadComponent(copy);
}
