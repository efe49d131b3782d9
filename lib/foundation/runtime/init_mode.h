#pragma once
// Where a package keeps its data: inside the form file, or in a package file.
#include "platform/classes/type_names.h"

enum TQzRegisterInitMode { rimDFM, rimFILE };
QZ_ENUM_NAMES(TQzRegisterInitMode, rimDFM, rimFILE)
