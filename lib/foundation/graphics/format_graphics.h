#pragma once
// The graphic formats the library reads, and the decoding scale of JPEG images.
#include "platform/classes/type_names.h"

class TGraphic;

enum TQzQualityGraphic { qugHigh, qugMiddle, qugLow, qugVeryLow };
QZ_ENUM_NAMES(TQzQualityGraphic, qugHigh, qugMiddle, qugLow, qugVeryLow)

// Registers, once, "bmp" "Bitmap", "ico" "Icon", "wmf" and "emf" "Metafile",
// "jpeg" and "jpg" "JPeg", "gif" "Gif" with their classes, and the GIF
// clipboard format ("GIF Image") with the GIF class. The single image's
// "imqz" follows them (RegisterSingleImageFormats).
void RegisterGraphicFormats();

// For a JPEG image: decodes at full size (qugHigh), half (qugMiddle), a
// quarter (qugLow) or an eighth (qugVeryLow). Other graphics are left alone.
void SetJpegQuality(TGraphic* graphic, TQzQualityGraphic quality);
