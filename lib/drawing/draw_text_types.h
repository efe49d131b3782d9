#pragma once
// How captions are placed and which effect they carry.
#include "platform/classes/type_names.h"

enum TQzAlignment { aliLeft, aliCenter, aliRight };
QZ_ENUM_NAMES(TQzAlignment, aliLeft, aliCenter, aliRight)

enum TQzLayout { layTop, layCenter, layBottom };
QZ_ENUM_NAMES(TQzLayout, layTop, layCenter, layBottom)

enum TQzFontStyle { fosNormal, fosLight, fos3DLight, fos3D, fos3DLight1 };
QZ_ENUM_NAMES(TQzFontStyle, fosNormal, fosLight, fos3DLight, fos3D, fos3DLight1)
