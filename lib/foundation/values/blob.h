#pragma once
// TQzBlob: the content holder behind the image, focus-image, memo and
// rich-edit controls (a picture, a text, a rich text).
#include "platform/classes/persistent.h"

class TStream;

class TQzBlob : public TPersistent {
    QZ_OBJECT(TQzBlob, TPersistent)
public:
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void LoadFromFile(const String& fileName);
    virtual void SaveToStream(TStream& stream) = 0;
    // Writes a temporary file and renames it over the old one.
    virtual void SaveToFile(const String& fileName);
};
