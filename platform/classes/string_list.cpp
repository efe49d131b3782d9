/*
 * Keeps a list of strings, each with an associated object, in two layers: general operations built
 * on a few virtual calls such as Get, InsertObject, Delete and Clear, and a vector that stores the
 * items. Text from lines, delimited text, streams or form files is taken apart, the list is
 * cleared and the pieces go in through Add; the way out reads the items back with Get and joins
 * them. Bulk operations raise the update count and lower it through a scope exit, so an exception
 * cannot leave it raised. The stored list makes each change between Changing and Changed, which
 * use that count to merge many changes into one pair of events.
 */
#include "platform/classes/string_list.h"

#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list.h"  // SortByExchange
#include "platform/rtl/safe_save.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

// TStrings is abstract, so only TStringList comes with a function that makes an instance.
QZ_DEFINE_CLASS(TStrings)
QZ_DEFINE_CLASS_EX(
    TStringList, [](TObject*) -> TObject* { return new TStringList; }, nullptr)

namespace {
[[noreturn]] void IndexError(Integer index) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

[[noreturn]] void SortedListError() { throw EStringListError("Operation not allowed on sorted list"); }

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise be
// negative and count as control characters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

// ---- TStrings ----

Integer TStrings::Add(const String& s) { return AddObject(s, nullptr); }

Integer TStrings::AddObject(const String& s, TObject* object) {
    // The count before the insertion is the new item's index. A descendant that sorts must
    // override this, because the item is put at the end here.
    const Integer index = Count();
    InsertObject(index, s, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // Counted first: adding a list to itself doubles it once.
    const Integer count = strings.Count();
    // AddObject is virtual, so a sorted target puts each string in its own place and applies its
    // own duplicate rule. Fewer than `count` items may be added.
    for (Integer i = 0; i < count; ++i) AddObject(strings.Get(i), strings.GetObject(i));
}

void TStrings::Assign(const TPersistent* source) {
    const auto* strings = dynamic_cast<const TStrings*>(source);
    if (!strings) {
        inherited::Assign(source);
        return;
    }
    // Without this check Clear would wipe the source before it is copied.
    if (strings == this) return;
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // Only the items are replaced. Delimiter, sorting and duplicate settings of the target stay,
    // so a sorted target may end up in another order than the source.
    Clear();
    AddStrings(*strings);
}

void TStrings::Insert(Integer index, const String& s) { InsertObject(index, s, nullptr); }

void TStrings::Exchange(Integer index1, Integer index2) {
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // The first item is copied out before Put overwrites it. Objects are set explicitly as well,
    // since Put leaves the object at its index in place.
    const String s1 = Get(index1);
    TObject* object1 = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s1);
    PutObject(index2, object1);
}

void TStrings::Move(Integer curIndex, Integer newIndex) {
    if (curIndex == newIndex) return;
    // Both indexes are checked before anything moves, so a bad one loses nothing.
    const String s = Get(curIndex);
    TObject* object = GetObject(curIndex);
    // Called only for its index check; the string is dropped.
    Get(newIndex);
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    Delete(curIndex);
    InsertObject(newIndex, s, object);
}

Integer TStrings::IndexOf(const String& s) const {
    for (Integer i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

Integer TStrings::IndexOfName(const String& name) const {
    // A linear search, even in a sorted list, and the first match wins. Items without '=' never
    // match; "Path=a=b" has the name "Path".
    for (Integer i = 0; i < Count(); ++i) {
        const String s = Get(i);
        const auto separator = s.find('=');
        if (separator != String::npos && CompareStrings(s.substr(0, separator), name) == 0) return i;
    }
    return -1;
}

bool TStrings::Equals(const TStrings& strings) const {
    if (Count() != strings.Count()) return false;
    // Compares exactly rather than through CompareStrings, so DefineProperties still writes a list
    // that differs from its ancestor only in case.
    for (Integer i = 0; i < Count(); ++i)
        if (Get(i) != strings.Get(i)) return false;
    return true;
}

void TStrings::BeginUpdate() {
    // SetUpdateState runs before the count goes up, so the count is unchanged if it throws.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // A surplus EndUpdate is ignored; a negative count would upset the next BeginUpdate.
    if (FUpdateCount == 0) return;
    // The count is already 0 when SetUpdateState runs, so a change made by an OnChange handler is
    // reported at once instead of being held back.
    if (--FUpdateCount == 0) SetUpdateState(false);
}

String TStrings::CommaText() const { return JoinDelimited(',', '"'); }

void TStrings::SetCommaText(const String& text) { SplitDelimited(text, ',', '"'); }

String TStrings::JoinDelimited(char delimiter, char quote) const {
    const Integer count = Count();
    // Otherwise a single empty item would come out as nothing at all.
    if (count == 1 && Get(0).empty()) return String(2, quote);
    // Empty items among several need no quotes: two of them come out as "," and SplitDelimited
    // reads that back as two.
    String result;
    for (Integer i = 0; i < count; ++i) {
        const String s = Get(i);
        bool needsQuotes = false;
        for (char c : s)
            if (IsBlankOrControl(c) || c == quote || c == delimiter) {
                needsQuotes = true;
                break;
            }
        if (i > 0) result += delimiter;
        result += needsQuotes ? AnsiQuotedStr(s, quote) : s;
    }
    return result;
}

void TStrings::SplitDelimited(const String& text, char delimiter, char quote) {
    const size_t length = text.size();
    size_t p = 0;
    const auto skipBlanks = [&] {
        while (p < length && IsBlankOrControl(text[p])) ++p;
    };
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    Clear();
    skipBlanks();
    // Blanks separate items just as the delimiter does: "a b,c" gives a, b and c. In "a,,b" the
    // second pass starts on a comma, takes an empty item and then steps over that comma, so the
    // loop moves on.
    while (p < length) {
        String item;
        if (text[p] == quote) {
            // A missing closing quote ends the item at the end of the text.
            for (++p; p < length; ++p) {
                if (text[p] != quote) {
                    item += text[p];
                } else if (p + 1 < length && text[p + 1] == quote) {
                    // A doubled quote stands for one: "a""b" in quotes gives a"b. The extra step
                    // skips the second quote, which would otherwise end the item.
                    item += quote;
                    ++p;
                } else {
                    ++p;
                    break;
                }
            }
        } else {
            const size_t start = p;
            while (p < length && !IsBlankOrControl(text[p]) && text[p] != delimiter) ++p;
            item = text.substr(start, p - start);
        }
        Add(item);
        skipBlanks();
        if (p < length && text[p] == delimiter) {
            // A delimiter at the very end announces one more, empty item: "a," gives a and an
            // empty string. The loop ends right after it and would not add that item itself.
            if (p + 1 == length) Add("");
            ++p;
            skipBlanks();
        }
    }
}

String TStrings::Names(Integer index) const {
    const String s = Get(index);
    const auto separator = s.find('=');
    return separator == String::npos ? String() : s.substr(0, separator);
}

String TStrings::ValueFromIndex(Integer index) const {
    const String s = Get(index);
    const auto separator = s.find('=');
    // Later '=' signs belong to the value: "a=b=c" gives "b=c".
    return separator == String::npos ? String() : s.substr(separator + 1);
}

String TStrings::Values(const String& name) const {
    const Integer index = IndexOfName(name);
    // A missing name and an empty value both read as the empty string; IndexOfName tells them
    // apart.
    return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValues(const String& name, const String& value) {
    const Integer index = IndexOfName(name);
    // Replacing goes through Put, which keeps the item's object but writes the name as the caller
    // spelled it: setting "Path" to 2 turns "path=1" into "Path=2". An empty value for an unknown
    // name does nothing.
    if (!value.empty()) {
        if (index < 0) Add(name + "=" + value);
        else Put(index, name + "=" + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

String TStrings::GetTextStr() const {
    String result;
    for (Integer i = 0; i < Count(); ++i) {
        result += Get(i);
        result += "\r\n";
    }
    return result;
}

void TStrings::SetTextStr(const String& text) {
    const size_t length = text.size();
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    Clear();
    size_t p = 0;
    while (p < length) {
        const size_t start = p;
        while (p < length && text[p] != '\r' && text[p] != '\n') ++p;
        Add(text.substr(start, p - start));
        // CR and then LF are each skipped at most once, so CR LF counts as one break while LF LF
        // leaves an empty line between: "a", CR LF, LF, "b" gives a, an empty string and b.
        if (p < length && text[p] == '\r') ++p;
        if (p < length && text[p] == '\n') ++p;
    }
}

void TStrings::Put(Integer index, const String& s) {
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    // The object must be read before Delete removes it together with the string. The update around
    // both steps makes them one change.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
}

int TStrings::CompareStrings(const String& s1, const String& s2) const { return AnsiCompareText(s1, s2); }

void TStrings::DefineProperties(TFiler& filer) {
    bool hasData = Count() > 0;
    // With no ancestor, or one that is not a list of strings, only emptiness decides.
    if (const auto* ancestor = dynamic_cast<const TStrings*>(filer.Ancestor())) hasData = hasData && !Equals(*ancestor);
    filer.DefineProperty(
        "Strings", [this](TReader& reader) { ReadData(reader); }, [this](TWriter& writer) { WriteData(writer); },
        hasData);
}

void TStrings::ReadData(TReader& reader) {
    reader.ReadListBegin();
    BeginUpdate();
    {
        // The inner block ends the update once the last string is in, and also when reading
        // throws.
        TScopeExit endUpdate([&] { EndUpdate(); });
        Clear();
        while (!reader.EndOfList()) Add(reader.ReadString());
    }
    reader.ReadListEnd();
}

void TStrings::WriteData(TWriter& writer) const {
    writer.WriteListBegin();
    // Only the strings are written; items read back have null objects.
    for (Integer i = 0; i < Count(); ++i) writer.WriteString(Get(i));
    writer.WriteListEnd();
}

void TStrings::LoadFromStream(TStream& stream) {
    const Int64 remaining = stream.Size() - stream.Position();
    String text;
    if (remaining > 0) {
        text.resize(static_cast<size_t>(remaining));
        // Cut down to the number of bytes Read reports, so a short read leaves no zero bytes at
        // the end. The list is not cleared until SetTextStr, so a failing read leaves it as it
        // was.
        text.resize(static_cast<size_t>(stream.Read(text.data(), remaining)));
    }
    SetTextStr(text);
}

void TStrings::SaveToStream(TStream& stream) const {
    const String text = GetTextStr();
    stream.WriteBuffer(text.data(), static_cast<Int64>(text.size()));
}

void TStrings::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const String& fileName) const {
    // SaveToStream is virtual, so a descendant's own format is used here too.
    WriteFileReplacing(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

// ---- TStringList ----

TStringList::~TStringList() {
    // No handler can be called from here on. The associated objects are not deleted: the list
    // holds plain pointers, and Delete and Clear drop them the same way.
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::CheckIndex(Integer index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

String TStringList::Get(Integer index) const {
    CheckIndex(index);
    return FList[index].FString;
}

TObject* TStringList::GetObject(Integer index) const {
    CheckIndex(index);
    return FList[index].FObject;
}

void TStringList::Put(Integer index, const String& s) {
    // A new string could break the order that Find depends on. PutObject has no such check,
    // because the order rests on the strings alone.
    if (FSorted) SortedListError();
    CheckIndex(index);
    Changing();
    FList[index].FString = s;
    Changed();
}

void TStringList::PutObject(Integer index, TObject* object) {
    CheckIndex(index);
    Changing();
    FList[index].FObject = object;
    Changed();
}

Integer TStringList::Add(const String& s) { return AddObject(s, nullptr); }

Integer TStringList::AddObject(const String& s, TObject* object) {
    Integer index = Count();
    // Find sets `index` even when it answers false: adding b to a, c gives 1. An unsorted list
    // keeps the end index and never checks for duplicates.
    if (FSorted && Find(s, index)) {
        // The given object is dropped too; the existing item keeps its own.
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::InsertObject(Integer index, const String& s, TObject* object) {
    if (FSorted) SortedListError();
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, object);
}

void TStringList::InsertItem(Integer index, const String& s, TObject* object) {
    // Checks neither index nor sorting; callers must pass 0 to Count(). AddObject comes here
    // directly because InsertObject refuses sorted lists.
    Changing();
    FList.insert(FList.begin() + index, TStringItem{s, object});
    Changed();
}

void TStringList::Delete(Integer index) {
    CheckIndex(index);
    Changing();
    FList.erase(FList.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list changes nothing and fires no events.
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Exchange(Integer index1, Integer index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::swap(FList[index1], FList[index2]);
    Changed();
}

void TStringList::Move(Integer curIndex, Integer newIndex) {
    if (FSorted) SortedListError();
    if (curIndex == newIndex) return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    Changing();
    // `newIndex` is the position after the removal: moving 0 to 2 in a, b, c, d first leaves b, c,
    // d and then gives b, c, a, d. The item is taken out first because erase destroys its slot.
    TStringItem item = std::move(FList[curIndex]);
    FList.erase(FList.begin() + curIndex);
    FList.insert(FList.begin() + newIndex, std::move(item));
    Changed();
}

Integer TStringList::IndexOf(const String& s) const {
    if (!FSorted) return inherited::IndexOf(s);
    Integer index;
    return Find(s, index) ? index : -1;
}

bool TStringList::Find(const String& s, Integer& index) const {
    // The lower bound: the first item not before s.
    Integer low = 0;
    Integer high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const Integer middle = low + (high - low) / 2;
        const int order = CompareStrings(FList[middle].FString, s);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            // The search goes on to the left after a match to reach the first of several equal
            // items. In a, b, b, c looking for b it meets index 1, then 0, and ends with `low` at
            // 1.
            if (order == 0) found = true;
        }
    }
    index = low;
    return found;
}

void TStringList::Sort() {
    if (FSorted || Count() < 2) return;
    Changing();
    SortByText();
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // A sorted list is left alone, since an order other than that of CompareStrings would mislead
    // Find.
    if (FSorted || Count() < 2) return;
    Changing();
    SortBy(compare);
    Changed();
}

void TStringList::SortBy(const TStringListSortCompare& compare) {
    // Comparison and swap both work on current positions. Whole items are swapped, so each object
    // stays with its string.
    SortByExchange(
        Count(), [&](Integer a, Integer b) { return compare(this, a, b); },
        [&](Integer a, Integer b) { std::swap(FList[a], FList[b]); });
}

void TStringList::SortByText() {
    SortBy([](TStringList* list, Integer a, Integer b) {
        return list->CompareStrings(list->FList[a].FString, list->FList[b].FString);
    });
}

void TStringList::SetSorted(bool value) {
    if (value == FSorted) return;
    // Sort must run before the flag is set, as it returns at once on a sorted list. Duplicates
    // already present stay, whatever Duplicates says; turning sorting off keeps the current order.
    if (value) Sort();
    FSorted = value;
}

// By the locale, ignoring case.
int TStringList::CompareStrings(const String& s1, const String& s2) const { return AnsiCompareText(s1, s2); }

void TStringList::Changing() {
    if (UpdateCount() > 0) {
        // Inside an update only the first change is announced. Callers come here before touching
        // FList, so an exception from OnChanging stops that change.
        if (FChangingInUpdate) return;
        FChangingInUpdate = true;
    }
    if (OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating) return;
    // Both flags are reset before OnChange is called, so a handler that starts an update of its
    // own begins with a clean state.
    FChangingInUpdate = false;
    if (!FChangedInUpdate) return;
    FChangedInUpdate = false;
    if (OnChange) OnChange(this);
}
