/*
 * Pairs clipboard formats with graphic classes in one shared list, which registration extends.
 */
#include "lib/foundation/runtime/clip_formats.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TQzClipFormats)

TQzClipFormats::TQzClipFormats() {
    Add(CF_METAFILEPICT, TMetafile::StaticClass());
    Add(CF_ENHMETAFILE, TMetafile::StaticClass());
    Add(CF_BITMAP, TBitmap::StaticClass());
}

void TQzClipFormats::Add(Word format, TGraphicClass graphicClass) {
    FClasses.push_back(graphicClass);
    // If the second push_back throws, the class just added comes off again; otherwise later
    // indexes would pair a format with the wrong class.
    TScopeFail undoOnError([&] { FClasses.pop_back(); });
    FFormats.push_back(format);
}

TQzClipFormats& ClipFormats() {
    static TQzClipFormats formats;
    return formats;
}

void RegisterClipFormat(Word format, TGraphicClass graphicClass) { ClipFormats().Add(format, graphicClass); }
