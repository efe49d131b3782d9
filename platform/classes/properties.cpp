/*
 * Reads and writes published properties of an object at run time, and finds them by name. A
 * TPropInfo holds its accessors as plain function pointers, and each access checks them before
 * calling through. The look-ups walk from a class to its parents, skip classes without a table,
 * and compare names in any letter case. The merged list of a class is built once and then shared
 * through a cache under a lock, while the single look-ups read the tables directly.
 */
#include "platform/classes/properties.h"

#include <map>
#include <mutex>

#include "platform/classes/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

TPropInfo::TPropInfo(String name, TTypeKind kind) : FName(std::move(name)), FKind(kind) {}

// The kind is tested first because FPropClass stays null for the other kinds.
bool TPropInfo::IsReference() const { return FKind == tkClass && FPropClass->InheritsFrom(TComponent::StaticClass()); }

bool TPropInfo::IsWritable() const {
    return FSetOrd || FSetFloat || FSetStr || FSetVariant || FSetObject || FSetMethod;
}

void TPropInfo::KindError() const { throw EPropertyError("Invalid property type: " + FName); }

namespace {
[[noreturn]] void ReadOnlyError() { throw EPropertyError("Property is read-only"); }
}  // namespace

// A null getter means the property is of another kind, since a declaration always stores the
// getter of its kind. The setters below therefore test the getter first, and only then report a
// missing setter as read-only.
Int64 TPropInfo::GetOrd(const TObject* instance) const {
    if (!FGetOrd) KindError();
    return FGetOrd(FGetter, instance);
}

void TPropInfo::SetOrd(TObject* instance, Int64 value) const {
    if (!FGetOrd) KindError();
    if (!FSetOrd) ReadOnlyError();
    FSetOrd(FSetter, instance, value);
}

Extended TPropInfo::GetFloat(const TObject* instance) const {
    if (!FGetFloat) KindError();
    return FGetFloat(FGetter, instance);
}

void TPropInfo::SetFloat(TObject* instance, Extended value) const {
    if (!FGetFloat) KindError();
    if (!FSetFloat) ReadOnlyError();
    FSetFloat(FSetter, instance, value);
}

Variant TPropInfo::GetVariant(const TObject* instance) const {
    if (!FGetVariant) KindError();
    return FGetVariant(FGetter, instance);
}

void TPropInfo::SetVariant(TObject* instance, const Variant& value) const {
    if (!FGetVariant) KindError();
    if (!FSetVariant) ReadOnlyError();
    FSetVariant(FSetter, instance, value);
}

String TPropInfo::GetStr(const TObject* instance) const {
    if (!FGetStr) KindError();
    return FGetStr(FGetter, instance);
}

void TPropInfo::SetStr(TObject* instance, const String& value) const {
    if (!FGetStr) KindError();
    if (!FSetStr) ReadOnlyError();
    FSetStr(FSetter, instance, value);
}

TObject* TPropInfo::GetObject(const TObject* instance) const {
    if (!FGetObject) KindError();
    return FGetObject(FGetter, instance);
}

void TPropInfo::SetObject(TObject* instance, TObject* value) const {
    if (!FGetObject) KindError();
    if (!FSetObject) ReadOnlyError();
    // The stored setter downcasts with an unchecked static_cast, so the class has to be tested
    // here. Null skips the test and goes on to the setter.
    if (value && !value->InheritsFrom(FPropClass)) throw EInvalidCast("Invalid class typecast");
    FSetObject(FSetter, instance, value);
}

bool TPropInfo::MethodAssigned(const TObject* instance) const {
    if (!FGetMethod) KindError();
    String name;
    return FGetMethod(FGetter, instance, name);
}

String TPropInfo::GetMethodName(const TObject* instance) const {
    if (!FGetMethod) KindError();
    String name;
    // The accessor leaves the name untouched when no handler is bound, so the result is then
    // empty.
    FGetMethod(FGetter, instance, name);
    return name;
}

bool TPropInfo::SetMethod(TObject* instance, const std::any& event) const {
    if (!FGetMethod) KindError();
    if (!FSetMethod) ReadOnlyError();
    return FSetMethod(FSetter, instance, event);
}

TPropInfo& TPropertyTable::AddProperty(std::unique_ptr<TPropInfo> info) {
    // Each entry lives on the heap, so this reference and the pointers in cached lists survive
    // growth of the vector.
    FProperties.push_back(std::move(info));
    return *FProperties.back();
}

namespace {
struct TPropListCache {
    std::mutex Lock;
    std::map<TClass, std::vector<const TPropInfo*>> Lists;
};

std::vector<const TPropInfo*> BuildPropList(TClass c) {
    std::vector<TClass> chain;
    for (TClass k = c; k; k = k->Parent) chain.push_back(k);
    std::vector<const TPropInfo*> result;
    // Goes from the root class down, so a redeclared property replaces the pointer in its parent's
    // slot: a parent with A and B and a child with C and A give the child's A, then B, then C.
    for (auto k = chain.rbegin(); k != chain.rend(); ++k) {
        if (!(*k)->Properties) continue;
        for (const auto& info : (*k)->Properties()->Properties()) {
            auto same = std::find_if(result.begin(), result.end(),
                                     [&](const TPropInfo* p) { return SameText(p->Name(), info->Name()); });
            if (same != result.end()) *same = info.get();
            else result.push_back(info.get());
        }
    }
    return result;
}
}  // namespace

const std::vector<const TPropInfo*>& GetPropList(TClass c) {
    static TPropListCache cache;
    std::lock_guard<std::mutex> guard(cache.Lock);
    auto it = cache.Lists.find(c);
    // Map nodes do not move and entries are never removed, so the returned reference stays valid
    // after the lock is released.
    if (it == cache.Lists.end()) it = cache.Lists.emplace(c, BuildPropList(c)).first;
    return it->second;
}

const TPropInfo* GetPropInfo(TClass c, const String& name) {
    // Starts at the class itself, so a redeclared property hides its parent's, in agreement with
    // GetPropList.
    for (TClass k = c; k; k = k->Parent) {
        if (!k->Properties) continue;
        for (const auto& info : k->Properties()->Properties())
            if (SameText(info->Name(), name)) return info.get();
    }
    return nullptr;
}

const TPublishedMethod* FindPublishedMethod(TClass c, const String& name) {
    for (TClass k = c; k; k = k->Parent) {
        if (!k->Properties) continue;
        for (const TPublishedMethod& method : k->Properties()->Methods())
            if (SameText(method.Name, name)) return &method;
    }
    return nullptr;
}

const TPublishedField* FindPublishedField(TClass c, const String& name) {
    for (TClass k = c; k; k = k->Parent) {
        if (!k->Properties) continue;
        for (const TPublishedField& field : k->Properties()->Fields())
            if (SameText(field.Name, name)) return &field;
    }
    return nullptr;
}
