#pragma once
// The nodes of a variables package: a tree of named, typed values. Siblings
// form a chain; a node owns its first child and the sibling after it.
#include <memory>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TQzPkgVars;
class TReader;
class TWriter;

// The type of a node, one byte in memory and in the file. A file may hold
// other values than these five; such a node carries no value.
enum TQzPkgVarType : Byte { pvtBoolean, pvtInteger, pvtFloat, pvtString, pvtFolder };

class TQzPkgVarsItem : public TObject {
    QZ_OBJECT(TQzPkgVarsItem, TObject)
public:
    // The value is cleared; linking the node into a chain is the caller's work.
    TQzPkgVarsItem(TQzPkgVars* package, TQzPkgVarsItem* parent, TQzPkgVarType valueType, const String& name);
    // Frees the node's children and the rest of its chain without recursion,
    // so that a deep or long tree read from a file cannot exhaust the stack.
    ~TQzPkgVarsItem() override;

    TQzPkgVars* Package() const { return FPackage; }
    // As written in the path, not trimmed; compared ignoring case by the locale.
    const String& Name() const { return FName; }
    TQzPkgVarsItem* Parent() const { return FParent; }
    TQzPkgVarsItem* Next() const { return FNext.get(); }
    TQzPkgVarsItem* FirstChild() const { return FFirstChild.get(); }

    TQzPkgVarType ValueType() const { return FValueType; }
    // Another type clears the value; a Folder that takes a value type loses
    // its children.
    void SetValueType(TQzPkgVarType value);
    void ClearValue();

    // The stored value converted to the getter's type. A Float converts to an
    // Integer toward zero (beyond 32 bits raises ERangeError); a String
    // converts with StrToInt and StrToFloat, raising on invalid text, and is
    // True only when it is "True" in any letter case. A Folder gives False, 0
    // or an empty text.
    bool AsBoolean() const;
    Integer AsInteger() const;
    Extended AsFloat() const;
    String AsString() const;
    // Each makes the node a leaf of the setter's type, then stores the value.
    void SetAsBoolean(bool value);
    void SetAsInteger(Integer value);
    void SetAsFloat(Extended value);
    void SetAsString(const String& value);

private:
    friend class TQzPkgVars;
    friend std::unique_ptr<TQzPkgVarsItem> ReadVarsNodes(TReader& reader, TQzPkgVars* package);

    void Changed();
    void ResetValue();

    TQzPkgVars* FPackage;
    String FName;
    TQzPkgVarsItem* FParent;
    std::unique_ptr<TQzPkgVarsItem> FNext;
    std::unique_ptr<TQzPkgVarsItem> FFirstChild;
    TQzPkgVarType FValueType;
    bool FBoolean = false;
    Integer FInteger = 0;
    Extended FFloat = 0;
    String FString;
};

// The elements of a path: cut at every '/' and '\'; a separator at the very
// end is ignored; elements are not trimmed.
std::vector<String> SplitVarsPath(const String& path);

// A node list of the variables file: entries ended by the Integer 0, each a
// marker (1 a node alone, 2 a node followed by the list of its children), the
// name, the type and the value by type. Reading keeps the file's order; a
// type the format does not know (5 to 255) is kept, without a value, and
// written back as read; a type outside 0 to 255 raises EReadError. Returns
// the first node of the top-level chain.
std::unique_ptr<TQzPkgVarsItem> ReadVarsNodes(TReader& reader, TQzPkgVars* package);
void WriteVarsNodes(TWriter& writer, const TQzPkgVarsItem* first);
