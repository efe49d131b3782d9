#pragma once
// What labels and status-bar panels show for a TQzTypeInfo: key states, the
// date and time, the program file's date, size and version strings.
#include "lib/foundation/values/data_type.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

enum TQzTypeInfo {
    timDefault,
    timNumLock,
    timCapsLock,
    timScrollLock,
    timInsertMode,
    timDateTime,
    timFileDateTime,
    timFileSize,
    timCompanyName,
    timFileDescription,
    timFileVersion,
    timInternalName,
    timLegalCopyright,
    timOriginalFileName,
    timProductName,
    timProductVersion,
    timComments,
    timAutoHint
};
QZ_ENUM_NAMES(TQzTypeInfo, timDefault, timNumLock, timCapsLock, timScrollLock, timInsertMode, timDateTime,
              timFileDateTime, timFileSize, timCompanyName, timFileDescription, timFileVersion, timInternalName,
              timLegalCopyright, timOriginalFileName, timProductName, timProductVersion, timComments, timAutoHint)

// Never raises for a missing program file or version block: 0, 0 or ''.
Variant GetTypeInfoValue(TQzTypeInfo kind);
// The type a live kind shows its value in; `asked` for timDefault and
// timAutoHint.
TQzDataType TypeInfoDataType(TQzTypeInfo kind, TQzDataType asked);
// The size of a file in bytes, 0 when it cannot be read; sizes of 2 GiB and
// more come as Int64.
Variant FileSizeValue(const String& fileName);
// The version-information string of the program file for `key`; '' when
// there is none.
String GetProgramVersionString(const String& key);
// The code of the Windows version the program runs on; 0 for any system
// that is none of the versions with a code, as this one.
Integer GetWindowsVersion();
// The shift keys and mouse buttons that are down now.
TShiftState GetShiftState();
