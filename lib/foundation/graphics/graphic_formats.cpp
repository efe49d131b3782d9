/*
 * Maps graphic classes to extensions and descriptions through one process-wide list, searched from
 * the front. Look-ups and the dialog filter go through RegisteredFormats, which runs the library's
 * start-up first; registration writes to the list directly, since the start-up itself registers
 * formats and must not be started again from there.
 */
#include "lib/foundation/graphics/graphic_formats.h"

#include <vector>

#include "lib/foundation/runtime/library_startup.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

struct TGraphicFormat {
    TGraphicClass GraphicClass;
    String Extension;
    String Description;
};

std::vector<TGraphicFormat>& Formats() {
    static std::vector<TGraphicFormat> formats;
    return formats;
}

// A look-up may be the first thing a program does with the library (reading
// an image file before any component exists); the library's formats are
// registered by its start-up.
const std::vector<TGraphicFormat>& RegisteredFormats() {
    InitializeQzMain();
    return Formats();
}

}  // namespace

void RegisterGraphicFormat(const String& extension, const String& description, TGraphicClass graphicClass) {
    // The null test has to come first, as the class is dereferenced right after it.
    if (!graphicClass || !graphicClass->InheritsFrom(TGraphic::StaticClass()))
        throw EInvalidGraphic("Invalid graphic class");
    Formats().push_back({graphicClass, extension, description});
}

TGraphicClass FindGraphicClass(const String& className) {
    for (const TGraphicFormat& format : RegisteredFormats())
        if (AnsiSameText(format.GraphicClass->Name, className)) return format.GraphicClass;
    return nullptr;
}

TGraphicClass FindGraphicClassByExt(const String& extension) {
    String bare = Trim(extension);
    // Only one leading dot is removed, after trimming: " .BMP" finds "bmp".
    if (!bare.empty() && bare[0] == '.') bare.erase(0, 1);
    for (const TGraphicFormat& format : RegisteredFormats())
        if (AnsiSameText(format.Extension, bare)) return format.GraphicClass;
    return nullptr;
}

String GetGraphicDescription(TGraphicClass graphicClass) {
    for (const TGraphicFormat& format : RegisteredFormats())
        if (format.GraphicClass == graphicClass) return format.Description;
    return {};
}

String GetGraphicExtension(TGraphicClass graphicClass) { return GraphicExtension(graphicClass); }

String GraphicFormatsFilter() {
    String all, each;
    for (const TGraphicFormat& format : RegisteredFormats()) {
        const String mask = "*." + format.Extension;
        all += (all.empty() ? "" : ";") + mask;
        // Each entry brings its own leading bar, so the list can be joined straight to the "All"
        // entry.
        each += "|" + format.Description + " (" + mask + ")|" + mask;
    }
    // With bmp and ico registered: "All (*.bmp;*.ico)|*.bmp;*.ico|Bitmap (*.bmp)|*.bmp|Icon
    // (*.ico)|*.ico".
    return all.empty() ? String() : "All (" + all + ")|" + all + each;
}
