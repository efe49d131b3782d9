#pragma once
// The input-mask language: a mask text, read for a data type, gives the
// record TQzMaskInfo that the mask engine, the edits and the value
// formatters work on.
//
//   strings   flags[;picture[;blank]]   e.g.  d;##-####;_
//   numbers   flags                     e.g.  &>.-
//   dates     flags                     e.g.  <dmy hn
//
// Every flag field is one character: 0 when the flag is absent, else the
// letter that set it. The picture holds literal characters and input slots
// (the character of code 1); positions in it count characters.
#include "lib/foundation/values/data_type.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/types.h"

class TComponent;

// Longest picture a mask may make; a longer one is a malformed mask.
inline constexpr Integer MaxPictureLength = 32767;

struct TQzMaskInfo {
    String Text;
    TQzDataType DataType = dtyString;
    String Picture;
    char Align = 0;
    // One character, UTF-8.
    String BlankChar = " ";
    // Strings.
    char AllowSymbols = 0;
    char AllowLetters = 0;
    char AllowDigits = 0;
    char AllowSpaces = 0;
    char KeepLiterals = 0;
    char KeepSpaces = 0;
    char CaseRule = 0;
    char StrMustFill = 0;
    char Password = 0;
    char FillFromRight = 0;
    // Dates and times.
    char DayName = 0;
    char Day = 0;
    char Month = 0;
    char Year = 0;
    char Hour = 0;
    char Minute = 0;
    char Second = 0;
    char TwelveHour = 0;
    char ShowDesignator = 0;
    char AnyHour = 0;
    char ElapsedStyle = 0;
    // Numbers.
    char Sign = 0;
    char SignAfter = 0;
    char Grouping = 0;
    char NumMustFill = 0;
    char ZeroPad = 0;
    char TrimZeros = 0;
    char LimitIntegers = 0;
    char ShowCurrency = 0;
    char BlankZero = 0;
    char FloatFormat = 0;
};

// Reads `maskText` for `dataType` into `info`; the date picture takes its
// separators, order and designators from `locale`. A malformed mask raises
// "System" message 5 with the prefixed mask text, in the context of the
// owner's name (none without an owner); `info` is then undefined.
void BuildMaskInfo(const TComponent* owner, TQzMaskInfo& info, TQzDataType dataType, const String& maskText,
                   TQzDateYear dateYear, const TQzFormatLocale& locale);

inline bool IsNumberDataType(TQzDataType dataType) {
    return dataType == dtyInteger || dataType == dtyCurrency || dataType == dtyDouble;
}
inline bool IsTextDataType(TQzDataType dataType) { return dataType == dtyString || dataType == dtyMemo; }

// Digits of the first part of an elapsed time by style letter: z 1, x 2,
// c 3, v 4, b 5, p 6; 0 for no style.
Integer ElapsedDigits(char style);
// The mask has a day, month or year; a time part (hour, minute or second).
bool HasDateParts(const TQzMaskInfo& info);
bool HasTimeParts(const TQzMaskInfo& info);
