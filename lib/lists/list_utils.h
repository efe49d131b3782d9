#pragma once
// Small routines of the list and bar controls: ruler units, file sizes as
// text, the steps of a sliding animation, and lists of the values of an
// enumerated published property.
#include <vector>

#include "platform/classes/type_names.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TQzCustomComboBox;
class TQzCustomListBox;
class TQzItems;
class TStrings;

enum TQzUnit { ruuCentimeter, ruuMillimeter, ruuInch, ruuPixel };
QZ_ENUM_NAMES(TQzUnit, ruuCentimeter, ruuMillimeter, ruuInch, ruuPixel)

Extended UnitsPerMillimetre(TQzUnit unit);
Extended ConvertUnits(TQzUnit fromUnit, TQzUnit toUnit, Extended value);
// Zoom in percent; 0 counts as 100.
Extended PixelsToRulerUnits(Integer pixels, TQzUnit toUnit, Integer zoom, Extended start);

// "1023 Bytes", "1.5 KB", "3 MB": one decimal at most, "," as the decimal
// separator with commaDecimal. The separators are the call's own, so a
// thread never sees another's.
String FileSizeText(Int64 size, bool commaDecimal);

enum TQzAniSeqStyle { assLineal, assIncrementalAcc, assIncrementalDes, assExponentialAcc, assExponentialDes };
QZ_ENUM_NAMES(TQzAniSeqStyle, assLineal, assIncrementalAcc, assIncrementalDes, assExponentialAcc, assExponentialDes)

// The steps of a sliding animation, handed out one by one; a caller may stop
// it early.
struct TQzAniSeq {
    TQzAniSeqStyle Style = assLineal;
    Integer Duration = 0;  // ms in all
    std::vector<Integer> Steps;
    Integer Index = 0;
    bool Stopped = false;
    Integer Count() const { return Integer(Steps.size()); }
};
void InitAnimationSteps(TQzAniSeq& seq, Integer distance, Integer duration, TQzAniSeqStyle style);
// False once stopped or when every step was handed out.
bool NextAnimationStep(TQzAniSeq& seq, Integer& step);
// Sleeps the duration's share of one step, unless stopped.
void WaitAnimationStep(TQzAniSeq& seq);

// The value names of an enumerated published property of the class, in
// ordinal order; raises when the class has no such property.
void EnumNamesToList(TStrings& list, TClass classType, const String& propName);
// Appends one item per value (Value the ordinal, Description the name).
void AddEnumChoices(TQzItems& items, TClass classType, const String& propName);
// AddEnumChoices into the list's items, then Value := current.
void FillEnumChoices(TQzCustomListBox& list, TClass classType, const String& propName, Integer current);
void FillEnumChoices(TQzCustomComboBox& combo, TClass classType, const String& propName, Integer current);
