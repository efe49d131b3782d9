#pragma once
// The library's own registry of graphic formats (extension, description and
// graphic class). Images are stored under the name of their graphic class
// and loaded by file extension; RegisterGraphicFormats fills the registry,
// and the look-ups start the library (library_startup.h) when it has not
// started yet, so that its formats are there from the first one.
#include "platform/graphics/picture.h"

// Appends a format; the first registration of an extension or class wins
// the look-ups. A class that is no graphic class raises EInvalidGraphic.
void RegisterGraphicFormat(const String& extension, const String& description, TGraphicClass graphicClass);
// The class of that name (any letter case); null when none is registered.
TGraphicClass FindGraphicClass(const String& className);
// The class of the extension (any letter case, blanks and a leading dot
// ignored); null when none is registered.
TGraphicClass FindGraphicClassByExt(const String& extension);
// The description of the class's first format; empty when it has none.
String GetGraphicDescription(TGraphicClass graphicClass);
// The extension pictures save the class's graphics with ("bmp").
String GetGraphicExtension(TGraphicClass graphicClass);
// A file dialog's filter of the registered formats, all of them first and
// then each one: a file it offers is one the library's images can read.
String GraphicFormatsFilter();
