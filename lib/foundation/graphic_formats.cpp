/*
 * Keeps a process-wide list of graphic formats that registration appends to and the look-ups scan
 * from the front, so the earliest match wins. The look-ups take the list as it stands: what has
 * not been registered yet is answered with null or an empty string.
 */
#include "lib/foundation/graphic_formats.h"

#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

struct TGraphicFormat {
    TGraphicClass GraphicClass;
    String Extension;
    String Description;
};

std::vector<TGraphicFormat>& Formats() {
    // Created on first use, so registering from another file's static initialiser works too.
    static std::vector<TGraphicFormat> formats;
    return formats;
}

}  // namespace

void RegisterGraphicFormat(const String& extension, const String& description, TGraphicClass graphicClass) {
    if (!graphicClass || !graphicClass->InheritsFrom(TGraphic::StaticClass()))
        throw EInvalidGraphic("Invalid graphic class");
    Formats().push_back({graphicClass, extension, description});
}

TGraphicClass FindGraphicClass(const String& className) {
    for (const TGraphicFormat& format : Formats())
        if (AnsiSameText(format.GraphicClass->Name, className)) return format.GraphicClass;
    return nullptr;
}

TGraphicClass FindGraphicClassByExt(const String& extension) {
    String bare = Trim(extension);
    // Only the searched extension loses its dot; a format must be registered as "bmp", not ".bmp",
    // to be found.
    if (!bare.empty() && bare[0] == '.') bare.erase(0, 1);
    for (const TGraphicFormat& format : Formats())
        if (AnsiSameText(format.Extension, bare)) return format.GraphicClass;
    return nullptr;
}

String GetGraphicDescription(TGraphicClass graphicClass) {
    for (const TGraphicFormat& format : Formats())
        if (format.GraphicClass == graphicClass) return format.Description;
    return {};
}

String GetGraphicExtension(TGraphicClass graphicClass) { return GraphicExtension(graphicClass); }
