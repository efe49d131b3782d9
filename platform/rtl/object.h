#pragma once
// TObject and class references. A class reference (TClass) is a pointer to the
// class's one TClassInfo: its name, its parent and its virtual constructor.
// The published-property table of the class hangs off the same record.
#include <type_traits>

#include "platform/rtl/types.h"

class TObject;
class TComponent;
class TCollection;
class TCollectionItem;
class TPropertyTable;
struct TClassInfo;
using TClass = const TClassInfo*;

struct TClassInfo {
    const char* Name;
    TClass Parent;
    // The virtual constructor: the argument is the owner for a component, the
    // collection for a collection item, and ignored otherwise. Null for an
    // abstract class.
    TObject* (*Construct)(TObject* arg);
    // The published properties declared by this class itself (parents' not
    // included); null when the class declares none.
    const TPropertyTable* (*Properties)();

    bool InheritsFrom(TClass other) const {
        for (TClass c = this; c; c = c->Parent)
            if (c == other) return true;
        return false;
    }
};

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }

    String ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass c) const { return ClassType()->InheritsFrom(c); }
    template <class T>
    bool Is() const {
        return InheritsFrom(T::StaticClass());
    }
    // The free Is<T>(object) below, visible by that name inside members too.
    template <class T>
    static bool Is(const TObject* o) {
        return o && o->Is<T>();
    }
};

// The "is" and "as" tests, for pointers that may be null.
template <class T>
bool Is(const TObject* o) {
    return o && o->Is<T>();
}
template <class T>
T* As(TObject* o) {
    return Is<T>(o) ? static_cast<T*>(o) : nullptr;
}
template <class T>
const T* As(const TObject* o) {
    return Is<T>(o) ? static_cast<const T*>(o) : nullptr;
}

// Put QZ_OBJECT(Self, Parent) first in the body of every class derived from
// TObject, and QZ_DEFINE_CLASS (or one of its variants) once in its source file.
#define QZ_OBJECT(Self, ParentClass)                                  \
    friend struct Self##Published;                                    \
                                                                      \
public:                                                               \
    using inherited = ParentClass;                                    \
    static TClass StaticClass();                                      \
    TClass ClassType() const override { return Self::StaticClass(); } \
                                                                      \
private:

// The virtual constructor a class gets by default: a component is made with
// its owner, a collection item with its collection, any other class that can be
// made without arguments without them; an abstract class has none.
template <class C, class Arg>
struct TConstructorArgument {
    using type = Arg;  // dependent on C, so that Arg need only be complete where C is
};
template <class C>
constexpr TObject* (*ClassConstructor())(TObject*) {
    if constexpr (std::is_abstract_v<C>) {
        return nullptr;
    } else if constexpr (std::is_base_of_v<typename TConstructorArgument<C, TComponent>::type, C> &&
                         std::is_constructible_v<C, TComponent*>) {
        return [](TObject* owner) -> TObject* {
            return new C(static_cast<typename TConstructorArgument<C, TComponent>::type*>(owner));
        };
    } else if constexpr (std::is_base_of_v<typename TConstructorArgument<C, TCollectionItem>::type, C> &&
                         std::is_constructible_v<C, TCollection*>) {
        return [](TObject* collection) -> TObject* {
            return new C(static_cast<typename TConstructorArgument<C, TCollection>::type*>(collection));
        };
    } else if constexpr (std::is_default_constructible_v<C>) {
        return [](TObject*) -> TObject* { return new C(); };
    } else {
        return nullptr;
    }
}

// Defines the class reference. `construct` is a TObject*(*)(TObject*) or nullptr;
// `properties` a const TPropertyTable*(*)() or nullptr.
#define QZ_DEFINE_CLASS_EX(Self, construct, properties)                                             \
    TClass Self::StaticClass() {                                                                    \
        static const TClassInfo info{#Self, Self::inherited::StaticClass(), construct, properties}; \
        return &info;                                                                               \
    }

#define QZ_DEFINE_CLASS(Self) QZ_DEFINE_CLASS_EX(Self, ClassConstructor<Self>(), nullptr)
