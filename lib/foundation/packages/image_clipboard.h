#pragma once
// The single image's clipboard format and its registration with pictures.
#include "platform/rtl/types.h"

// The registered clipboard format "QZ_IMAGE".
Word QzImageClipboardFormat();

// Registers the single image as the library's graphic format "imqz"
// "QzImage" and with pictures (the file extension "imqz", "Lumatrix Image
// File", and the clipboard format "QZ_IMAGE"), and joins "QZ_IMAGE" to the
// library's clipboard-format list. Once; start-up calls it after the graphic
// formats, so that "imqz" comes after theirs.
void RegisterSingleImageFormats();
