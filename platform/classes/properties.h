#pragma once
// Published properties. A class declares its table once, in its source file,
// next to the class; form files in both formats, property editors and access
// by name all read that one table:
//
//   QZ_PUBLISHED(TQzPkgImages, TQzPkgInfo) {
//       prop("PkgName", &T::PkgName, &T::SetPkgName).def("");
//       prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clWindow);
//       prop("Font", &T::Font, &T::SetFont);      // a sub-object: "Font.Name"
//       prop("OnChange", &T::OnChange);           // an event field
//   }
//
// QZ_PUBLISHED replaces QZ_DEFINE_CLASS for the class. A form class also
// publishes the methods its events are bound to by name, and the fields that
// point at its components:
//
//   QZ_PUBLISHED(TForm1, TForm) {
//       field("Button1", &T::Button1);
//       method("Button1Click", &T::Button1Click);
//   }
#include <any>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/events.h"
#include "platform/rtl/set.h"
#include "platform/rtl/variant.h"

// What a property holds, which decides how form files carry it.
enum TTypeKind {
    tkUnknown,
    tkInteger,  // 8 to 32-bit integers; some types name their values (colours)
    tkChar,
    tkEnumeration,  // Boolean too
    tkFloat,
    tkString,
    tkSet,
    tkClass,   // a sub-object the instance owns, or a reference to a component
    tkMethod,  // an event
    tkInt64,
    tkVariant  // Null or one simple value (number, text, Boolean)
};

namespace published_detail {
// The bytes of one accessor a table declared: a member pointer or a
// captureless lambda. Tables hold hundreds of properties, so each keeps its
// accessors as plain bytes beside a plain function made for their type,
// rather than a type-erased callable per accessor.
class TAccessorSlot {
public:
    template <class A>
    void Store(A accessor) {
        static_assert(std::is_trivially_copyable_v<A> && std::is_default_constructible_v<A>,
                      "an accessor is a member pointer or a lambda without captures");
        static_assert(sizeof(A) <= sizeof(FBytes), "accessor too large");
        std::memcpy(FBytes, &accessor, sizeof(A));
    }
    template <class A>
    A Load() const {
        A accessor;
        std::memcpy(&accessor, FBytes, sizeof(A));
        return accessor;
    }

private:
    alignas(void*) unsigned char FBytes[2 * sizeof(void*)] = {};
};
// A member-function pointer is two words (function and this-adjustment); the
// largest accessor a slot has to hold.
static_assert(sizeof(void(TObject::*)()) == 2 * sizeof(void*));
static_assert(std::is_trivially_copyable_v<TAccessorSlot>);
}  // namespace published_detail

class TPropInfo {
public:
    TPropInfo(String name, TTypeKind kind);

    const String& Name() const { return FName; }
    TTypeKind Kind() const { return FKind; }
    // tkEnumeration: its values; tkSet: the values of its elements.
    const TEnumInfo* EnumType() const { return FEnumType; }
    // tkInteger: the type name under which identifiers for values are
    // registered (RegisterIntegerConsts), or empty.
    const String& IdentType() const { return FIdentType; }
    // tkClass: the declared class of the value.
    TClass PropClass() const { return FPropClass; }
    // tkClass: true when the value is a component, which form files name
    // rather than nest.
    bool IsReference() const;

    // A value equal to the default is not written. Without a declared default,
    // strings are left out when empty, floats and Int64 when zero, and the
    // other ordinal kinds are always written.
    bool HasDefault() const { return FHasDefault; }
    Int64 OrdDefault() const { return FOrdDefault; }
    Extended FloatDefault() const { return FFloatDefault; }
    const String& StrDefault() const { return FStrDefault; }
    bool IsStored(const TObject* instance) const { return !FStored || FStored(FStoredBy, instance); }
    // False for a property published through its getter alone.
    bool IsWritable() const;

    // Access by kind. Ordinal kinds (integer, char, enumeration, set as its bit
    // mask, Int64) go through GetOrd/SetOrd. Asking a property for a kind it
    // is not, or writing a read-only one, raises EPropertyError.
    Int64 GetOrd(const TObject* instance) const;
    void SetOrd(TObject* instance, Int64 value) const;
    Extended GetFloat(const TObject* instance) const;
    void SetFloat(TObject* instance, Extended value) const;
    String GetStr(const TObject* instance) const;
    void SetStr(TObject* instance, const String& value) const;
    Variant GetVariant(const TObject* instance) const;
    void SetVariant(TObject* instance, const Variant& value) const;
    TObject* GetObject(const TObject* instance) const;
    // Raises EInvalidCast "Invalid class typecast" for a value not of PropClass.
    void SetObject(TObject* instance, TObject* value) const;
    // Events: whether one is bound, the handler's name, and binding a value
    // made by TPublishedMethod::Bind (an empty value unbinds). SetMethod
    // returns false when the method's signature is not the event's.
    bool MethodAssigned(const TObject* instance) const;
    String GetMethodName(const TObject* instance) const;
    bool SetMethod(TObject* instance, const std::any& event) const;

private:
    template <class C, class V>
    friend class TPropDecl;
    template <class C>
    friend class TPublishedBuilder;
    [[noreturn]] void KindError() const;

    String FName;
    TTypeKind FKind;
    const TEnumInfo* FEnumType = nullptr;
    String FIdentType;
    TClass FPropClass = nullptr;
    bool FHasDefault = false;
    Int64 FOrdDefault = 0;
    Extended FFloatDefault = 0;
    String FStrDefault;
    using TAccessorSlot = published_detail::TAccessorSlot;
    // Each accessor function is made for its property's class, value type
    // and accessor type, and reads the accessor back out of its slot; the
    // functions of the kinds a property is not stay null.
    TAccessorSlot FGetter;
    TAccessorSlot FSetter;
    TAccessorSlot FStoredBy;
    bool (*FStored)(const TAccessorSlot& predicate, const TObject*) = nullptr;

    Int64 (*FGetOrd)(const TAccessorSlot& getter, const TObject*) = nullptr;
    void (*FSetOrd)(const TAccessorSlot& setter, TObject*, Int64) = nullptr;
    Extended (*FGetFloat)(const TAccessorSlot& getter, const TObject*) = nullptr;
    void (*FSetFloat)(const TAccessorSlot& setter, TObject*, Extended) = nullptr;
    String (*FGetStr)(const TAccessorSlot& getter, const TObject*) = nullptr;
    void (*FSetStr)(const TAccessorSlot& setter, TObject*, const String&) = nullptr;
    Variant (*FGetVariant)(const TAccessorSlot& getter, const TObject*) = nullptr;
    void (*FSetVariant)(const TAccessorSlot& setter, TObject*, const Variant&) = nullptr;
    TObject* (*FGetObject)(const TAccessorSlot& getter, const TObject*) = nullptr;
    void (*FSetObject)(const TAccessorSlot& setter, TObject*, TObject*) = nullptr;
    // Whether an event is bound; fills in its handler's name when one is.
    bool (*FGetMethod)(const TAccessorSlot& getter, const TObject*, String& name) = nullptr;
    bool (*FSetMethod)(const TAccessorSlot& setter, TObject*, const std::any& event) = nullptr;
};

// A method published for binding events by name ("Button1Click").
struct TPublishedMethod {
    String Name;
    published_detail::TAccessorSlot Method;
    std::any (*BindMethod)(const published_detail::TAccessorSlot& method, TObject* target, const String& name);

    // The event value (a TEvent of the method's signature, in a std::any)
    // bound to `target`, which must be of the publishing class.
    std::any Bind(TObject* target) const { return BindMethod(Method, target, Name); }
};

// A field of a root class that points at the component of its name.
struct TPublishedField {
    String Name;
    TClass FieldClass;
    published_detail::TAccessorSlot Member;
    void (*SetMember)(const published_detail::TAccessorSlot& member, TObject* owner, TObject* value);

    void Set(TObject* owner, TObject* value) const { SetMember(Member, owner, value); }
};

class TPropertyTable {
public:
    TPropertyTable() = default;
    TPropertyTable(TPropertyTable&&) = default;
    TPropertyTable& operator=(TPropertyTable&&) = default;

    // In declaration order.
    const std::vector<std::unique_ptr<TPropInfo>>& Properties() const { return FProperties; }
    const std::vector<TPublishedField>& Fields() const { return FFields; }
    const std::vector<TPublishedMethod>& Methods() const { return FMethods; }

    TPropInfo& AddProperty(std::unique_ptr<TPropInfo> info);
    void AddField(TPublishedField field) { FFields.push_back(std::move(field)); }
    void AddMethod(TPublishedMethod method) { FMethods.push_back(std::move(method)); }

private:
    std::vector<std::unique_ptr<TPropInfo>> FProperties;
    std::vector<TPublishedField> FFields;
    std::vector<TPublishedMethod> FMethods;
};

// ---- Look-ups along the class chain (names compare in any letter case) ----

// All published properties of a class, its parents' first; a property a
// class declares again takes its parent's place.
const std::vector<const TPropInfo*>& GetPropList(TClass c);
// Null when the class has no such property.
const TPropInfo* GetPropInfo(TClass c, const String& name);
inline const TPropInfo* GetPropInfo(const TObject* instance, const String& name) {
    return GetPropInfo(instance->ClassType(), name);
}
const TPublishedMethod* FindPublishedMethod(TClass c, const String& name);
const TPublishedField* FindPublishedField(TClass c, const String& name);

// ---- Declaration ----

namespace published_detail {
template <class V>
struct TIsSet : std::false_type {};
template <class E, unsigned N>
struct TIsSet<TSet<E, N>> : std::true_type {};
template <class V>
struct TSetElement;
template <class E, unsigned N>
struct TSetElement<TSet<E, N>> {
    using type = E;
};
template <class V>
struct TIsEvent : std::false_type {};
template <class S>
struct TIsEvent<TEvent<S>> : std::true_type {};

template <class M>
struct TMethodTraits;
template <class C, class R, class... A>
struct TMethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};

template <class V>
constexpr TTypeKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return tkEnumeration;
    else if constexpr (std::is_same_v<V, char>) return tkChar;
    else if constexpr (std::is_enum_v<V>) return tkEnumeration;
    else if constexpr (std::is_integral_v<V> && sizeof(V) <= 4) return tkInteger;
    else if constexpr (std::is_integral_v<V>) return tkInt64;
    else if constexpr (std::is_floating_point_v<V>) return tkFloat;
    else if constexpr (std::is_same_v<V, String>) return tkString;
    else if constexpr (std::is_same_v<V, Variant>) return tkVariant;
    else if constexpr (TIsSet<V>::value) return tkSet;
    else if constexpr (std::is_pointer_v<V>) return tkClass;
    else if constexpr (TIsEvent<V>::value) return tkMethod;
    else return tkUnknown;
}

template <class V>
Int64 ToOrd(const V& v) {
    if constexpr (TIsSet<V>::value) return static_cast<Int64>(v.Bits());
    else if constexpr (std::is_same_v<V, char>) return static_cast<unsigned char>(v);
    else if constexpr (std::is_unsigned_v<V> && sizeof(V) == 4) return static_cast<Integer>(v);
    else return static_cast<Int64>(v);
}
template <class V>
V FromOrd(Int64 v) {
    if constexpr (TIsSet<V>::value) return V::FromBits(static_cast<UInt64>(v));
    else if constexpr (std::is_same_v<V, bool>) return v != 0;
    else return static_cast<V>(v);
}

// Reads and writes a value through an accessor of class C: a const member
// function or a data member of C or a base, or a lambda taking a C.
template <class C, class A>
decltype(auto) ReadValue(const TAccessorSlot& getter, const TObject* o) {
    const A accessor = getter.Load<A>();
    const C* object = static_cast<const C*>(o);
    if constexpr (std::is_member_function_pointer_v<A>) return (object->*accessor)();
    else if constexpr (std::is_member_object_pointer_v<A>) return (object->*accessor);
    else return accessor(object);
}
template <class C, class V, class A>
void WriteValue(const TAccessorSlot& setter, TObject* o, const V& value) {
    const A accessor = setter.Load<A>();
    C* object = static_cast<C*>(o);
    if constexpr (std::is_member_function_pointer_v<A>) (object->*accessor)(value);
    else if constexpr (std::is_member_object_pointer_v<A>) object->*accessor = value;
    else accessor(object, value);
}

// The functions a TPropInfo calls, one per kind and direction.
template <class C, class V, class A>
Int64 GetOrd(const TAccessorSlot& getter, const TObject* o) {
    return ToOrd<V>(ReadValue<C, A>(getter, o));
}
template <class C, class V, class A>
void SetOrd(const TAccessorSlot& setter, TObject* o, Int64 v) {
    WriteValue<C, V, A>(setter, o, FromOrd<V>(v));
}
template <class C, class A>
Extended GetFloat(const TAccessorSlot& getter, const TObject* o) {
    return Extended(ReadValue<C, A>(getter, o));
}
template <class C, class V, class A>
void SetFloat(const TAccessorSlot& setter, TObject* o, Extended v) {
    WriteValue<C, V, A>(setter, o, static_cast<V>(v));
}
template <class C, class A>
String GetStr(const TAccessorSlot& getter, const TObject* o) {
    return String(ReadValue<C, A>(getter, o));
}
template <class C, class A>
void SetStr(const TAccessorSlot& setter, TObject* o, const String& v) {
    WriteValue<C, String, A>(setter, o, v);
}
template <class C, class A>
Variant GetVariant(const TAccessorSlot& getter, const TObject* o) {
    return ReadValue<C, A>(getter, o);
}
template <class C, class A>
void SetVariant(const TAccessorSlot& setter, TObject* o, const Variant& v) {
    WriteValue<C, Variant, A>(setter, o, v);
}
template <class C, class A>
TObject* GetObject(const TAccessorSlot& getter, const TObject* o) {
    return ReadValue<C, A>(getter, o);
}
template <class C, class V, class A>
void SetObject(const TAccessorSlot& setter, TObject* o, TObject* v) {
    WriteValue<C, V, A>(setter, o, static_cast<V>(v));
}
template <class C, class A>
bool GetMethod(const TAccessorSlot& getter, const TObject* o, String& name) {
    const auto& event = ReadValue<C, A>(getter, o);
    if (!event) return false;
    name = event.Name();
    return true;
}
template <class C, class V, class A>
bool SetMethod(const TAccessorSlot& setter, TObject* o, const std::any& event) {
    if (!event.has_value()) {
        WriteValue<C, V, A>(setter, o, V());
        return true;
    }
    const V* value = std::any_cast<V>(&event);
    if (!value) return false;
    WriteValue<C, V, A>(setter, o, *value);
    return true;
}

inline bool NeverStored(const TAccessorSlot&, const TObject*) { return false; }
template <class C, class B>
bool StoredWhen(const TAccessorSlot& predicate, const TObject* o) {
    return (static_cast<const C*>(o)->*predicate.Load<bool (B::*)() const>())();
}

template <class C, class M>
std::any BindMethod(const TAccessorSlot& method, TObject* target, const String& name) {
    using Event = TEvent<typename TMethodTraits<M>::Signature>;
    return std::any(Event(static_cast<C*>(target), method.Load<M>(), name));
}
template <class C, class F, class B>
void SetField(const TAccessorSlot& member, TObject* owner, TObject* value) {
    static_cast<C*>(owner)->*member.Load<F * B::*>() = static_cast<F*>(value);
}
}  // namespace published_detail

// What `prop` returns: the optional parts of a declaration.
template <class C, class V>
class TPropDecl {
public:
    explicit TPropDecl(TPropInfo& info) : FInfo(info) {}

    TPropDecl& def(const V& value) {
        using namespace published_detail;
        constexpr TTypeKind kind = KindOf<V>();
        static_assert(kind != tkClass && kind != tkMethod && kind != tkVariant, "only values have defaults");
        FInfo.FHasDefault = true;
        if constexpr (kind == tkFloat) FInfo.FFloatDefault = value;
        else if constexpr (kind == tkString) FInfo.FStrDefault = value;
        else FInfo.FOrdDefault = ToOrd(value);
        return *this;
    }
    TPropDecl& stored(bool value) {
        // Without a predicate a property is always stored.
        FInfo.FStored = value ? nullptr : &published_detail::NeverStored;
        return *this;
    }
    template <class B>
    TPropDecl& stored(bool (B::*predicate)() const) {
        static_assert(std::is_base_of_v<B, C>);
        FInfo.FStoredBy.Store(predicate);
        FInfo.FStored = &published_detail::StoredWhen<C, B>;
        return *this;
    }
    // Values with a name registered under `typeName` are written as that name.
    TPropDecl& idents(const char* typeName) {
        static_assert(published_detail::KindOf<V>() == tkInteger, "only integers have identifiers");
        FInfo.FIdentType = typeName;
        return *this;
    }

private:
    TPropInfo& FInfo;
};

template <class C>
class TPublishedBuilder {
public:
    using T = C;

    // A property read through `getter` (a const member function) and written
    // through `setter` (a member function taking the value).
    template <class G, class S>
    auto prop(const char* name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const C*>>;
        TPropInfo& info = Add<V>(name);
        Read<V>(info, getter);
        Write<V>(info, setter);
        return TPropDecl<C, V>(info);
    }
    // A data member (events, plain fields), or a getter alone: a sub-object
    // whose properties are read into it in place, or a read-only value that
    // form files leave out.
    template <class P>
    auto prop(const char* name, P member) {
        if constexpr (std::is_member_function_pointer_v<P>) {
            using V = std::decay_t<std::invoke_result_t<P, const C*>>;
            TPropInfo& info = Add<V>(name);
            Read<V>(info, member);
            return TPropDecl<C, V>(info);
        } else {
            using V = std::decay_t<std::invoke_result_t<P, const C*>>;
            TPropInfo& info = Add<V>(name);
            Read<V>(info, member);
            Write<V>(info, member);
            return TPropDecl<C, V>(info);
        }
    }
    // A method that event properties of the components this class owns can
    // be bound to by `name`.
    template <class M>
    void method(const char* name, M methodPointer) {
        static_assert(std::is_base_of_v<typename published_detail::TMethodTraits<M>::Class, C>);
        TPublishedMethod method{name, {}, &published_detail::BindMethod<C, M>};
        method.Method.Store(methodPointer);
        FTable.AddMethod(std::move(method));
    }
    // A field that points at the owned component named `name`.
    template <class F, class B>
    void field(const char* name, F* B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        TPublishedField field{name, F::StaticClass(), {}, &published_detail::SetField<C, F, B>};
        field.Member.Store(member);
        FTable.AddField(std::move(field));
    }

    TPropertyTable Release() { return std::move(FTable); }

private:
    template <class V>
    TPropInfo& Add(const char* name) {
        constexpr TTypeKind kind = published_detail::KindOf<V>();
        static_assert(kind != tkUnknown, "this type cannot be a published property");
        auto info = std::make_unique<TPropInfo>(name, kind);
        if constexpr (std::is_same_v<V, bool>) {
            info->FEnumType = &BooleanInfo();
        } else if constexpr (std::is_enum_v<V>) {
            info->FEnumType = &EnumInfo<V>();
        } else if constexpr (published_detail::TIsSet<V>::value) {
            info->FEnumType = &EnumInfo<typename published_detail::TSetElement<V>::type>();
        } else if constexpr (kind == tkClass) {
            using O = std::remove_pointer_t<V>;
            static_assert(std::is_base_of_v<TPersistent, O> && !std::is_const_v<O>,
                          "an object property is a pointer to a persistent object");
            info->FPropClass = O::StaticClass();
        }
        return FTable.AddProperty(std::move(info));
    }

    template <class V, class G>
    static void Read(TPropInfo& info, G getter) {
        using namespace published_detail;
        constexpr TTypeKind kind = KindOf<V>();
        info.FGetter.Store(getter);
        if constexpr (kind == tkFloat) info.FGetFloat = &GetFloat<C, G>;
        else if constexpr (kind == tkString) info.FGetStr = &GetStr<C, G>;
        else if constexpr (kind == tkVariant) info.FGetVariant = &GetVariant<C, G>;
        else if constexpr (kind == tkClass) info.FGetObject = &GetObject<C, G>;
        else if constexpr (kind == tkMethod) info.FGetMethod = &GetMethod<C, G>;
        else info.FGetOrd = &GetOrd<C, V, G>;
    }

    template <class V, class S>
    static void Write(TPropInfo& info, S setter) {
        using namespace published_detail;
        constexpr TTypeKind kind = KindOf<V>();
        info.FSetter.Store(setter);
        if constexpr (kind == tkFloat) info.FSetFloat = &SetFloat<C, V, S>;
        else if constexpr (kind == tkString) info.FSetStr = &SetStr<C, S>;
        else if constexpr (kind == tkVariant) info.FSetVariant = &SetVariant<C, S>;
        else if constexpr (kind == tkClass) info.FSetObject = &SetObject<C, V, S>;
        else if constexpr (kind == tkMethod) info.FSetMethod = &SetMethod<C, V, S>;
        else info.FSetOrd = &SetOrd<C, V, S>;
    }

    TPropertyTable FTable;
};

template <class Builder>
const TPropertyTable* PublishedTable() {
    static const TPropertyTable table = [] {
        Builder builder;
        builder.Declare();
        return builder.Release();
    }();
    return &table;
}

// Defines the class reference of Self (in place of QZ_DEFINE_CLASS) with the
// table that the braced block after it declares.
#define QZ_PUBLISHED(Self, ParentClass)                                                  \
    static_assert(std::is_same_v<Self::inherited, ParentClass>,                          \
                  #Self " does not derive from " #ParentClass " in its QZ_OBJECT");      \
    struct Self##Published : TPublishedBuilder<Self> {                                   \
        void Declare();                                                                  \
    };                                                                                   \
    QZ_DEFINE_CLASS_EX(Self, ClassConstructor<Self>(), &PublishedTable<Self##Published>) \
    void Self##Published::Declare()
