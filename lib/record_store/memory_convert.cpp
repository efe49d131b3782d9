// Reading and writing field values with conversion between the data types.
// Text conversions are the invariant ones, so stored values read the same
// under every locale.
#include <string_view>

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "lib/record_store/memory_field.h"
#include "lib/record_store/memory_slot.h"
#include "lib/record_store/memory_text.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/streams.h"

using namespace qz_memory_detail;

namespace {

// Moves a field's value between its 8-byte slot and the type a caller asks for, by a switch on the
// field's data type in each direction. Readers refuse object fields, fetch the record and convert
// what the slot holds; setters convert first and then store the number, text or stream together
// with the null flag. Currency is kept as a scaled Int64 and goes through floating point only when
// the other side is not Currency. The Variant pair builds on the same slots: reading tests the
// null flag first, writing hands over to the typed setters.
constexpr Extended CurrencyScale = 10000;

[[noreturn]] void RaiseInvalidDataType() { throw Exception("Invalid DataType"); }

// Scales before rounding, so four decimals survive: 12.5 becomes 125000, and digits past the
// fourth are rounded away.
Int64 ScaledCurrency(Extended amount) { return Round(amount * CurrencyScale); }
Extended CurrencyAmount(Int64 scaled) { return static_cast<Extended>(scaled) / CurrencyScale; }

// Takes the bytes from the start of the stream's memory, so the stream's position neither matters
// nor moves. A missing or empty stream gives an empty text.
String TextOfStream(const TMemoryStream* stream) {
    if (!stream || stream->Size() == 0) return {};
    return String(static_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size()));
}

}  // namespace

// ---- reading -----------------------------------------------------------------
// An empty text reads as zero, as a Null slot does.

Int64 TQzCustomMemoryField::AsLargeInt() const {
    // An object field also has a data type, dtyInteger, so without this check the switch would
    // hand out its pointer as a number.
    CheckValueField();
    const Byte* record = Record();
    switch (FDataType) {
        case dtyInteger: return ReadSlot<Int64>(record, FOffset);
        // The integer division drops the decimals toward zero: 129999 (12.9999) reads as 12 and
        // -129999 as -12.
        case dtyCurrency: return ReadSlot<Int64>(record, FOffset) / Currency::Scale;
        case dtyDouble:
        // The fraction is cut, not rounded: 2.9 reads as 2, and a date keeps its day count without
        // the time.
        case dtyDateTime: return Trunc(ReadSlot<double>(record, FOffset));
        case dtyString: {
            const std::string_view text = TextOf(ReadSlotPointer<void>(record, FOffset));
            return text.empty() ? 0 : StrToInt64(String(text));
        }
        case dtyBinary:
        case dtyMemo: break;
    }
    // Binary and Memo leave the switch by break and end here, whether the slot is Null or not.
    RaiseInvalidDataType();
}

Int64 TQzCustomMemoryField::AsCurrency() const {
    CheckValueField();
    const Byte* record = Record();
    switch (FDataType) {
        case dtyInteger: return ScaledCurrency(ReadSlot<Int64>(record, FOffset));
        // The slot already holds the scaled amount, so it passes unchanged; an Integer 3 in the
        // case above has to become 30000 first.
        case dtyCurrency: return ReadSlot<Int64>(record, FOffset);
        case dtyDouble:
        case dtyDateTime: return ScaledCurrency(ReadSlot<double>(record, FOffset));
        case dtyString: {
            const std::string_view text = TextOf(ReadSlotPointer<void>(record, FOffset));
            return text.empty() ? 0 : ScaledCurrency(StrToFloatInvariant(String(text)));
        }
        case dtyBinary:
        case dtyMemo: break;
    }
    RaiseInvalidDataType();
}

double TQzCustomMemoryField::AsFloat() const {
    CheckValueField();
    const Byte* record = Record();
    switch (FDataType) {
        case dtyInteger: return static_cast<double>(ReadSlot<Int64>(record, FOffset));
        // Undoes the scaling: a slot of 125000 reads as 12.5.
        case dtyCurrency: return static_cast<double>(CurrencyAmount(ReadSlot<Int64>(record, FOffset)));
        case dtyDouble:
        case dtyDateTime: return ReadSlot<double>(record, FOffset);
        case dtyString: {
            const std::string_view text = TextOf(ReadSlotPointer<void>(record, FOffset));
            return text.empty() ? 0.0 : static_cast<double>(StrToFloatInvariant(String(text)));
        }
        case dtyBinary:
        case dtyMemo: break;
    }
    RaiseInvalidDataType();
}

TDateTime TQzCustomMemoryField::AsDateTime() const {
    // A text has to be parsed as a date here, because AsFloat would parse the same text as a plain
    // number. Object fields fall through to AsFloat, whose check raises.
    if (FDataType == dtyString && !FIsObject) {
        const std::string_view text = TextOf(ReadSlotPointer<void>(Record(), FOffset));
        return text.empty() ? 0.0 : StrToDateTimeInvariant(String(text));
    }
    return AsFloat();
}

String TQzCustomMemoryField::AsString() const {
    CheckValueField();
    // Comes before the null test, so a Binary field raises even when it is Null.
    if (FDataType == dtyBinary) RaiseInvalidDataType();
    const Byte* record = Record();
    // The flag has to decide here: a cleared number slot holds 0 and would otherwise come out as
    // "0" instead of an empty text.
    if (SlotIsNull(record, FOffset)) return {};
    switch (FDataType) {
        case dtyInteger: return IntToStr(ReadSlot<Int64>(record, FOffset));
        case dtyCurrency: return FloatToStrInvariant(CurrencyAmount(ReadSlot<Int64>(record, FOffset)));
        case dtyDouble: return FloatToStrInvariant(ReadSlot<double>(record, FOffset));
        case dtyDateTime: return DateTimeToStrInvariant(ReadSlot<double>(record, FOffset));
        case dtyString: return String(TextOf(ReadSlotPointer<void>(record, FOffset)));
        case dtyMemo: return TextOfStream(ReadSlotPointer<TMemoryStream>(record, FOffset));
        case dtyBinary: break;
    }
    RaiseInvalidDataType();
}

Variant TQzCustomMemoryField::Value() const {
    CheckValueField();
    if (FDataType == dtyBinary) RaiseInvalidDataType();
    const Byte* record = Record();
    // Same order as in AsString: Binary raises first, then the flag separates Null from a stored 0
    // or empty text.
    if (SlotIsNull(record, FOffset)) return Null();
    switch (FDataType) {
        case dtyInteger: return Variant(ReadSlot<Int64>(record, FOffset));
        // Built from the raw scaled amount, so no decimal is lost on a way through floating point.
        case dtyCurrency: return Variant(Currency::FromRaw(ReadSlot<Int64>(record, FOffset)));
        case dtyDouble: return Variant(ReadSlot<double>(record, FOffset));
        case dtyDateTime: return VarFromDateTime(ReadSlot<double>(record, FOffset));
        case dtyString:
        case dtyMemo: return Variant(AsString());
        case dtyBinary: break;
    }
    RaiseInvalidDataType();
}

// ---- writing -----------------------------------------------------------------
// Each setter works out the new slot content before it touches the record, so
// a conversion that raises leaves the record as it was.

namespace {

// Number slots own nothing, so the old content is overwritten without freeing. The argument's type
// picks the overload and with it the bit pattern that lands in the slot, so it must match the
// field's type.
void StoreNumber(Byte* record, int offset, Int64 value) {
    WriteSlot(record, offset, value);
    SetSlotFlag(record, offset, true);
}

void StoreNumber(Byte* record, int offset, double value) {
    WriteSlot(record, offset, value);
    SetSlotFlag(record, offset, true);
}

}  // namespace

void TQzCustomMemoryField::SetAsLargeInt(Int64 value) {
    CheckValueField();
    Byte* record = Record();
    switch (FDataType) {
        case dtyInteger: return StoreNumber(record, FOffset, value);
        case dtyCurrency: return StoreNumber(record, FOffset, ScaledCurrency(value));
        case dtyDouble:
        // The cast is needed to reach the double overload. Without it the Int64 bits would go into
        // a slot that is read as a double, and a stored 1 would read back as about 4.9e-324.
        case dtyDateTime: return StoreNumber(record, FOffset, static_cast<double>(value));
        case dtyString: return StoreText(record, IntToStr(value));
        case dtyBinary:
        case dtyMemo: break;
    }
    RaiseInvalidDataType();
}

void TQzCustomMemoryField::SetAsCurrency(Int64 value) {
    CheckValueField();
    Byte* record = Record();
    switch (FDataType) {
        // Cuts the decimals toward zero as AsLargeInt does: 129999 is stored as 12.
        case dtyInteger: return StoreNumber(record, FOffset, value / Currency::Scale);
        case dtyCurrency: return StoreNumber(record, FOffset, value);
        case dtyDouble:
        case dtyDateTime: return StoreNumber(record, FOffset, static_cast<double>(CurrencyAmount(value)));
        case dtyString: return StoreText(record, FloatToStrInvariant(CurrencyAmount(value)));
        case dtyBinary:
        case dtyMemo: break;
    }
    RaiseInvalidDataType();
}

void TQzCustomMemoryField::SetAsFloat(double value) {
    CheckValueField();
    Byte* record = Record();
    switch (FDataType) {
        // Trunc gives a whole number for the Int64 overload: 2.9 is stored as 2 and -2.9 as -2.
        case dtyInteger: return StoreNumber(record, FOffset, Trunc(value));
        case dtyCurrency: return StoreNumber(record, FOffset, ScaledCurrency(value));
        case dtyDouble:
        case dtyDateTime: return StoreNumber(record, FOffset, value);
        case dtyString: return StoreText(record, FloatToStrInvariant(value));
        case dtyBinary:
        case dtyMemo: break;
    }
    RaiseInvalidDataType();
}

void TQzCustomMemoryField::SetAsDateTime(TDateTime value) {
    // Only a text field needs its own path, to hold a readable date instead of the day number
    // SetAsFloat would write. Other types take the number: an Integer field given 1.75 stores 1.
    if (FDataType == dtyString && !FIsObject) return StoreText(Record(), DateTimeToStrInvariant(value));
    SetAsFloat(value);
}

void TQzCustomMemoryField::SetAsString(const String& value) {
    CheckValueField();
    Byte* record = Record();
    switch (FDataType) {
        // Unlike the readers, this setter has no special case for an empty text: it goes to the
        // conversion as it is.
        case dtyInteger: return StoreNumber(record, FOffset, StrToInt64(value));
        case dtyCurrency: return StoreNumber(record, FOffset, ScaledCurrency(StrToFloatInvariant(value)));
        case dtyDouble: return StoreNumber(record, FOffset, static_cast<double>(StrToFloatInvariant(value)));
        case dtyDateTime: return StoreNumber(record, FOffset, StrToDateTimeInvariant(value));
        case dtyString: return StoreText(record, value);
        case dtyMemo: {
            // The stream is filled while the local pointer still owns it, so a failing write frees
            // it and leaves the old one in the record. Ownership passes to the record only with
            // release.
            auto stream = std::make_unique<TMemoryStream>();
            stream->WriteBuffer(value.data(), static_cast<Int64>(value.size()));
            stream->SetPosition(0);
            StoreStream(record, stream.release());
            return;
        }
        case dtyBinary: break;
    }
    RaiseInvalidDataType();
}

void TQzCustomMemoryField::SetValue(const Variant& value) {
    // Must precede the Null branch, since Clear accepts object fields and would drop their
    // reference instead of raising.
    CheckValueField();
    // Null clears a field of any value type, Binary included; any other value for a Binary field
    // raises at the end.
    if (VarIsNull(value)) return Clear();
    switch (FDataType) {
        case dtyInteger: {
            // A blank text converts to Null rather than to a number.
            const Variant converted = VarToDataType(value, dtyInteger);
            if (VarIsNull(converted)) return Clear();
            return SetAsLargeInt(converted.AsInt64());
        }
        // Raw is the scaled Int64 that SetAsCurrency expects, so a Currency field gets the amount
        // without rounding a second time.
        case dtyCurrency: return SetAsCurrency(value.AsCurrency().Raw());
        case dtyDouble: return SetAsFloat(value.AsDouble());
        case dtyDateTime: return SetAsDateTime(value.AsDateTime());
        case dtyString:
        // Memo goes through the text type too, and SetAsString then decides between a text slot
        // and a stream.
        case dtyMemo: return SetAsString(VarToDataType(value, dtyString).AsString());
        case dtyBinary: break;
    }
    RaiseInvalidDataType();
}
