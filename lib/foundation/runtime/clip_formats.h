#pragma once
// The clipboard formats the library pairs with graphic classes.
#include <vector>

#include "platform/graphics/picture.h"
#include "platform/rtl/object.h"

class TQzClipFormats : public TObject {
    QZ_OBJECT(TQzClipFormats, TObject)
public:
    // Starts with CF_METAFILEPICT and CF_ENHMETAFILE for TMetafile and
    // CF_BITMAP for TBitmap.
    TQzClipFormats();

    void Add(Word format, TGraphicClass graphicClass);
    Integer Count() const { return static_cast<Integer>(FFormats.size()); }
    Word Formats(Integer index) const { return FFormats.at(static_cast<size_t>(index)); }
    TGraphicClass GraphicClasses(Integer index) const { return FClasses.at(static_cast<size_t>(index)); }

private:
    // Parallel lists, always of one length.
    std::vector<TGraphicClass> FClasses;
    std::vector<Word> FFormats;
};

// The library's list, made on first use.
TQzClipFormats& ClipFormats();
void RegisterClipFormat(Word format, TGraphicClass graphicClass);
