/*
 * Conversions and small calculations for list controls. Lengths pass through millimetres on their
 * way from one unit to another, and file sizes are scaled in steps of 1024. An animation is
 * planned in one go by InitAnimationSteps, which splits a distance into steps whose sum is exactly
 * that distance; the caller then alternates NextAnimationStep and WaitAnimationStep on the same
 * TQzAniSeq, whose Index holds the position. The enumeration routines read a property's type
 * information and turn its values into names or items.
 */
#include "lib/lists/list_utils.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/values/rounding.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/scope_exit.h"

// ---------------------------------------------------------------- units

Extended UnitsPerMillimetre(TQzUnit unit) {
    switch (unit) {
        case ruuCentimeter: return 0.1;
        case ruuMillimeter: return 1;
        case ruuInch: return 1 / 25.4;
        case ruuPixel: return Screen->PixelsPerInch() / 25.4;
    }
    // A value outside the enumeration counts as millimetres, so the result is still fit to divide
    // by.
    return 1;
}

Extended ConvertUnits(TQzUnit fromUnit, TQzUnit toUnit, Extended value) {
    // The division gives millimetres, the multiplication the target unit: 2 inches are 50.8 mm,
    // then 5.08 cm.
    return value / UnitsPerMillimetre(fromUnit) * UnitsPerMillimetre(toUnit);
}

Extended PixelsToRulerUnits(Integer pixels, TQzUnit toUnit, Integer zoom, Extended start) {
    if (zoom == 0) zoom = 100;
    // A higher zoom makes each pixel stand for less: at 96 pixels per inch, 192 pixels are 5.08
    // cm, at zoom 200 half of that, 2.54, and with a start of 1 the result is 3.54.
    return start + ConvertUnits(ruuPixel, toUnit, pixels) * 100 / zoom;
}

// ---------------------------------------------------------------- file sizes

String FileSizeText(Int64 size, bool commaDecimal) {
    constexpr Int64 Kilo = 1024, Mega = 1024 * 1024;
    Extended number = Extended(size);
    const char* suffix = " Bytes";
    // The unit is chosen from the unrounded size, the largest first. 1536 becomes 1.5 KB; anything
    // below 1024 stays in bytes.
    if (size >= Mega) {
        number /= Mega;
        suffix = " MB";
    } else if (size >= Kilo) {
        number /= Kilo;
        suffix = " KB";
    }
    TFormatSettings settings;
    settings.DecimalSeparator = commaDecimal ? ',' : '.';
    settings.ThousandSeparator = commaDecimal ? '.' : ',';
    return FloatToStr(RoundDecimals(1, number), settings) + suffix;
}

// ---------------------------------------------------------------- animation steps

namespace {

// Up to 20 units go in steps of 1. A longer distance takes exactly 20 steps, the remainder spread
// over the first ones: 47 gives 7 steps of 3 and 13 of 2.
void AppendLinealSteps(std::vector<Integer>& steps, Integer distance) {
    if (distance <= 20) {
        steps.assign(size_t(distance), 1);
        return;
    }
    for (Integer i = 0; i < 20; ++i) steps.push_back(distance / 20 + (i < distance % 20 ? 1 : 0));
}

void AppendIncrementalSteps(std::vector<Integer>& steps, Integer distance) {
    Integer sum = 0;
    for (double counter = 1.0; sum < distance; counter += 1.0) {
        const Integer step = Integer(std::lround(counter));
        steps.push_back(step);
        sum += step;
    }
    // The last step is cut by the overshoot. For 12 the steps 1, 2, 3, 4, 5 add up to 15, so the 5
    // becomes 2. It stays at least 1, because the sum before it was still below the distance.
    steps.back() -= sum - distance;
}

void AppendExponentialSteps(std::vector<Integer>& steps, Integer distance) {
    Integer sum = 0, value = distance;
    while (sum < distance) {
        // Halving alone would reach 0 and the loop would not end, hence the floor of 2. A distance
        // of 100 gives 50, 25, 12, 6, 3, 2, 2.
        value = std::max<Integer>(value / 2, 2);
        steps.push_back(value);
        sum += value;
    }
    steps.back() = distance - (sum - steps.back());
}

// Incremental steps are stored growing and exponential ones shrinking, so one style of each pair
// is read backwards.
bool StepsFromTheEnd(TQzAniSeqStyle style) { return style == assIncrementalDes || style == assExponentialAcc; }

}  // namespace

void InitAnimationSteps(TQzAniSeq& seq, Integer distance, Integer duration, TQzAniSeqStyle style) {
    // The reset also clears Index and Stopped, so a used sequence can be planned again.
    seq = TQzAniSeq{};
    seq.Style = style;
    seq.Duration = duration;
    // Without steps NextAnimationStep answers false at once and WaitAnimationStep does not sleep.
    // The step builders rely on a positive distance, as they touch the last step.
    if (distance <= 0) return;
    switch (style) {
        case assLineal: AppendLinealSteps(seq.Steps, distance); break;
        case assIncrementalAcc:
        case assIncrementalDes: AppendIncrementalSteps(seq.Steps, distance); break;
        case assExponentialAcc:
        case assExponentialDes: AppendExponentialSteps(seq.Steps, distance); break;
    }
}

bool NextAnimationStep(TQzAniSeq& seq, Integer& step) {
    if (seq.Stopped || seq.Index >= seq.Count()) return false;
    step = seq.Steps[size_t(StepsFromTheEnd(seq.Style) ? seq.Count() - seq.Index - 1 : seq.Index)];
    ++seq.Index;
    return true;
}

void WaitAnimationStep(TQzAniSeq& seq) {
    if (seq.Stopped || seq.Count() == 0) return;
    // The total is shared evenly, whatever the step sizes: 200 ms over 20 steps is 10 ms each, and
    // never less than 1 ms. The calling thread is blocked meanwhile.
    const auto ms = std::max<long>(1, std::lround(double(seq.Duration) / seq.Count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---------------------------------------------------------------- enumerations

namespace {

const TEnumInfo& EnumOfProperty(TClass classType, const String& propName) {
    const TPropInfo* info = GetPropInfo(classType, propName);
    if (!info || info->Kind() != tkEnumeration || !info->EnumType())
        throw EPropertyError("Property " + propName + " is not an enumeration");
    return *info->EnumType();
}

}  // namespace

void EnumNamesToList(TStrings& list, TClass classType, const String& propName) {
    const TEnumInfo& info = EnumOfProperty(classType, propName);
    for (int value = info.MinValue(); value <= info.MaxValue(); ++value) list.Add(GetEnumName(info, value));
}

void AddEnumChoices(TQzItems& items, TClass classType, const String& propName) {
    // Looked up before the update begins, so a wrong property name raises with the items
    // untouched.
    const TEnumInfo& info = EnumOfProperty(classType, propName);
    items.BeginUpdate();
    {
        const TScopeExit restore([&] { items.EndUpdate(); });
        for (int value = info.MinValue(); value <= info.MaxValue(); ++value) {
            TQzItem* item = items.Add();
            item->SetValue(IntToStr(value));
            item->SetDescription(GetEnumName(info, value));
        }
    }
}

void FillEnumChoices(TQzCustomListBox& list, TClass classType, const String& propName, Integer current) {
    // The items are appended, not replaced, so filling the same list twice doubles them. The
    // current value is given as ordinal text, the form AddEnumChoices stores in each Value.
    AddEnumChoices(*list.Items(), classType, propName);
    list.SetValue(IntToStr(current));
}

void FillEnumChoices(TQzCustomComboBox& combo, TClass classType, const String& propName, Integer current) {
    AddEnumChoices(*combo.Items(), classType, propName);
    combo.SetValue(IntToStr(current));
}
