/*
 * Holds the value nodes of a variables package and moves whole node lists to and from a stream. A
 * node has one field per value type and FValueType tells which one counts; getters convert from
 * it, while setters change the type first and then store. Changes are reported to the package
 * through Changed, except during reading, which fills the fields directly. ReadVarsNodes and
 * WriteVarsNodes mirror each other and must be altered together.
 */
#include "lib/foundation/packages/variables_tree.h"

#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TQzPkgVarsItem)

namespace {

// The markers of the file's node lists.
constexpr Integer EndOfList = 0;
constexpr Integer NodeAlone = 1;
constexpr Integer NodeWithChildren = 2;

bool IsPathDelimiter(char c) { return c == '/' || c == '\\'; }

}  // namespace

// Does not report a change; ForcePath does so once the node is linked.
TQzPkgVarsItem::TQzPkgVarsItem(TQzPkgVars* package, TQzPkgVarsItem* parent, TQzPkgVarType valueType, const String& name)
    : FPackage(package), FName(name), FParent(parent), FValueType(valueType) {}

TQzPkgVarsItem::~TQzPkgVarsItem() {
    std::vector<std::unique_ptr<TQzPkgVarsItem>> pending;
    if (FFirstChild) pending.push_back(std::move(FFirstChild));
    if (FNext) pending.push_back(std::move(FNext));
    while (!pending.empty()) {
        // Both links are moved out before the item dies, so its own destructor finds nothing to
        // free and the nesting stays one level deep whatever the shape of the tree.
        std::unique_ptr<TQzPkgVarsItem> item = std::move(pending.back());
        pending.pop_back();
        if (item->FFirstChild) pending.push_back(std::move(item->FFirstChild));
        if (item->FNext) pending.push_back(std::move(item->FNext));
    }
}

void TQzPkgVarsItem::Changed() {
    if (FPackage) FPackage->Changed();
}

// Clears the fields of all types, so no old value can reappear after a later type change.
void TQzPkgVarsItem::ResetValue() {
    FBoolean = false;
    FInteger = 0;
    FFloat = 0;
    FString.clear();
}

void TQzPkgVarsItem::ClearValue() {
    ResetValue();
    Changed();
}

void TQzPkgVarsItem::SetValueType(TQzPkgVarType value) {
    // The early return keeps value and children. ForcePath depends on it: writing "A/B" sets A to
    // Folder again, and A's other children must survive.
    if (value == FValueType) return;
    ClearValue();
    if (FValueType == pvtFolder && FFirstChild) {
        // Frees the first child and, through its chain, all its siblings and their subtrees.
        FFirstChild.reset();
        Changed();
    }
    FValueType = value;
}

// Numbers are True above zero, so -1 is False. A Float of 0.5 is True here although AsInteger
// gives 0 for it.
bool TQzPkgVarsItem::AsBoolean() const {
    switch (FValueType) {
        case pvtBoolean: return FBoolean;
        case pvtInteger: return FInteger > 0;
        case pvtFloat: return FFloat > 0;
        case pvtString: return SameText(FString, "True");
        case pvtFolder: break;
    }
    return false;
}

Integer TQzPkgVarsItem::AsInteger() const {
    switch (FValueType) {
        case pvtBoolean: return FBoolean ? 1 : 0;
        case pvtInteger: return FInteger;
        case pvtFloat: {
            const Int64 whole = Trunc(FFloat);
            // The range is tested in 64 bits, before narrowing: 2147483647.9 truncates to
            // 2147483647 and passes, 2147483648 raises.
            if (whole < INT32_MIN || whole > INT32_MAX) throw ERangeError("Range check error");
            return static_cast<Integer>(whole);
        }
        // Text that is no number raises through ReadInteger too; the default there covers a
        // missing path alone.
        case pvtString: return StrToInt(FString);
        case pvtFolder: break;
    }
    return 0;
}

Extended TQzPkgVarsItem::AsFloat() const {
    switch (FValueType) {
        case pvtBoolean: return FBoolean ? 1 : 0;
        case pvtInteger: return FInteger;
        case pvtFloat: return FFloat;
        case pvtString: return StrToFloat(FString);
        case pvtFolder: break;
    }
    return 0;
}

String TQzPkgVarsItem::AsString() const {
    switch (FValueType) {
        // AsBoolean recognises this text, so a Boolean stored as its string reads back the same.
        case pvtBoolean: return FBoolean ? "True" : "False";
        case pvtInteger: return IntToStr(FInteger);
        case pvtFloat: return FloatToStr(FFloat);
        case pvtString: return FString;
        case pvtFolder: break;
    }
    return String();
}

void TQzPkgVarsItem::SetAsBoolean(bool value) {
    // Must come before the assignment, since a type change clears the value fields; the other
    // setters follow the same order.
    SetValueType(pvtBoolean);
    FBoolean = value;
    Changed();
}

void TQzPkgVarsItem::SetAsInteger(Integer value) {
    SetValueType(pvtInteger);
    FInteger = value;
    Changed();
}

void TQzPkgVarsItem::SetAsFloat(Extended value) {
    SetValueType(pvtFloat);
    FFloat = value;
    Changed();
}

void TQzPkgVarsItem::SetAsString(const String& value) {
    SetValueType(pvtString);
    FString = value;
    Changed();
}

std::vector<String> SplitVarsPath(const String& path) {
    std::vector<String> elements;
    String element;
    for (const char c : path) {
        if (!IsPathDelimiter(c)) {
            element += c;
            continue;
        }
        elements.push_back(std::move(element));
        // A moved-from string has no specified content, so it is cleared before the next element
        // is gathered.
        element.clear();
    }
    // "Forms/Main/" gives Forms and Main, "/A" gives an empty element and A, and an empty path
    // gives one empty element.
    if (path.empty() || !IsPathDelimiter(path.back())) elements.push_back(std::move(element));
    return elements;
}

std::unique_ptr<TQzPkgVarsItem> ReadVarsNodes(TReader& reader, TQzPkgVars* package) {
    // One level per open node list: the parent of its nodes and the slot the
    // next node of the list goes into. A stack rather than recursion, since
    // the file decides how deep the lists nest.
    struct TLevel {
        TQzPkgVarsItem* Parent;
        std::unique_ptr<TQzPkgVarsItem>* Tail;
    };
    std::unique_ptr<TQzPkgVarsItem> first;
    std::vector<TLevel> levels{{nullptr, &first}};
    while (!levels.empty()) {
        const Integer marker = reader.ReadInteger();
        if (marker == EndOfList) {
            // Closing the top-level list empties the stack and so ends the loop.
            levels.pop_back();
            continue;
        }
        const String name = reader.ReadString();
        const Integer type = reader.ReadInteger();
        // The type is one byte: a type this reader does not know is kept as
        // it is (it carries no value) so that saving writes it back, but one
        // that no byte holds can only be damage.
        if (type < 0 || type > 0xFF) throw EReadError("Stream read error");
        const auto valueType = static_cast<TQzPkgVarType>(type);
        // This reference is valid until the push_back below, which may move the levels; it must
        // not be used after that.
        TLevel& level = levels.back();
        auto item = std::make_unique<TQzPkgVarsItem>(package, level.Parent, valueType, name);
        // Sets the fields without Changed; ReadData reports once when the whole tree is in place.
        switch (valueType) {
            case pvtBoolean: item->FBoolean = reader.ReadBoolean(); break;
            case pvtInteger: item->FInteger = reader.ReadInteger(); break;
            case pvtFloat: item->FFloat = reader.ReadFloat(); break;
            case pvtString: item->FString = reader.ReadString(); break;
            case pvtFolder: break;
        }
        TQzPkgVarsItem* node = item.get();
        *level.Tail = std::move(item);
        // The next node of this list goes behind this one. The slot lies inside the heap node, so
        // it stays put when the stack grows.
        level.Tail = &node->FNext;
        // For 2 A, 1 B, 0, 1 C, 0 the level of A's children opens after A and takes B, the first 0
        // closes it, C follows A, and the last 0 ends the list.
        if (marker == NodeWithChildren) levels.push_back({node, &node->FFirstChild});
    }
    return first;
}

void WriteVarsNodes(TWriter& writer, const TQzPkgVarsItem* first) {
    // The nodes still to write after each open child list, in place of recursion.
    std::vector<const TQzPkgVarsItem*> resume;
    const TQzPkgVarsItem* node = first;
    for (;;) {
        while (node) {
            writer.WriteInteger(node->FirstChild() ? NodeWithChildren : NodeAlone);
            WriteStringValue(writer, node->Name());
            writer.WriteInteger(static_cast<Integer>(node->ValueType()));
            // A type outside the five writes no value, just as the reader expects none.
            switch (node->ValueType()) {
                case pvtBoolean: writer.WriteBoolean(node->AsBoolean()); break;
                case pvtInteger: writer.WriteInteger(node->AsInteger()); break;
                case pvtFloat: writer.WriteFloat(node->AsFloat()); break;
                case pvtString: WriteStringValue(writer, node->AsString()); break;
                case pvtFolder: break;
            }
            if (node->FirstChild()) {
                // The sibling may be null, and is pushed all the same: each open list needs an
                // entry so that its own end marker gets written.
                resume.push_back(node->Next());
                node = node->FirstChild();
            } else {
                node = node->Next();
            }
        }
        // Reached at the end of a chain, or at once for an empty tree, which is stored as a single
        // 0.
        writer.WriteInteger(EndOfList);
        if (resume.empty()) break;
        node = resume.back();
        resume.pop_back();
    }
}
